#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TDatabase;

// The removal of duplicate records from an equipment base, without windows.
//
// Two records of a parameter table (ClimateTable, SafeDegree and the five
// scale tables) are duplicates when their value field reads the same text.
// Two records of any other table are duplicates only when every field but
// `id` is equal: a link compared by the value of the record it names (two
// copies of one climate match, a link that names no record by its number),
// boards and switchgear also by their feeder rows and switchgear by its
// panel rows, position by position. Texts are compared exactly; a null
// text reads as the empty text.
//
// Of every group the lowest id stays. Every row of the base that refers to
// a removed record is re-pointed to the kept one first, in one pass per
// referencing table; the feeder rows of a removed board and the panel rows
// of a removed switchgear (equal to the kept one's) go with it. The caller
// owns the transaction.
class TBaseDuplicates {
public:
    explicit TBaseDuplicates(TDatabase* database);
    ~TBaseDuplicates();
    TBaseDuplicates(const TBaseDuplicates&) = delete;
    TBaseDuplicates& operator=(const TBaseDuplicates&) = delete;

    // Cleans one table; the removed ids, ascending. A table the base lacks
    // changes nothing.
    QList<int> RemoveTableDuplicates(const QString& table);

    // The kept id of every removed id of the table last cleaned.
    const QHash<int, int>& KeptOf() const { return keptOf_; }

    // Re-points every reference to a removed record of the table onto the
    // kept one: the parameter links of every table (the merge family), the
    // device columns of the feeder rows and the panel rows naming a board.
    void MergeReferences(const QString& table, const QHash<int, int>& keptOf);
    // One pass over a referencing table: the field of every row naming a
    // removed id names the kept one. With a condition field, only rows whose
    // condition field holds the condition value.
    void RepointReferences(const QString& referencingTable, const QString& field, const QHash<int, int>& keptOf,
                           const QString& conditionField = QString(), const QVariant& conditionValue = QVariant());
    void RepointPanelShields(const QString& boardTable, const QHash<int, int>& keptOf);
    void RepointFiderDevices(const QString& deviceTable, const QHash<int, int>& keptOf);

    // The orphan purge: feeder rows whose owner column (not 0, not null)
    // names no record of the board table; panel rows whose switchgear is
    // missing. The deleted row ids.
    QList<int> DeleteOrphanFiders(const QString& boardTable);
    void DeleteAllOrphanFiders();
    QList<int> DeleteOrphanPanels();

private:
    struct Rows;
    const Rows* TableRows(const QString& table);
    void Forget(const QString& table);
    // The class of a record: equal classes, equal records (-1: no record).
    int ClassOf(const QString& table, qint64 id);
    int ComputeClass(const QString& table, const Rows& rows, int row);
    QString FieldsKey(const QString& table, const Rows& rows, int row, const QStringList& skipped);
    QString LinkKey(const QString& target, const QVariant& value);
    QString OwnedFidersKey(const QString& table, qint64 id);
    QString PanelsKey(qint64 kpyId);
    void DeleteRowsWhere(const QString& table, const QString& field, qint64 value);
    void DeleteRow(const QString& table, qint64 id);
    QSet<qint64> IdsOf(const QString& table);
    // Deletes the rows of the table whose owner field names no record of
    // the owner table (with zeroIsNone, 0 and null name no owner and stay).
    QList<int> DeleteOrphans(const QString& table, const QString& ownerField, const QString& ownerTable, bool zeroIsNone);

    TDatabase* database_;
    QStringList tables_;
    std::vector<std::pair<QString, std::unique_ptr<Rows>>> rows_;
    QHash<QString, QHash<qint64, int>> classOf_;
    QHash<QString, QHash<QString, int>> classes_;
    // Feeder rows by owner column and owner id, in position order; panel
    // rows by switchgear in panel order.
    QHash<QString, QHash<qint64, QList<int>>> fidersOf_;
    QHash<qint64, QList<int>> panelsOf_;
    bool panelsRead_ = false;
    QHash<int, int> keptOf_;
};
