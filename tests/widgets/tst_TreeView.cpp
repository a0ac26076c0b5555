#include "widgets/TreeView.h"

#include <QMenu>
#include <QtTest>

namespace {
// A record that counts how many of its kind are alive.
struct CountedRecord : TTreeNodeData {
    static int alive;
    int id;
    explicit CountedRecord(int i) : id(i) { ++alive; }
    ~CountedRecord() override { --alive; }
};
int CountedRecord::alive = 0;

struct OtherRecord : TTreeNodeData {};

// root › a (a1, a2), b (b1), c
struct SmallTree {
    TTreeView view{nullptr, "TreeView1"};
    TTreeNode *root, *a, *a1, *a2, *b, *b1, *c;
    QList<TTreeNode*> changes;
    SmallTree()
    {
        root = view.AddChild(nullptr, "root");
        a = view.AddChild(root, "a");
        a1 = view.AddChild(a, "a1");
        a2 = view.AddChild(a, "a2");
        b = view.AddChild(root, "b");
        b1 = view.AddChild(b, "b1");
        c = view.AddChild(root, "c");
        view.OnChange = [this](TTreeNode* n) { changes << n; };
        view.resize(300, 300);
    }
    QString Texts() const
    {
        QStringList out;
        for (TTreeNode* n = view.GetFirstNode(); n; n = n->GetNext())
            out << n->Text();
        return out.join(',');
    }
};
}  // namespace

class TestTreeView : public QObject {
    Q_OBJECT
private slots:
    void displayOrderAndNavigation()
    {
        SmallTree t;
        QCOMPARE(t.Texts(), QString("root,a,a1,a2,b,b1,c"));
        QCOMPARE(t.view.Count(), 7);
        QCOMPARE(t.b1->AbsoluteIndex(), 5);
        QCOMPARE(t.view.Item(5), t.b1);
        QCOMPARE(t.view.Item(7), nullptr);
        QCOMPARE(t.c->GetPrev(), t.b1);
        QCOMPARE(t.b->GetPrevSibling(), t.a);
        QCOMPARE(t.a->GetPrevSibling(), nullptr);
        QCOMPARE(t.c->GetNextSibling(), nullptr);
        QCOMPARE(t.root->GetPrev(), nullptr);
        QCOMPARE(t.b1->Level(), 2);
        QCOMPARE(t.b->Index(), 1);
        QCOMPARE(t.b1->Parent(), t.b);
        QCOMPARE(t.root->Item(2), t.c);

        TTreeNode* first = t.view.AddChildFirst(t.root, "first");
        TTreeNode* beforeB = t.view.Insert(t.b, "beforeB");
        TTreeNode* afterC = t.view.Add(t.c, "afterC");
        QVERIFY(first && beforeB && afterC);
        QCOMPARE(t.Texts(), QString("root,first,a,a1,a2,beforeB,b,b1,c,afterC"));
    }

    void nodesOwnTheirRecordsAndPointToObjects()
    {
        {
            SmallTree t;
            t.a1->SetData(std::make_unique<CountedRecord>(11));
            t.a->SetData(std::make_unique<CountedRecord>(10));
            t.c->SetData(std::make_unique<CountedRecord>(30));
            QCOMPARE(CountedRecord::alive, 3);
            QCOMPARE(t.a1->Data<CountedRecord>()->id, 11);
            QCOMPARE(t.a1->Data<OtherRecord>(), nullptr);
            QVERIFY(!t.b->HasData());
            // Deleting a node frees its record and its children's.
            t.a->Delete();
            QCOMPARE(CountedRecord::alive, 1);

            int model = 5;
            t.b->SetObject(&model);
            QCOMPARE(t.b->Object<int>(), &model);
            // Asked as another type, the pointer is not handed out.
            QCOMPARE(t.b->Object<double>(), nullptr);
        }
        // The view frees the rest when it goes.
        QCOMPARE(CountedRecord::alive, 0);
    }

