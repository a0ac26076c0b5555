#include "widgets/VerticalGrid.h"
#include "widgets/GridRows.h"

#include <QtTest>

#include <memory>

// The row builders every property grid is filled with.
class TestRowBuilders : public QObject {
    Q_OBJECT

    std::unique_ptr<TcxVerticalGrid> grid_;

private slots:
    void init() { grid_ = std::make_unique<TcxVerticalGrid>(); }

    void textRows()
    {
        TcxCategoryRow* cat = grid_->AddCategory();
        TcxEditorRow* locked = AddTextRow(grid_.get(), cat, "Ном. ток, А", "16", true);
        TcxEditorRow* empty = AddTextRow(grid_.get(), cat, "Масса, кг", "", false);
        QCOMPARE(cat->Count(), 2);
        QCOMPARE(cat->Rows(1), empty);  // the last child
        QCOMPARE(locked->Value(), QString("16"));
        QVERIFY(locked->EditProperties()->ReadOnly);
        QCOMPARE(locked->EditProperties()->Kind, TcxEditorKind::Text);
        QVERIFY(!empty->HasValue());
        QCOMPARE(empty->Value(), QString());
        QVERIFY(!empty->EditProperties()->ReadOnly);
    }

    void comboRowsAreEditableWhateverTheFlag()
    {
        TcxEditorRow* row = AddComboRow(grid_.get(), nullptr, "Количество фаз", "3", {"1", "3"}, true);
        QCOMPARE(row->EditProperties()->Kind, TcxEditorKind::Combo);
        QVERIFY(!row->EditProperties()->ReadOnly);
        QCOMPARE(row->EditProperties()->Items, QStringList({"1", "3"}));
        QCOMPARE(row->Value(), QString("3"));
        TcxEditorRow* bare = AddComboRow(grid_.get(), nullptr, "Марка", "", {}, false);
        QVERIFY(bare->EditProperties()->Items.isEmpty());
    }

    void setComboItems()
    {
        SetComboItems(nullptr, {"a"});  // nothing happens
        TcxEditorRow* row = AddComboRow(grid_.get(), nullptr, "Кабель", "ВВГ", {"ВВГ", "АВВГ"}, true);
        SetComboItems(row, {"NYM"});
        QCOMPARE(row->EditProperties()->Items, QStringList({"NYM"}));
        QCOMPARE(row->Value(), QString("0"));
    }
};

QTEST_MAIN(TestRowBuilders)
#include "tst_GridRows.moc"
