#pragma once
#include <functional>

// Input panels of a switchgear of the normative base (MainData's EShields,
// left on the panel last found), shared by the panel record operations and
// the composition checks of the structure editor.
class TTable;

namespace KpyPanels {

// Closes and opens EShields and EKpy and visits every switchgear in id
// order (EKpy on it).
void ForEachKpy(const std::function<void(TTable* kpy, int kpyId)>& visit);

// Whether input panels 0 and 1, among the input numbers below countIn, exist
// with a board that has an input feeder.
void ValidInputs(int kpyId, int countIn, bool& first, bool& second);
// The panel with input number k, when there is one, becomes a line panel.
void InputToLine(int kpyId, int k);
// The panel with input number 1, when there is one, becomes input 0.
void InputOneToZero(int kpyId);

// The order of a switchgear's panels. The section panel is the panel marked
// isSectionShield, for every check alike.
struct Order {
    bool HasSectionPanel = false;
    int Section = -1;       // IndexShield of the section panel
    int FirstInput = -1;    // IndexShield of input panel 0, -1 without
    int SecondInput = -1;   // of input panel 1
    int SectionInputs = 0;  // input feeders of the section panel's board, by position
    bool HasInputPanel = false;  // a panel with PurposeShield 1
};
Order ReadOrder(int kpyId);
// Both input panels stand on one side of the section panel.
bool WrongOrder(const Order& order);
// The section panel's board and the input panels leave a section without supply.
bool TooFewInputs(const Order& order);

}  // namespace KpyPanels
