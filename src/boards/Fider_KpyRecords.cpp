// Switchgear panel records (EKpy, EShields) kept in step with the boards
// their panels stand for: the owner of a feeder row, whether a board's
// place in a switchgear forbids a change of a feeder's purpose, removing a
// board from every switchgear with the repair of inputs and sections, and a
// feeder's change to or from sectional carried into the switchgear.
#include "boards/Fider.h"

#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "boards/ShieldsUnit.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <functional>

namespace {

// Index fields that find a board's panel within one switchgear. Callers append a fourth field to
// narrow the search, and the key values must follow the same order.
const QString kPanelOfBoard = QStringLiteral("idShield;TableNameShield;Parent_Kpy");

using RecordEdits::IntegerOf;

// Only assigns the field; callers run it inside RecordEdits::Write, which surrounds the change of
// the row.
void setInteger(TTable* table, const char* field, int value)
{
    table->FieldByName(QString::fromLatin1(field))->SetAsInteger(value);
}

void setBoolean(TTable* table, const char* field, bool value)
{
    table->FieldByName(QString::fromLatin1(field))->SetAsBoolean(value);
}

// The panel of the switchgear with input number k, EShields on it.
bool findInputPanel(TTable* shields, int kpyId, int k)
{
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexInShield"));
    return shields->FindKey({kpyId, k});
}

// The walk of the membership queries: the feeder's board, then every
// switchgear in id order until the test passes for one.
bool findKpyOfFider(TPFider* editor, int fiderId, QString& kpyName,
                    const std::function<bool(int kpyId, bool isSection, int countIn, int boardId,
                                             const QString& boardTable)>& test)
{
    int boardId = 0;
    QString boardTable;
    // This fails only when the feeder row does not exist. A feeder without an owner goes on with
    // board id 0 and an empty table name.
    if (!editor->FindFiderOwner(fiderId, boardId, boardTable))
        return false;
    MainData->EShieldsTable->OpenIfClosed();
    TTable* kpy = MainData->EKpy;
    kpy->OpenIfClosed();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    // The tests passed in move EShields but not EKpy, which is what keeps this walk intact; a new
    // test must hold to that.
    for (kpy->First(); !kpy->Eof(); kpy->Next()) {
        if (test(IntegerOf(kpy, "id"), kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean(),
                 IntegerOf(kpy, "CountInShield"), boardId, boardTable)) {
            // The name is written only on a match, so the caller's string stays as it was when the
            // answer is false.
            kpyName = kpy->FieldByName(QStringLiteral("Name"))->AsString();
            return true;
        }
    }
    return false;
}

// A board panel with that input number in the switchgear.
bool boardIsInput(int kpyId, int boardId, const QString& boardTable, int k)
{
    TTable* shields = MainData->EShieldsTable;
    shields->SetIndexFieldNames(kPanelOfBoard + QStringLiteral(";IndexInShield"));
    return shields->FindKey({boardId, boardTable, kpyId, k});
}

// Whether the panel's board (EShields current) has an input feeder; a
// table outside the seven board tables has none.
bool panelHasInputFider(TTable* shields)
{
    const QString table = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
    const int board = IntegerOf(shields, "idShield");
    // Both conditions are checked before the count, as it needs a real board id and a table with a
    // known owner field in the feeders.
    if (board == 0 || TBaseData::FiderParentField(table).isEmpty())
        return false;
    return BaseData->CountFidersOfType1Of(MainData->ElFiderTable, table, board) != 0;
}

}  // namespace

// Both results are cleared first, so an input that has no panel, or lies beyond countIn, comes
// back as not valid. With countIn 1 only number 0 is looked at and second stays false; values
// above 2 are treated as 2.
void KpyPanels::ValidInputs(int kpyId, int countIn, bool& first, bool& second)
{
    TTable* shields = MainData->EShieldsTable;
    first = false;
    second = false;
    for (int i = 0; i < countIn && i < 2; ++i) {
        if (!findInputPanel(shields, kpyId, i))
            continue;
        (i == 0 ? first : second) = panelHasInputFider(shields);
    }
}

// Takes the input number away from panel k: -1 stands for "not an input" and purpose 0 replaces
// the former one. Does nothing when no panel has that number, so callers need not check first.
void KpyPanels::InputToLine(int kpyId, int k)
{
    TTable* shields = MainData->EShieldsTable;
    if (!findInputPanel(shields, kpyId, k))
        return;
    RecordEdits::Write(shields, [&] {
        setInteger(shields, "IndexInShield", -1);
        setInteger(shields, "PurposeShield", 0);
    });
}

