#pragma once
// The normative-base window over a fixture base (CatalogueBases) with what
// its duplicate removal and import reach: the progress window, the import
// data module and window, and the project tree panel whose row builders
// the record grid uses. The base's table list is read as the program's
// connection reads it. Link ${KELVORA_ALL_MODULES}.
#include "normbase/RecData.h"
#include "normbase/ImportBases.h"
#include "normbase/ImportForm.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "widgets/progress.h"
#include "support/CatalogueBases.h"

#include <QCryptographicHash>
#include <QFile>

class NormBaseFixture : public CatalogueBases {
public:
    NormBaseFixture()
    {
        ProjectBS = new TProjectBS;
        ProgressForm = new TProgressForm;
        ImportBaseData = new TImportBaseData;
        ImportBaseForm = new TImportBaseForm;
        ReadTableNames();
    }
    ~NormBaseFixture()
    {
        delete ImportBaseForm;
        ImportBaseForm = nullptr;
        delete ImportBaseData;
        ImportBaseData = nullptr;
        delete ProgressForm;
        ProgressForm = nullptr;
        delete ProjectBS;
        ProjectBS = nullptr;
    }

    static void ReadTableNames()
    {
        FormBase->BaseTableNames = MainData->Database1->GetTableNames();
        FormBase->BaseTableNamesExist = true;
    }
    TTreeView* BuildTree()
    {
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
        return FormBase->TreeView1;
    }
    static TTreeNode* NodeByText(TTreeView* tree, const QString& text)
    {
        for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
            if (n->Text() == text)
                return n;
        return nullptr;
    }
    static TTreeNode* RecordNode(TTreeView* tree, int id, const QString& table)
    {
        for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
                return n;
        return nullptr;
    }
    qint64 NormCount(const QString& sql) { return Scalar(MainData->Database1, sql); }

    // Every row of every table of a base, as text: equal dumps, equal bases.
    static QString Dump(TDatabase* db)
    {
        QString out;
        for (const QString& table : db->GetTableNames()) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = ("SELECT * FROM " + TDatabase::QuoteIdentifier(table) + " ORDER BY 1").toUtf8();
            if (sqlite3_prepare_v2(db->Handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                return QStringLiteral("unreadable ") + table;
            out += table + '\n';
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + '|';
                out += '\n';
            }
            sqlite3_finalize(st);
        }
        return out;
    }
    static QByteArray FileHash(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};
