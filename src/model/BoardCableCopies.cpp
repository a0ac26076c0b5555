// The copies a switchboard keeps of its input line's cable, written by one
// rule at an open and after every change of the line.
#include "model/BoardCableCopies.h"

#include "data/ProjectDatasets.h"
#include "model/FiderWires.h"
#include "model/InputFeeds.h"
#include "model/ModelRows.h"

#include <QSet>

#include <optional>

namespace {

using namespace ModelRows;

// The cable fields a line hands on to the switchboard it feeds.
struct LineCableFields {
    int CountCable = 0;
    double LengthRoute = 0.0;
    QString MarkingCable;
    int idWireTable = 0;
    QString TableName;

    // Of the current row.
    static LineCableFields Read()
    {
        LineCableFields c;
        c.CountCable = intOf("CountCable");
        // The copies keep the fraction of a metre: the journal reads the
        // length of a switchboard's line from the switchboard's own row.
        c.LengthRoute = floatOf("LengthRoute");
        c.MarkingCable = textOf("MarkingCable");
        c.idWireTable = intOf("idWireTable");
        c.TableName = textOf("TableName");
        return c;
    }

    // Writes the four fields of a switchboard row, or the five of an input,
    // into the current row; a row already equal is left unedited.
    void WriteTo(bool withTableName) const
    {
        const bool equal = intOf("CountCable") == CountCable && floatOf("LengthRoute") == LengthRoute
                           && textOf("MarkingCable") == MarkingCable && intOf("idWireTable") == idWireTable
                           && (!withTableName || textOf("TableName") == TableName);
        if (equal)
            return;
        editRow({{"CountCable", CountCable},
                 {"LengthRoute", LengthRoute},
                 {"MarkingCable", MarkingCable},
                 {"idWireTable", idWireTable}});
        if (withTableName)
            editRow({{"TableName", TableName}});
    }
};

bool locateFirstInput(int boardId) { return locate("Parent;IndexInFider", {boardId, 0}); }

void writeCount(int count)
{
    if (intOf("CountCable") != count)
        editRow({{"CountCable", count}});
}

// The members after the head and their first inputs take the head's cable
// count. The members passed are kept: a trunk that comes back to one of them
// ends there instead of running forever.
void spreadTrunkCount(int headId, int count)
{
    QSet<int> passed{headId};
    int current = headId;
    for (;;) {
        if (!locate("ParentShield;isMagistral", {current, true}) || intOf("Type") != ElementType::Shield)
            return;
        const int next = intOf("id");
        if (passed.contains(next))
            return;
        passed.insert(next);
        writeCount(count);
        if (locateFirstInput(next))
            writeCount(count);
        current = next;
    }
}

// The first member below the head whose run is laid with a bus duct or a
// busbar of its own (its first input's conductor, as the run's writers read
// it); the walk ends as spreadTrunkCount's does.
BoardCableCopies::TOneConductor busRunBelow(int headId)
{
    QSet<int> passed{headId};
    int current = headId;
    for (;;) {
        if (!locate("ParentShield;isMagistral", {current, true}) || intOf("Type") != ElementType::Shield)
            return {};
        const int next = intOf("id");
        if (passed.contains(next))
            return {};
        passed.insert(next);
        if (locateFirstInput(next) && intOf("idWireTable") != 0
            && !BoardCableCopies::MayLayInParallel(textOf("TableName")))
            return {FiderWires::KindOfTable(textOf("TableName")), next};
        current = next;
    }
}

void refreshBoard(int boardId)
{
    if (!locateRow(boardId) || intOf("Type") != ElementType::Shield)
        return;
    const bool headsTrunk = boolOf("isMainMagistral");
    // An input two feeders name has no one line to copy: neither is taken.
    if (InputFeeds::FidersInto(boardId, 0).size() > 1)
        return;
    locateRow(boardId);
    if (locate("idChild;TypeFider", {boardId, FiderPurpose::Outgoing})) {
        const LineCableFields line = LineCableFields::Read();
        locateRow(boardId);
        line.WriteTo(false);
        if (locateFirstInput(boardId))
            line.WriteTo(true);
        if (headsTrunk)
            spreadTrunkCount(boardId, BoardCableCopies::RunCount(line.TableName, line.CountCable));
    } else if (locateFirstInput(boardId)) {
        const LineCableFields line = LineCableFields::Read();
        locateRow(boardId);
        line.WriteTo(false);
    }
}

}  // namespace

namespace BoardCableCopies {

bool MayLayInParallel(const QString& table) { return !FiderWires::IsBusTable(table); }

int RunCount(const QString& trunkTable, int count) { return MayLayInParallel(trunkTable) ? count : 1; }

TOneConductor OneConductorOf(int rowId)
{
    if (!table()->Active())
        return {};
    KeepPosition keep;
    if (!locateRow(rowId) || intOf("Type") != ElementType::Fider)
        return {};
    if (const QString own = textOf("TableName"); !MayLayInParallel(own))
        return {FiderWires::KindOfTable(own), 0};
    // The trunk head the line feeds, whose count its runs take.
    const int purpose = intOf("TypeFider");
    const int board = purpose == FiderPurpose::Input      ? intOf("Parent")
                      : purpose == FiderPurpose::Outgoing ? intOf("idChild")
                                                          : 0;
    if (board == 0 || !locateRow(board) || intOf("Type") != ElementType::Shield || !boolOf("isMainMagistral"))
        return {};
    return busRunBelow(board);
}

void Refresh(int boardId)
{
    TDataSet* t = table();
    if (!t->Active())
        return;
    KeepPosition keep;
    refreshBoard(boardId);
}

void RefreshOfLine(int rowId)
{
    TDataSet* t = table();
    if (!t->Active())
        return;
    std::optional<int> board;
    {
        KeepPosition keep;
        if (locateRow(rowId)) {
            const int type = intOf("Type");
            const int purpose = intOf("TypeFider");
            if (type == ElementType::Shield)
                board = rowId;
            else if (type == ElementType::Fider && purpose == FiderPurpose::Input)
                board = intOf("Parent");
            else if (type == ElementType::Fider && purpose == FiderPurpose::Outgoing)
                board = intOf("idChild");
        }
    }
    if (board)
        Refresh(*board);
}

void RefreshAll()
{
    TDataSet* t = table();
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    QList<int> boards;
    TField* type = field("Type");
    TField* id = field("id");
    for (t->First(); !t->Eof(); t->Next())
        if (!type->IsNull() && type->AsInteger() == ElementType::Shield)
            boards.append(id->AsInteger());
    for (int board : boards)
        refreshBoard(board);
    t->SetIndexFieldNames(QStringLiteral("id"));
}

}  // namespace BoardCableCopies