// Moves the second input to the first place and leaves its purpose alone. Number 0 has to be free
// by then, which is why callers run InputToLine(kpyId, 0) before it.
void KpyPanels::InputOneToZero(int kpyId)
{
    TTable* shields = MainData->EShieldsTable;
    if (!findInputPanel(shields, kpyId, 1))
        return;
    RecordEdits::Write(shields, [&] { setInteger(shields, "IndexInShield", 0); });
}

// Reopens both tables, then walks EKpy by id. The visitor may reindex and move EShields as it
// likes, but must leave EKpy's index and row alone, since Next continues from there. Writing
// fields of the current row other than id does not disturb the order of the walk.
void KpyPanels::ForEachKpy(const std::function<void(TTable* kpy, int kpyId)>& visit)
{
    TTable* shields = MainData->EShieldsTable;
    TTable* kpy = MainData->EKpy;
    shields->Close();
    shields->Open();
    kpy->Close();
    kpy->Open();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    for (kpy->First(); !kpy->Eof(); kpy->Next())
        visit(kpy, IntegerOf(kpy, "id"));
}

// Gathers what WrongOrder and TooFewInputs judge, in places given by IndexShield. An input without
// a panel keeps the initial value of Order, and the two judges read -1 as "no such input".
KpyPanels::Order KpyPanels::ReadOrder(int kpyId)
{
    Order order;
    TTable* shields = MainData->EShieldsTable;
    shields->OpenIfClosed();
    if (findInputPanel(shields, kpyId, 0))
        order.FirstInput = IntegerOf(shields, "IndexShield");
    if (findInputPanel(shields, kpyId, 1))
        order.SecondInput = IntegerOf(shields, "IndexShield");
    // Purpose 1 marks an input panel. This search is separate from the two by input number, so a
    // panel can count here by its purpose alone.
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;PurposeShield"));
    order.HasInputPanel = shields->FindKey({kpyId, 1});
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;isSectionShield"));
    order.HasSectionPanel = shields->FindKey({kpyId, true});
    // The section's place and its input count are filled in only when a section panel exists, so
    // callers must look at HasSectionPanel before using the two judges.
    if (!order.HasSectionPanel)
        return order;
    order.Section = IntegerOf(shields, "IndexShield");
    const QString table = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
    const QString owner = TBaseData::FiderParentField(table);
    // With an unknown board table there is no owner field to count by, and SectionInputs keeps its
    // initial value.
    if (!owner.isEmpty())
        order.SectionInputs = BoardStructure::CountTypeAtPositions(MainData->ElFiderTable, owner,
                                                                   IntegerOf(shields, "idShield"),
                                                                   BoardStructure::InputFider);
    return order;
}

// True when the section panel lies on one side of both inputs. With inputs at 0 and 4 and the
// section at 2 the order is right; with inputs at 0 and 1 and the section at 2 it is wrong. A
// missing input is not an error of order and is left to TooFewInputs.
bool KpyPanels::WrongOrder(const Order& o)
{
    if (o.FirstInput == -1 || o.SecondInput == -1)
        return false;
    return (o.Section < o.FirstInput && o.Section < o.SecondInput)
           || (o.FirstInput < o.Section && o.SecondInput < o.Section);
}

// A section board without input feeders needs both input panels. With one such feeder, a lone
// first input before the section is too few: first at 0, section at 2, second -1 gives true, while
// first at 3 gives false. Two or more input feeders on the section board always pass.
bool KpyPanels::TooFewInputs(const Order& o)
{
    const bool both = o.FirstInput != -1 && o.SecondInput != -1;
    return (o.SectionInputs == 0 && !both)
           || (o.SectionInputs == 1 && o.FirstInput < o.Section && o.SecondInput == -1);
}

// Reads the current ElFider row, so the caller must have positioned it. The owner fields are tried
// in the order of BoardTables and the first one neither null nor 0 wins. If none does, ownerId is
// 0 and boardTable is left untouched.
void TPFider::GetFiderOwner(int& ownerId, QString& boardTable)
{
    TTable* fiders = MainData->ElFiderTable;
    ownerId = 0;
    for (const QString& table : BoardStructure::BoardTables()) {
        TField* owner = fiders->FieldByName(TBaseData::FiderParentField(table));
        ownerId = owner->IsNull() ? 0 : owner->AsInteger();
        if (ownerId != 0) {
            boardTable = table;
            return;
        }
    }
}

// True means that the feeder row exists, not that it has an owner; boardId may still be 0. ElFider
// is left indexed by id and standing on that feeder.
bool TPFider::FindFiderOwner(int fiderId, int& boardId, QString& boardTable)
{
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({fiderId}))
        return false;
    GetFiderOwner(boardId, boardTable);
    return true;
}

