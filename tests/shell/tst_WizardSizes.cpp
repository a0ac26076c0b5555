// The set-up, switchboard and equipment installation wizards open at a size
// where their captions read whole, on a screen of 1 280 × 800.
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
        auto* grid = form->findChild<TcxVerticalGrid*>(QStringLiteral("cxVerticalGrid1"));
        QVERIFY(grid);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The size it opens at is the one asked: the screen takes it whole.
        QCOMPARE(form->size(), WizardSize());
        QVERIFY(form->frameGeometry().width() <= 1280 && form->frameGeometry().height() <= 800);
        grid->ClearRows();
        TcxCategoryRow* category = grid->AddCategory();
        category->SetCaption(QStringLiteral("Общие данные"));
        TcxCustomRow* parent = category;
        for (int depth = 1; depth < level; ++depth) {
            TcxEditorRow* group = grid->AddEditor(parent);
            group->SetCaption(QStringLiteral("Группа"));
            parent = group;
        }
        for (const QString& caption : captions)
            grid->AddEditor(parent)->SetCaption(caption);
        QApplication::processEvents();
        for (int i = 0; i < grid->RowCount(); ++i) {
            const TcxCustomRow* row = grid->RowAt(i);
            QVERIFY2(grid->ShownCaption(row) == row->Caption(), qPrintable(grid->ShownCaption(row)));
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
