#pragma once
// The structure editor driven headless over the program's normative base
// (the global objects over a private runtime): SQL on the base, the three
// record grids showing a board as their windows would, and the editor
// opened on that board as the record grid's button leaves it. Link
// kelvora_app and ${KELVORA_ALL_MODULES}.
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QFile>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

class StructureEditorFixture {
protected:
    std::unique_ptr<Dialogs::Script> script_;
    std::unique_ptr<GlobalObjectsFixture> objects_;

    // The objects over a normative base that the SQL prepared first.
    void Start(const char* sql)
    {
        script_ = std::make_unique<Dialogs::Script>();
        objects_ = std::make_unique<GlobalObjectsFixture>([sql](TestRuntime& rt) {
            const QString base = rt.Path("Base/NormaBase.mdb");
            QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
            ExecuteOnBase(base, sql);
        });
        QVERIFY(MainData->NormativeBaseConnected);
        PFider->resize(580, 430);
    }
    void Stop()
    {
        objects_.reset();
        script_.reset();
    }

    void exec(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(MainData->Database1->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    }
    qint64 scalar(const QString& sql)
    {
        TSqlStatement q(MainData->Database1->Handle(), sql, QStringLiteral("Тест."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }
    // "id:position" of box 902's rows in id order.
    QStringList rows()
    {
        QStringList list;
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT id, BoxParent_index FROM ElFider WHERE BoxParent = 902 ORDER BY id"),
                        QStringLiteral("Тест."));
        while (q.Step())
            list << QStringLiteral("%1:%2").arg(q.ColumnInt64(0)).arg(q.ColumnInt64(1));
        return list;
    }
    static QList<TcxVerticalGrid*> grids()
    {
        return {FormBase->cxVerticalG, ShieldsForm->cxVerticalGrid1, AShieldsUnitForm->cxVerticalGrid};
    }
    // The rows under "Устройство" as "caption=value".
    static QStringList mirror(TcxVerticalGrid* grid)
    {
        QStringList list;
        TcxCustomRow* device = grid->RowByCaption("Устройство");
        for (int i = 0; device && i < device->Count(); ++i)
            list << device->Rows(i)->Caption() + '=' + static_cast<TcxEditorRow*>(device->Rows(i))->Value();
        return list;
    }
    TTreeNode* root() { return PFider->TreeViewFider->GetFirstNode(); }
    // Selects the box in FormBase's tree, as the user does.
    void showBox(int board)
    {
        TTreeNode* node = nullptr;
        for (TTreeNode* n = FormBase->TreeView1->GetFirstNode(); n && !node; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == board && d->TableName == "ElBox")
                node = n;
        QVERIFY(node);
        FormBase->TreeView1->SetSelected(nullptr);
        node->Select();
        QVERIFY(FormBase->cxVerticalG->RowByCaption("Устройство"));
    }
    // The board's record in the three grids and its feeders in the editor,
    // the editor fresh as the grid's button leaves it.
    void open(int board)
    {
        showBox(board);
        for (TcxVerticalGrid* g : {ShieldsForm->cxVerticalGrid1, AShieldsUnitForm->cxVerticalGrid}) {
            QVERIFY(FormBase->OpenTableIndexed(MainData->Table1, "ElBox", 0, -1));
            QVERIFY(MainData->Table1->FindKey({board}));
            g->ClearRows();
            FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), board, g);
        }
        PFider->NewFiderPending = false;
        PFider->FiderEdited = false;
        PFider->PurposeGuard = false;
        PFider->NewFiderIndex = -1;
        PFider->Button3->setEnabled(true);
        FormBase->LoadShieldFiders();
        PFider->show();
        QVERIFY(QTest::qWaitForWindowExposed(PFider));
    }
    void click(TTreeNode* node)
    {
        QVERIFY(node);
        TTreeView* tree = PFider->TreeViewFider;
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QVERIFY(node->Selected());
    }
};
