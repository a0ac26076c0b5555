#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

class TDatabase;

// A node the export gives the normative base's tree once the copy is kept.
struct TExportedNode {
    int Id = 0;
    QString Table;
    QString Name;
    QString Series;
    QString Mark;
    QString Cores;
    bool SeriesGrouped = false;
    bool CableGrouped = false;
};

// The copy of records from a foreign equipment base into the normative
// base, without windows. Every record copied is appended as a new record
// (the table's highest id + 1), its fields taken by name. Links are
// followed only from records copied here: a link of 0 (or none) stays as
// it is, one that names no foreign record becomes -1, one that names a
// record gets a new copy of that record. A feeder keeps a device only when
// its flag is set and the device is found (else flag and link are
// cleared); the owner columns of other boards are cleared. The foreign base
// is only read. The caller owns the transaction of the normative base.
class TBaseExport {
public:
    TBaseExport(TDatabase* foreign, TDatabase* target);
    ~TBaseExport();
    TBaseExport(const TBaseExport&) = delete;
    TBaseExport& operator=(const TBaseExport&) = delete;

    // Copies the record with what it drags along (parameter links; a
    // board's feeders; a switchgear's panels); the new id, 0 when the
    // foreign base has no such record (nothing is then written). The
    // record's own node is the caller's.
    int ExportRecord(const QString& table, int foreignId);
    // The feeders of a foreign board, given to the new board.
    void CopyBoardFeeders(int foreignBoardId, int newBoardId, const QString& boardTable);
    // The panels 0 .. count-1 of a foreign switchgear, each with its board
    // (and the board's links and feeders), given to the new switchgear.
    int CopyKpyShields(int shieldCount, int newKpyId, int foreignKpyId);

    // The nodes of the records copied for links and panels, in copy order.
    const QList<TExportedNode>& Nodes() const { return nodes_; }
    // Records written so far.
    int CopiedCount() const { return copied_; }

private:
    using Row = QHash<QString, QVariant>;
    struct TableIo;
    TableIo& Io(const QString& table);
    bool ReadRow(const QString& table, qint64 id, Row& row);
    int Insert(const QString& table, const Row& row, const Row& overrides);
    // Copies a record with its links (row: the foreign values); 0 when the
    // foreign base has no such record.
    int CopyRecord(const QString& table, qint64 foreignId, Row& row);
    // Copies a linked record (its own links first) and notes its node; 0
    // when the foreign base has no such record.
    int CopyLinked(const QString& table, qint64 foreignId);
    // The new values of the record's link fields.
    Row FollowLinks(const QString& table, const Row& row);

    TDatabase* foreign_;
    TDatabase* target_;
    std::map<QString, std::unique_ptr<TableIo>> io_;
    QList<TExportedNode> nodes_;
    int copied_ = 0;
};
