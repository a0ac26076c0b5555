// The conductor and transformer choosers driven headless over a small
// project with the set-up wizard open: the conductor tree's regrouping by
// core count and mark, the refusal of a conductor without resistances, "OK"
// on a feeder (one cable, journal row, bill of materials, all or nothing)
// and the transformer "OK" by the switchboard wizard's tag.
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "support/LoadProjectFixture.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "model/NetworkModel.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "scheme/drawingSh.h"
#include "scheme/SchemePicture.h"
#include "support/BdeClientRows.h"
#include "support/CatalogueBases.h"
#include "support/ChooserSteps.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

using namespace LoadProject;
using namespace ChooserSteps;
namespace Caption = AdjustmentCaption;

namespace {

// The project base: the input cable of the main board and its mark, the
// transformer feeding it.
const char* const kProject = R"(
    INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (1, 'ВВГ', 1);
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark", "ActiveResistanceMain",
                          "ReactiveResistanceMain", "ActiveResistancePEN", "ReactiveResistancePEN")
        VALUES (1, 'ВВГ 4x95', 4, '4x95', 1, 0.32, 0.06, 1.28, 0.24);
    INSERT INTO "ElTransformer" ("id", "Name", "Power") VALUES (1, 'ТМГ-100', 100);
)";

// Catalogue marks of their own names; cable 901 (4 + 1 cores) is the only
// one of its mark, 902 is single-core; 903 and the first wire, duct and
// busbar lack a resistance; duct 902 is whole.
const char* const kCatalogue = R"(
    INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (901, 'ТестА', 1), (902, 'ТестБ', 1),
        (903, 'ТестВ', 1);
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "AmountVeinsPEN", "CountAndSection", "wireMark",
                          "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                          "ReactiveResistancePEN")
        VALUES (901, 'ТестА 4x16+1x10', 4, 1, '4x16+1x10', 901, 1.1, 0.1, 1.8, 0.1),
               (902, 'ТестВ 1x95', 1, 0, '1x95', 903, 0.32, 0.06, 1.28, 0.24),
               (903, 'ТестВ 4x25', 4, 0, '4x25', 903, 0.74, 0.06, 0.74, -1);
    INSERT INTO "PWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark", "ActiveResistanceMain",
                         "ReactiveResistanceMain", "ActiveResistancePEN", "ReactiveResistancePEN")
        VALUES (901, 'ТестВ 1x4', 1, '1x4', 903, -1, 0.1, 4.6, 0.1);
    INSERT INTO "EBusWire" ("id", "Name", "Series", "ActiveResistanceMain", "ReactiveResistanceMain",
                            "ActiveResistancePEN", "ReactiveResistancePEN")
        VALUES (901, 'ШМА-0', 'ШМА', 0.1, -1, 0.2, 0.1), (902, 'ШМА-1', 'ШМА', 0.1, 0.1, 0.2, 0.1);
    INSERT INTO "EBus" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                        "ReactiveResistancePEN")
        VALUES (901, 'ШП-0', 0.1, 0.1, -1, 0.1);
    INSERT INTO "ElTransformer" ("id", "Name", "Series", "Power") VALUES (901, 'ТМГ-400', 'ТМГ', 400);
)";

TcxVerticalGrid* wizardGrid() { return AdjustmentParameter->cxVerticalGrid1; }

// Mark group / core-count group / record as the tree holds the record.
QString placeOf(TTreeView* tree, const char* table, int id)
{
    TTreeNode* node = TChooserFrame::FindRecordNode(tree, id, QString::fromLatin1(table));
    if (!node)
        return QStringLiteral("<no node>");
    return node->Parent()->Parent()->Text() + '/' + node->Parent()->Text();
}

void selectElement(int rowId)
{
    TEEShield* object = FindFiderInModel(rowId);
    if (object == nullptr)
        object = FindShield(rowId);
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Object<TEEShield>() == object) {
            n->Select();
            return;
        }
    QFAIL("no node of the element");
}

void bomRow(const QString& name, int count)
{
    TClientDataSet* bom = FormBase->SpecificationClient;
    bom->Append();
    bom->FieldByName("id")->SetAsInteger(bom->RecordCount() + 1);
    bom->FieldByName("Type")->SetAsInteger(6);
    bom->FieldByName("Name")->SetAsString(name);
    bom->FieldByName("Count")->SetAsInteger(count);
    bom->Post();
}

