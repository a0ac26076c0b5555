#include "data/MainBaseData.h"

#include "data/BaseData.h"
#include "platform/AppPaths.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TMainData* MainData = nullptr;

namespace {
const QString kBaseKey = QStringLiteral("Software\\StartKelvora12\\Base1");
// Copies of one base in the base folder are numbered at most this far.
const int kMaxCopyNumber = 10000;

void showMessage(const QString& text)
{
    Messages::MessageBox(text, QString(), Messages::mbOK, Messages::mtNone);
}

// The name a base takes in the base folder: the name given, unless it
// would lead out of the folder (then the file's own name).
QString nameInBaseFolder(const QString& name, const QString& source)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return QFileInfo(source).completeBaseName();
    return name;
}

QString baseFolderOfProgram()
{
    return QDir::cleanPath(AppPaths::ProgramFolder() + QStringLiteral("Base"));
}

// Why a start cannot work on the base its settings remember, in words;
// empty when it can. A base that is gone is none to work on; one outside
// the program's base folder is copied into it, and where a file of its
// name stands there already (the base of another copy of the program,
// remembered from before an upgrade or a move), the copy is refused and
// the start would read and edit the other copy's base.
QString whyNotRemembered(const QString& path, const QString& name, const QString& shipped)
{
    const QString source = QDir::cleanPath(QString(path).replace('\\', '/'));
    if (source.isEmpty() || QFileInfo(source).absoluteFilePath() == QFileInfo(shipped).absoluteFilePath())
        return QString();
    if (!QFileInfo(source).isFile())
        return QStringLiteral("Запомненная база данных \"%1\" не найдена.").arg(QDir::toNativeSeparators(source));
    const QString baseFolder = baseFolderOfProgram();
    if (QDir::cleanPath(QFileInfo(source).absolutePath()) == baseFolder)
        return QString();
    const QString copy = baseFolder + '/' + nameInBaseFolder(name, source) + QStringLiteral(".mdb");
    if (!QFileInfo::exists(copy))
        return QString();
    return QStringLiteral("Запомненная база данных \"%1\" лежит вне папки баз данных программы, и скопировать ее "
                          "туда нельзя: там уже есть файл \"%2\".")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(copy));
}
}  // namespace

TDatabase* TMainData::CreateDatabaseComponent(QObject* owner)
{
    auto* db = new TDatabase(owner, QStringLiteral("Database1"));
    db->SetAliasName(DataSource::Name());
    db->LoginPrompt = false;
    db->SessionName = QStringLiteral("Default");
    db->Params = QStringList{
        "DATABASE NAME=", "USER NAME=", "ODBC DSN=Database MS Access", "OPEN MODE=READ/WRITE",
        "BATCH COUNT=200", "LANGDRIVER=", "MAX ROWS=-1", "SCHEMA CACHE DIR=", "SCHEMA CACHE SIZE=8",
        "SCHEMA CACHE TIME=-1", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SQLQRYMODE=",
        "ENABLE SCHEMA CACHE=FALSE", "ENABLE BCD=FALSE", "ROWSET SIZE=20", "BLOBS TO CACHE=64",
        "BLOB SIZE=32", "PASSWORD="};
    return db;
}

TMainData::TMainData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("MainData"));
    Database1 = CreateDatabaseComponent(this);

    CreateTables(this);
    SafeDegreeTable->SetIndexFieldNames(QStringLiteral("id"));
    ClimateTable->SetIndexFieldNames(QStringLiteral("id"));

    DataModuleCreate();
}

TMainData::~TMainData()
{
    DataModuleDestroy();
}

bool TMainData::HasTechnoEquipmentTable(const QStringList& tableNames)
{
    return tableNames.contains(QStringLiteral("TechnoEquipment"), Qt::CaseSensitive);
}

bool TMainData::CreateDsnAndConnect(TDatabase* database, const QString& path, const QString& name)
{
    if (!DataSource::Configure(path))
        return false;
    database->Close();
    database->SetAliasName(DataSource::Name());
    database->SetDatabaseName(name);
    database->Open();
    return true;
}

void TMainData::ReadTableNames()
{
    const QStringList names = Database1->GetTableNames();
    if (BaseData) {
        BaseData->BaseTableNames = names;
        BaseData->BaseTableNamesExist = true;
    }
    TechnoTableInBase = HasTechnoEquipmentTable(names);
}

QList<TTable*> TMainData::BoundTables() const
{
    QList<TTable*> tables = BindingOrder();
    if (!TechnoTableInBase)
        tables.removeOne(TechnoTable);
    return tables;
}

void TMainData::CloseTables()
{
    for (TTable* t : BoundTables())
        t->Close();
}

void TMainData::BindTables()
{
    Table1->SetDatabase(Database1);
    for (TTable* t : BoundTables())
        t->SetDatabase(Database1);
}

void TMainData::OpenTables()
{
    for (TTable* t : BoundTables())
        t->Open();
}

