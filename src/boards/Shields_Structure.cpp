// ShieldsForm's board structure queries: the chosen board of the project
// base (ChosenId in ChosenTableName).
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "data/BoardStructure.h"
#include "data/BaseData.h"
#include "platform/Table.h"

using namespace BoardStructure;

// The column follows ChosenTableName, so the feeder queries below, which pass this field with
// ChosenId, go to whichever board the pair names at that moment. SumChosenKpyPanels relies on this
// to run them panel by panel.
QString TShieldsForm::FiderParentField() const
{
    return ParentField(ChosenTableName, true);
}

QString TShieldsForm::FiderParentIndexField() const
{
    return ParentIndexField(ChosenTableName, true);
}

int TShieldsForm::CountShieldFiders()
{
    return ScanCount(ApplicationData->ElFiderTable, FiderParentField(), ChosenId);
}

int TShieldsForm::CountFidersOfType2()
{
    return ScanCount(ApplicationData->ElFiderTable, FiderParentField(), ChosenId, OutgoingFider);
}

int TShieldsForm::CountFidersBeforeType3()
{
    return CountBeforeSectional(ApplicationData->ElFiderTable, FiderParentField(), ChosenId);
}

bool TShieldsForm::HasFiderType3()
{
    return HasSectional(ApplicationData->ElFiderTable, FiderParentField(), ChosenId);
}

bool TShieldsForm::HasInputFiderAt(int k)
{
    return HasInputAt(ApplicationData->ElFiderTable, FiderParentField(), ChosenId, k);
}

// Here ChosenId has to be the id of an EKpy record, not of a single board. When that table cannot
// be opened the count is 0. Table1 is a shared cursor: this call leaves it on EKpy, and
// ChosenItemName moves it elsewhere.
int TShieldsForm::KpyShieldCount()
{
    TTable* t = ApplicationData->Table1;
    if (!BaseData->OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return 0;
    return ShieldCountOn(t, ChosenId);
}

bool TShieldsForm::KpyIsSection()
{
    TTable* t = ApplicationData->Table1;
    if (!BaseData->OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return false;
    return IsSectionOn(t, ChosenId);
}

// Points ChosenId and ChosenTableName at each panel in turn, so perPanel can be a plain board
// query that knows nothing of panels.
int TShieldsForm::SumChosenKpyPanels(const std::function<int()>& perPanel)
{
    const int kpyId = ChosenId;
    const QString kpyTable = ChosenTableName;
    // Counted before the loop moves ChosenId, because the count is looked up by the EKpy id.
    const int panels = KpyShieldCount();
    const int sum = SumPanels(ApplicationData->EShieldsTable, kpyId, panels,
                              [&](int board, const QString& table) {
                                  ChosenId = board;
                                  ChosenTableName = table;
                                  return perPanel();
                              });
    // The pair goes back to the EKpy record; otherwise later queries would answer for the last
    // panel visited.
    ChosenId = kpyId;
    ChosenTableName = kpyTable;
    return sum;
}

// The count before the sectional feeder is handed over as a function, so that scan runs only if
// PanelCells asks for it.
int TShieldsForm::KpyCells()
{
    return SumChosenKpyPanels([this] {
        return PanelCells(CountFidersOfType2(), HasFiderType3(), [this] { return CountFidersBeforeType3(); });
    });
}

int TShieldsForm::KpyFiderCount()
{
    return SumChosenKpyPanels([this] { return CountShieldFiders(); });
}

// Adds the outgoing feeders of the panels ahead of the section panel to the cells inside that
// panel before its sectional feeder. With no section row both section values stay 0.
int TShieldsForm::KpyCellsBeforeSection()
{
    const int kpyId = ChosenId;
    const QString kpyTable = ChosenTableName;
    TTable* shields = ApplicationData->EShieldsTable;
    shields->OpenIfClosed();
    int sectionPanel = 0;
    int sectionCells = 0;
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;isSectionShield"));
    if (shields->FindKey({kpyId, true})) {
        sectionPanel = shields->FieldByName(QStringLiteral("IndexShield"))->AsInteger();
        ChosenId = shields->FieldByName(QStringLiteral("idShield"))->AsInteger();
        ChosenTableName = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
        sectionCells = CountFidersBeforeType3();
        // A section panel takes at least one cell: 0 feeders before the sectional one count as 1,
        // while 3 stay 3.
        if (sectionCells == 0)
            sectionCells = 1;
    }
    // The section panel's IndexShield serves as the number of panels to sum, where the full sums
    // pass the panel count.
    const int before = SumPanels(shields, kpyId, sectionPanel, [this](int board, const QString& table) {
        ChosenId = board;
        ChosenTableName = table;
        return CountFidersOfType2();
    });
    ChosenId = kpyId;
    ChosenTableName = kpyTable;
    return before + sectionCells;
}

QString TShieldsForm::ChosenItemName()
{
    TTable* t = ApplicationData->Table1;
    // Table1 is closed before it is given another table name, since other queries leave it open on
    // EKpy. A missing record gives an empty name.
    t->Close();
    t->SetIndexFieldNames(QStringLiteral("id"));
    t->SetTableName(ChosenTableName);
    t->Open();
    return t->FindKey({ChosenId}) ? t->FieldByName(QStringLiteral("Name"))->AsString() : QString();
}
