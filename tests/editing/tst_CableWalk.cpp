// The automatic cable choice from a new consumer group up to the transformer,
// on a small network:
//
//   transformer T → main board ГРЩ (M), input MI (5 m, Ip 40)
//   → M's outgoing feeder MO (12,5 m × 2, Ip 30) → board ЩР-1 (B), input BI
//   → B's outgoing feeder G (10 m, Ip from the row) → lighting group L.
//
// All lines three-phase. Catalogue (normative base): marks 1 ВВГ (0,66 kV)
// and 2 АВВГ (1 kV); four-core cables ВВГ 30, 50, 100, 150 A and АВВГ 60,
// 110, 160 A; single-core wires ПВ1 (mark 1) 80, 160 A and АПВ (mark 2) 90,
// 170 A. The consumer mark is 1, the switchboard mark 2.
#include "calc/CableBillOfMaterials.h"
#include "editing/EquipmentForm.h"
#include "normbase/dbBase.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "shell/AdjustmentProject.h"
#include "shell/RasSxema12.h"
#include "support/CatalogueBases.h"

#include <QtTest>

namespace {

const char* kCatalogue = R"(
    INSERT INTO ElWireMark (id, markName, Voltage) VALUES (1, 'ВВГ', 0.66), (2, 'АВВГ', 1);
    INSERT INTO ElWire (id, Name, PossibleLongCurrent, AmountVeins, AmountVeinsPEN, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ReactiveResistancePEN,
        ContactResistanceKZ, CountAndSection) VALUES
      (1, 'ВВГ 4x4', 30, 4, 0, 1, 4.63, 0.095, 4.63, 0.095, 0.1, '4x4'),
      (2, 'ВВГ 4x10', 50, 4, 0, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '4x10'),
      (3, 'ВВГ 4x25', 100, 4, 0, 1, 0.74, 0.066, 0.74, 0.066, 0.1, '4x25'),
      (4, 'ВВГ 4x50', 150, 4, 0, 1, 0.37, 0.0625, 0.37, 0.0625, 0.1, '4x50'),
      (5, 'АВВГ 4x16', 60, 4, 0, 2, 1.94, 0.0675, 1.94, 0.0675, 0.1, '4x16'),
      (6, 'АВВГ 4x35', 110, 4, 0, 2, 0.88, 0.064, 0.88, 0.064, 0.1, '4x35'),
      (7, 'АВВГ 4x70', 160, 4, 0, 2, 0.44, 0.061, 0.44, 0.061, 0.1, '4x70');
    INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ContactResistanceKZ, CountAndSection) VALUES
      (11, 'ПВ1 1x16', 80, 1, 1, 1.15, 0.09, 0.05, '1x16'),
      (12, 'ПВ1 1x50', 160, 1, 1, 0.37, 0.08, 0.05, '1x50'),
      (13, 'АПВ 1x25', 90, 1, 2, 1.2, 0.09, 0.05, '1x25'),
      (14, 'АПВ 1x70', 170, 1, 2, 0.44, 0.08, 0.05, '1x70');
)";

constexpr int kConsumerMark = 1;
constexpr int kShieldMark = 2;

TClientDataSet* bde() { return FormBase->BDEClient; }
TClientDataSet* bom() { return FormBase->SpecificationClient; }
TClientDataSet* journal() { return FormBase->CableJournalClient; }

int row(const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QString());
    bde()->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
    return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
}

void set(int id, const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({id}));
    bde()->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
}

QVariant get(int id, const char* field)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    if (!bde()->FindKey({id}))
        return QVariant();
    return bde()->FieldByName(QString::fromLatin1(field))->Value();
}

// Count of the bill-of-materials row of that name; -1 without one.
int specCount(const QString& name)
{
    bom()->SetIndexFieldNames(QStringLiteral("Name"));
    return bom()->FindKey({name}) ? bom()->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
}

QString journalText(int key, const char* field)
{
    journal()->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal()->FindKey({key}))
        return QStringLiteral("<no row>");
    return journal()->FieldByName(QString::fromLatin1(field))->AsString();
}