bool TMainData::OpenNormativeBase(const QString& name)
{
    Database1->Close();
    Database1->SetAliasName(DataSource::Name());
    Database1->SetDatabaseName(name);
    try {
        Database1->Open();
        ReadTableNames();
        CloseTables();
        BindTables();
        try {
            OpenTables();
        } catch (const std::exception&) {
            // A table the base lacks: the tables opened before it stay open.
            return false;
        }
    } catch (const std::exception& e) {
        // On a second line the cause, as a project's open names it: the file
        // and what stands in the way (another program writing to the base,
        // a file that is no base or is damaged).
        showMessage(QStringLiteral("Невозможно подключить базу данных") + '\n' + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TMainData::RebindNormativeTables(const QString& name)
{
    Q_UNUSED(name);  // the tables take the name under which Database1 is connected
    try {
        ReadTableNames();
        CloseTables();
        BindTables();
        OpenTables();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QList<QPair<QString, QString>> TMainData::ShippedBaseKey()
{
    return {{QStringLiteral("0"), AppPaths::InProgramFolder(QStringLiteral("Base/NormaBase.mdb"))},
            {QStringLiteral("1"), QStringLiteral("NormaBase")}};
}

bool TMainData::ConnectNormativeBase(QString& name, QString& path, bool remember)
{
    const QString programFolder = AppPaths::ProgramFolder();
    QDir::setCurrent(programFolder);

    QString source = path;
    source.replace('\\', '/');
    // The name becomes a file name in the base folder: it must not lead out of it.
    name = nameInBaseFolder(name, source);

    const QString sourceFolder = QDir::cleanPath(QFileInfo(source).absolutePath());
    const QString baseFolder = baseFolderOfProgram();
    const QString copy = baseFolder + '/' + name + QStringLiteral(".mdb");
    QDir::setCurrent(sourceFolder);

    if (sourceFolder != baseFolder) {
        // A base from elsewhere is used as a copy in the base folder.
        if (!QFile::copy(source, copy)) {
            showMessage(QStringLiteral("Невозможно скопировать базу данных"));
        } else {
            QString copyName;
            for (int k = 0; k <= kMaxCopyNumber; ++k) {
                const QString candidate = name + (k == 0 ? QStringLiteral("(копия)") : QStringLiteral("(копия%1)").arg(k));
                const QString target = baseFolder + '/' + candidate + QStringLiteral(".mdb");
                if (QFile::exists(target))
                    continue;
                if (QFile::rename(copy, target))
                    copyName = candidate;
                break;  // renamed, or failed for another reason than a taken name
            }
            if (copyName.isEmpty()) {
                QFile::remove(copy);
                showMessage(QStringLiteral("Невозможно скопировать базу данных"));
            } else {
                name = copyName;
                source = baseFolder + '/' + copyName + QStringLiteral(".mdb");
            }
        }
    }
    path = source;

    if (!DataSource::Configure(path))
        return false;

    try {
        // Path and name in one write: a key half written would name a base
        // that is not there at the next start.
        TRegistry registry;
        if (remember)
        registry.WriteKey(kBaseKey, {{QStringLiteral("0"), path}, {QStringLiteral("1"), name}}, false);
    } catch (const ERegistryException& e) {
        // The base is used all the same; only the next start will not know it.
        showMessage(e.Message());
    }

    if (!OpenNormativeBase(name))
        return false;
    if (OnNormativeBaseConnected)
        OnNormativeBaseConnected(Table1);
    return true;
}

void TMainData::DataModuleCreate()
{
    QDir::setCurrent(AppPaths::ProgramFolder());
    // The main window, created first, records the shipped base on a first
    // start; without the key no base is connected and nothing is said.
    TRegistry registry;
    QString path;
    QString name;
    const bool keyThere = registry.OpenKey(kBaseKey, false);
    if (keyThere) {
        path = registry.ReadString(QStringLiteral("0"));
        name = registry.ReadString(QStringLiteral("1"));
        registry.CloseKey();
    }
    // Settings that could not say which base (not read, or a first start
    // that could not write them): the shipped one for this run, not
    // written.
    if (path.isEmpty() && (TRegistry::StoreUnreadable() || ShippedBaseForThisRun)) {
        const QList<QPair<QString, QString>> shipped = ShippedBaseKey();
        path = shipped[0].second;
        name = shipped[1].second;
        NormativeBaseConnected = ConnectNormativeBase(name, path, false);
        return;
    }
    if (!keyThere)
        return;
    // A base the start cannot work on gives way to the program's own, which
    // is remembered from now on: told once, naming both files, and the
    // start never runs without a base nor on another copy's.
    const QList<QPair<QString, QString>> shipped = ShippedBaseKey();
    const QString why = whyNotRemembered(path, name, shipped[0].second);
    if (!why.isEmpty()) {
        path = shipped[0].second;
        name = shipped[1].second;
    }
    NormativeBaseConnected = ConnectNormativeBase(name, path);
    if (!why.isEmpty() && NormativeBaseConnected)
        showMessage(why + QStringLiteral(" Подключена база данных программы \"%1\". Другую базу данных можно "
                                         "подключить командой «Подключение базы данных» меню «Сервис».")
                              .arg(QDir::toNativeSeparators(path)));
}

void TMainData::DataModuleDestroy()
{
    if (Database1)
        Database1->Close();
}
