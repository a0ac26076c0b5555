#include "model/LineEdits.h"

#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

namespace {

using namespace ModelRows;

bool isFiderOf(int purpose) { return intOf("Type") == ElementType::Fider && intOf("TypeFider") == purpose; }

// The model objects of the board whose copies the line's rows feed, and of
// its first input, read their rows again (RereadModelRow).
void rereadBoardIntoModel(int boardId)
{
    RereadModelRow(boardId);
    if (locate("Parent;IndexInFider", {boardId, 0}))
        RereadModelRow(intOf("id"));
}

// A switchboard or a complete switchgear: the rows a line ends in at a board.
bool isBoard(int type) { return type == ElementType::Shield || type == ElementType::Kpy; }

void writeLineMarking(const QString& marking) { editRow({{"MarkingCable", marking}}); }

// The outgoing feeder that feeds the board holds the same line.
void markFeedingFider(int shieldId, const QString& marking)
{
    if (locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing}))
        writeLineMarking(marking);
}

void markRow(int rowId, const QString& marking)
{
    if (rowId != 0 && locateRow(rowId))
        writeLineMarking(marking);
}

// An input's line: the input and the feeder it is connected to, its two
// ends; the board's own row copies the line of its first input only (a
// second input's line leaves the board, and the line of input 1, as they
// were).
void markInputsLine(int inputId, const QString& marking)
{
    const int supply = LineEdits::OtherEnd(inputId);
    markRow(inputId, marking);
    markRow(supply, marking);
    if (locateRow(inputId) && intOf("IndexInFider") == 0)
        markRow(intOf("Parent"), marking);
}

// The journal keeps one row for a switchboard fed by another (keyed by the
// board, read from the board's row, which copies its first input's line):
// a second input's line of such a board is on no journal row of its own.
bool secondInputOfAFedBoard(int inputId)
{
    KeepPosition keep;
    return locateRow(inputId) && intOf("Type") == ElementType::Fider && intOf("TypeFider") == FiderPurpose::Input
           && intOf("IndexInFider") != 0 && locateRow(intOf("Parent")) && !boolOf("MainShield");
}

}  // namespace

namespace LineEdits {

int OtherEnd(int rowId)
{
    KeepPosition keep;
    if (!locateRow(rowId) || intOf("Type") != ElementType::Fider)
        return 0;
    const int purpose = intOf("TypeFider");
    const int connected = intOf("idConnectionToFider");
    if (purpose == FiderPurpose::Input) {
        const int board = intOf("Parent");
        const bool first = intOf("IndexInFider") == 0;
        if (locateRow(connected) && isFiderOf(FiderPurpose::Outgoing))
            return connected;
        // A trunk head's input is chained to the member's below it: its
        // supply is the feeder whose child the board is. That feeder feeds
        // the first input: a second input fed otherwise has none.
        return first && locate("idChild;TypeFider", {board, FiderPurpose::Outgoing}) ? intOf("id") : 0;
    }
    if (purpose == FiderPurpose::Outgoing) {
        const int child = intOf("idChild");
        if (locateRow(child) && intOf("Type") == ElementType::Shield
            && locate("Parent;IndexInFider", {child, 0}))
            return intOf("id");
        // The feeder of a board's second input names no child: its line ends
        // at the input it is connected to, which is connected back to it.
        if (locateRow(connected) && isFiderOf(FiderPurpose::Input) && intOf("idConnectionToFider") == rowId)
            return connected;
    }
    return 0;
}

void SetLineCableCount(int rowId, int count)
{
    const int otherEnd = OtherEnd(rowId);
    for (const int end : {rowId, otherEnd})
        if (end != 0 && locateRow(end) && intOf("CountCable") != count)
            editRow({{"CountCable", count}});
    // The board a transformer or a trunk feeds keeps the copies of its
    // input's line; one fed by a feeder those of the feeder's.
    const int lineRow = otherEnd != 0 && locateRow(rowId) && isFiderOf(FiderPurpose::Input) ? otherEnd : rowId;
    BoardCableCopies::RefreshOfLine(lineRow);
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void SetRunCableCount(int member, int count)
{
    if (!locateRow(member))
        return;
    editRow({{"CountCable", count}});
    if (locate("Parent;IndexInFider", {member, 0}))
        editRow({{"CountCable", count}});
    rereadBoardIntoModel(member);
    locateRow(member);
}

void SetRunCableId(int member, int wireId)
{
    if (!locateRow(member))
        return;
    editRow({{"idWireTable", wireId}});
    if (locate("TypeFider;Parent;IndexInFider", {FiderPurpose::Input, member, 0}))
        editRow({{"idWireTable", wireId}});
    rereadBoardIntoModel(member);
    locateRow(member);
}

void ClearLine(int rowId)
{
    if (locateRow(rowId))
        editRow({{"idChild", 0}, {"TableName", QString()}, {"idWireTable", 0}, {"MarkingCable", QString()},
                 {"LengthRoute", 0.0}, {"RDirect", 0.0}, {"XDirect", 0.0}, {"RNull", 0.0}, {"XNull", 0.0}});
}

int JournalKey(int rowId, int boardInput)
{
    KeepPosition keep;
    if (!locateRow(rowId))
        return 0;
    const int type = intOf("Type");
    if (isBoard(type)) {
        if (!boolOf("MainShield"))
            return rowId;
        return locate("Parent;IndexInFider", {rowId, boardInput}) ? intOf("id") : 0;
    }
    if (type != ElementType::Fider)
        return 0;
    const int purpose = intOf("TypeFider");
    if (purpose == FiderPurpose::Input) {
        const int board = intOf("Parent");
        return locateRow(board) && !boolOf("MainShield") ? board : rowId;
    }
    if (purpose == FiderPurpose::Outgoing) {
        const int child = intOf("idChild");
        return locateRow(child) && isBoard(intOf("Type")) ? child : rowId;
    }
    return 0;
}

int SetLineMarking(int rowId, const QString& marking, int boardInput)
{
    if (!locateRow(rowId))
        return 0;
    const int typeFider = intOf("TypeFider");
    const int type = intOf("Type");
    // The row of the line's own end the marking was typed for.
    int lineRow = rowId;
    if (typeFider == FiderPurpose::Outgoing) {
        const int fed = OtherEnd(rowId);
        writeLineMarking(marking);
        if (locateRow(intOf("idChild")) && intOf("Type") == ElementType::Shield)
            writeLineMarking(marking);
        markRow(fed, marking);
        lineRow = fed;
    } else if (typeFider == FiderPurpose::Input) {
        markInputsLine(rowId, marking);
    } else if (type == ElementType::Shield || type == ElementType::Kpy) {
        const bool main = boolOf("MainShield");
        if (locate("Parent;IndexInFider", {rowId, boardInput})) {
            lineRow = intOf("id");
            markInputsLine(lineRow, marking);
        } else if (boardInput == 0 && !main) {
            // A board without inputs: its own row and the feeder that feeds it.
            writeLineMarking(marking);
            markFeedingFider(rowId, marking);
        }
    } else {
        return 0;
    }
    BoardCableCopies::RefreshOfLine(rowId);
    return secondInputOfAFedBoard(lineRow) ? 0 : JournalKey(rowId, boardInput);
}

}  // namespace LineEdits
