#pragma once
// The catalogue choice of a line's cable for the conductors the line is
// laid with (calc/LineNeeds.h): the model's choosers
// (TELWire/TEPWire::SelectForInFider,
// SelectForOutFider, CatalogueHasWire) are this choice for what the line
// needs. calc/CableChoice.cpp.
#include <QString>

class TECustomWire;
namespace LineNeeds {
struct TConductors;
}

namespace CableChoice {

// Chooses the first normative row of the kind ("ElWire" or "PWire") that
// carries the current (per cable) with the line's conductors, copies it with
// its mark into the project base and fills a TELWire or TEPWire from the
// copy; the project-base id, 0 when no row fits (the object is then
// untouched).
int Select(TECustomWire* wire, const LineNeeds::TConductors& conductors, int mark, const QString& kindWord,
           double current);

}  // namespace CableChoice
