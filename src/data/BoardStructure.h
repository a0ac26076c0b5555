#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class TTable;

// The structure of catalogue switchboards as their feeder rows (ElFider)
// and switchgear panels (EShields) give it, read the same way from the
// normative and the project base. Positions count from 0 and are visited up
// to the board's feeder count minus one: a row at or beyond that count is
// never visited, an empty position is visited and found empty.
namespace BoardStructure {

enum FiderType { AnyFider = -1, InputFider = 1, OutgoingFider = 2, SectionalFider = 3 };

// The owner column of the feeder rows of a board table ("" for an unknown
// table); EKpy is mapped (to KpyParent) only when mapKpy is true.
QString ParentField(const QString& boardTable, bool mapKpy);
// The position column: the owner column followed by "_index" ("" when none).
QString ParentIndexField(const QString& boardTable, bool mapKpy);
// The seven board tables of the catalogue, in the order of their owner
// columns in ElFider (BlockParent, BoxParent, PanelParent, …).
const QStringList& BoardTables();

// Counts the board's rows (of the given type), walking only them in the
// order of the owner column. Leaves the table indexed on id, past its last
// row, as a walk of the whole table would.
int ScanCount(TTable* fiders, const QString& ownerField, int boardId, int fiderType = AnyFider);

// Looks up the positions 0 .. count-1 of the board in position order; the
// visitor gets the table on the found row (found true) or an empty position,
// and returns false to end the walk. Leaves the table on that index.
void WalkPositions(TTable* fiders, const QString& ownerField, int boardId, int count,
                   const std::function<bool(bool found)>& visit);

// Feeders before the first sectional one: empty positions and every row but
// inputs count; the sectional feeder ends the walk.
int CountBeforeSectional(TTable* fiders, const QString& ownerField, int boardId);
bool HasSectional(TTable* fiders, const QString& ownerField, int boardId);
// Whether the board has input number k (from 0) among the visited positions.
bool HasInputAt(TTable* fiders, const QString& ownerField, int boardId, int k);

// The board's feeders of that type among the visited positions.
int CountTypeAtPositions(TTable* fiders, const QString& ownerField, int boardId, int fiderType);

// PoleCount of the board's first input feeder among the visited
// positions, 0 without one.
int InputPoleCount(TTable* fiders, const QString& ownerField, int boardId);

// Cells a panel spans: max(outgoing, 1), plus one for a sectional feeder
// standing after all outgoing feeders or beside at most one. beforeSectional
// is asked only when it decides.
int PanelCells(int outgoing, bool sectional, const std::function<int()>& beforeSectional);

// Visits the panels 0 .. count-1 of a switchgear (EShields indexed on
// "Parent_Kpy;IndexShield"); a missing panel is passed over. The visitor
// gets the panel's board id and table and returns what the panel adds.
int SumPanels(TTable* shields, int kpyId, int count,
              const std::function<int(int boardId, const QString& boardTable)>& perPanel);

// CountShields of the switchgear on the table's current index ("id"), 0 when absent.
int ShieldCountOn(TTable* kpy, int kpyId);
// isSection of the switchgear, false when absent.
bool IsSectionOn(TTable* kpy, int kpyId);

}  // namespace BoardStructure
