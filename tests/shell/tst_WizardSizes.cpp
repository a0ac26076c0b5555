// The set-up, switchboard and equipment installation wizards open at a size
// where their captions and values read whole, on a screen of 1 280 × 800.
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "widgets/Forms.h"
#include "widgets/VerticalGrid.h"
#include "support/GlobalObjectsFixture.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestWizardSizes : public QObject {
    Q_OBJECT
    std::unique_ptr<GlobalObjectsFixture> objects_;

    static TForm* wizard(const QString& name)
    {
        if (name == "AdjustmentParameter")
            return AdjustmentParameter;
        return name == "AMasterShield" ? static_cast<TForm*>(AMasterShield) : AMasterEquipment;
    }

    // The wizard shown at the size it opens at, its grid emptied.
    static TcxVerticalGrid* openedGrid(TForm* form)
    {
        auto* grid = form->findChild<TcxVerticalGrid*>(QStringLiteral("cxVerticalGrid1"));
        if (!grid)
            return nullptr;
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            return nullptr;
        grid->ClearRows();
        return grid;
    }

    // The parent of rows `level` levels down: a category, then groups.
    static TcxCustomRow* parentAtLevel(TcxVerticalGrid* grid, int level)
    {
        TcxCategoryRow* category = grid->AddCategory();
        category->SetCaption(QStringLiteral("Общие данные"));
        TcxCustomRow* parent = category;
        for (int depth = 1; depth < level; ++depth) {
            TcxEditorRow* group = grid->AddEditor(parent);
            group->SetCaption(QStringLiteral("Группа"));
            parent = group;
        }
        return parent;
    }

    // Rows with the captions `level` levels down; their parent.
    static TcxCustomRow* captionsAtLevel(TcxVerticalGrid* grid, int level, const QStringList& captions)
    {
        TcxCustomRow* parent = parentAtLevel(grid, level);
        for (const QString& caption : captions)
            grid->AddEditor(parent)->SetCaption(caption);
        return parent;
    }

