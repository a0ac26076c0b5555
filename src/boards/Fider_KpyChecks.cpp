// The composition checks of every switchgear of the normative base after
// its panels' boards changed: marking the section panel and the error flag
// (CheckKpySections), and the repair of sections and inputs whose boards
// lost the feeders that made them so (CheckShieldStructure). Each runs as
// one transaction of the normative base.
#include "boards/Fider.h"

#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <functional>

namespace {

using RecordEdits::IntegerOf;

// Whether the panel's board (EShields current) has a sectional feeder.
bool panelIsSectional(TPFider* editor, TTable* shields)
{
    return FormBase->ShieldHasFiderType3(
        editor->GetPartTable(shields->FieldByName(QStringLiteral("TableNameShield"))->AsString()),
        IntegerOf(shields, "idShield"));
}

// Leaves EShields indexed by switchgear and section flag and standing on the row found, which
// panelIsSectional then reads, so nothing may move the table between the two calls.
bool findSectionPanel(TTable* shields, int kpyId)
{
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;isSectionShield"));
    return shields->FindKey({kpyId, true});
}

}  // namespace

// Works in two passes: the first derives the section marks from the boards' feeders, the second
// judges each switchgear by those marks. The order matters, since ReadOrder finds the section
// panel by isSectionShield.
void TPFider::CheckKpySections()
{
    TTransaction transaction(MainData->Database1);
    TTable* shields = MainData->EShieldsTable;
    KpyPanels::ForEachKpy([&](TTable* kpy, int kpyId) {
        // A switchgear that already has a marked section panel keeps its marks; only the others
        // are searched.
        if (findSectionPanel(shields, kpyId))
            return;
        bool found = false;
        bool sectional = false;
        const int n = IntegerOf(kpy, "CountShields");
        for (int i = 0; i < n; ++i) {
            shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            // Panel numbers run from 0 to CountShields - 1, and a number without a row is passed
            // over.
            if (!shields->FindKey({kpyId, i}))
                continue;
            found = true;
            const bool s = panelIsSectional(this, shields);
            // The board query runs before the "or", so each panel gets its own answer even after a
            // sectional one was met.
            sectional = sectional || s;
            // The panel is sought again so that the write lands on panel i whatever index or row
            // the board query left behind.
            shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            shields->FindKey({kpyId, i});
            RecordEdits::Write(shields, [&] { shields->FieldByName(QStringLiteral("isSectionShield"))->SetAsBoolean(s); });
        }
        if (found)
            RecordEdits::Write(kpy, [&] { kpy->FieldByName(QStringLiteral("isSection"))->SetAsBoolean(sectional); });
    });
    KpyPanels::ForEachKpy([&](TTable* kpy, int kpyId) {
        const KpyPanels::Order order = KpyPanels::ReadOrder(kpyId);
        // A section panel needs its inputs on both sides and enough of them; without one, a single
        // panel of purpose 1 is enough. The flag is written either way, so a mended switchgear
        // loses its error here.
        const bool error = order.HasSectionPanel
                               ? KpyPanels::WrongOrder(order) || KpyPanels::TooFewInputs(order)
                               : !order.HasInputPanel;
        RecordEdits::Write(kpy, [&] { kpy->FieldByName(QStringLiteral("isError"))->SetAsBoolean(error); });
    });
    transaction.Commit();
}

void TPFider::CheckShieldStructure()
{
    TTransaction transaction(MainData->Database1);
    TTable* shields = MainData->EShieldsTable;
    MainData->ElFiderTable->Close();
    MainData->ElFiderTable->Open();
    KpyPanels::ForEachKpy([&](TTable* kpy, int kpyId) {
        bool a = false;
        bool b = false;
        // From here a and b tell whether the boards of inputs 0 and 1 still have an input feeder.
        // They are read once, before any panel is renumbered.
        KpyPanels::ValidInputs(kpyId, IntegerOf(kpy, "CountInShield"), a, b);
        const auto inputPanels = [&] {
            if (a) {
                KpyPanels::InputToLine(kpyId, 1);
            } else if (b) {
                // Input 0 must be released before input 1 takes its number, otherwise two panels
                // would hold 0 for a moment and the lookup by number could hit the wrong one.
                KpyPanels::InputToLine(kpyId, 0);
                KpyPanels::InputOneToZero(kpyId);
            } else {
                KpyPanels::InputToLine(kpyId, 0);
                KpyPanels::InputToLine(kpyId, 1);
            }
        };
        const auto writeKpy = [&](bool sectionLost) {
            RecordEdits::Write(kpy, [&] {
                if (sectionLost)
                    kpy->FieldByName(QStringLiteral("isSection"))->SetAsBoolean(false);
                kpy->FieldByName(QStringLiteral("CountInShield"))->SetAsInteger((a || b) ? 1 : 0);
                // The error flag is only ever raised here: when the section stays but an input is
                // missing, or when no valid input is left at all.
                if (!sectionLost || (!a && !b))
                    kpy->FieldByName(QStringLiteral("isError"))->SetAsBoolean(true);
            });
        };
        // Without a section only input 0 counts, so b plays no part in this branch.
        if (!kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean()) {
            if (!findSectionPanel(shields, kpyId) && !a) {
                KpyPanels::InputToLine(kpyId, 0);
                RecordEdits::Write(kpy, [&] {
                    kpy->FieldByName(QStringLiteral("isError"))->SetAsBoolean(true);
                    kpy->FieldByName(QStringLiteral("CountInShield"))->SetAsInteger(0);
                });
            }
            return;
        }
        if (!findSectionPanel(shields, kpyId))
            return;
        // The marked panel is still current from the search above. If its board has no sectional
        // feeder left, the switchgear becomes one without sections and keeps at most one input,
        // input 0 being preferred when both are valid.
        if (!panelIsSectional(this, shields)) {
            findSectionPanel(shields, kpyId);
            RecordEdits::Write(shields, [&] {
                shields->FieldByName(QStringLiteral("isSectionShield"))->SetAsBoolean(false);
                shields->FieldByName(QStringLiteral("PurposeShield"))->SetAsInteger(0);
            });
            writeKpy(true);
            inputPanels();
            return;
        }
        if (a && b)
            return;
        inputPanels();
        writeKpy(false);
    });
    transaction.Commit();
}
