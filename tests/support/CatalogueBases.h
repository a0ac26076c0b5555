#pragma once
// Two bases made from the program's template of new bases, one connected as
// the normative base (MainData) and one as the project base
// (ApplicationData), with the windows the catalogue operations reach
// (FormBase, ShieldsForm, PFider, Equipment). Both start empty; tests fill them in SQL.
// Given a runtime file ("Base/NormaBase.mdb"), the normative base is a copy of it instead.
// Link ${KELVORA_ALL_MODULES}.
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <memory>

class CatalogueBases {
public:
    explicit CatalogueBases(const QString& normativeSource = QString())
    {
        script_ = std::make_unique<Dialogs::Script>();
        NormPath = normativeSource.isEmpty() ? CopyNewProjectBase(Runtime, QStringLiteral("Norm.mdb"))
                                             : CopyRuntimeBase(normativeSource, QStringLiteral("Norm.mdb"));
        ProjectPath = CopyNewProjectBase(Runtime, QStringLiteral("Project.mdb"));
        FormBase = new TFormBase;
        MainData = new TMainData;
        ApplicationData = new TApplicationData;
        ShieldsForm = new TShieldsForm;
        PFider = new TPFider;
        Equipment = new TEquipment;
        Connect(MainData->Database1, "NormBase", NormPath, MainData->BindingOrder() << MainData->Table1);
        Connect(ApplicationData->Database1, "ProjectBase", ProjectPath,
                ApplicationData->ProjectTables() << ApplicationData->Table1);
        MainData->NormativeBaseConnected = true;
    }
    ~CatalogueBases()
    {
        delete Equipment;
        Equipment = nullptr;
        delete PFider;
        PFider = nullptr;
        delete ShieldsForm;
        ShieldsForm = nullptr;
        delete ApplicationData;
        ApplicationData = nullptr;
        delete MainData;
        MainData = nullptr;
        delete FormBase;
        FormBase = nullptr;
    }
    CatalogueBases(const CatalogueBases&) = delete;
    CatalogueBases& operator=(const CatalogueBases&) = delete;

    // Runs SQL on a connected base (its tables see the change).
    static void Exec(TDatabase* db, const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    }
    void Norm(const QString& sql) { Exec(MainData->Database1, sql); }
    void Project(const QString& sql) { Exec(ApplicationData->Database1, sql); }
    // One integer read from a base by SQL.
    static qint64 Scalar(TDatabase* db, const QString& sql)
    {
        TSqlStatement q(db->Handle(), sql, QStringLiteral("Тестовый запрос."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }

    // The dialog script of the fixture: answers for messages the test expects.
    Dialogs::Script& Dialog() { return *script_; }

    TestRuntime Runtime;
    QString NormPath;
    QString ProjectPath;

private:
    QString CopyRuntimeBase(const QString& source, const QString& relative)
    {
        const QString base = Runtime.Path(relative);
        if (!QFile::copy(Runtime.Path(source), base))
            return QString();
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        return base;
    }
    static void Connect(TDatabase* db, const char* name, const QString& path, const QList<TTable*>& tables)
    {
        db->Close();
        db->SetAliasName(QString::fromLatin1(name));
        db->SetDatabaseName(QString::fromLatin1(name));
        db->SetFileName(path);
        db->Open();
        for (TTable* t : tables) {
            t->Close();
            t->SetDatabase(db);
        }
    }
    std::unique_ptr<Dialogs::Script> script_;
};