int bomCount(const QString& name)
{
    TClientDataSet* bom = FormBase->SpecificationClient;
    bom->SetIndexFieldNames(QStringLiteral("Name"));
    return bom->FindKey({name}) ? bom->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
}

void journalRow(int id)
{
    TClientDataSet* j = FormBase->CableJournalClient;
    j->Append();
    j->FieldByName("id")->SetAsInteger(id);
    j->FieldByName("Length")->SetAsString(QStringLiteral("7"));
    j->FieldByName("CountAndSectionVoltage")->SetAsString(QStringLiteral("старый"));
    j->FieldByName("LayCountAndSectionVoltage")->SetAsString(QStringLiteral("старый"));
    j->Post();
}

QString journal(int id, const char* field)
{
    TClientDataSet* j = FormBase->CableJournalClient;
    j->SetIndexFieldNames("id");
    return j->FindKey({id}) ? j->FieldByName(field)->AsString() : QStringLiteral("<no row>");
}

}  // namespace

class TestChoosersSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;
    int M = 0, T = 0, MI = 0, MO = 0, B = 0, BI = 0, B2 = 0;

    // Main board M fed by transformer T through MI; its feeder MO feeds
    // board B through B's input BI (two cables of 25 m, three phases);
    // board B2 has two inputs for the switchboard wizard.
    void buildProject()
    {
        M = row({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"}, {"Name", "ВРУ-1"}, {"CountInFider", 1},
                 {"CountOutFider", 1}, {"CountPhase", 3}, {"Y", 400}});
        T = row({{"Type", 3}, {"Parent", M}, {"IndexTransformer", 0}, {"idTransformerTable", 1},
                 {"Name", "ТМГ-100"}, {"TableName", "ElTransformer"}});
        MI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", M}, {"IndexInFider", 0}, {"idConnectionToFider", T},
                  {"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 25.0}, {"CountCable", 1},
                  {"dcComutation", 7}, {"CountPhase", 3}, {"Name", "Ввод 1"}, {"isConsumer", true}});
        set(T, {{"idConnectionToFider", MI}});
        B = row({{"Type", 1}, {"Alias", "ЩР-1"}, {"Name", "ПР11"}, {"CountInFider", 1}, {"CountOutFider", 0},
                 {"ParentShield", M}, {"IndexFiderMainShield", 0}, {"CountPhase", 3}, {"CountCable", 2}});
        MO = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 0}, {"ParentInFiderIndex", 0},
                  {"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 25.0}, {"CountCable", 2},
                  {"dcComutation", 7}, {"CountPhase", 3}, {"isConnectionFider", true}, {"idChild", B}});
        BI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", B}, {"IndexInFider", 0}, {"idConnectionToFider", MO},
                  {"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 25.0}, {"CountCable", 2},
                  {"dcComutation", 7}, {"CountPhase", 3}});
        set(MO, {{"idConnectionToFider", BI}});
        B2 = row({{"Type", 1}, {"Alias", "ЩР-2"}, {"Name", "ПР22"}, {"CountInFider", 2}, {"CountOutFider", 0},
                  {"ParentShield", M}, {"CountPhase", 3}});
        for (int i = 0; i < 2; ++i)
            row({{"Type", 2}, {"TypeFider", 1}, {"Parent", B2}, {"IndexInFider", i}, {"CountPhase", 3}});
        BuildNetworkModel();
    }

    // The conductor tree as the set-up wizard fills it for a three-phase
    // outgoing feeder.
    void fillWireTree()
    {
        TTreeView* tree = WireForm->TreeView1;
        tree->Clear();
        TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База данных"));
        FormBase->AddCablePickerNodes(tree, root, QStringLiteral("Отходящий"), false, 3, MainData->EWireTable);
        FormBase->AddCablePickerNodes(tree, root, QStringLiteral("Отходящий"), false, 3, MainData->PWireTable);
        FormBase->AddBusWirePickerNodes(tree, root, MainData->BusWireTable);
        FormBase->AddBusPickerNodes(tree, root, MainData->BusTable);
    }

    // "OK" of the conductor chooser on the record, with the wizard on the
    // feeder row; the feeder row names the copy the chooser will make, as
    // the wizard's applier leaves it.
    void chooseConductor(int feederRow, const char* table, int id)
    {
        const int copy = int(projectScalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM %1").arg(table)));
        set(feederRow, {{"TableName", table}, {"idWireTable", copy}});
        selectElement(feederRow);
        selectRecord(WireForm->TreeView1, table, id);
        WireForm->Button1->click();
        QCOMPARE(ShieldsForm->ChosenId, copy);
    }

    // What every open writes over the rows: the copies a board keeps of its
    // line's cable, the journal and the cable rows of the bill of materials.
    static void openPasses()
    {
        Form1->CopyFiderCablesToShields();
        Form1->RebuildDocuments();
    }

    // The element table, the journal and the bill of materials (its rows
    // sorted: a rebuild appends them in an order of its own).
    static QStringList projectState()
    {
        QStringList bill = BdeClientRows::Dump(FormBase->SpecificationClient, false);
        bill.sort();
        return BdeClientRows::Dump(FormBase->BDEClient) + QStringList{QStringLiteral("-- journal")}
               + BdeClientRows::Dump(FormBase->CableJournalClient) + QStringList{QStringLiteral("-- bill")} + bill;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        project_ = std::make_unique<Fixture>(kProject);
        for (TClientDataSet* d : {FormBase->SpecificationClient, FormBase->CableJournalClient}) {
            d->Close();
            d->SetFieldDefs(d == FormBase->SpecificationClient ? ProjectDatasets::SpecificationFields()
                                                                : ProjectDatasets::CableJournalFields());
            d->CreateDataSet();
        }
        CatalogueBases::Exec(MainData->Database1, QString::fromUtf8(kCatalogue));
        buildProject();
        fillWireTree();
        FormBase->BuildTablePickerTree(MainData->Table1, TransformerForm->TreeView1, QStringLiteral("ElTransformer"));
        Form2->show();
        Form1->N10Click();
        QVERIFY(AdjustmentParameter->isVisible());
    }

    void cleanup()
    {
        WireForm->hide();
        AdjustmentParameter->hide();
        Form2->hide();
        project_.reset();
    }

    void coreCountsStayAtMostFive()
    {
        WireForm->show();
        TcxVerticalGrid* grid = WireForm->cxVerticalGrid1;
        selectRecord(WireForm->TreeView1, "ElWire", 901);
        QCOMPARE(placeOf(WireForm->TreeView1, "ElWire", 901), QStringLiteral("ТестА/Пятижильный"));

        choose(grid, QStringLiteral("Количество жил"), QStringLiteral("5"));
        QCOMPARE(valueIn(grid, QStringLiteral("Количество тонких жил")), QStringLiteral("0"));
        QCOMPARE(normScalar("SELECT AmountVeinsPEN FROM ElWire WHERE id = 901"), 0);
        QCOMPARE(normScalar("SELECT AmountVeins FROM ElWire WHERE id = 901"), 5);
        QCOMPARE(placeOf(WireForm->TreeView1, "ElWire", 901), QStringLiteral("ТестА/Пятижильный"));
        QVERIFY(!WireForm->CoresChanged);

        choose(grid, QStringLiteral("Количество тонких жил"), QStringLiteral("1"));
        QCOMPARE(valueIn(grid, QStringLiteral("Количество жил")), QStringLiteral("4"));
        QCOMPARE(normScalar("SELECT AmountVeins FROM ElWire WHERE id = 901"), 4);
        QCOMPARE(normScalar("SELECT AmountVeinsPEN FROM ElWire WHERE id = 901"), 1);
        QCOMPARE(placeOf(WireForm->TreeView1, "ElWire", 901), QStringLiteral("ТестА/Пятижильный"));

        // Four cores without a thin one: the record moves to its new group
        // (the record shown again gives editable combos).
        TShieldsForm::FindNodeByText(WireForm->TreeView1, QStringLiteral("Кабели"))->Select();
        selectRecord(WireForm->TreeView1, "ElWire", 901);
        choose(grid, QStringLiteral("Количество тонких жил"), QStringLiteral("0"));
        QCOMPARE(placeOf(WireForm->TreeView1, "ElWire", 901), QStringLiteral("ТестА/Четырехжильный"));
        TTreeNode* mark = TShieldsForm::FindNodeByText(WireForm->TreeView1, QStringLiteral("ТестА"));
        QCOMPARE(mark->Count(), 1);  // the emptied five-core group is gone
    }

    // Fault guarded: a number row a cable is used without, emptied in the
    // chooser, was stored as 1 (the check's default). It is stored empty; a
    // row the cable needs refuses the emptying, naming the row.
    void emptiedNumberRowsOfACable_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");    // typed before the row is emptied
        QTest::addColumn<qint64>("firstTenfold");
        QTest::addColumn<qint64>("tenfold");   // the field ×10 afterwards, -1 for empty
        QTest::addColumn<QString>("refusal");
        QTest::newRow("thin-core section") << "Сечение нулевой жилы, кв.мм" << "SectionVeinPEN" << "10"
                                           << qint64(100) << qint64(-1) << "";
        QTest::newRow("diameter") << "Диаметр кабеля, мм" << "Diameter" << "12,5" << qint64(125) << qint64(-1) << "";
        QTest::newRow("main cores' resistance")
            << "Активное сопротивление основных жил, мОм/м" << "ActiveResistanceMain" << "" << qint64(0) << qint64(11)
            << "«Активное сопротивление основных жил, мОм/м»: значение не введено. Введите число больше 0 и не больше 100.";
    }
    void emptiedNumberRowsOfACable()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(qint64, firstTenfold);
        QFETCH(qint64, tenfold);
        QFETCH(QString, refusal);
        Dialogs::Script& script = project_->script();
        const qsizetype told = script.Messages().size();
        WireForm->show();
        TcxVerticalGrid* grid = WireForm->cxVerticalGrid1;
        selectRecord(WireForm->TreeView1, "ElWire", 901);
        const QString query = QStringLiteral("SELECT COALESCE(CAST(ROUND(%1 * 10) AS INTEGER), -1) FROM ElWire WHERE id = 901")
                                  .arg(field);
        if (!first.isEmpty()) {
            type(grid, caption, first);
            QCOMPARE(normScalar(query), firstTenfold);
        }
        if (!refusal.isEmpty())
            script.Answer(mrOk);
        type(grid, caption, QString());
        QCOMPARE(script.Messages().mid(told), refusal.isEmpty() ? QStringList() : QStringList{"|" + refusal});
        QCOMPARE(normScalar(query), tenfold);
        QCOMPARE(script.Pending(), 0);
    }

    void anotherMarkMovesTheCable()
    {
        WireForm->show();
        TcxVerticalGrid* grid = WireForm->cxVerticalGrid1;
        selectRecord(WireForm->TreeView1, "ElWire", 901);
        choose(grid, QStringLiteral("Марка"), QStringLiteral("ТестБ"));
        QCOMPARE(normScalar("SELECT wireMark FROM ElWire WHERE id = 901"), 902);
        QCOMPARE(placeOf(WireForm->TreeView1, "ElWire", 901), QStringLiteral("ТестБ/Пятижильный"));
        QCOMPARE(TChooserFrame::FindRecordNode(WireForm->TreeView1, 901, "ElWire")->Parent()->Parent()->Parent()->Text(),
                 QStringLiteral("Кабели"));
        QVERIFY(!TShieldsForm::FindNodeByText(WireForm->TreeView1, QStringLiteral("ТестА")));
        QCOMPARE(WireForm->TreeView1->Selected(), TChooserFrame::FindRecordNode(WireForm->TreeView1, 901, "ElWire"));
        QCOMPARE(FormBase->CurrentWireMark, 902);
        QVERIFY(grid->RowByCaption(QStringLiteral("Марка"))->Count() > 0);
    }

    void conductorWithoutResistanceIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("setUp");
        QTest::newRow("cable") << "ElWire" << 903 << "";
        QTest::newRow("wire") << "PWire" << 901 << "";
        QTest::newRow("bus duct") << "EBusWire" << 901 << "";
        QTest::newRow("busbar") << "EBus" << 901 << "";
        // Guards: a resistance the base holds empty was taken as 0 Ohm.
        QTest::newRow("cable, resistance held empty")
            << "ElWire" << 901 << "UPDATE ElWire SET ReactiveResistancePEN = NULL WHERE id = 901";
        QTest::newRow("bus duct, resistance held empty")
            << "EBusWire" << 902 << "UPDATE EBusWire SET ActiveResistanceMain = NULL WHERE id = 902";
        // Guards a record chosen by hand and then refused by every
        // calculation: the chooser took only −1 and empty for missing.
        QTest::newRow("cable, PEN resistance -0,5")
            << "ElWire" << 901 << "UPDATE ElWire SET ActiveResistancePEN = -0.5 WHERE id = 901";
    }
    void conductorWithoutResistanceIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, setUp);
        if (!setUp.isEmpty())
            CatalogueBases::Exec(MainData->Database1, setUp);
        WireForm->show();
        selectRecord(WireForm->TreeView1, qPrintable(table), id);
        const qint64 copies = projectScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        project_->script().Answer(mrOk);
        WireForm->Button1->click();
        QCOMPARE(project_->script().Messages(),
                 QStringList({QStringLiteral("|Не заданы активные или реактивные сопротивления кабеля")}));
        QCOMPARE(project_->script().Asked().last().icon, Dialogs::mtConfirmation);
        QVERIFY(WireForm->isVisible());
        QCOMPARE(projectScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), copies);
    }

    void singleCoreOnAnInputOfABoard_data()
    {
        QTest::addColumn<double>("route");
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("left");  // -1: the row is gone
        QTest::addColumn<QString>("length");
        // A line after the main board: L1–L3, N and PE, five runs a cable.
        // 300 − 2 × 25 × 5 + 1 × 25 × 5
        QTest::newRow("25 m") << 25.0 << 300 << 175 << "125";
        // 300 − 2 × 24,5 × 5 (245) + 1 × 24,5 × 5 (122,5 → 123), each line rounded up once
        QTest::newRow("24,5 m") << 24.5 << 300 << 178 << "122,5";
        QTest::newRow("brought below zero") << 25.0 << 80 << -1 << "125";
    }
    // A single-core cable on the input of a board that is not the main one:
    // one cable from now on, the journal row of the board, the bill of
    // materials taking off what it counted for two cables.
    void singleCoreOnAnInputOfABoard()
    {
        QFETCH(double, route);
        QFETCH(int, counted);
        QFETCH(int, left);
        QFETCH(QString, length);
        for (int id : {MO, BI})
            set(id, {{"LengthRoute", route}});
        journalRow(B);
        journalRow(BI);
        bomRow(QStringLiteral("ТестВ 1x95"), counted);
        chooseConductor(BI, "ElWire", 902);
        QCOMPARE(get(BI, "CountCable").toInt(), 1);
        QCOMPARE(get(B, "CountCable").toInt(), 1);
        QCOMPARE(journal(B, "Length"), length);
        QCOMPARE(journal(B, "CountAndSectionVoltage"), QStringLiteral("1(5(1x95)) 1"));
        QCOMPARE(journal(B, "LayCountAndSectionVoltage"), QStringLiteral("1(5(1x95)) 1"));
        QCOMPARE(journal(BI, "Length"), QStringLiteral("7"));
        // Five runs a cable make half metres visible: the two cables were
        // taken off as twice one cable rounded up (2 × 123), leaving 177.
        QCOMPARE(bomCount(QStringLiteral("ТестВ 1x95")), left);
        QVERIFY(!WireForm->isVisible());
    }

    // The line of board B changed by each path a user has: the conductor
    // chooser, the set-up wizard's rows, the automatic choice; on the
    // feeder that feeds B or on B's input.
    void aBoardReadsItsLineAsAReopenDoes_data()
    {
        QTest::addColumn<QString>("path");  // a wizard row's caption, or "chooser" or "automatic"
        QTest::addColumn<bool>("onInput");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("chooser, feeder") << "chooser" << false << "" << QByteArray("idWireTable");
        QTest::newRow("chooser, input") << "chooser" << true << "" << QByteArray("idWireTable");
        QTest::newRow("chooser resets the count, feeder") << "chooser" << false << "" << QByteArray("CountCable");
        QTest::newRow("chooser resets the count, input") << "chooser" << true << "" << QByteArray("CountCable");
        QTest::newRow("count, feeder") << Caption::CableCount << false << "3" << QByteArray("CountCable");
        QTest::newRow("count, input") << Caption::CableCount << true << "3" << QByteArray("CountCable");
        QTest::newRow("length, feeder") << Caption::LengthRoute << false << "40,5" << QByteArray("LengthRoute");
        QTest::newRow("length, input") << Caption::LengthRoute << true << "40,5" << QByteArray("LengthRoute");
        QTest::newRow("marking, feeder") << Caption::MarkingCable << false << "К-7" << QByteArray("MarkingCable");
        QTest::newRow("marking, input") << Caption::MarkingCable << true << "К-7" << QByteArray("MarkingCable");
        QTest::newRow("automatic choice") << "automatic" << false << "" << QByteArray("idWireTable");
    }
    // Fault guarded: B's row kept its line's cable as the project was
    // opened (and its input the marking typed on the feeder, the feeder the
    // marking typed on the input, the upstream board a count of 1 from the
    // chooser): the journal, the bill and every reader of B's row differed
    // from what a save and reopen gives. After the change the rows and the
    // documents are those of the open.
    void aBoardReadsItsLineAsAReopenDoes()
    {
        QFETCH(QString, path);
        QFETCH(bool, onInput);
        QFETCH(QString, typed);
        QFETCH(QByteArray, field);
        const char* name = field.constData();
        // Both ends of the line hold it, as the set-up wizard joins them.
        set(BI, {{"isConnectionFider", true}});
        openPasses();
        const QVariant before = get(MO, name);
        const int line = onInput ? BI : MO;
        // The fixture's transformer has no impedances: the loss run after a
        // line's change may say so.
        for (int i = 0; i < 3; ++i)
            project_->script().Answer(mrOk);
        if (path == QLatin1String("chooser")) {
            selectElement(line);
            selectRecord(WireForm->TreeView1, "ElWire", 902);
            WireForm->Button1->click();
        } else if (path == QLatin1String("automatic")) {
            Equipment->SelectCableForFider(M, MO, 0.0, 901, 901);
        } else {
            selectElement(line);
            type(wizardGrid(), path, typed);
        }
        for (const QString& told : project_->script().Messages())
            QVERIFY2(told.contains(QStringLiteral("не рассчитаны")), qPrintable(told));
        QVERIFY2(get(MO, name) != before, qPrintable(get(MO, name).toString()));
        QCOMPARE(get(BI, name), get(MO, name));
        QCOMPARE(get(B, name), get(MO, name));
        const QStringList changed = projectState();
        openPasses();
        QCOMPARE(projectState(), changed);
    }

    // The line's label follows a cable count typed in the wizard, as the
    // scheme's one rule writes it (TDrawingShield::CableTexts): ВВГ 4x95 on
    // n parallel cables reads n(4x95), on one 4x95; the whole redraw that
    // follows the edit writes it (tst_SchemeLabelsFollowRows).
    void cableCountRedrawsTheLabel_data()
    {
        QTest::addColumn<bool>("onInput");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("three, feeder") << false << "3" << "3(4x95)";
        QTest::newRow("three, input") << true << "3" << "3(4x95)";
        QTest::newRow("one, feeder") << false << "1" << "4x95";
    }
    void cableCountRedrawsTheLabel()
    {
        QFETCH(bool, onInput);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        set(BI, {{"isConnectionFider", true}});
        openPasses();
        for (int i = 0; i < 3; ++i)
            project_->script().Answer(mrOk);
        selectElement(onInput ? BI : MO);
        type(wizardGrid(), Caption::CableCount, typed);
        QString redrawn;
        QString mark;
        DrawingShield->CableTexts("ElWire", 1, MO, redrawn, mark);
        QCOMPARE(redrawn, label);
    }

    // A bus duct on the main board's input: its own row is the journal's,
    // the bill of materials keeps its count, the journal texts are empty.
    void busDuctOnTheMainInput()
    {
        journalRow(MI);
        bomRow(QStringLiteral("ШМА-1"), 50);
        chooseConductor(MI, "EBusWire", 902);
        QCOMPARE(bomCount(QStringLiteral("ШМА-1")), 50);
        QCOMPARE(journal(MI, "Length"), QStringLiteral("25"));
        QCOMPARE(journal(MI, "CountAndSectionVoltage"), QString());
        QCOMPARE(journal(MI, "LayCountAndSectionVoltage"), QString());
    }

    // A failure on the way takes the copy, the cable counts, the journal and
    // the bill of materials back, and says so.
    void aFailureChangesNothing()
    {
        journalRow(B);
        bomRow(QStringLiteral("ТестВ 1x95"), 300);
        const qint64 copies = projectScalar("SELECT COUNT(*) FROM ElWire");
        const int chosen = ShieldsForm->ChosenId;
        FormBase->SpecificationClient->ReadOnly = true;
        project_->script().Answer(mrOk);
        set(BI, {{"TableName", "ElWire"}, {"idWireTable", int(copies) + 1}});
        selectElement(BI);
        selectRecord(WireForm->TreeView1, "ElWire", 902);
        WireForm->Button1->click();
        FormBase->SpecificationClient->ReadOnly = false;
        QCOMPARE(project_->script().Messages().size(), 1);
        QVERIFY(project_->script().Messages().first().contains(QStringLiteral("Проводник не установлен")));
        QCOMPARE(get(BI, "CountCable").toInt(), 2);
        QCOMPARE(get(B, "CountCable").toInt(), 2);
        QCOMPARE(journal(B, "Length"), QStringLiteral("7"));
        QCOMPARE(bomCount(QStringLiteral("ТестВ 1x95")), 300);
        QCOMPARE(projectScalar("SELECT COUNT(*) FROM ElWire"), copies);
        QCOMPARE(ShieldsForm->ChosenId, chosen);
    }

    void transformerCheckRow_data()
    {
        QTest::addColumn<QString>("rated");
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("ratedRow");
        QTest::addColumn<QString>("answer");
        QTest::newRow("equal") << "400" << "400" << true << "Да";
        QTest::newRow("below") << "400" << "401" << true << "Нет";
        QTest::newRow("nothing") << "0" << "0" << true << "Нет";
        QTest::newRow("no rated row") << "" << "0" << false << "Нет";
    }
    // Whatever the tag, the set-up wizard's check is computed again.
    void transformerCheckRow()
    {
        QFETCH(QString, rated);
        QFETCH(QString, design);
        QFETCH(bool, ratedRow);
        QFETCH(QString, answer);
        selectElement(MI);
        QVERIFY(rowIn(wizardGrid(), Caption::CheckTransformerPower));
        if (ratedRow)
            rowIn(wizardGrid(), Caption::TransformerPower)->SetValue(rated);
        else
            wizardGrid()->RemoveRow(rowIn(wizardGrid(), Caption::TransformerPower));
        rowIn(wizardGrid(), Caption::FullDesignPower)->SetValue(design);
        rowIn(wizardGrid(), Caption::CheckTransformerPower)->SetValue(QStringLiteral("?"));
        AMasterShield->Tag = 0;
        selectRecord(TransformerForm->TreeView1, "ElTransformer", 901);
        TransformerForm->Button1->click();
        QCOMPARE(valueIn(wizardGrid(), Caption::CheckTransformerPower), answer);
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("ElTransformer"));
        QCOMPARE(get(T, "idTransformerTable").toInt(), 1);  // no applier for tag 0
    }

    // Tag 2: the transformer goes to input 2 of the board being installed;
    // the set-up wizard's element keeps its own.
    void transformerForInputTwo()
    {
        selectElement(MI);
        Equipment->CurrentShieldId = B2;
        AMasterShield->Tag = 2;
        selectRecord(TransformerForm->TreeView1, "ElTransformer", 901);
        TransformerForm->Button1->click();
        const int copy = int(projectScalar("SELECT MAX(id) FROM ElTransformer"));
        QCOMPARE(ShieldsForm->ChosenId, copy);
        bde()->SetIndexFieldNames(QStringLiteral("Parent;Type"));
        QVERIFY(bde()->FindKey({B2, 3}));
        QCOMPARE(bde()->FieldByName("IndexTransformer")->AsInteger(), 1);
        QCOMPARE(bde()->FieldByName("idTransformerTable")->AsInteger(), copy);
        QCOMPARE(get(T, "idTransformerTable").toInt(), 1);
        QCOMPARE(text(T, "Name"), QStringLiteral("ТМГ-100"));
    }
};

QTEST_MAIN(TestChoosersSetup)
#include "tst_ChoosersSetup.moc"
