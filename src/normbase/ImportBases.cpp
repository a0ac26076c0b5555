#include "normbase/ImportBases.h"

#include "data/MainBaseData.h"
#include "normbase/BaseExport.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "normbase/RecData.h"

#include <QFileInfo>

TImportBaseData* ImportBaseData = nullptr;

namespace {
const QString kNormativeBaseChosen = QStringLiteral("Выбрана нормативная база данных, с которой работает программа.");

const QString kTechnoTable = QStringLiteral("TechnoEquipment");
const QString kWallPlug = QStringLiteral("TWallPlug");

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Whether the foreign table has every field the normative table has (the
// export reads them all by name).
bool HasFieldsOf(TDatabase* foreign, TDatabase* normative, const QString& table)
{
    if (!foreign->TableExists(table))
        return false;
    if (!normative || !normative->Connected() || !normative->TableExists(table))
        return true;
    QStringList present;
    for (const TColumnDef& c : foreign->TableColumns(table))
        present.append(c.Name);
    for (const TColumnDef& c : normative->TableColumns(table))
        if (!present.contains(c.Name))
            return false;
    return true;
}
}  // namespace

TImportBaseData::TImportBaseData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("ImportBaseData"));
    Database1 = TMainData::CreateDatabaseComponent(this);
    // Opened by its own file, never through the shared data source.
    Database1->SetAliasName(QString());
    CreateTables(this);
    SafeDegreeTable->SetIndexFieldNames(QStringLiteral("id"));
    ClimateTable->SetIndexFieldNames(QStringLiteral("id"));
    ElEngineTable->ClearIndexDefs();
    ElEngineTable->AddIndexDef(QStringLiteral("PrimaryKey"), QStringLiteral("id"), true, true);
}

TImportBaseData::~TImportBaseData()
{
    DisconnectImportBase();
}

bool TImportBaseData::IsImportTable(const QString& tableName)
{
    return tableName == kWallPlug || IsNormativeTable(tableName);
}

bool TImportBaseData::ConnectImportBase(const QString& path, const QString& baseName, QString& refusal)
{
    DisconnectImportBase();
    TDatabase* normative = MainData ? MainData->Database1 : nullptr;
    if (normative && normative->Connected() && SameFile(path, normative->ConnectedFile())) {
        refusal = kNormativeBaseChosen;
        return false;
    }
    refusal = NotApplicationBaseMessage();
    // A connection name of its own: a base of the same name elsewhere keeps its own.
    QString name = baseName;
    while (TDatabase::FindDatabase(name))
        name += QStringLiteral(" (импорт)");
    Database1->SetFileName(path);
    Database1->SetDatabaseName(name);
    try {
        Database1->Open();  // refuses a file without the mark, damaged or cut short
        // Nothing read through this connection may ever write the file.
        TSqlStatement(Database1->Handle(), QStringLiteral("PRAGMA query_only = 1"),
                      QStringLiteral("Не удалось открыть базу данных только для чтения."))
            .Step();
        for (const TTable* t : BindingOrder()) {
            const QString table = t->TableName();
            if (table != kTechnoTable && !HasFieldsOf(Database1, normative, table)) {
                DisconnectImportBase();
                return false;
            }
        }
        if (Database1->TableExists(kWallPlug) && !HasFieldsOf(Database1, normative, kWallPlug)) {
            DisconnectImportBase();
            return false;
        }
    } catch (const std::exception&) {
        DisconnectImportBase();
        return false;
    }
    if (!BindImportTables(name)) {
        DisconnectImportBase();
        return false;
    }
    refusal.clear();
    return true;
}

bool TImportBaseData::BindImportTables(const QString& baseName)
{
    try {
        TechnoTableInBase = TMainData::HasTechnoEquipmentTable(Database1->GetTableNames());
        QList<TTable*> tables = BindingOrder();
        if (!TechnoTableInBase)
            tables.removeOne(TechnoTable);
        for (TTable* t : tables)
            t->Close();
        Table1->Close();
        Q_UNUSED(baseName);  // the tables are bound to the connection itself, under its name
        Table1->SetDatabase(Database1);
        for (TTable* t : tables)
            t->SetDatabase(Database1);
        for (TTable* t : tables)
            t->Open();
    } catch (const std::exception&) {
        Database1->Close();
        return false;
    }
    return true;
}

void TImportBaseData::DisconnectImportBase()
{
    if (!Database1)
        return;
    try {
        Database1->Close();
    } catch (const std::exception&) {
        // A statement still alive closes the connection when it is finalized.
    }
    if (!Database1->Connected())
        Database1->SetDatabaseName(QString());
}

void TImportBaseData::CopyBoardFeeders(int foreignBoardId, int newBoardId, const QString& boardTable)
{
    if (Export)
        Export->CopyBoardFeeders(foreignBoardId, newBoardId, boardTable);
}

int TImportBaseData::CopyKpyShields(TTreeView* foreignTree, TTreeView* normTree, int shieldCount, int newKpyId,
                                    int foreignKpyId)
{
    Q_UNUSED(normTree);  // the nodes of the boards are added once the export is kept
    TTreeNode* selected = foreignTree ? foreignTree->Selected() : nullptr;
    if (!Export || !selected || !selected->Data<RecData>())
        return newKpyId;
    return Export->CopyKpyShields(shieldCount, newKpyId, foreignKpyId);
}

QString NotApplicationBaseMessage()
{
    return QStringLiteral("Данная база не является базой приложения.");
}