bool TPFider::ShieldInSectionedKpy(int fiderId, QString& kpyName)
{
    return findKpyOfFider(this, fiderId, kpyName,
                          [](int kpyId, bool isSection, int, int boardId, const QString& boardTable) {
                              TTable* shields = MainData->EShieldsTable;
                              shields->SetIndexFieldNames(kPanelOfBoard);
                              if (!shields->FindKey({boardId, boardTable, kpyId}))
                                  return false;
                              // With sections, one panel of the board is enough for a match.
                              if (isSection)
                                  return true;
                              // Without sections: the board twice in it.
                              shields->Next();
                              // Equal keys lie side by side in this index, so a second panel of
                              // the board would be the very next row. Eof is tested first because
                              // there is nothing to compare after the last row.
                              return !shields->Eof() && IntegerOf(shields, "idShield") == boardId
                                     && shields->FieldByName(QStringLiteral("TableNameShield"))->AsString()
                                            == boardTable
                                     && IntegerOf(shields, "Parent_Kpy") == kpyId;
                          });
}

bool TPFider::ShieldIsKpyInput(int fiderId, QString& kpyName)
{
    return findKpyOfFider(this, fiderId, kpyName,
                          [](int kpyId, bool isSection, int countIn, int boardId, const QString& boardTable) {
                              // Without sections only input 0 can match, whatever CountInShield
                              // says.
                              if (!isSection)
                                  return boardIsInput(kpyId, boardId, boardTable, 0);
                              if (countIn == 2)
                                  return boardIsInput(kpyId, boardId, boardTable, 0)
                                         || boardIsInput(kpyId, boardId, boardTable, 1);
                              // With one input in a sectioned switchgear, the board also counts as
                              // an input when it stands in the section panel.
                              if (countIn == 1) {
                                  if (boardIsInput(kpyId, boardId, boardTable, 0))
                                      return true;
                                  TTable* shields = MainData->EShieldsTable;
                                  shields->SetIndexFieldNames(kPanelOfBoard + QStringLiteral(";isSectionShield"));
                                  return shields->FindKey({boardId, boardTable, kpyId, true});
                              }
                              // With sections and any other count, no board is treated as an
                              // input.
                              return false;
                          });
}

// Looks for input number 0 only, without regard to sections or to the number of inputs.
bool TPFider::ShieldIsFirstKpyInput(int fiderId, QString& kpyName)
{
    return findKpyOfFider(this, fiderId, kpyName,
                          [](int kpyId, bool, int, int boardId, const QString& boardTable) {
                              return boardIsInput(kpyId, boardId, boardTable, 0);
                          });
}

// Returns how many panels remain, reckoned from the caller's panelCount: 5 with two rows deleted
// gives 3. It changes only EShields; storing the new count is up to the caller.
int TPFider::DeleteShieldPanels(int kpyId, int boardId, int panelCount, const QString& boardTable)
{
    TTable* shields = MainData->EShieldsTable;
    shields->Close();
    shields->Open();
    shields->SetIndexFieldNames(QStringLiteral("id"));
    // The ids are collected first and deleted afterwards, so that no row disappears under the
    // walk.
    QList<int> ids;
    for (shields->First(); !shields->Eof(); shields->Next())
        if (IntegerOf(shields, "idShield") == boardId
            && shields->FieldByName(QStringLiteral("TableNameShield"))->AsString() == boardTable
            && IntegerOf(shields, "Parent_Kpy") == kpyId)
            ids << IntegerOf(shields, "id");
    int deleted = 0;
    for (int id : ids) {
        // Relies on the index by id set before the walk, which is still in force here.
        if (shields->FindKey({id})) {
            shields->Delete();
            ++deleted;
        }
    }
    return panelCount - deleted;
}

void TPFider::RemoveShieldFromKpys(int boardId, const QString& boardTable)
{
    TTransaction transaction(MainData->Database1);
    TTable* kpy = MainData->EKpy;
    kpy->Close();
    kpy->Open();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    for (kpy->First(); !kpy->Eof(); kpy->Next()) {
        // A switchgear without this board gets its own CountShields back, so writing it for every
        // row does no harm.
        const int left = DeleteShieldPanels(IntegerOf(kpy, "id"), boardId, IntegerOf(kpy, "CountShields"), boardTable);
        RecordEdits::Write(kpy, [&] { setInteger(kpy, "CountShields", left); });
    }
    // Has to follow the loop: the deletions decide which inputs and section panels are left, and
    // the repair reopens EKpy and walks it itself, which would break a walk in progress.
    RepairKpyInputs();
    // The form may not exist, in which case the renumbering is skipped.
    if (AShieldsUnitForm)
        AShieldsUnitForm->RenumberAllDevices();
    transaction.Commit();
}