private slots:
    void initTestCase()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(screen.size(), QSize(1280, 800));
        objects_ = std::make_unique<GlobalObjectsFixture>();
    }
    void cleanupTestCase() { objects_.reset(); }

    // Fault guarded: the wizards opened at 580 × 430 with their longest
    // captions cut in their middles («Минимальн…кания, кА», «Ток
    // сра…мата, А»). Each wizard's longest captions, two levels down as its
    // deepest rows stand, read whole in its grid at the size it opens at.
    // Fault guarded too: the equipment wizard's 200-character question of a
    // public building's power line («Удельный вес…», six levels down) was
    // cut in its middle.
    void captionsReadWholeAtTheOpeningSize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("level");
        using namespace AdjustmentCaption;
        QTest::newRow("set-up wizard") << "AdjustmentParameter"
                                       << QStringList{SystemPower, ShortCircuit1, Peak3, Arc3, PeakArc3,
                                                      AutomatRelease, AutomatK, UzoRelease, UzoK, FuzeK,
                                                      KEngineMechanism}
                                       << 2;
        using namespace MasterShieldCaption;
        QTest::newRow("switchboard wizard")
            << "AMasterShield"
            << QStringList{LightingTables, SocketTables, BuildingKind, GroupCos + SectionSuffix(1),
                           LightingKi + SectionSuffix(2), SocketKo + SectionSuffix(0)}
            << 2;
        using namespace MasterCaptions;
        QTest::newRow("equipment wizard")
            << "AMasterEquipment"
            << QStringList{UseSocketSpTables, UseSpecificLoadTable, SpecificLoadTable, AddLifts12, AddLifts13,
                           PublicLightingTable, UseKoTable, EliteKo}
            << 2;
        // Loads, power lines, the question, the count, the table question.
        QTest::newRow("equipment wizard, a power line's share")
            << "AMasterEquipment" << QStringList{SharePower4Caption} << 6;
    }
    void captionsReadWholeAtTheOpeningSize()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, captions);
        QFETCH(int, level);
        TForm* form = wizard(window);
        TcxVerticalGrid* grid = openedGrid(form);
        QVERIFY(grid);
        // The size it opens at is the one asked: the screen takes it whole.
        QCOMPARE(form->size(), WizardSize());
        QVERIFY(form->frameGeometry().width() <= 1280 && form->frameGeometry().height() <= 800);
        captionsAtLevel(grid, level, captions);
        QApplication::processEvents();
        for (int i = 0; i < grid->RowCount(); ++i) {
            const TcxCustomRow* row = grid->RowAt(i);
            QVERIFY2(grid->ShownCaption(row) == row->Caption(), qPrintable(grid->ShownCaption(row)));
        }
        grid->ClearRows();
        form->hide();
    }

    // Fault guarded: values were cut in one line at the opening size (the
    // equipment wizard's «Квартиры с плитами на природн…» and «Щит с
    // подключенными потребит…», the set-up wizard's read-only «Осветительная
    // арматура - >…» and «(Отходящий-1Ф)(ВА 1Р С10)…» of a group feeder). Each
    // value reads whole beside the wizard's longest captions (which leave the
    // values the least room), in a combo's cell (its button takes room too),
    // its row as high as its wrapped lines.
    void valuesReadWholeAtTheOpeningSize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("values");  // caption, value, caption, value…
        QTest::addColumn<int>("level");
        using namespace AdjustmentCaption;
        QTest::newRow("set-up wizard, a group feeder")
            << "AdjustmentParameter" << QStringList{SystemPower, ShortCircuit1, Arc3, KEngineMechanism}
            << QStringList{Purpose, "(Отходящий-1Ф)(ВА 1Р С10)+(УЗО 2Р 25А 30мА)", Connection,
                           "Осветительная арматура - > Освещение 1 - > ЩО", Equipment,
                           "Осветительная арматура - > Освещение коридоров 1 этажа"}
            << 2;
        using namespace MasterCaptions;
        QTest::newRow("equipment wizard, a switchboard with its consumers")
            << "AMasterEquipment" << QStringList{UseSpecificLoadTable, SpecificLoadTable, EliteKo}
            << QStringList{ConsumerKind, ConsumerKinds.last(), SpecificLoadTable, SpecificLoadTables.first(),
                           SpecificLoadTable, SpecificLoadTables.at(1)}
            << 2;
    }
    void valuesReadWholeAtTheOpeningSize()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, values);
        QFETCH(int, level);
        TForm* form = wizard(window);
        TcxVerticalGrid* grid = openedGrid(form);
        QVERIFY(grid);
        TcxCustomRow* parent = captionsAtLevel(grid, level, captions);
        std::vector<TcxEditorRow*> valued;
        for (qsizetype i = 0; i + 1 < values.size(); i += 2) {
            TcxEditorRow* row = grid->AddEditor(parent);
            row->SetCaption(values[i]);
            row->SetEditorKind(TcxEditorKind::Combo)->ReadOnly = true;
            row->SetValue(values[i + 1]);
            valued.push_back(row);
        }
        QApplication::processEvents();
        const QFontMetrics metrics = grid->fontMetrics();
        for (const TcxEditorRow* row : valued) {
            QVERIFY2(grid->ShownValue(row) == row->Value(), qPrintable(grid->ShownValue(row)));
            // The text beside the button, wrapped at its spaces, fits the cell.
            const QRect cell = grid->ValueRect(row);
            const int room = grid->ButtonRect(row).left() - 2 - (cell.left() + 3);
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, row->Value());
            QVERIFY2(wrapped.width() <= room && wrapped.height() <= cell.height(), qPrintable(row->Value()));
        }
        grid->ClearRows();
        form->hide();
    }
};

// The tests' screen is a laptop's of 1 280 × 800, not the offscreen
// platform's own 800 × 800.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1280,"height":800,"logicalDpi":96,)"
                      R"("logicalBaseDpi":96,"dpr":1}]})")
               < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWizardSizes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WizardSizes.moc"
