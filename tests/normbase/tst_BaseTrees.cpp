/*
 * Checks which nodes the tree builders of FormBase make from known rows: the whole base tree, the
 * cable chooser and the board chooser. Each test writes its rows through bases_->Norm, calls a
 * builder and then finds nodes by their captions, so the rows must be in place before the call.
 * The base tree goes into the form's own TreeView1 and also changes MainData->Table1 and the
 * form's current table, while the choosers fill a local tree. A new CatalogueBases for every test
 * and data row keeps rows from leaking between them.
 */
#include "normbase/RecData.h"
#include "widgets/TreeView.h"
#include "support/CatalogueBases.h"

#include <QtTest>

// The trees of a base built from real tables of the template.
class TestBaseTrees : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;

    // A null node gives an empty list, so a missing branch shows up as a failed comparison and not
    // as a crash.
    static QStringList childTexts(TTreeNode* node)
    {
        QStringList out;
        for (int i = 0; node && i < node->Count(); ++i)
            out << node->Item(i)->Text();
        return out;
    }
    // Returns the first child with exactly this text, or null if there is none. A null parent is
    // accepted too, so calls can be nested.
    static TTreeNode* child(TTreeNode* node, const QString& text)
    {
        for (int i = 0; node && i < node->Count(); ++i)
            if (node->Item(i)->Text() == text)
                return node->Item(i);
        return nullptr;
    }
    // Matches path[0] against the roots and goes down one level for each further text, giving null
    // at the first one not found. The path must hold at least one text.
    TTreeNode* node(TTreeView* tree, const QStringList& path)
    {
        TTreeNode* n = nullptr;
        for (int i = 0; i < tree->RootCount() && !n; ++i)
            if (tree->Root(i)->Text() == path[0])
                n = tree->Root(i);
        for (int i = 1; i < path.size() && n; ++i)
            n = child(n, path[i]);
        return n;
    }