// Deletes the panels numbered 0 to CountShields - 1, passing over numbers without a row. The EKpy
// row stays, with its count unchanged. The result is true if at least one panel was deleted, and
// false for an unknown switchgear or one where none was found.
bool TPFider::DeleteKpyPanels(int kpyId)
{
    TTransaction transaction(MainData->Database1);
    TTable* kpy = MainData->EKpy;
    kpy->Close();
    kpy->Open();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    if (!kpy->FindKey({kpyId}))
        return false;
    const int n = IntegerOf(kpy, "CountShields");
    TTable* shields = MainData->EShieldsTable;
    shields->OpenIfClosed();
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    bool deleted = false;
    for (int i = 0; i < n; ++i) {
        if (shields->FindKey({kpyId, i})) {
            shields->Delete();
            deleted = true;
        }
    }
    transaction.Commit();
    return deleted;
}

// Judges the section by its marked panel alone, without asking whether that board still has a
// sectional feeder, which CheckShieldStructure does. Switchgears not flagged as sectioned are left
// alone.
void TPFider::RepairKpyInputs()
{
    TTransaction transaction(MainData->Database1);
    TTable* shields = MainData->EShieldsTable;
    KpyPanels::ForEachKpy([&](TTable* kpy, int kpyId) {
        bool a = false;
        bool b = false;
        KpyPanels::ValidInputs(kpyId, IntegerOf(kpy, "CountInShield"), a, b);
        if (!kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean())
            return;
        shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;isSectionShield"));
        const bool sectionPanel = shields->FindKey({kpyId, true});
        // The section panel has gone, so the switchgear falls back to one without sections and at
        // most one input. If both are valid, input 0 stays and input 1 becomes a line; if only
        // input 1 is valid, it takes number 0. The error flag is raised only when neither is.
        if (!sectionPanel) {
            RecordEdits::Write(kpy, [&] {
                setBoolean(kpy, "isSection", false);
                setInteger(kpy, "CountInShield", (a || b) ? 1 : 0);
                if (!a && !b)
                    setBoolean(kpy, "isError", true);
            });
            if (a) {
                KpyPanels::InputToLine(kpyId, 1);
            } else if (b) {
                KpyPanels::InputToLine(kpyId, 0);
                KpyPanels::InputOneToZero(kpyId);
            }
            return;
        }
        // A section panel with two valid inputs needs no repair. Past this point one is missing at
        // least, which is an error for a sectioned switchgear even if the other input remains.
        if (a && b)
            return;
        RecordEdits::Write(kpy, [&] {
            setInteger(kpy, "CountInShield", (a || b) ? 1 : 0);
            setBoolean(kpy, "isError", true);
        });
        if (!a && b) {
            // The invalid first input gives its number to the second, so
            // that no two panels share input number 0.
            KpyPanels::InputToLine(kpyId, 0);
            KpyPanels::InputOneToZero(kpyId);
        }
    });
    transaction.Commit();
}

void TPFider::ApplyFiderTypeToKpys(int fiderId, int fiderType, int wasSectional)
{
    TTransaction transaction(MainData->Database1);
    int boardId = 0;
    QString boardTable;
    // An unknown feeder ends the work before any switchgear or panel is touched.
    if (!FindFiderOwner(fiderId, boardId, boardTable))
        return;
    TTable* shields = MainData->EShieldsTable;
    TTable* kpy = MainData->EKpy;
    shields->OpenIfClosed();
    kpy->OpenIfClosed();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    const bool sectional = fiderType == BoardStructure::SectionalFider;
    // Together with sectional this separates three cases: the feeder is now sectional and the
    // marks are set, it has just ceased to be and they are cleared, or it was not and is not, and
    // they keep their values.
    const bool leftSectional = wasSectional != 0 && !sectional;
    for (kpy->First(); !kpy->Eof(); kpy->Next()) {
        // The index is set on each round before the search by board and switchgear; a switchgear
        // without the board is skipped.
        shields->SetIndexFieldNames(kPanelOfBoard);
        if (!shields->FindKey({boardId, boardTable, IntegerOf(kpy, "id")}))
            continue;
        RecordEdits::Write(kpy, [&] {
            if (sectional || leftSectional)
                setBoolean(kpy, "isSection", sectional);
        });
        RecordEdits::Write(shields, [&] {
            if (sectional || leftSectional) {
                setBoolean(shields, "isSectionShield", sectional);
                // Purpose 2 goes with the section mark, and 0 is put back when the mark is
                // cleared, so the two fields change together.
                setInteger(shields, "PurposeShield", sectional ? 2 : 0);
            }
        });
    }
    transaction.Commit();
}
