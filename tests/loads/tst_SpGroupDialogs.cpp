// The two SP 31-110-2003 group-parameter dialogs, driven through their grid
// and "OK" as the user drives them: the category picked from the list, the
// power factor typed into its cell.
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"
#include "support/GlobalObjectsFixture.h"
#include "support/TypedCombo.h"
#include "support/TypedNumberTable.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

struct Dialog {
    TForm* Window;
    TcxEditorRow* Category;
    TcxEditorRow* Cos;
    QPushButton* Ok;
    bool* Confirmed;
};

Dialog Lighting()
{
    return {SpParameterForm, SpParameterForm->cxVerticalGrid1EditorRow1, SpParameterForm->cxVerticalGrid1EditorRow2,
            SpParameterForm->Button1, &SpParameterForm->Confirmed};
}

Dialog Techno()
{
    return {SpTechnoParameterForm, SpTechnoParameterForm->cxVerticalGrid1EditorRow1,
            SpTechnoParameterForm->cxVerticalGrid1EditorRow2, SpTechnoParameterForm->Button1,
            &SpTechnoParameterForm->Confirmed};
}

// The user picks item n of the category list with the mouse.
void Pick(TcxEditorRow* row, int n)
{
    TcxVerticalGrid* grid = row->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->ButtonRect(row).center());
    QVERIFY(grid->ListOpen());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->ListItemRect(n).center());
}

// The user types into the cell and leaves it with Enter (an empty text
// empties the cell).
void Type(TcxEditorRow* row, const QString& text)
{
    TcxVerticalGrid* grid = row->Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->ValueRect(row).center());
    QWidget* editor = grid->InplaceEditor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

class TestSpGroupDialogs : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;
    Dialog dialog(const QString& which) { return which == "lighting" ? Lighting() : Techno(); }