private slots:
    void init() { bases_ = std::make_unique<CatalogueBases>(); }
    void cleanup() { bases_.reset(); }

    void baseTreeShapeAndSideEffects()
    {
        // The series come as A, B, A to show grouping without reordering. Cable 4 refers to mark
        // 9, which has no row.
        bases_->Norm(R"(
            INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я1', 'A'), (2, 'Я2', 'B'), (3, 'Я3', 'A');
            INSERT INTO ElWireMark (id, markName) VALUES (1, 'ВВГ');
            INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN) VALUES
              (1, 'ВВГ 1х4', 1, 1, 0), (2, 'ВВГ 3х4+1х2,5', 1, 3, 1), (3, 'ВВГ 7х1', 1, 7, 0),
              (4, 'Безымянный', 9, 2, 0);
            INSERT INTO ClimateTable (id, Climate) VALUES (1, 'УХЛ4');
        )");
        TTreeView* tree = FormBase->TreeView1;
        FormBase->BuildBaseTree(MainData->Table1, tree);
        QCOMPARE(tree->RootCount(), 1);
        TTreeNode* root = tree->GetFirstNode();
        QCOMPARE(root->Text(), QString("База"));
        QVERIFY(!root->Expanded());
        QCOMPARE(childTexts(root), QStringList({"Устройства", "Кабельная продукция"}));
        QCOMPARE(childTexts(child(root, "Устройства")),
                 QStringList({"Параметры", "Электроприемники", "Щиты", "Комутационные устройства",
                              "Источники питания"}));
        QCOMPARE(childTexts(node(tree, {"База", "Устройства", "Щиты"})),
                 QStringList({"Ящик", "Блок", "Панедь", "Щит с DIN рейкой", "Стандартные шкафы",
                              "Комплектные распределительные устройства"}));
        QCOMPARE(childTexts(node(tree, {"База", "Устройства", "Электроприемники"})),
                 QStringList({"Асинхронные двигатели", "Светильники", "Комплексные электропремники",
                              "Нагреватели", "Розетки"}));
        QCOMPARE(childTexts(node(tree, {"База", "Кабельная продукция"})),
                 QStringList({"Кабели", "Комплектные шинопроводы", "Шины", "Провода", "Марки кабелей",
                              "Материал изоляции"}));
        // The builder moves Table1 through the tables and leaves it open on the last one, with
        // CurrentTableName naming it. Code that uses Table1 after a build must expect this.
        QCOMPARE(MainData->Table1->TableName(), QString("ElWireIsolationMaterial"));
        QVERIFY(MainData->Table1->Active());
        QCOMPARE(FormBase->CurrentTableName, QString("ElWireIsolationMaterial"));

        // Series in order of first appearance, records under their series.
        TTreeNode* box = node(tree, {"База", "Устройства", "Щиты", "Ящик"});
        QCOMPARE(childTexts(box), QStringList({"A", "B"}));
        QCOMPARE(childTexts(child(box, "A")), QStringList({"Я1", "Я3"}));
        // The second record under A is box 3, not box 2, so its data proves that the id comes from
        // the record and not from the position.
        RecData* rec = child(box, "A")->Item(1)->Data<RecData>();
        QVERIFY(rec && rec->SeriesGrouped && !rec->CableGrouped);
        QCOMPARE(rec->Id, 3);
        QCOMPARE(rec->TableName, QString("ElBox"));
        QCOMPARE(rec->Series, QString("A"));

        // Core count of ElWire is AmountVeins + AmountVeinsPEN; only groups
        // with records stay; a mark without its ElWireMark row has no caption.
        TTreeNode* cables = node(tree, {"База", "Кабельная продукция", "Кабели"});
        QCOMPARE(childTexts(cables), QStringList({"ВВГ", ""}));
        // The sums are 1+0=1 and 3+1=4. The cable with 7+0=7 cores fits no group and does not
        // appear under its mark.
        QCOMPARE(childTexts(child(cables, "ВВГ")), QStringList({"Одножильный", "Четырехжильный"}));
        RecData* cable = child(child(cables, "ВВГ"), "Четырехжильный")->Item(0)->Data<RecData>();
        QVERIFY(cable->CableGrouped);
        QCOMPARE(cable->Id, 2);
        QCOMPARE(cable->Mark, QString("ВВГ"));
        QCOMPARE(cable->Cores, QString("Четырехжильный"));

        // A table without a group field lists records under its caption;
        // an empty table keeps its caption node.
        QCOMPARE(childTexts(node(tree, {"База", "Устройства", "Параметры", "Климатические исполнения оборудования"})),
                 QStringList({"УХЛ4"}));
        QCOMPARE(node(tree, {"База", "Устройства", "Комутационные устройства", "УЗО"})->Count(), 0);

        // Images: 1 with children, 0 without.
        QCOMPARE(tree->ImageIndexOf(box), 1);
        QCOMPARE(tree->ImageIndexOf(child(box, "B")->Item(0)), 0);
    }

    void cableChooserGroups_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("groups");
        // The groups depend on phases and role: a single phase stops at three cores, three phases
        // leave out two cores, and a three-phase input leaves out three as well.
        QTest::newRow("single phase") << 1 << "Отходящий" << QStringList({"Одножильный", "Двухжильный", "Трехжильный"});
        QTest::newRow("three phases") << 3 << "Отходящий"
                                      << QStringList({"Одножильный", "Трехжильный", "Четырехжильный", "Пятижильный"});
        QTest::newRow("three-phase input") << 3 << "Вводной"
                                           << QStringList({"Одножильный", "Четырехжильный", "Пятижильный"});
    }
    void cableChooserGroups()
    {
        QFETCH(int, phases);
        QFETCH(QString, role);
        // The cores add up to 1, 2, 3, 3+1=4 and 4+1=5, one cable for each group. A group absent
        // from the result was therefore filtered out and not just empty.
        bases_->Norm(R"(
            INSERT INTO ElWireMark (id, markName) VALUES (1, 'АВВГ');
            INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN) VALUES
              (1, 'к1', 1, 1, 0), (2, 'к2', 1, 2, 0), (3, 'к3', 1, 3, 0), (4, 'к4', 1, 3, 1), (5, 'к5', 1, 4, 1);
        )");
        TTreeView tree;
        // The test makes this root itself, because AddCablePickerNodes only adds below the node it
        // is given.
        TTreeNode* root = tree.AddChild(nullptr, "Кабельная продукция");
        FormBase->AddCablePickerNodes(&tree, root, role, false, phases, MainData->EWireTable);
        QTEST(childTexts(node(&tree, {"Кабельная продукция", "Кабели", "АВВГ"})), "groups");
    }

    void shieldPickerFilters()
    {
        // Box 1: sectional feeder; 2: in error; 3: single-pole first input;
        // 4: three-pole input. KRU 1 in error is dropped for its error only.
        bases_->Norm(R"(
            INSERT INTO ElBox (id, Name, Series, isError) VALUES
              (1, 'Секционный', 'S', 0), (2, 'Ошибочный', 'S', 1), (3, 'Однополюсный', 'S', 0),
              (4, 'Годный', 'T', 0);
            INSERT INTO ElFider (id, FiderType, PoleCount, BoxParent, BoxParent_index) VALUES
              (1, 1, 3, 1, 0), (2, 3, 3, 1, 1), (3, 1, 1, 3, 0), (4, 1, 3, 4, 0);
            INSERT INTO EKpy (id, Name, Series, isError) VALUES (1, 'КРУ-1', 'K', 0);
            INSERT INTO ElFider (id, FiderType, PoleCount, KpyParent, KpyParent_index) VALUES (5, 1, 1, 1, 0);
        )");
        TTreeView tree;
        FormBase->BuildShieldPickerTreeEx(&tree, true, false, false, true);
        TTreeNode* boards = node(&tree, {"База данных", "Щиты"});
        QCOMPARE(childTexts(boards).size(), 5);  // EKpy only with include all
        // Boxes 1 to 3 are all dropped, each for its own reason, and their series S disappears
        // with them. Only box 4 in series T remains.
        QCOMPARE(childTexts(child(boards, "Ящик")), QStringList({"T"}));
        QCOMPARE(child(boards, "Блок")->Count(), 0);

        // Compared with the first call the second and fourth flags are swapped. The sectional box
        // and the one in error return, while box 3 with its single-pole input stays out.
        FormBase->BuildShieldPickerTreeEx(&tree, true, true, false, false);
        // Looked up again because the build replaces the nodes. node() takes the first matching
        // root, so old branches left in the tree would be found here and fail the checks.
        boards = node(&tree, {"База данных", "Щиты"});
        QCOMPARE(childTexts(child(child(boards, "Ящик"), "S")), QStringList({"Секционный", "Ошибочный"}));
        // The KRU's single-pole input never drops it.
        QCOMPARE(childTexts(child(child(boards, "Комплектные распределительные устройства"), "K")),
                 QStringList({"КРУ-1"}));
        bases_->Norm("UPDATE EKpy SET isError = 1");
        // The fourth flag is on again, so the switchgear now marked as in error is dropped, while
        // its caption node stays with no children.
        FormBase->BuildShieldPickerTreeEx(&tree, true, true, false, true);
        QCOMPARE(node(&tree, {"База данных", "Щиты", "Комплектные распределительные устройства"})->Count(), 0);
    }
};

QTEST_MAIN(TestBaseTrees)
#include "tst_BaseTrees.moc"
