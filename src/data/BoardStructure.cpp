/*
 * Finds a switchboard's feeders, inputs, sections and panel cells by index lookups in its feeder
 * and panel rows. ParentField turns a board table's name into the owner column that the feeder
 * functions take. Each of those that judge by position first gets a row count from ScanCount, then
 * has WalkPositions look up the positions below it and decides in a lambda. The tables belong to
 * the caller, but their index and current row are changed here, so a caller must not count on
 * either afterwards.
 */
#include "data/BoardStructure.h"

#include "platform/Table.h"

#include <algorithm>

namespace BoardStructure {

namespace {
struct OwnerColumn {
    const char* table;
    const char* column;
};
// In the order the tables are compared; EKpy last, for the project's set only.
const OwnerColumn kOwnerColumns[] = {
    {"ElBlockBoard", "BlockParent"},
    {"ElBox", "BoxParent"},
    {"ElDistPanel", "PanelParent"},
    {"ElStandartDistrBoard", "StandartBoardParent"},
    {"ElCasing", "CasingParent"},
    {"ElInputAprBoard", "InputAprBoardParent"},
    {"ElInputBusBoard", "InputBusBoardParent"},
    {"EKpy", "KpyParent"},
};
}  // namespace

QString ParentField(const QString& boardTable, bool mapKpy)
{
    for (const OwnerColumn& c : kOwnerColumns) {
        if (boardTable != QLatin1String(c.table))
            continue;
        // EKpy is in the list but answers like an unknown table unless asked for: mapKpy false
        // gives an empty string, true gives "KpyParent".
        if (!mapKpy && boardTable == QLatin1String("EKpy"))
            return QString();
        return QString::fromLatin1(c.column);
    }
    return QString();
}

const QStringList& BoardTables()
{
    static const QStringList tables = [] {
        QStringList list;
        for (const OwnerColumn& c : kOwnerColumns)
            if (QLatin1String(c.table) != QLatin1String("EKpy"))
                list << QString::fromLatin1(c.table);
        return list;
    }();
    return tables;
}

QString ParentIndexField(const QString& boardTable, bool mapKpy)
{
    const QString owner = ParentField(boardTable, mapKpy);
    // An empty owner stays empty, or a bare "_index" would pass for a column name. ElBox gives
    // "BoxParent_index".
    return owner.isEmpty() ? QString() : owner + QStringLiteral("_index");
}

int ScanCount(TTable* fiders, const QString& ownerField, int boardId, int fiderType)
{
    fiders->OpenIfClosed();
    TField* owner = fiders->FieldByName(ownerField);
    // With AnyFider the pointer stays null and the loop below counts rows of whatever type, those
    // with a null FiderType included.
    TField* type = fiderType == AnyFider ? nullptr : fiders->FieldByName(QStringLiteral("FiderType"));
    // The board's rows stand together in the order of the owner column: the
    // count walks them alone, not the whole feeder table (a switchgear's
    // geometry counts each panel's feeders many times over).
    fiders->SetIndexFieldNames(ownerField);
    int count = 0;
    // Next only moves forward, so the count relies on FindKey standing on the board's first row.
    // The first row with another owner, or none, ends it.
    if (fiders->FindKey({boardId}))
        for (; !fiders->Eof() && !owner->IsNull() && owner->AsInteger() == boardId; fiders->Next())
            if (!type || (!type->IsNull() && type->AsInteger() == fiderType))
                ++count;
    // As a walk of the whole table by id leaves it.
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    fiders->Last();
    return count;
}

void WalkPositions(TTable* fiders, const QString& ownerField, int boardId, int count,
                   const std::function<bool(bool found)>& visit)
{
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(ownerField + QStringLiteral(";") + ownerField + QStringLiteral("_index"));
    // The index is set once, before the loop, so a visitor must not change it. A count of 0 makes
    // no lookup.
    for (int p = 0; p < count; ++p)
        if (!visit(fiders->FindKey({boardId, p})))
            return;
}

namespace {
int TypeOfCurrent(TTable* fiders)
{
    TField* type = fiders->FieldByName(QStringLiteral("FiderType"));
    // A null type becomes 0, which equals no FiderType value, so CountBeforeSectional counts such
    // a row as a feeder.
    return type->IsNull() ? 0 : type->AsInteger();
}
}  // namespace

int CountBeforeSectional(TTable* fiders, const QString& ownerField, int boardId)
{
    // ScanCount must run before the walk, since it puts the table back on id. It gives the number
    // of rows, not the highest position: rows at 0, 1 and 3 give 3, so positions 0, 1 and 2 are
    // visited.
    const int n = ScanCount(fiders, ownerField, boardId);
    int before = 0;
    WalkPositions(fiders, ownerField, boardId, n, [&](bool found) {
        if (!found) {
            ++before;
            return true;
        }
        const int type = TypeOfCurrent(fiders);
        if (type == SectionalFider)
            return false;
        // Input, outgoing, outgoing, sectional at positions 0 to 3 give 2. Without a sectional
        // feeder the result covers the whole walk, so only HasSectional tells the two cases apart.
        if (type != InputFider)
            ++before;
        return true;
    });
    return before;
}

bool HasSectional(TTable* fiders, const QString& ownerField, int boardId)
{
    const int n = ScanCount(fiders, ownerField, boardId);
    bool has = false;
    WalkPositions(fiders, ownerField, boardId, n, [&](bool found) {
        has = found && TypeOfCurrent(fiders) == SectionalFider;
        return !has;
    });
    return has;
}

bool HasInputAt(TTable* fiders, const QString& ownerField, int boardId, int k)
{
    const int n = ScanCount(fiders, ownerField, boardId);
    // Starts at -1 so that it holds the number of the latest input, counted from 0. For input,
    // outgoing, input and k = 1 it goes 0, 0, 1 and the third position answers true.
    int inputs = -1;
    bool has = false;
    WalkPositions(fiders, ownerField, boardId, n, [&](bool found) {
        if (!found)
            return true;
        if (TypeOfCurrent(fiders) == InputFider)
            ++inputs;
        has = inputs == k;
        return !has;
    });
    return has;
}

int CountTypeAtPositions(TTable* fiders, const QString& ownerField, int boardId, int fiderType)
{
    const int n = ScanCount(fiders, ownerField, boardId);
    int count = 0;
    WalkPositions(fiders, ownerField, boardId, n, [&](bool found) {
        if (found && TypeOfCurrent(fiders) == fiderType)
            ++count;
        return true;
    });
    return count;
}

int InputPoleCount(TTable* fiders, const QString& ownerField, int boardId)
{
    const int n = ScanCount(fiders, ownerField, boardId);
    int poles = 0;
    WalkPositions(fiders, ownerField, boardId, n, [&](bool found) {
        if (!found || TypeOfCurrent(fiders) != InputFider)
            return true;
        poles = fiders->FieldByName(QStringLiteral("PoleCount"))->AsInteger();
        return false;
    });
    return poles;
}

int PanelCells(int outgoing, bool sectional, const std::function<int()>& beforeSectional)
{
    int cells = std::max(outgoing, 1);
    // No outgoing feeders and a sectional one give 1 + 1 = 2 cells. Four outgoing give 5 when all
    // four stand before the sectional feeder, and 4 when only two do.
    if (sectional && (outgoing <= 1 || beforeSectional() == outgoing))
        ++cells;
    return cells;
}

int SumPanels(TTable* shields, int kpyId, int count,
              const std::function<int(int boardId, const QString& boardTable)>& perPanel)
{
    shields->OpenIfClosed();
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        // Set again for each panel, so that perPanel may put the same table on another index
        // without spoiling the next lookup.
        shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
        if (!shields->FindKey({kpyId, i}))
            continue;
        const int board = shields->FieldByName(QStringLiteral("idShield"))->AsInteger();
        const QString table = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
        sum += perPanel(board, table);
    }
    return sum;
}

int ShieldCountOn(TTable* kpy, int kpyId)
{
    // The key is matched against the index the caller has set, and the field is read only after a
    // hit.
    return kpy->FindKey({kpyId}) ? kpy->FieldByName(QStringLiteral("CountShields"))->AsInteger() : 0;
}

bool IsSectionOn(TTable* kpy, int kpyId)
{
    return kpy->FindKey({kpyId}) && kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean();
}

}  // namespace BoardStructure
