#pragma once
#include "data/CatalogueTables.h"
#include "widgets/Forms.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;
class TDataSource;
class TTable;
class TTreeView;
class TBaseExport;

// The refusal of a file that is no base of this program (import and attach).
QString NotApplicationBaseMessage();

// The data module of a foreign base whose equipment is imported into the
// normative base. The foreign file is opened directly and read-only, under
// a connection of its own (no data source is re-pointed, no name is shared
// with a connected base), and is never written. Its tables are the normative
// ones, as MainData names them (TNormativeTables).
class TImportBaseData : public TDataModule, public TNormativeTables {
    Q_OBJECT
public:
    explicit TImportBaseData(QObject* owner = nullptr);
    ~TImportBaseData() override;

    TDatabase* Database1 = nullptr;
    // Whether the bound base has "TechnoEquipment".
    bool TechnoTableInBase = false;

    // The tables an import may name: the base tables of the 34 fixed
    // tables and TWallPlug (exact names).
    static bool IsImportTable(const QString& tableName);

    // Connects the file read-only under the base name and binds the tables.
    // A file that is not a base of the program (no mark, damaged, a fixed
    // table other than TechnoEquipment or a field of the normative base's
    // table missing) and the open normative base itself are refused: false
    // with the reason, nothing connected.
    bool ConnectImportBase(const QString& path, const QString& baseName, QString& refusal);
    // Binds the fixed tables to the connection and opens them (TechnoTable
    // only when the base has its table); on any failure the connection is
    // closed and the result is false.
    bool BindImportTables(const QString& baseName);
    // Ends the binding: the connection closed, its name empty.
    void DisconnectImportBase();

    // The feeders of a foreign board copied to the new board, with their
    // devices (parts of the export in progress, which owns the transaction).
    void CopyBoardFeeders(int foreignBoardId, int newBoardId, const QString& boardTable);
    // The panels of a foreign switchgear with their boards and feeders,
    // given to the new switchgear; its id.
    int CopyKpyShields(TTreeView* foreignTree, TTreeView* normTree, int shieldCount, int newKpyId, int foreignKpyId);

    // The export in progress (null outside one).
    TBaseExport* Export = nullptr;

};

extern TImportBaseData* ImportBaseData;
