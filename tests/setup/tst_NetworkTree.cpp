#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"
#include "support/ShellHosts.h"

#include <QtTest>

// The set-up wizard's network tree over small BDEClient fixtures, through the
// wizard's own tree view.
class TestNetworkTree : public QObject {
    Q_OBJECT

    std::unique_ptr<TAdjustmentParameter> wizard;

    static QStringList texts(TTreeNode* node)
    {
        QStringList list;
        for (int i = 0; i < node->Count(); ++i)
            list << node->Item(i)->Text();
        return list;
    }

    // Every node in display order as "level:text".
    static QStringList dump(TTreeView* tree)
    {
        QStringList list;
        for (TTreeNode* n = tree->GetFirstNode(); n != nullptr; n = n->GetNext())
            list << QStringLiteral("%1:%2").arg(n->Level()).arg(n->Text());
        return list;
    }

private slots:
    // The model tells the wizard's tree through the shell's host.
    void initTestCase() { InstallShellHosts(); }

    void init()
    {
        wizard = std::make_unique<TAdjustmentParameter>();
        AdjustmentParameter = wizard.get();
    }

    void cleanup()
    {
        ClearNetworkModel();
        AdjustmentParameter = nullptr;
        wizard.reset();
    }

    void aBoardWithItsFeeders()
    {
        ModelFixture m;
        const int a = m.Shield(2, 3, {{"Alias", "ЩР-1"}, {"Name", "ПР8501"}});
        const int lamp = m.Row({{"Type", 5}, {"Name", "Светильники"}});
        m.InFider(a, 0, {{"Name", "Ввод 1"}});
        m.InFider(a, 1, {{"Name", "Ввод 2"}});
        m.OutFider(a, 0, {{"Name", "Гр.1"}, {"idConnectionToFider", lamp}});
        m.OutFider(a, 1, {{"Name", "Гр.2"}});
        m.OutFider(a, 2, {{"Name", "Гр.3"}});
        BuildNetworkModel();

        TTreeView* tree = wizard->TreeView1;
        wizard->FillNetworkTree(tree);
        QCOMPARE(tree->RootCount(), 1);
        TTreeNode* board = tree->Root(0);
        QCOMPARE(board->Text(), QStringLiteral("ЩР-1 (ПР8501)"));
        QCOMPARE(texts(board), QStringList({"Ввод 1  ->  ()", "Ввод 2  ->  ()", "Гр.1  ->  (Светильники)",
                                             "Гр.2  ->  (Резерв)", "Гр.3  ->  (Резерв)"}));
        // The wizard tells a switchboard node by its object's NodeKind.
        TEEShield* shield = board->Object<TEEShield>();
        QCOMPARE(shield, FindShield(a));
        QCOMPARE(shield->NodeKind, 1);
        QCOMPARE(board->Item(0)->Object<TEEShield>(), FindShield(a)->InFiders[0]);
        QCOMPARE(board->Item(2)->Object<TEEShield>(), FindShield(a)->OutFiders[0]);
        QCOMPARE(board->Item(2)->Object<TEEShield>()->NodeKind, 0);

        // A second fill gives the same tree, not a second copy, and an empty grid.
        const QStringList first = dump(tree);
        wizard->cxVerticalGrid1->AddCategory();
        wizard->cxVerticalGrid1->AddEditor(nullptr);
        wizard->FillNetworkTree(tree);
        QCOMPARE(dump(tree), first);
        QCOMPARE(wizard->cxVerticalGrid1->RowCount(), 0);
    }

    void switchgearPanelsShareItsOutgoingFeeders()
    {
        ModelFixture m;
        m.Catalog.Kpy.insert(70, 2);
        const int kru = m.Shield(0, 5, {{"Alias", "КРУ-1"}, {"Name", "КРУ"}, {"MainShield", true},
                                        {"idShieldTable", 70}});
        m.Set(kru, {{"Type", 0}});
        QList<int> panels;
        for (int p = 0; p < 2; ++p) {
            panels << m.Row({{"Type", -1}, {"IndexShield", p}, {"Alias", QStringLiteral("П%1").arg(p + 1)},
                             {"Name", "панель"}});
            m.Row({{"Type", 2}, {"TypeFider", 1}, {"ParentShield", panels.last()},
                   {"Name", QStringLiteral("Ввод П%1").arg(p + 1)}});
            for (int k = 0; k < 2 + p; ++k)
                m.Row({{"Type", 2}, {"TypeFider", 2}, {"ParentShield", panels.last()}});
        }
        for (int i = 0; i < 5; ++i)
            m.OutFider(kru, i, {{"Name", QStringLiteral("O%1").arg(i + 1)}});
        BuildNetworkModel();
        QCOMPARE(NetworkRoot->KpyShields.Count(), 2);

        wizard->FillNetworkTree(wizard->TreeView1);
        QCOMPARE(dump(wizard->TreeView1),
                 QStringList({"0:КРУ-1 (КРУ)", "1:П1 (панель)", "2:Ввод П1  ->  Щины КРУ", "2:O1  ->  (Резерв)",
                              "2:O2  ->  (Резерв)", "1:П2 (панель)", "2:Ввод П2  ->  Щины КРУ", "2:O3  ->  (Резерв)",
                              "2:O4  ->  (Резерв)", "2:O5  ->  (Резерв)"}));
        QCOMPARE(wizard->TreeView1->Root(0)->Item(1)->Object<TEEShield>(), NetworkRoot->KpyShields[1]);
    }

    // No node may outlive the model object it points at.
    void removingASwitchboardTakesItsNodes()
    {
        ModelFixture m;
        const int a = m.Shield(0, 1, {{"Alias", "A"}});
        const int b = m.Shield(1, 0, {{"Alias", "B"}});
        const int bIn = m.InFider(b, 0, {{"Name", "Ввод B"}});
        m.OutFider(a, 0, {{"Name", "на B"}, {"idConnectionToFider", bIn}});
        BuildNetworkModel();
        wizard->FillNetworkTree(wizard->TreeView1);
        QCOMPARE(wizard->TreeView1->Count(), 4);
        RemoveShieldFromModel(b);
        QCOMPARE(dump(wizard->TreeView1), QStringList({"0:A", "1:на B  ->  B(Ввод B)"}));
        wizard->cxVerticalGrid1->AddEditor(nullptr);
        ClearNetworkModel();
        QCOMPARE(wizard->TreeView1->Count(), 0);
        QCOMPARE(wizard->cxVerticalGrid1->RowCount(), 0);
        wizard->FillNetworkTree(wizard->TreeView1);  // no model: stays empty
        QCOMPARE(wizard->TreeView1->Count(), 0);
    }
};

QTEST_MAIN(TestNetworkTree)
#include "tst_NetworkTree.moc"