private slots:
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanup() { objects_.reset(); }

    void dialogsAsCreated()
    {
        QCOMPARE(SpParameterForm->windowTitle(), QString("Групповые характеристики освещения (СП-31-110)"));
        QCOMPARE(SpTechnoParameterForm->windowTitle(), QString("Групповые характеристики ТО (СП-31-110)"));
        QCOMPARE(SpParameterForm->size(), QSize(419, 200));
        QCOMPARE(SpParameterForm->cxVerticalGrid1->RowAt(0)->Caption(), QString("Хфрактеристики"));
        QCOMPARE(Lighting().Category->Caption(), QString("Коэффициенты спроса (Кс)"));
        QCOMPARE(Lighting().Cos->Caption(), QString("Групповой коэффициент мощности (Cos)"));
        QCOMPARE(Lighting().Category->EditProperties()->Items, TSpParameterForm::LightingCategories());
        QCOMPARE(Techno().Category->EditProperties()->Items, TSpParameterForm::PowerEquipmentCategories());
        QCOMPARE(Lighting().Category->EditProperties()->Items.size(), 9);
        QCOMPARE(Techno().Category->EditProperties()->Items.size(), 17);
    }

    // Fault guarded: a power factor outside (0, 1], or an emptied cell,
    // became 1 without a word. Any text that is no factor is refused naming
    // the row and the text, and 0,7 stays. Either decimal separator reads,
    // whatever the system locale (the test runs under LC_ALL=C).
    void badPowerFactorIsRefused_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("told");
        for (const char* which : {"lighting", "techno"}) {
            QTest::addRow("%s 0", which) << which << "0" << "0,7" << true;
            QTest::addRow("%s 1,01", which) << which << "1,01" << "0,7" << true;
            QTest::addRow("%s -0,5", which) << which << "-0,5" << "0,7" << true;
            QTest::addRow("%s abc", which) << which << "abc" << "0,7" << true;
            QTest::addRow("%s nan", which) << which << "nan" << "0,7" << true;
            QTest::addRow("%s 1e-1", which) << which << "1e-1" << "0,7" << true;
            QTest::addRow("%s 1", which) << which << "1" << "1" << false;
            QTest::addRow("%s 0,85", which) << which << "0,85" << "0,85" << false;
            QTest::addRow("%s 0.85", which) << which << "0.85" << "0.85" << false;
            QTest::addRow("%s emptied", which) << which << "" << "0,7" << true;
        }
    }
    void badPowerFactorIsRefused()
    {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(bool, told);
        Dialogs::Script script;
        if (told)
            script.Answer(mrOk);
        const Dialog d = dialog(which);
        d.Window->show();
        d.Cos->SetValue("0,7");
        Type(d.Cos, typed);
        QCOMPARE(d.Cos->Value(), cell);
        if (told)
            QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), d.Cos->Caption(), typed),
                     qPrintable(script.Messages().join('\n')));
        else
            QCOMPARE(script.Messages(), QStringList());
        QCOMPARE(script.Pending(), 0);
    }

    // "OK" with a power factor of 0 puts 1 into the cell and keeps the
    // window; the second "OK" accepts and stores category and power factor.
    void okAcceptsOnlyAGoodPowerFactor_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        for (const char* which : {"lighting", "techno"})
            for (const char* typed : {"0,9", "0.9"})
                QTest::addRow("%s %s", which, typed) << which << typed;
    }
    void okAcceptsOnlyAGoodPowerFactor()
    {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        const Dialog d = dialog(which);
        d.Window->show();
        Pick(d.Category, 2);
        QVERIFY(d.Category->EditProperties()->ReadOnly);
        const QString category = d.Category->EditProperties()->Items.at(2);
        QCOMPARE(d.Category->Value(), category);
        d.Cos->SetValue("0");  // as a stored value, unchecked until "OK"
        SpParameterForm->GroupCos = 0.5;
        d.Ok->click();
        QCOMPARE(d.Cos->Value(), QString("1"));
        QVERIFY(d.Window->isVisible());
        QVERIFY(!*d.Confirmed);
        QCOMPARE(SpParameterForm->GroupCos, 0.5);  // nothing stored before the check
        Type(d.Cos, typed);
        d.Ok->click();
        QVERIFY(!d.Window->isVisible());
        QVERIFY(*d.Confirmed);
        QCOMPARE(SpParameterForm->GroupCategory, category);
        QCOMPARE(SpParameterForm->GroupCos, 0.9);
    }

    // Fault guarded: a typed text that is no category stayed in the cell and
    // "OK" stored it as the group's category. Typed, a category gives what
    // its pick gives through "OK"; any other text is put back and "OK" then
    // stores nothing.
    void typedCategory_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("item");  // −1: a text that is none of the items
        QTest::addColumn<QString>("typed");  // empty: the item's own text
        QTest::newRow("lighting") << "lighting" << 2 << "";
        QTest::newRow("techno") << "techno" << 5 << "";
        QTest::newRow("lighting unknown") << "lighting" << -1 << "Кино";
        QTest::newRow("techno unknown") << "techno" << -1 << "Станки";
    }
    void typedCategory()
    {
        QFETCH(QString, which);
        QFETCH(int, item);
        QFETCH(QString, typed);
        TypedCombo::Window w;
        w.Grid = [&] { return dialog(which).Category->Grid(); };
        w.Find = [&](const QString&) { return dialog(which).Category; };
        w.Open = [&] {
            cleanup();
            init();
            dialog(which).Window->show();
            dialog(which).Cos->SetValue("0,9");
        };
        // The rows and the category's flag, then what "OK" makes of them.
        w.State = [&] {
            const Dialog d = dialog(which);
            QStringList state = TypedCombo::Rows(d.Category->Grid()) << QString::number(d.Category->EditProperties()->ReadOnly);
            d.Ok->click();
            return state << QString::number(*d.Confirmed) << QString::number(d.Window->isVisible())
                         << SpParameterForm->GroupCategory << QString::number(SpParameterForm->GroupCos);
        };
        TypedCombo::Check(w, QStringLiteral("category"), item, typed);
    }

    // An empty category, or a power-factor cell never filled, makes "OK" do nothing.
    void emptyCellsKeepTheWindowOpen()
    {
        const Dialog d = Lighting();
        d.Window->show();
        d.Cos->SetValue("0,8");
        d.Ok->click();
        QVERIFY(d.Window->isVisible());
        QVERIFY(!*d.Confirmed);
        d.Cos->ClearValue();
        Pick(d.Category, 0);
        d.Ok->click();
        QVERIFY(d.Window->isVisible());
        QVERIFY(!*d.Confirmed);
    }

    void layoutFollowsTheWindow()
    {
        SpParameterForm->show();
        SpParameterForm->resize(500, 300);
        QApplication::processEvents();
        QPushButton* b = SpParameterForm->Button1;
        TcxVerticalGrid* g = SpParameterForm->cxVerticalGrid1;
        QCOMPARE(g->geometry(), QRect(4, 0, 500 - b->height() / 3, 300 - 4 * b->height()));
        QCOMPARE(b->pos(), QPoint(500 / 2 - b->width() / 2, g->height() + b->height()));
        QCOMPARE(g->HeaderWidth(), g->width() / 2);
    }
};

QTEST_MAIN(TestSpGroupDialogs)
#include "tst_SpGroupDialogs.moc"