// The fill rectangles of the label boxes drawn since `from` items.
QList<QRect> boxesSince(int from)
{
    QList<QRect> out;
    const auto& items = Form2->Image1->Picture()->Items();
    for (int i = from; i < items.size(); ++i)
        if (items[i].Kind == TDrawKind::dkFillRect)
            out.append(QRect(QPoint(items[i].Left, items[i].Top), QPoint(items[i].Right, items[i].Bottom)));
    return out;
}
QStringList textsSince(int from)
{
    QStringList out;
    const auto& items = Form2->Image1->Picture()->Items();
    for (int i = from; i < items.size(); ++i)
        if (items[i].Kind == TDrawKind::dkTextRect || items[i].Kind == TDrawKind::dkText)
            out.append(items[i].Text);
    return out;
}
int pictureItems() { return Form2->Image1->Picture()->Items().size(); }

QRect box(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

}  // namespace

class TestCableWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    int M = 0, T = 0, MI = 0, MO = 0, B = 0, BI = 0, G = 0, L = 0;

    qint64 project(const QString& sql) { return CatalogueBases::Scalar(ApplicationData->Database1, sql); }
    // Name of the project-base cable a row names.
    QString cableOf(int rowId)
    {
        const QString table = get(rowId, "TableName").toString();
        const int id = get(rowId, "idWireTable").toInt();
        if (table != QLatin1String("ElWire") && table != QLatin1String("PWire"))
            return QStringLiteral("<%1 %2>").arg(table).arg(id);
        TSqlStatement q(ApplicationData->Database1->Handle(),
                        QStringLiteral("SELECT Name FROM %1 WHERE id = %2").arg(table).arg(id), QStringLiteral("т"));
        return q.Step() ? q.Column(0).toString() : QStringLiteral("<none %1>").arg(id);
    }
    TEOutFider* outFider(int rowId) { return dynamic_cast<TEOutFider*>(FindFiderInModel(rowId)); }
    TEInFider* inFider(int rowId) { return dynamic_cast<TEInFider*>(FindFiderInModel(rowId)); }

    void network(double groupIp)
    {
        M = row({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"}, {"CountInFider", 1}, {"CountOutFider", 1},
                 {"CountPhase", 3}, {"Y", 300}, {"XConnect", 100}, {"YConnect", 300}});
        T = row({{"Type", 3}, {"Parent", M}, {"IndexTransformer", 0}});
        MI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", M}, {"IndexInFider", 0}, {"idConnectionToFider", T},
                  {"CountPhase", 3}, {"Ip", 40.0}, {"LengthRoute", 5.0}, {"CountCable", 1}, {"XConnect", 100},
                  {"YConnect", 300}, {"Name", "Ввод 1"}});
        set(T, {{"idConnectionToFider", MI}});
        B = row({{"Type", 1}, {"Alias", "ЩР-1"}, {"ParentShield", M}, {"CountInFider", 1}, {"CountOutFider", 1},
                 {"CountPhase", 3}, {"Y", 600}, {"XConnect", 400}, {"YConnect", 500}});
        MO = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 0}, {"ParentInFiderIndex", 0},
                  {"idChild", B}, {"CountPhase", 3}, {"Ip", 30.0}, {"LengthRoute", 12.5}, {"CountCable", 2},
                  {"XConnect", 200}, {"YConnect", 320}, {"Name", "Линия ЩР-1"}});
        BI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", B}, {"IndexInFider", 0}, {"idConnectionToFider", MO},
                  {"CountPhase", 3}, {"XConnect", 400}, {"YConnect", 500}});
        set(MO, {{"idConnectionToFider", BI}});
        G = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", B}, {"IndexOutFider", 0}, {"ParentInFiderIndex", 0},
                 {"CountPhase", 3}, {"Ip", groupIp}, {"LengthRoute", 10.0}, {"CountCable", 1}, {"XConnect", 450},
                 {"YConnect", 620}, {"Name", "Освещение 1"}});
        L = row({{"Type", 5}, {"Parent", B}, {"idConnectionToFider", G}, {"Name", "Освещение"}});
        set(G, {{"idConnectionToFider", L}});
    }

    void build()
    {
        BuildNetworkModel();
        QVERIFY(NetworkRoot != nullptr);
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        bases_->Norm(QString::fromUtf8(kCatalogue));
        Form2 = new TForm2;
        Form2->NewImage(1000, 1000);
        DrawingShield = new TDrawingShield;
        AdjustmentParameter = new TAdjustmentParameter;
        AdjustmentProjectForm = new TAdjustmentProjectForm;
        AdjustmentProjectForm->isConsumerWire = false;
    }
    void cleanup()
    {
        ClearNetworkModel();
        delete AdjustmentProjectForm;
        AdjustmentProjectForm = nullptr;
        delete AdjustmentParameter;
        AdjustmentParameter = nullptr;
        delete DrawingShield;
        DrawingShield = nullptr;
        delete Form2;
        Form2 = nullptr;
        bases_.reset();
    }

    // Which cable each line gets, by hand from the catalogue: the consumer
    // line the first ВВГ that carries the group's current; the lines above
    // the first АВВГ that carries the largest of their own current and the
    // consumer cable's permissible current.
    void chosenCables_data()
    {
        QTest::addColumn<double>("groupIp");
        QTest::addColumn<double>("inputIp");
        QTest::addColumn<QString>("consumer");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("transformer");
        QTest::newRow("20 A: 30 A cable carried up") << 20.0 << 40.0 << "ВВГ 4x4" << "АВВГ 4x16" << "АВВГ 4x16";
        QTest::newRow("exactly 30 A takes the 30 A row") << 30.0 << 40.0 << "ВВГ 4x4" << "АВВГ 4x16" << "АВВГ 4x16";
        QTest::newRow("80 A: a 100 A cable lifts every line") << 80.0 << 40.0 << "ВВГ 4x25" << "АВВГ 4x35"
                                                             << "АВВГ 4x35";
        QTest::newRow("the input's own 120 A wins") << 20.0 << 120.0 << "ВВГ 4x4" << "АВВГ 4x16" << "АВВГ 4x70";
    }
    void chosenCables()
    {
        QFETCH(double, groupIp);
        QFETCH(double, inputIp);
        QFETCH(QString, consumer);
        QFETCH(QString, between);
        QFETCH(QString, transformer);
        network(groupIp);
        set(MI, {{"Ip", inputIp}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(cableOf(G), consumer);
        QCOMPARE(cableOf(L), consumer);
        QCOMPARE(cableOf(MO), between);
        QCOMPARE(cableOf(BI), between);
        QCOMPARE(cableOf(MI), transformer);
        QCOMPARE(cableOf(T), transformer);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);
    }

    // One walk writes everything: objects with R and X × length, rows of both
    // ends, the bill of materials in whole metres, journal rows and labels
    // (none on the consumer line).
    void oneWalkWritesEverything()
    {
        network(80.0);
        build();
        // The group's add operation gives its object the name; the build does not.
        static_cast<TELamp*>(outFider(G)->Consumer.get())->Name = QStringLiteral("Освещение");
        const int before = pictureItems();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);

        TEOutFider* g = outFider(G);
        QVERIFY(g->ElWire);
        QCOMPARE(g->TableName, QStringLiteral("ElWire"));
        QCOMPARE(g->idWireTable, get(G, "idWireTable").toInt());
        QCOMPARE(g->ElWire->ActiveResistanceMain, 7.4);    // 0,74 × 10
        QCOMPARE(g->ElWire->ReactiveResistanceMain, 0.66); // 0,066 × 10
        TEOutFider* mo = outFider(MO);
        QCOMPARE(mo->ElWire->Name, QStringLiteral("АВВГ 4x35"));
        QCOMPARE(mo->ElWire->ActiveResistanceMain, 11.0);   // 0,88 × 12,5
        QCOMPARE(mo->ElWire->ReactiveResistancePEN, 0.8);   // 0,064 × 12,5
        QCOMPARE(mo->ElWire->ConductorCount, 4);
        QCOMPARE(mo->idWireTable, get(MO, "idWireTable").toInt());
        // The downstream input holds an object of its own for the same cable.
        TEInFider* bi = inFider(BI);
        QCOMPARE(bi->idWireTable, mo->idWireTable);
        QCOMPARE(bi->TableName, QStringLiteral("ElWire"));
        QVERIFY(bi->ElWire && bi->ElWire.get() != mo->ElWire.get());
        QCOMPARE(bi->ElWire->idWireTable, mo->idWireTable);
        TEInFider* mi = inFider(MI);
        QCOMPARE(mi->ElWire->Name, QStringLiteral("АВВГ 4x35"));
        QCOMPARE(mi->idWireTable, get(MI, "idWireTable").toInt());
        QCOMPARE(get(T, "TableName").toString(), QStringLiteral("ElWire"));

        // 10 m; 12,5 m × 2 counts 12 × 2 (half to even); the input 5 m.
        QCOMPARE(specCount(QStringLiteral("ВВГ 4x25")), 10);
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x35")), 24 + 5);
        bom()->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(bom()->FindKey({QStringLiteral("ВВГ 4x25")}));
        QCOMPARE(bom()->FieldByName(QStringLiteral("Type"))->AsInteger(), 6);
        QCOMPARE(bom()->FieldByName(QStringLiteral("MeasurementUnit"))->AsString(), QStringLiteral("м"));
        // One copy of each cable and mark in the project base.
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark"), 2);

        QCOMPARE(journal()->RecordCount(), 3);
        QCOMPARE(journalText(G, "End"), QStringLiteral("Освещение"));
        QCOMPARE(journalText(B, "Begin"), QStringLiteral("ГРЩ"));
        QCOMPARE(journalText(B, "End"), QStringLiteral("ЩР-1"));
        QCOMPARE(journalText(B, "CountAndSectionVoltage"), QStringLiteral("2(4x35) 1"));
        // Guards the transformer's line written from the switchboard it supplies.
        QCOMPARE(journalText(MI, "Begin"), QStringLiteral("Трансформатор № 1"));
        QCOMPARE(journalText(MI, "End"), QStringLiteral("ГРЩ"));
        QVERIFY(journalText(MI, "LayLength").isEmpty());

        // Labels: MO near its point (200, 320) and at BI (400, 500); MI above
        // M (x 100, Y 300). Nothing at G (450, 620).
        const QString name = QStringLiteral("АВВГ 4x35");
        const int w = TCanvas::TextWidthOf(name);
        const int c = std::min(w + 16, 98);
        const QList<QRect> expected{box(206, 310, 200 + c, 322), box(206, 322, 216 + w, 334),
                                    box(406, 490, 400 + c, 502), box(406, 478, 416 + w, 490),
                                    box(105, 156, 100 + c, 168), box(105, 144, 190, 156)};
        QCOMPARE(boxesSince(before), expected);
        QCOMPARE(textsSince(before), (QStringList{"АВВГ", "4x35", "4x35", "АВВГ", "4x35", "АВВГ"}));
    }

    // The wire entry lays the consumer line as a cable (the setting) and the
    // lines above as wires of the switchboard mark; single-core wires count
    // their conductors.
    void wireEntry()
    {
        network(20.0);
        build();
        Equipment->SelectWireForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(get(G, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(cableOf(G), QStringLiteral("ВВГ 4x4"));
        QCOMPARE(get(MO, "TableName").toString(), QStringLiteral("PWire"));
        QCOMPARE(cableOf(MO), QStringLiteral("АПВ 1x25"));
        QCOMPARE(cableOf(MI), QStringLiteral("АПВ 1x25"));
        QCOMPARE(cableOf(T), QStringLiteral("АПВ 1x25"));
        QVERIFY(outFider(MO)->PWire && !outFider(MO)->ElWire);
        // 12 × 2 × 4 conductors + 5 × 1 × 4.
        QCOMPARE(specCount(QStringLiteral("АПВ 1x25")), 96 + 20);
        QCOMPARE(journalText(B, "CountAndSectionVoltage"), QStringLiteral("2(4(1x25)) 1"));
        QCOMPARE(journalText(B, "Length"), QStringLiteral("50"));

        // With consumer wires on, the consumer line is a wire of the consumer mark.
        ClearNetworkModel();
        AdjustmentProjectForm->isConsumerWire = true;
        set(G, {{"idWireTable", 0}, {"TableName", ""}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(cableOf(G), QStringLiteral("ПВ1 1x16"));
        QCOMPARE(cableOf(L), QStringLiteral("ПВ1 1x16"));
    }

    // An input that carried a wire gets a cable: the wire's quantity goes, its
    // journal row is rewritten in place, and input and transformer read ElWire.
    void transformerInputCarriedWire()
    {
        bases_->Project(QStringLiteral("INSERT INTO ElWireMark (id, markName, Voltage) VALUES (1, 'ПВ', 0.45);"
                                       "INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark, "
                                       "CountAndSection) VALUES (1, 'ПВ старый', 200, 1, 1, '1x95')"));
        network(20.0);
        set(MI, {{"TableName", "PWire"}, {"idWireTable", 1}});
        set(T, {{"TableName", "PWire"}, {"idWireTable", 1}});
        build();
        TEInFider* mi = inFider(MI);
        QVERIFY(mi->PWire);
        // What the wire counted (5 m × 4 conductors) and its journal row.
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({MI}));
        mi->PWire->AppendJournalRow(mi);
        AddPWireToSpecification(mi->PWire.get(), MI);
        QCOMPARE(specCount(QStringLiteral("ПВ старый")), 20);
        QCOMPARE(journal()->RecordCount(), 1);

        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(specCount(QStringLiteral("ПВ старый")), -1);
        QVERIFY(!mi->PWire);
        QCOMPARE(mi->ElWire->Name, QStringLiteral("АВВГ 4x16"));
        QCOMPARE(get(MI, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(get(T, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(get(T, "idWireTable").toInt(), mi->idWireTable);
        QCOMPARE(journal()->RecordCount(), 3);  // MI rewritten; G and B added
        QCOMPARE(journalText(MI, "Mark"), QStringLiteral("АВВГ"));
    }

    // A group on input 1 of a two-input board leads the walk to input 1 and
    // the line that feeds it; input 0's line is not touched.
    void secondInputLeadsTheWalk()
    {
        network(20.0);
        set(B, {{"CountInFider", 2}, {"CountOutFider", 2}});
        set(M, {{"CountOutFider", 2}});
        const int mo1 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 1},
                             {"ParentInFiderIndex", 0}, {"idChild", B}, {"CountPhase", 3}, {"Ip", 70.0},
                             {"LengthRoute", 20.0}, {"CountCable", 1}});
        const int bi1 = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", B}, {"IndexInFider", 1},
                             {"idConnectionToFider", mo1}, {"CountPhase", 3}});
        set(mo1, {{"idConnectionToFider", bi1}});
        set(G, {{"ParentInFiderIndex", 1}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(cableOf(mo1), QStringLiteral("АВВГ 4x35"));  // its own 70 A
        QCOMPARE(cableOf(bi1), QStringLiteral("АВВГ 4x35"));
        QCOMPARE(get(MO, "idWireTable").toInt(), 0);
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 4x16"));
    }

    // Head H, members A and B below it, fed by M's feeder F: the application
    // from B writes B and A (rows, first inputs, trunk journal rows, bill of
    // materials) and stops at H; applying the same cable again changes no
    // count and duplicates no journal row.
    void trunkChain()
    {
        network(20.0);
        set(M, {{"CountOutFider", 2}});
        const int h = row({{"Type", 1}, {"Alias", "ЩМ-1"}, {"isMainMagistral", true}, {"ParentShield", M},
                           {"CountInFider", 1}, {"CountPhase", 3}});
        const int a = row({{"Type", 1}, {"Alias", "ЩМ-2"}, {"isMagistral", true}, {"ParentShield", h},
                           {"CountInFider", 1}, {"CountPhase", 3}, {"LengthRoute", 7.0}, {"CountCable", 1}});
        const int b = row({{"Type", 1}, {"Alias", "ЩМ-3"}, {"isMagistral", true}, {"ParentShield", a},
                           {"CountInFider", 1}, {"CountOutFider", 1}, {"CountPhase", 3}, {"LengthRoute", 9.0},
                           {"CountCable", 1}});
        const int f = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 1},
                           {"ParentInFiderIndex", 0}, {"idChild", h}, {"CountPhase", 3}, {"Ip", 100.0},
                           {"LengthRoute", 30.0}, {"CountCable", 1}});
        const int hi = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", h}, {"IndexInFider", 0},
                            {"idConnectionToFider", f}, {"CountPhase", 3}});
        set(f, {{"idConnectionToFider", hi}});
        const int ai = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", a}, {"IndexInFider", 0}, {"CountPhase", 3},
                            {"LengthRoute", 7.0}});
        const int bi = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", b}, {"IndexInFider", 0}, {"CountPhase", 3},
                            {"LengthRoute", 9.0}});
        const int gb = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", b}, {"IndexOutFider", 0},
                            {"ParentInFiderIndex", 0}, {"CountPhase", 3}, {"Ip", 20.0}, {"LengthRoute", 4.0},
                            {"CountCable", 1}});
        const int lb = row({{"Type", 5}, {"Parent", b}, {"idConnectionToFider", gb}, {"Name", "Свет"}});
        // The group hangs on B's section 1; above the trunk the walk goes on
        // from the section that feeds F (0), not from B's (M has no input 1).
        set(gb, {{"idConnectionToFider", lb}, {"ParentInFiderIndex", 1}});
        build();

        Equipment->SelectCableForFider(b, gb, 0.0, kConsumerMark, kShieldMark);
        // The trunk line is chosen for its own 100 A, not the 30 A from below.
        QCOMPARE(cableOf(f), QStringLiteral("АВВГ 4x35"));
        const int trunkId = get(f, "idWireTable").toInt();
        for (int member : {a, b}) {
            QCOMPARE(get(member, "idWireTable").toInt(), trunkId);
            QCOMPARE(FindShield(member)->idWireTable, trunkId);
        }
        QCOMPARE(get(ai, "idWireTable").toInt(), trunkId);
        QCOMPARE(get(bi, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(inFider(bi)->ElWire->idWireTable, trunkId);
        // The application stops at the head; the head's input is the far end
        // of the feeding feeder's line.
        QCOMPARE(get(h, "idWireTable").toInt(), 0);
        QCOMPARE(get(hi, "idWireTable").toInt(), trunkId);
        QCOMPARE(journalText(b, "Begin"), QStringLiteral("ЩМ-2"));
        QCOMPARE(journalText(a, "Begin"), QStringLiteral("ЩМ-1"));
        QCOMPARE(journalText(a, "Length"), QStringLiteral("7"));
        // F 30 m + A 7 m + B 9 m; M's input (5 m) has a smaller cable.
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x35")), 46);
        QCOMPARE(AdjustmentParameter->LastMagistralWireName, QStringLiteral("АВВГ 4x35"));
        // Its own 40 A: the carried current ends at the trunk.
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 4x16"));

        const int rows = journal()->RecordCount();
        Equipment->ApplyMagistralCable(b, outFider(f)->ElWire.get(), 4, QStringLiteral("АВВГ 4x35"),
                                       QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x35")), 46);
        QCOMPARE(journal()->RecordCount(), rows);
    }

    // No cable for the consumer: the message as written, and nothing changes.
    void noCableForTheConsumer()
    {
        network(500.0);
        build();
        const int rows = bde()->RecordCount();
        const int items = pictureItems();
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(bases_->Dialog().Messages(),
                 QStringList{QStringLiteral("|В базе данных отсуствует кабель для данной нагрузки.")});
        QCOMPARE(bases_->Dialog().Asked().first().buttons, Dialogs::mbOK);
        QCOMPARE(bde()->RecordCount(), rows);
        for (int id : {G, L, MO, BI, MI, T})
            QCOMPARE(get(id, "idWireTable").toInt(), 0);
        QCOMPARE(bom()->RecordCount(), 0);
        QCOMPARE(journal()->RecordCount(), 0);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 0);
        QCOMPARE(pictureItems(), items);
        QVERIFY(!outFider(G)->ElWire);
    }

    // No cable for a line above: it keeps its cable, rows, quantity and
    // labels, and the message names it (the Parts' empty object lost them).
    void noCableAboveKeepsTheLine()
    {
        network(20.0);
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        const int kept = get(MI, "idWireTable").toInt();
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 4x16"));
        const int count = specCount(QStringLiteral("АВВГ 4x16"));
        TELWire* object = inFider(MI)->ElWire.get();

        set(MI, {{"Ip", 200.0}});
        const int items = pictureItems();
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY(bases_->Dialog().Asked().first().text.contains(QStringLiteral("ГРЩ: Ввод 1")));
        QCOMPARE(get(MI, "idWireTable").toInt(), kept);
        QCOMPARE(get(T, "idWireTable").toInt(), kept);
        QCOMPARE(inFider(MI)->ElWire.get(), object);
        QCOMPARE(object->Name, QStringLiteral("АВВГ 4x16"));
        QCOMPARE(inFider(MI)->idWireTable, kept);
        // MO was chosen again (same cable, same count); MI's 5 m stayed.
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), count);
        // Only MO's four boxes were drawn again: none above M.
        for (const QRect& r : boxesSince(items))
            QVERIFY(r.top() > 300 - 100);
    }

    // The outgoing-feeder step twice with the same multi-core cable: +24
    // once and one project-base copy. The second pass re-chooses the object
    // the model build made from the row, which must still get R and X × the
    // line's length (it has no length of its own).
    void rechooseSameCable()
    {
        network(20.0);
        build();
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                build();
            double carried = 30.0;
            bde()->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(bde()->FindKey({MO}));
            QCOMPARE(Equipment->ReselectFiderCable(carried, kConsumerMark, 0.0, kShieldMark), M);
        }
        QCOMPARE(outFider(MO)->ElWire->ActiveResistanceMain, 24.25);  // 1,94 × 12,5
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), 24);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire WHERE Name = 'АВВГ 4x16'"), 1);
        QCOMPARE(journal()->RecordCount(), 1);
    }

    // Label widths: W the wider of the previous and the new name, C = W + 16
    // at most 98; a feeder that feeds no input and no board gets only its
    // near boxes.
    void labelWidths()
    {
        network(20.0);
        build();
        TELWire wire;
        wire.Name = QStringLiteral("АВВГ 4x16");
        wire.markName = QStringLiteral("АВВГ");
        wire.CountAndSection = QStringLiteral("4x16");
        const QString previous = QStringLiteral("Очень длинное прежнее имя кабеля");
        const int w = TCanvas::TextWidthOf(previous);
        QVERIFY(w + 16 > 98);
        int from = pictureItems();
        TELWire::DrawOutFiderLabels(outFider(G), &wire, previous);
        QCOMPARE(boxesSince(from), (QList<QRect>{box(456, 610, 548, 622), box(456, 622, 466 + w, 634)}));
        from = pictureItems();
        TELWire::DrawOutFiderLabels(outFider(G), &wire, QString());
        const int own = TCanvas::TextWidthOf(wire.Name);
        QCOMPARE(boxesSince(from), (QList<QRect>{box(456, 610, 450 + std::min(own + 16, 98), 622),
                                                 box(456, 622, 466 + own, 634)}));
    }
};

QTEST_MAIN(TestCableWalk)
#include "tst_CableWalk.moc"
