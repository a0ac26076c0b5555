// The result tables of the load calculations and form F202-90: the rows come
// from the plain builders of loads/LoadResultRows and loads/F20290Rows; the
// windows only show them.
#include "editing/EquipmentForm.h"

#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "loads/F20290Rows.h"
#include "loads/F_202_90.h"
#include "loads/LoadResultRows.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"

#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

void ShowError(const Exception& e) { Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError); }

// A cell that is no number stops the fill with its message; the window is
// then not shown.
// The notes go under the grid (none: the grid alone).
template <class Record>
void FillResultGrid(TDocumentGridForm* window, const QList<Record*>* roots,
                    QList<QStringList> (*lines)(const QList<Record*>&), const QStringList& notes = {})
{
    window->ClearLines(2);
    window->ShowNotes({});
    if (roots == nullptr)
        return;
    try {
        window->ShowLines(lines(*roots));
    } catch (const EConvertError& e) {
        window->ClearLines(2);
        ShowError(e);
        return;
    }
    window->ShowNotes(notes);
    window->ShowModal();
}

// A form that cannot be made is refused with its message.
bool Formed(const std::function<void()>& build)
{
    try {
        build();
    } catch (const EConvertError& e) {
        ShowError(e);
        return false;
    }
    return true;
}

}  // namespace

void TEquipment::FillSpReportGrid()
{
    const QStringList floors = SpResults ? LoadResultRows::SpNotes(*SpResults) : QStringList();
    FillResultGrid<SpList>(ReportSpForm, SpResults.get(), LoadResultRows::SpGridLines, SpDefaults.Notes() + floors);
}

void TEquipment::FillRtmReportGrid()
{
    FillResultGrid<RTMList>(ReportRtmForm, RtmResults.get(), LoadResultRows::RtmGridLines,
                            RtmResults ? LoadResultRows::RtmNotes(*RtmResults) : QStringList());
}

void TEquipment::BuildSpReportRows(QStringList& list, QSet<int>* captionAt)
{
    if (SpResults)
        LoadResultRows::AppendSpCells(*SpResults, list, captionAt);
}

void TEquipment::BuildRtmReportRows(QStringList& list, QSet<int>* captionAt)
{
    if (RtmResults)
        LoadResultRows::AppendRtmCells(*RtmResults, list, captionAt);
}

bool TEquipment::BuildF20290RowsSp(QStringList& list)
{
    return Formed([&] { F20290Rows::BuildSp(SpResults.get(), list, F20290NameAt); });
}

bool TEquipment::BuildF20290RowsRtm(QStringList& list)
{
    return Formed([&] { F20290Rows::BuildRtm(RtmResults.get(), list, F20290NameAt); });
}

// Positions lay the rows out, so a name that reads like a group title of the
// bill of materials stays a cell.
void TEquipment::FillF20290Grid(const QStringList& list)
{
    F20290Form->ClearLines(std::max(2, int(list.size()) / F20290Rows::Columns + 1));
    const QSet<int> noTitles;
    TReportJournalForm::ListToGrid(F20290Form->StringGrid1, list, F20290Rows::Columns, &noTitles);
}
