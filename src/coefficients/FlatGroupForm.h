#pragma once
#include "model/ModelList.h"
#include "widgets/Forms.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TcxEditorRow;
class TcxVerticalGrid;
class TEShieldPower;
struct TNumberRule;

// What the two flat-group editors share: the area or power field, the count
// field, "OK" and "Удапить" (spelt so), and the road from the equipment
// wizard's selected feeder node to its building load and from the wizard's
// focused row to the row pair of one group of flats.
//
// A group of flats is a pair of wizard rows of one tag: the value row named
// <value prefix><tag> and under it "Количество квартир" named
// <count prefix><tag>. Either row may be focused; the editor acts on the
// pair of that tag, never on "the row after" the focused one, which belongs
// to the next group when the count row is focused.
class TFlatGroupForm : public TForm {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;       // "Количество квартир"
    QLineEdit* Edit1 = nullptr;     // area or declared power of a flat
    QLineEdit* Edit2 = nullptr;     // number of flats
    QPushButton* Button1 = nullptr; // "OK"
    QPushButton* Button2 = nullptr; // "Удапить"

    // The rows of one group in the wizard's grid.
    struct FlatRows {
        TcxEditorRow* Value = nullptr;
        TcxEditorRow* Count = nullptr;
        int Tag = 0;
    };

    // The building load hung on the wizard's selected feeder (FindShield,
    // FindFider, the feeder's Consumer); null when any of them is missing.
    static TEShieldPower* FindBuilding();
    static TcxVerticalGrid* WizardGrid();
    // The pair of the focused row when it is a row of this editor's kind.
    std::optional<FlatRows> FocusedFlatRows() const;

protected:
    TFlatGroupForm(QWidget* owner, const QString& name, const QString& valueCaption, const QString& valuePrefix,
                   const QString& countPrefix);

    // The body of "OK". With no building nothing happens and the dialog
    // stays; with no focused row it just closes. The fields are read first
    // (a refused one keeps the dialog open with nothing written); then the
    // group of the focused pair's tag, when there is one, gets them and the
    // pair shows the fields' texts, and the dialog closes.
    void ApplyToFocusedGroup();
    // The body of "Удапить": for a focused pair whose tag a group carries,
    // asks "Удалить квартиры" (Yes, No) as the wizard's own button does; Yes
    // frees the groups of that tag and removes the pair and closes, No
    // changes nothing and keeps the dialog open.
    void DeleteFocusedGroup();

    // The building the two bodies act on: null when there is none (the
    // dialog stays) or when no row is focused (the dialog closes).
    TEShieldPower* ActingBuilding();

    // The group class's side of the two bodies.
    virtual bool HasGroup(TEShieldPower* building, int tag) const = 0;
    virtual void FreeGroups(TEShieldPower* building, int tag) = 0;
    // Reads every field; false (after a message) when one is refused.
    virtual bool ReadFields() = 0;
    // Writes what ReadFields read into the group of the tag.
    virtual void WriteGroup(TEShieldPower* building, int tag) = 0;

    // The field's number as every typed number reads (ReadTypedNumber, the
    // label's text naming the field); else the refusal, naming the field and
    // the text, and nothing.
    static std::optional<double> ReadField(const QLineEdit* edit, const QLabel* label, const TNumberRule& rule);
    // The number of flats, a whole number above 0, from Edit2; else the refusal and nothing.
    std::optional<int> ReadFlatCount() const;

    // Frees every group of the list that carries the tag.
    template <class T>
    static void FreeTagged(TOwnedList<T>& list, int tag)
    {
        for (int i = list.Count() - 1; i >= 0; --i)
            if (list[i]->Tag == tag)
                list.Delete(i);
    }

private:
    QString valuePrefix_;
    QString countPrefix_;
};