    void deletingTheSelectionSelectsANeighbourOnce_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("after");
        QTest::newRow("next sibling") << "a" << "a" << "b";
        QTest::newRow("previous sibling at the end") << "c" << "c" << "b";
        QTest::newRow("parent of an only child") << "b1" << "b1" << "b";
        QTest::newRow("selection inside the deleted node") << "a2" << "a" << "b";
        QTest::newRow("only root") << "root" << "root" << "";
    }
    void deletingTheSelectionSelectsANeighbourOnce()
    {
        QFETCH(QString, selected);
        QFETCH(QString, deleted);
        QFETCH(QString, after);
        SmallTree t;
        auto find = [&](const QString& text) {
            for (TTreeNode* n = t.view.GetFirstNode(); n; n = n->GetNext())
                if (n->Text() == text)
                    return n;
            return static_cast<TTreeNode*>(nullptr);
        };
        find(selected)->Select();
        QCOMPARE(t.changes.size(), 1);
        t.changes.clear();
        find(deleted)->Delete();
        // The change event fires once, with the node now selected.
        QCOMPARE(t.changes.size(), 1);
        QCOMPARE(t.changes[0], t.view.Selected());
        QCOMPARE(t.view.Selected() ? t.view.Selected()->Text() : QString(), after);
    }

    void deletingAnotherNodeKeepsTheSelectionQuiet()
    {
        SmallTree t;
        t.b1->Select();
        t.changes.clear();
        t.a->Delete();
        t.c->DeleteChildren();
        QVERIFY(t.changes.isEmpty());
        QCOMPARE(t.view.Selected(), t.b1);
        t.b->DeleteChildren();
        QCOMPARE(t.changes, QList<TTreeNode*>{t.b});
    }

    void clearEndsTheSelectionWithOneEvent()
    {
        SmallTree t;
        t.view.Clear();
        QVERIFY(t.changes.isEmpty());
        SmallTree u;
        u.b->Select();
        u.changes.clear();
        u.view.Clear();
        QCOMPARE(u.changes, QList<TTreeNode*>{nullptr});
        QCOMPARE(u.view.Count(), 0);
    }

    void expandCollapseAndUpdates()
    {
        SmallTree t;
        QVERIFY(!t.root->Expanded());
        t.view.FullExpand();
        QVERIFY(t.root->Expanded() && t.a->Expanded() && t.b->Expanded());
        t.view.FullCollapse();
        QVERIFY(!t.root->Expanded() && !t.a->Expanded());
        t.a->Expand(false);
        QVERIFY(t.a->Expanded() && !t.root->Expanded());
        t.view.BeginUpdate();
        t.view.BeginUpdate();
        t.view.EndUpdate();
        QVERIFY(!t.view.updatesEnabled());
        t.view.EndUpdate();
        QVERIFY(t.view.updatesEnabled());
    }

    void imageIndexesByChildren()
    {
        SmallTree t;
        t.view.OnGetImageIndex = TTreeView::ImageByChildren;
        t.view.OnGetSelectedIndex = TTreeView::SelectedAsImage;
        QCOMPARE(t.view.ImageIndexOf(t.a), 1);
        QCOMPARE(t.view.ImageIndexOf(t.c), 0);
        QCOMPARE(t.view.SelectedIndexOf(t.b), 1);
        t.b->DeleteChildren();
        QCOMPARE(t.view.SelectedIndexOf(t.b), 0);
    }

    void mouseSelectsAndRightPressSelectsTheNodeUnderIt()
    {
        SmallTree t;
        QMenu menu;
        menu.addAction("Удалить запись");
        t.view.PopupMenu = &menu;
        t.view.FullExpand();
        t.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));

        // A right press below the nodes with nothing selected opens nothing.
        QPoint onB = t.view.visualItemRect(t.b).center();
        const QPoint belowAll(onB.x(), t.view.viewport()->height() - 2);
        QVERIFY(t.view.itemAt(belowAll) == nullptr);
        QTest::mouseClick(t.view.viewport(), Qt::RightButton, {}, belowAll);
        QVERIFY(!menu.isVisible());
        QVERIFY(t.changes.isEmpty());

        QPoint onA1 = t.view.visualItemRect(t.a1).center();
        QTest::mouseClick(t.view.viewport(), Qt::LeftButton, {}, onA1);
        QCOMPARE(t.view.Selected(), t.a1);
        QCOMPARE(t.changes, QList<TTreeNode*>{t.a1});

        // A right press on another node selects it, then opens the menu.
        QTest::mouseClick(t.view.viewport(), Qt::RightButton, {}, onB);
        QCOMPARE(t.view.Selected(), t.b);
        QCOMPARE(t.changes, (QList<TTreeNode*>{t.a1, t.b}));
        QVERIFY(menu.isVisible());
        menu.hide();
        QVERIFY(!menu.isVisible());

        // A handler of the press takes the place of the automatic menu.
        QList<Qt::MouseButton> presses;
        t.view.OnMouseDown = [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
            presses << b;
        };
        QTest::mouseClick(t.view.viewport(), Qt::RightButton, {}, onB);
        QCOMPARE(presses, QList<Qt::MouseButton>{Qt::RightButton});
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(TestTreeView)
#include "tst_TreeView.moc"
