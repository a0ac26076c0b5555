// The trees the technological-equipment editor fills for its motor,
// complex-load and heater choosers: root, category, series of motors in
// order of first appearance with only the motors of the phase count, empty
// series dropped, record data of each leaf.
#include "normbase/RecData.h"
#include "equipment/TechnologicalEquipment.h"
#include "widgets/TreeView.h"
#include "support/CatalogueBases.h"

#include <QtTest>

#include <memory>

namespace {

// Node texts in display order, indented by level.
QStringList outline(TTreeView* tree)
{
    QStringList out;
    // Two spaces per level, so the root at level 0 has none and a motor at level 3 has six; a node
    // under the wrong parent then fails the text comparison.
    for (int i = 0; i < tree->Count(); ++i)
        out << QString(tree->Item(i)->Level() * 2, ' ') + tree->Item(i)->Text();
    return out;
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test slot, so no slot sees another's rows or
// nodes.
class TestTechnoChoosers : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    std::unique_ptr<TATechnologicalEquipment> editor_;
    std::unique_ptr<TTreeView> tree_;

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        editor_ = std::make_unique<TATechnologicalEquipment>();
        tree_ = std::make_unique<TTreeView>();
        // АИР80 goes in before АИР71 though its id is higher, so the expected order cannot come
        // from insertion. Series 4А has one motor of each phase count and must show a different
        // leaf in each tree; АИРЕ has only a single-phase one and must vanish at 3.
        bases_->Norm(R"(
            INSERT INTO "ElDbEngine" ("id", "Name", "Series", "PhaseCount") VALUES
                (5, 'АИР80', 'АИР', 3), (2, 'АИР71', 'АИР', 3), (3, '4А100', '4А', 1), (4, 'АИРЕ', 'АИРЕ', 1),
                (6, 'АДМ', '4А', 3);
            INSERT INTO "ElHeater" ("id", "Name", "PhaseCount") VALUES (1, 'ТЭН-1', 1), (2, 'ТЭН-3', 3), (3, 'ТЭН-3б', 3);
        )");
    }
    void cleanup()
    {
        // Released in reverse order of creation, so the bases outlive the editor and the tree.
        tree_.reset();
        editor_.reset();
        bases_.reset();
    }

    void motorsBySeriesOfThePhaseCount()
    {
        editor_->FillEngineTree(MainData->Table1, tree_.get(), 3);
        QCOMPARE(outline(tree_.get()), QStringList({"База данных", "  Асинхронные двигатели", "    АИР", "      АИР71",
                                                    "      АИР80", "    4А", "      АДМ"}));
        // Items count depth first: root 0, category 1, series АИР 2, its first motor 3.
        const auto* leaf = tree_->Item(3)->Data<RecData>();
        QVERIFY(leaf);
        QCOMPARE(leaf->Id, 2);
        QCOMPARE(leaf->TableName, QString("ElDbEngine"));
        QCOMPARE(leaf->Name, QString("АИР71"));
        QVERIFY(leaf->SeriesGrouped);
        QCOMPARE(leaf->Series, QString("АИР"));
        QCOMPARE(FormBase->CurrentTableName, QString("ElDbEngine"));

        // Filling the same tree again must replace the three-phase nodes, or the exact comparison
        // fails.
        editor_->FillEngineTree(MainData->Table1, tree_.get(), 1);
        QCOMPARE(outline(tree_.get()),
                 QStringList({"База данных", "  Асинхронные двигатели", "    4А", "      4А100", "    АИРЕ", "      АИРЕ"}));
    }

    void heatersAndComplexLoadsOfThePhaseCount()
    {
        editor_->FillHeaterTree(MainData->Table1, tree_.get(), 3);
        QCOMPARE(outline(tree_.get()), QStringList({"База данных", "  Нагреватели", "    ТЭН-3", "    ТЭН-3б"}));
        // Heaters have no series level, so the first leaf is already item 2.
        const auto* leaf = tree_->Item(2)->Data<RecData>();
        QVERIFY(leaf && !leaf->SeriesGrouped && leaf->Id == 2);
        // init() adds no complex loads: the category stays, without leaves.
        editor_->FillComplexTree(MainData->Table1, tree_.get(), 1);
        QCOMPARE(outline(tree_.get()), QStringList({"База данных", "  Комплексные электропремники"}));
    }
};

QTEST_MAIN(TestTechnoChoosers)
#include "tst_TechnoEditor_Choosers.moc"
