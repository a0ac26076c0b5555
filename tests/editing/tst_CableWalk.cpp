// The automatic cable choice from a new consumer group up to the transformer,
// on a small network:
//
//   transformer T → main board ГРЩ (M), input MI (5 m, Ip 40)
//   → M's outgoing feeder MO (12,5 m × 2, Ip 30) → board ЩР-1 (B), input BI
//   → B's outgoing feeder G (10 m, Ip from the row) → lighting group L.
//
// All lines three-phase. Catalogue (normative base): marks 1 ВВГ (0,66 kV)
// and 2 АВВГ (1 kV); five-core cables ВВГ 30, 50, 100, 150 A and АВВГ 60,
// 110, 160 A (every line after the main switchboard carries N and PE apart;
// the transformer line could keep a PEN, but no four-core cable is offered
// it here); single-core wires
// ПВ1 (mark 1) 80, 160 A and АПВ (mark 2) 90, 170 A. The consumer mark is 1,
// the switchboard mark 2. No feeder has a device unless a test gives it one.
//
// The tests named "shipped..." run over the shipped normative base instead,
// whose ВВГнг cables carry the currents of ПУЭ table 1.3.6 (in air; four-
// and five-core cables 0,92 of the three-core value, cut to the ampere).
#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/LineNeeds.h"
#include "data/MainBaseData.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "normbase/dbBase.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "scheme/drawingSh.h"
#include "scheme/SchemePicture.h"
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
      (1, 'ВВГ 5x4', 30, 5, 0, 1, 4.63, 0.095, 4.63, 0.095, 0.1, '5x4'),
      (2, 'ВВГ 5x10', 50, 5, 0, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '5x10'),
      (3, 'ВВГ 5x25', 100, 5, 0, 1, 0.74, 0.066, 0.74, 0.066, 0.1, '5x25'),
      (4, 'ВВГ 5x50', 150, 5, 0, 1, 0.37, 0.0625, 0.37, 0.0625, 0.1, '5x50'),
      (5, 'АВВГ 5x16', 60, 5, 0, 2, 1.94, 0.0675, 1.94, 0.0675, 0.1, '5x16'),
      (6, 'АВВГ 5x35', 110, 5, 0, 2, 0.88, 0.064, 0.88, 0.064, 0.1, '5x35'),
      (7, 'АВВГ 5x70', 160, 5, 0, 2, 0.44, 0.061, 0.44, 0.061, 0.1, '5x70');
    INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ContactResistanceKZ, CountAndSection, SectionVein) VALUES
      (11, 'ПВ1 1x16', 80, 1, 1, 1.15, 0.09, 0.05, '1x16', 16),
      (12, 'ПВ1 1x50', 160, 1, 1, 0.37, 0.08, 0.05, '1x50', 50),
      (13, 'АПВ 1x25', 90, 1, 2, 1.2, 0.09, 0.05, '1x25', 25),
      (14, 'АПВ 1x70', 170, 1, 2, 0.44, 0.08, 0.05, '1x70', 70);
)";

constexpr int kConsumerMark = 1;
constexpr int kShieldMark = 2;
constexpr int kShippedMark = 1;  // ВВГнг of the shipped base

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
        L = row({{"Type", 5}, {"Parent", B}, {"idConnectionToFider", G}, {"Alias", "Гр. Освещение"},
                 {"Name", "ЛСП 2х58"}});
        set(G, {{"idConnectionToFider", L}, {"idChild", L}});
    }

    void build()
    {
        BuildNetworkModel();
        QVERIFY(NetworkRoot != nullptr);
    }

    // Head H, members A and B below it, fed by M's feeder F (100 A); a
    // lighting group on B's feeder GB (20 A).
    struct Trunk {
        int H = 0, A = 0, B = 0, F = 0, HI = 0, AI = 0, BI = 0, GB = 0;
    };
    Trunk trunkNetwork()
    {
        Trunk t;
        network(20.0);
        set(M, {{"CountOutFider", 2}});
        t.H = row({{"Type", 1}, {"Alias", "ЩМ-1"}, {"isMainMagistral", true}, {"ParentShield", M},
                   {"CountInFider", 1}, {"CountPhase", 3}});
        t.A = row({{"Type", 1}, {"Alias", "ЩМ-2"}, {"isMagistral", true}, {"ParentShield", t.H},
                   {"CountInFider", 1}, {"CountPhase", 3}, {"LengthRoute", 7.0}, {"CountCable", 1}});
        t.B = row({{"Type", 1}, {"Alias", "ЩМ-3"}, {"isMagistral", true}, {"ParentShield", t.A},
                   {"CountInFider", 1}, {"CountOutFider", 1}, {"CountPhase", 3}, {"LengthRoute", 9.0},
                   {"CountCable", 1}});
        t.F = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 1},
                   {"ParentInFiderIndex", 0}, {"idChild", t.H}, {"CountPhase", 3}, {"Ip", 100.0},
                   {"LengthRoute", 30.0}, {"CountCable", 1}});
        t.HI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", t.H}, {"IndexInFider", 0},
                    {"idConnectionToFider", t.F}, {"CountPhase", 3}});
        set(t.F, {{"idConnectionToFider", t.HI}});
        t.AI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", t.A}, {"IndexInFider", 0}, {"CountPhase", 3},
                    {"LengthRoute", 7.0}});
        t.BI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", t.B}, {"IndexInFider", 0}, {"CountPhase", 3},
                    {"LengthRoute", 9.0}});
        t.GB = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", t.B}, {"IndexOutFider", 0},
                    {"ParentInFiderIndex", 0}, {"CountPhase", 3}, {"Ip", 20.0}, {"LengthRoute", 4.0},
                    {"CountCable", 1}});
        const int lb = row({{"Type", 5}, {"Parent", t.B}, {"idConnectionToFider", t.GB}, {"Name", "Свет"}});
        // The group hangs on B's section 1; above the trunk the walk goes on
        // from the section that feeds F (0), not from B's (M has no input 1).
        set(t.GB, {{"idConnectionToFider", lb}, {"ParentInFiderIndex", 1}});
        return t;
    }

    // The project base's devices are those of the shipped base, each feeder
    // type a copy of the devices it names.
    void copyShippedDevices()
    {
        bases_->Project(QStringLiteral("ATTACH DATABASE '%1' AS shipped;"
                                       "INSERT INTO ElAutomat SELECT * FROM shipped.ElAutomat;"
                                       "INSERT INTO ElUzo SELECT * FROM shipped.ElUzo;"
                                       "INSERT INTO ElFuze SELECT * FROM shipped.ElFuze;"
                                       "DETACH DATABASE shipped;")
                            .arg(bases_->NormPath));
    }

    // Gives a feeder row a feeder type of the project base holding the named
    // devices (dcComutation kind: 0 breaker, 3 fuse, 4 breaker and RCD, 7 none).
    void protect(int rowId, int kind, const QString& breaker, const QString& rcd = QString(),
                 const QString& fuse = QString())
    {
        static int lastType = 0;
        const int type = ++lastType;
        bases_->Project(QStringLiteral("INSERT INTO ElFider (id, Name, SafeAutomat, Uzo, SafeFuse) VALUES "
                                       "(%1, 'Отходящий', (SELECT id FROM ElAutomat WHERE Name = '%2'), "
                                       "(SELECT id FROM ElUzo WHERE Name = '%3'), "
                                       "(SELECT id FROM ElFuze WHERE Name = '%4'))")
                            .arg(type)
                            .arg(breaker, rcd, fuse));
        set(rowId, {{"dcComutation", kind}, {"idFiderTable", type}});
    }

private slots:
    // Numbers print as the program prints them, with a decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        if (QByteArray(QTest::currentTestFunction()).startsWith("shipped")) {
            bases_ = std::make_unique<CatalogueBases>(QStringLiteral("Base/NormaBase.mdb"));
            copyShippedDevices();
        } else {
            bases_ = std::make_unique<CatalogueBases>();
            bases_->Norm(QString::fromUtf8(kCatalogue));
        }
        Form2 = new TForm2;
        Form2->NewImage(1000, 1000);
        DrawingShield = new TDrawingShield;
        AdjustmentParameter = new TAdjustmentParameter;
        AdjustmentProjectForm = new TAdjustmentProjectForm;
        OpenProject().ConsumerWire = false;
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
    // line the first five-core ВВГ (a group line: phases, N and PE) that
    // carries the group's current; every line above the first five-core АВВГ
    // that carries its own need: MO 30 A on two cables, 15 A each; MI its
    // own current. A line above is no longer lifted to the consumer cable's
    // permissible current.
    void chosenCables_data()
    {
        QTest::addColumn<double>("groupIp");
        QTest::addColumn<double>("inputIp");
        QTest::addColumn<QString>("consumer");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("transformer");
        QTest::newRow("20 A") << 20.0 << 40.0 << "ВВГ 5x4" << "АВВГ 5x16" << "АВВГ 5x16";
        QTest::newRow("exactly 30 A takes the 30 A row") << 30.0 << 40.0 << "ВВГ 5x4" << "АВВГ 5x16" << "АВВГ 5x16";
        // 80 A: 5x25 (100 A) for the group; MO 15 A, MI 40 A stay at 5x16 (60 A).
        QTest::newRow("80 A: the lines above keep to their own need") << 80.0 << 40.0 << "ВВГ 5x25" << "АВВГ 5x16"
                                                                     << "АВВГ 5x16";
        QTest::newRow("the input's own 120 A") << 20.0 << 120.0 << "ВВГ 5x4" << "АВВГ 5x16" << "АВВГ 5x70";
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

    // One walk writes everything: rows of both ends and the model's objects
    // read from them, the bill of materials in metres rounded up, journal
    // rows and labels (none on the consumer line).
    void oneWalkWritesEverything()
    {
        network(80.0);
        build();
        // The group's add operation gives its object the luminaire type; the
        // build does not. The line is the group's whichever it is.
        static_cast<TELamp*>(outFider(G)->Consumer.get())->Name = QStringLiteral("ЛСП 2х58");
        const int before = pictureItems();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);

        TEOutFider* g = outFider(G);
        QVERIFY(g->ElWire);
        QCOMPARE(g->TableName, QStringLiteral("ElWire"));
        QCOMPARE(g->idWireTable, get(G, "idWireTable").toInt());
        QCOMPARE(g->ElWire->idWireTable, g->idWireTable);
        TEOutFider* mo = outFider(MO);
        // MO: 30 A on two cables, 15 A each: 5x16 (60 A); no longer lifted
        // to the 100 A of the group's cable.
        QCOMPARE(mo->ElWire->Name, QStringLiteral("АВВГ 5x16"));
        QCOMPARE(mo->ElWire->ConductorCount, 5);
        QCOMPARE(mo->idWireTable, get(MO, "idWireTable").toInt());
        // The downstream input holds an object of its own for the same cable.
        TEInFider* bi = inFider(BI);
        QCOMPARE(bi->idWireTable, mo->idWireTable);
        QCOMPARE(bi->TableName, QStringLiteral("ElWire"));
        QVERIFY(bi->ElWire && bi->ElWire.get() != mo->ElWire.get());
        QCOMPARE(bi->ElWire->idWireTable, mo->idWireTable);
        TEInFider* mi = inFider(MI);
        QCOMPARE(mi->ElWire->Name, QStringLiteral("АВВГ 5x16"));  // its own 40 A
        QCOMPARE(mi->idWireTable, get(MI, "idWireTable").toInt());
        QCOMPARE(get(T, "TableName").toString(), QStringLiteral("ElWire"));

        // 10 m; 12,5 m × 2 cables = 25 m, rounded up once (it counted 12 × 2,
        // the route first taken to the even metre); the input 5 m.
        QCOMPARE(specCount(QStringLiteral("ВВГ 5x25")), 10);
        QCOMPARE(specCount(QStringLiteral("АВВГ 5x16")), 25 + 5);
        bom()->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(bom()->FindKey({QStringLiteral("ВВГ 5x25")}));
        QCOMPARE(bom()->FieldByName(QStringLiteral("Type"))->AsInteger(), 6);
        QCOMPARE(bom()->FieldByName(QStringLiteral("MeasurementUnit"))->AsString(), QStringLiteral("м"));
        // One copy of each cable and mark in the project base.
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark"), 2);

        QCOMPARE(journal()->RecordCount(), 3);
        QCOMPARE(journalText(G, "End"), QStringLiteral("Гр. Освещение"));
        QCOMPARE(journalText(B, "Begin"), QStringLiteral("ГРЩ"));
        QCOMPARE(journalText(B, "End"), QStringLiteral("ЩР-1"));
        QCOMPARE(journalText(B, "CountAndSectionVoltage"), QStringLiteral("2(5x16) 1"));
        // Guards the transformer's line written from the switchboard it supplies.
        QCOMPARE(journalText(MI, "Begin"), QStringLiteral("Трансформатор № 1"));
        QCOMPARE(journalText(MI, "End"), QStringLiteral("ГРЩ"));
        QVERIFY(journalText(MI, "LayLength").isEmpty());

        // Labels: MO near its point (200, 320) and at BI (400, 500); MI above
        // M (x 100, Y 300). Nothing at G (450, 620).
        const QString name = QStringLiteral("АВВГ 5x16");
        const int w = TCanvas::TextWidthOf(name);
        const int c = std::min(w + 16, 98);
        const QList<QRect> expected{box(206, 310, 200 + c, 322), box(206, 322, 216 + w, 334),
                                    box(406, 490, 400 + c, 502), box(406, 478, 416 + w, 490),
                                    box(105, 156, 100 + c, 168), box(105, 144, 190, 156)};
        QCOMPARE(boxesSince(before), expected);
        // MO's two cables read as the scheme's redraw reads them, 2(5x16).
        QCOMPARE(textsSince(before), (QStringList{"АВВГ", "2(5x16)", "2(5x16)", "АВВГ", "5x16", "АВВГ"}));
    }

    // The wire entry lays the consumer line as a cable (the setting) and the
    // lines above as wires of the switchboard mark; single-core wires count
    // their conductors.
    // Fault guarded: a lighting or socket line's «Конец» was its luminaire
    // or socket type («ЛСП 2х58») when the equipment wizard chose its cable
    // and the group's name after File > Open: two groups of one lamp type
    // could not be told apart. Two lighting groups of one type on ЩР-1, the
    // type given to their objects as the add operation gives it, and a
    // socket group: each line ends at its group's name, as the rebuild after
    // an open writes it (ConsumerLineName over the group's row).
    void groupLinesEndAtTheGroupsName()
    {
        network(20.0);
        set(B, {{"CountOutFider", 3}});
        const int G2 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", B}, {"IndexOutFider", 1},
                            {"ParentInFiderIndex", 0}, {"CountPhase", 3}, {"Ip", 20.0}, {"LengthRoute", 8.0},
                            {"CountCable", 1}, {"XConnect", 550}, {"YConnect", 620}});
        const int L2 = row({{"Type", 5}, {"Parent", B}, {"idConnectionToFider", G2},
                            {"Alias", "Гр. Освещение склада"}, {"Name", "ЛСП 2х58"}});
        set(G2, {{"idConnectionToFider", L2}, {"idChild", L2}});
        const int G3 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", B}, {"IndexOutFider", 2},
                            {"ParentInFiderIndex", 0}, {"CountPhase", 3}, {"Ip", 10.0}, {"LengthRoute", 6.0},
                            {"CountCable", 1}, {"XConnect", 650}, {"YConnect", 620}});
        const int R3 = row({{"Type", 7}, {"Parent", B}, {"idConnectionToFider", G3}, {"Alias", "Гр. Розетки"},
                            {"Name", "Розетка 1-местная"}});
        set(G3, {{"idConnectionToFider", R3}, {"idChild", R3}});
        build();
        static_cast<TELamp*>(outFider(G)->Consumer.get())->Name = QStringLiteral("ЛСП 2х58");
        static_cast<TELamp*>(outFider(G2)->Consumer.get())->Name = QStringLiteral("ЛСП 2х58");
        static_cast<TERozetka*>(outFider(G3)->Consumer.get())->Name = QStringLiteral("Розетка 1-местная");
        for (int line : {G, G2, G3})
            Equipment->SelectCableForFider(B, line, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(journalText(G, "End"), QStringLiteral("Гр. Освещение"));
        QCOMPARE(journalText(G2, "End"), QStringLiteral("Гр. Освещение склада"));
        QCOMPARE(journalText(G3, "End"), QStringLiteral("Гр. Розетки"));
        QCOMPARE(journalText(G2, "idShieldEnd"), QString::number(L2));
    }

    void wireEntry()
    {
        network(20.0);
        build();
        Equipment->SelectWireForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(get(G, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(cableOf(G), QStringLiteral("ВВГ 5x4"));
        QCOMPARE(get(MO, "TableName").toString(), QStringLiteral("PWire"));
        QCOMPARE(cableOf(MO), QStringLiteral("АПВ 1x25"));
        QCOMPARE(cableOf(MI), QStringLiteral("АПВ 1x25"));
        QCOMPARE(cableOf(T), QStringLiteral("АПВ 1x25"));
        QVERIFY(outFider(MO)->PWire && !outFider(MO)->ElWire);
        // Single-core wires, one per conductor: MO after the main board
        // L1–L3, N and PE, 12,5 × 2 × 5 = 125 (it counted a conductor short,
        // 100); MI, the transformer's line, L1–L3 and a PEN of 25 mm²
        // aluminium (ПУЭ 1.7.132), 5 × 1 × 4 = 20.
        QCOMPARE(specCount(QStringLiteral("АПВ 1x25")), 125 + 20);
        QCOMPARE(outFider(MO)->PWire->ConductorCount, 5);
        QCOMPARE(inFider(MI)->PWire->ConductorCount, 4);
        QCOMPARE(journalText(B, "CountAndSectionVoltage"), QStringLiteral("2(5(1x25)) 1"));
        QCOMPARE(journalText(MI, "CountAndSectionVoltage"), QStringLiteral("1(4(1x25)) 1"));
        // The walk's journal length is the wizards' and the rebuild's: the
        // route times the cables times the conductors, 12,5 × 2 × 5 = 125
        // (it left the cables out, 62,5, and the length changed at the next
        // open); MI 5 × 1 × 4 = 20.
        QCOMPARE(journalText(B, "Length"), QStringLiteral("125"));
        QCOMPARE(journalText(MI, "Length"), QStringLiteral("20"));

        // With consumer wires on, the consumer line is a wire of the consumer mark.
        ClearNetworkModel();
        OpenProject().ConsumerWire = true;
        set(G, {{"idWireTable", 0}, {"TableName", ""}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(cableOf(G), QStringLiteral("ПВ1 1x16"));
        QCOMPARE(cableOf(L), QStringLiteral("ПВ1 1x16"));
    }

    // The labels the walk draws in place read as every full redraw and a
    // reopen draw them (TDrawingShield::CableTexts on the line's row): MO's
    // two parallel runs of single-core АПВ 1x25 after the main board are
    // 2(5(1x25)), L1–L3, N and PE each; MI, the transformer's line, L1–L3
    // and a PEN, 4 (1x25). Guards the walk
    // boxing the plain section (1x25), which the next redraw turned into
    // another text.
    void labelsDrawnInPlaceReadAsTheRedraw_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label");
        QTest::newRow("two parallel single-core cables") << "MO" << "2(5(1x25))";
        QTest::newRow("single-core transformer input") << "MI" << "4 (1x25)";
    }
    void labelsDrawnInPlaceReadAsTheRedraw()
    {
        QFETCH(QString, line);
        QFETCH(QString, label);
        network(20.0);
        build();
        const int from = pictureItems();
        Equipment->SelectWireForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        const QStringList drawn = textsSince(from);
        const int rowId = line == QLatin1String("MO") ? MO : MI;
        QString redrawn;
        QString mark;
        DrawingShield->CableTexts(get(rowId, "TableName").toString(), get(rowId, "idWireTable").toInt(), rowId,
                                  redrawn, mark);
        QCOMPARE(redrawn, label);
        QVERIFY2(drawn.contains(label), qPrintable(drawn.join('|')));
        QVERIFY2(drawn.contains(mark), qPrintable(drawn.join('|')));
        // No box of the plain section where the line's label has more.
        if (label.contains('('))
            QVERIFY2(!drawn.contains(QStringLiteral("1x25")), qPrintable(drawn.join('|')));
    }

    // An input that carried a wire gets a cable: the wire's quantity goes, its
    // journal row is rewritten in place, and input and transformer read ElWire.
    // A busbar line the walk replaces leaves the bill of materials with
    // what the bill counted for it: 12,5 m × (L1–L3 and a PEN bar) = 50 m.
    // Guards a busbar built from the rows with no bars, taken off as 0 m.
    void replacedBusbarLeavesTheBill()
    {
        bases_->Project(QStringLiteral("INSERT INTO EBus (id, Name, PossibleLongCurrent) "
                                       "VALUES (1, 'ШМА старая', 2000)"));
        network(20.0);
        for (int id : {MO, BI})
            set(id, {{"TableName", "EBus"}, {"idWireTable", 1}});
        build();
        QVERIFY(outFider(MO)->EBus);
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({MO}));
        TTable* busbar = Equipment->PositionedCable(QStringLiteral("EBus"), 1);
        QVERIFY(busbar);
        BillOfMaterials::AddToSpecification(busbar, QStringLiteral("ШМА старая"), SpecificationGroup::Cables);
        QCOMPARE(specCount(QStringLiteral("ШМА старая")), 50);

        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(get(MO, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ШМА старая")), -1);
    }

    void transformerInputCarriedWire()
    {
        bases_->Project(QStringLiteral("INSERT INTO ElWireMark (id, markName, Voltage) VALUES (1, 'ПВ', 0.45);"
                                       "INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark, "
                                       "CountAndSection, SectionVein) VALUES (1, 'ПВ старый', 200, 1, 1, '1x95', 95)"));
        network(20.0);
        set(MI, {{"TableName", "PWire"}, {"idWireTable", 1}});
        set(T, {{"TableName", "PWire"}, {"idWireTable", 1}});
        build();
        TEInFider* mi = inFider(MI);
        QVERIFY(mi->PWire);
        // What the wire counted (5 m × 4 conductors: the transformer's line
        // keeps a PEN of 95 mm²) and its journal row.
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({MI}));
        mi->PWire->AppendJournalRow(mi);
        AddPWireToSpecification(mi->PWire.get(), MI);
        QCOMPARE(specCount(QStringLiteral("ПВ старый")), 20);
        QCOMPARE(journal()->RecordCount(), 1);

        Equipment->SelectCableForFider(B, G, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(specCount(QStringLiteral("ПВ старый")), -1);
        QVERIFY(!mi->PWire);
        QCOMPARE(mi->ElWire->Name, QStringLiteral("АВВГ 5x16"));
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
        QCOMPARE(cableOf(mo1), QStringLiteral("АВВГ 5x35"));  // its own 70 A: 110 A
        QCOMPARE(cableOf(bi1), QStringLiteral("АВВГ 5x35"));
        QCOMPARE(get(MO, "idWireTable").toInt(), 0);
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 5x16"));
    }

    // Head H, members A and B below it, fed by M's feeder F: the application
    // from B writes B and A (rows, first inputs, trunk journal rows, bill of
    // materials) and stops at H; applying the same cable again changes no
    // count and duplicates no journal row.
    void trunkChain()
    {
        const Trunk t = trunkNetwork();
        const int h = t.H, a = t.A, b = t.B, f = t.F, hi = t.HI, ai = t.AI, bi = t.BI, gb = t.GB;
        build();

        Equipment->SelectCableForFider(b, gb, 0.0, kConsumerMark, kShieldMark);
        // The trunk line is chosen for its own 100 A, not the 30 A from below.
        QCOMPARE(cableOf(f), QStringLiteral("АВВГ 5x35"));
        const int trunkId = get(f, "idWireTable").toInt();
        for (int member : {a, b}) {
            QCOMPARE(get(member, "idWireTable").toInt(), trunkId);
            QCOMPARE(FindShield(member)->idWireTable, trunkId);
        }
        QCOMPARE(get(ai, "idWireTable").toInt(), trunkId);
        QCOMPARE(get(bi, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(inFider(bi)->ElWire->idWireTable, trunkId);
        // The application stops at the head; the head's input is the far end
        // of the feeding feeder's line, and the head's row keeps its copy of
        // that line as every open writes it (it kept none until a reopen).
        QCOMPARE(get(h, "idWireTable").toInt(), trunkId);
        QCOMPARE(get(hi, "idWireTable").toInt(), trunkId);
        QCOMPARE(journalText(b, "Begin"), QStringLiteral("ЩМ-2"));
        QCOMPARE(journalText(a, "Begin"), QStringLiteral("ЩМ-1"));
        QCOMPARE(journalText(a, "Length"), QStringLiteral("7"));
        // F 30 m + A 7 m + B 9 m; M's input (5 m) has a smaller cable.
        QCOMPARE(specCount(QStringLiteral("АВВГ 5x35")), 46);
        QCOMPARE(AdjustmentParameter->LastMagistralWireName, QStringLiteral("АВВГ 5x35"));
        // Its own 40 A.
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 5x16"));

        const int rows = journal()->RecordCount();
        Equipment->ApplyMagistralCable(b, outFider(f)->ElWire.get(), 4, QStringLiteral("АВВГ 5x35"),
                                       QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АВВГ 5x35")), 46);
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
                 QStringList{QStringLiteral("|В базе данных отсутствует кабель для линии «ЩР-1: Освещение 1» на "
                                            "расчётный ток 500 А.")});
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
        QCOMPARE(cableOf(MI), QStringLiteral("АВВГ 5x16"));
        const int count = specCount(QStringLiteral("АВВГ 5x16"));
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
        QCOMPARE(object->Name, QStringLiteral("АВВГ 5x16"));
        QCOMPARE(inFider(MI)->idWireTable, kept);
        // MO was chosen again (same cable, same count); MI's 5 m stayed.
        QCOMPARE(specCount(QStringLiteral("АВВГ 5x16")), count);
        // Only MO's four boxes were drawn again: none above M.
        for (const QRect& r : boxesSince(items))
            QVERIFY(r.top() > 300 - 100);
    }

    // The outgoing-feeder step twice with the same multi-core cable: +25
    // once and one project-base copy, the second pass over the object the
    // model build made from the row.
    void rechooseSameCable()
    {
        network(20.0);
        build();
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                build();
            double carried = 0.0;
            bde()->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(bde()->FindKey({MO}));
            QCOMPARE(Equipment->ReselectFiderCable(carried, kConsumerMark, 0.0, kShieldMark), M);
        }
        QCOMPARE(outFider(MO)->ElWire->Name, QStringLiteral("АВВГ 5x16"));
        QCOMPARE(specCount(QStringLiteral("АВВГ 5x16")), 25);  // 12,5 × 2
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire WHERE Name = 'АВВГ 5x16'"), 1);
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
        wire.Name = QStringLiteral("АВВГ 5x16");
        wire.markName = QStringLiteral("АВВГ");
        wire.CountAndSection = QStringLiteral("5x16");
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

    // A trunk's feeding line is chosen for what its feeder's device asks too:
    // F's fuse link of 100 A asks 100 / 0,8 = 125 A (ПУЭ 3.1.11, 80 % for a
    // fuse link), above F's own 100 A: АВВГ 5x35 (110 A) no longer does,
    // АВВГ 5x70 (160 A) does, and the members get it.
    void trunkFeederProtected()
    {
        const Trunk t = trunkNetwork();
        bases_->Project(QStringLiteral("INSERT INTO ElFuze (id, Name, NominalCurrent, CurrentChoice) "
                                       "VALUES (1, 'Пред. gG 100А', 100, 100)"));
        protect(t.F, 3, QString(), QString(), QStringLiteral("Пред. gG 100А"));
        build();
        Equipment->SelectCableForFider(t.B, t.GB, 0.0, kConsumerMark, kShieldMark);
        QCOMPARE(cableOf(t.F), QStringLiteral("АВВГ 5x70"));
        const int trunkId = get(t.F, "idWireTable").toInt();
        for (int member : {t.A, t.B, t.AI, t.HI})
            QCOMPARE(get(member, "idWireTable").toInt(), trunkId);
    }

    // A group line over the shipped base: the smallest ВВГнг whose permissible
    // current is at least both the design current and what the feeder's
    // device asks (ПУЭ 3.1.11: a breaker's rated current when its release has
    // no setting, its setting current when it has one, 100 %; a fuse link
    // 80 %, so I / 0,8), with phases + N + PE cores (ПУЭ 7.1.36). Five-core
    // currents are 0,92 of the three-core column of ПУЭ table 1.3.6, cut to
    // the ampere.
    void shippedGroupLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("phases");
        QTest::addColumn<double>("ip");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("breaker");
        QTest::addColumn<QString>("rcd");
        QTest::addColumn<QString>("fuse");
        QTest::addColumn<double>("setting");
        QTest::addColumn<QString>("expected");
        // ВА 3P 160А (moulded case, release with a setting) at 160 A: 160 A;
        // 5x50 0,92·145 = 133 A short, 5x70 0,92·180 = 165 A.
        QTest::newRow("motor of 4,9 A behind ВА 3P 160А") << 4 << 3 << 4.9 << 0 << "ВА 3P 160А" << "" << "" << 0.0
                                                          << "ВВГнг 5x70";
        // C25 (modular, no setting): its rated 25 A; 3x1,5 19 A short, 3x2,5 25 A.
        QTest::newRow("lighting of 1 kW behind ВА 1P C25") << 5 << 1 << 4.55 << 0 << "ВА 1P C25" << "" << "" << 0.0
                                                           << "ВВГнг 3x2,5";
        // C16 trips before the 40 A RCD: min(16, 40) = 16 A; 3x1,5 19 A.
        QTest::newRow("sockets behind C16 and АВДТ 2P C40/30") << 7 << 1 << 8.0 << 4 << "ВА 1P C16" << "АВДТ 2P C40/30"
                                                             << "" << 0.0 << "ВВГнг 3x1,5";
        // 63 / 0,8 = 78,75 A; 5x16 69 A short, 5x25 0,92·95 = 87 A.
        QTest::newRow("three phases behind a 63 A fuse link") << 5 << 3 << 30.0 << 3 << "" << "" << "Пред. gG 63А"
                                                              << 0.0 << "ВВГнг 5x25";
        // No device: the design current alone, 20 A; 5x1,5 17 A short, 5x2,5 23 A.
        QTest::newRow("no device: the design current") << 4 << 3 << 20.0 << 7 << "" << "" << "" << 0.0
                                                       << "ВВГнг 5x2,5";
        // The setting 125 A: 5x35 0,92·120 = 110 A short, 5x50 133 A.
        QTest::newRow("ВА 3P 160А set to 125 А") << 4 << 3 << 10.0 << 0 << "ВА 3P 160А" << "" << "" << 125.0
                                                  << "ВВГнг 5x50";
        // 30 A above the breaker's 25 A: 3x2,5 25 A short, 3x4 35 A.
        QTest::newRow("design current above the breaker") << 5 << 1 << 30.0 << 0 << "ВА 1P C25" << "" << "" << 0.0
                                                          << "ВВГнг 3x4";
    }
    void shippedGroupLine()
    {
        QFETCH(int, type);
        QFETCH(int, phases);
        QFETCH(double, ip);
        QFETCH(int, kind);
        QFETCH(QString, breaker);
        QFETCH(QString, rcd);
        QFETCH(QString, fuse);
        QFETCH(double, setting);
        QFETCH(QString, expected);
        network(ip);
        set(G, {{"CountPhase", phases}});
        set(L, {{"Type", type}});
        protect(G, kind, breaker, rcd, fuse);
        if (setting > 0.0)
            bases_->Project(QStringLiteral("UPDATE ElAutomat SET CurrentChoice = %1 WHERE Name = '%2'")
                                .arg(setting)
                                .arg(breaker));
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(G), expected);
        QCOMPARE(cableOf(L), expected);
        QCOMPARE(outFider(G)->ElWire->ConductorCount, phases + 2);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);
    }

    // The lines above the group share the rule, with their own devices: MO
    // after the main switchboard with N and PE apart (five cores), MI, the
    // transformer line, with a PEN once it reaches 10 mm² copper (ПУЭ
    // 1.7.132). The group (20 A, no device) gets ВВГнг 5x2,5 (23 A); MO
    // (30 A) is behind ВА 3P 160А, MI (40 A) behind nothing or ВА 3P 250А
    // (setting 250 A).
    void shippedLinesAbove_data()
    {
        QTest::addColumn<int>("cables");
        QTest::addColumn<QString>("inputBreaker");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("transformer");
        // MO: max(30, 160) = 160; 5x50 0,92·145 = 133 A short, 5x70 165 A.
        // MI: 40 A; 4x6 0,92·42 = 38 A short, 4x10 0,92·55 = 50 A, PEN 10 mm².
        QTest::newRow("one cable behind 160 А, no device on the input") << 1 << "" << "ВВГнг 5x70"
                                                                        << "ВВГнг 4x10";
        // MO: two cables share 160 A, 80 A each; 5x16 0,92·75 = 69 A short,
        // 5x25 87 A. MI: 250 A; 4x120 0,92·260 = 239 A short, 4x150 0,92·305 = 280 A.
        QTest::newRow("two cables behind 160 А, the input behind 250 А") << 2 << "ВА 3P 250А" << "ВВГнг 5x25"
                                                                          << "ВВГнг 4x150";
    }
    void shippedLinesAbove()
    {
        QFETCH(int, cables);
        QFETCH(QString, inputBreaker);
        QFETCH(QString, between);
        QFETCH(QString, transformer);
        network(20.0);
        set(MO, {{"CountCable", cables}});
        protect(MO, 0, QStringLiteral("ВА 3P 160А"));
        if (!inputBreaker.isEmpty())
            protect(MI, 0, inputBreaker);
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(G), QStringLiteral("ВВГнг 5x2,5"));
        QCOMPARE(cableOf(MO), between);
        QCOMPARE(cableOf(BI), between);
        QCOMPARE(outFider(MO)->ElWire->ConductorCount, 5);
        QCOMPARE(cableOf(MI), transformer);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);
    }

    // Parallel cables share the line's current (ПУЭ 1.3.10: the line's
    // current on its cables): each needs Ip / n. MO behind no device, two
    // cables, five cores after the main switchboard:
    void shippedParallelCables_data()
    {
        QTest::addColumn<double>("ip");
        QTest::addColumn<QString>("between");
        // 140 / 2 = 70 A: 5x16 0,92·75 = 69 A short, 5x25 0,92·95 = 87 A.
        QTest::newRow("140 A on two cables") << 140.0 << "ВВГнг 5x25";
        // 200 / 2 = 100 A: 5x25 87 A short, 5x35 0,92·120 = 110 A.
        QTest::newRow("200 A on two cables") << 200.0 << "ВВГнг 5x35";
    }
    void shippedParallelCables()
    {
        QFETCH(double, ip);
        QFETCH(QString, between);
        network(20.0);
        set(MO, {{"CountCable", 2}, {"Ip", ip}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(MO), between);
        QCOMPARE(cableOf(BI), between);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);
    }

    // A feeder's 250 A breaker swapped for a C16, the automatic choice run
    // again: the cable comes down to what the C16 and the load ask, smaller
    // than the present one. Group of 8,4 A, three phases, five cores.
    // ВА 3P 250А (setting 250 A): 5x120 0,92·260 = 239 A short, 5x150
    // 0,92·305 = 280 A. ВА 3P C16: max(8,4, 16) = 16 A; 5x1,5 0,92·19 = 17 A.
    void shippedCableComesDownWithTheDevice()
    {
        network(8.4);
        protect(G, 0, QStringLiteral("ВА 3P 250А"));
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(G), QStringLiteral("ВВГнг 5x150"));
        QCOMPARE(specCount(QStringLiteral("ВВГнг 5x150")), 10);
        QCOMPARE(cableOf(MO), QStringLiteral("ВВГнг 5x1,5"));
        protect(G, 0, QStringLiteral("ВА 3P C16"));
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(G), QStringLiteral("ВВГнг 5x1,5"));
        QCOMPARE(cableOf(L), QStringLiteral("ВВГнг 5x1,5"));
        QCOMPARE(outFider(G)->ElWire->Name, QStringLiteral("ВВГнг 5x1,5"));
        // The old quantity went, the new one is counted once: G 10 m, and
        // MO's 12,5 m × 2 = 25 m, rounded up once, of the same cable (15 A a cable).
        QCOMPARE(specCount(QStringLiteral("ВВГнг 5x150")), -1);
        QCOMPARE(specCount(QStringLiteral("ВВГнг 5x1,5")), 10 + 25);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);
    }

    // A group line whose cable changes has its group drawn anew in place: the
    // label of the old cable (ВВГнг 5x150, drawn as the redraw draws the
    // group) leaves the picture, the new one (5x1,5) stands in its place,
    // the rest of the picture stays and the scheme is not drawn whole.
    // Guards the whole-scheme redraw per automatic choice (seconds on a
    // large scheme, once per line).
    void shippedChangedGroupLineDrawnInPlace()
    {
        struct CountingHost : TSchemeHost {
            int Redraws = 0;
            void RedrawScheme() override { ++Redraws; }
        } host;
        SetSchemeHost(&host);
        network(8.4);
        set(L, {{"XConnect", 450}, {"YConnect", 700}});
        protect(G, 0, QStringLiteral("ВА 3P 250А"));
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(L), QStringLiteral("ВВГнг 5x150"));
        Form2->Image1->Canvas()->TextOut(10, 10, QStringLiteral("ГРЩ-метка"));
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({L}));
        DrawingShield->DrawConsumer(Form2->Image1->Canvas(), 450, 700, 100);
        QVERIFY(textsSince(0).join('|').contains(QStringLiteral("5x150")));
        protect(G, 0, QStringLiteral("ВА 3P C16"));
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        SetSchemeHost(nullptr);
        QCOMPARE(cableOf(L), QStringLiteral("ВВГнг 5x1,5"));
        const QString texts = textsSince(0).join('|');
        QVERIFY2(!texts.contains(QStringLiteral("5x150")), qPrintable(texts));
        QVERIFY2(texts.contains(QStringLiteral("5x1,5")), qPrintable(texts));
        QVERIFY(texts.contains(QStringLiteral("ГРЩ-метка")));
        QCOMPARE(host.Redraws, 0);
    }

    // A cable chosen by hand stays through the automatic choice: MO laid by
    // hand with ВВГнг 5x10 (0,92·55 = 50 A) where 5x2,5 would do (30 A on
    // two cables, 15 A each). Behind ВА 3P 160А, shared by the two cables,
    // 80 A each: 50 A < 80 A, the device forces it out: 5x25 (0,92·95 = 87 A),
    // and one message names the line, the old and the new cable.
    void shippedHandChoice()
    {
        network(20.0);
        const int hand = CableCatalogue::CopyToProject(
            QStringLiteral("ElWire"),
            int(CatalogueBases::Scalar(MainData->Database1, QStringLiteral("SELECT id FROM ElWire WHERE Name = 'ВВГнг 5x10'"))));
        QVERIFY(hand != 0);
        for (int id : {MO, BI})
            set(id, {{"TableName", "ElWire"}, {"idWireTable", hand}, {"CableByHand", true}});
        build();
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(MO), QStringLiteral("ВВГнг 5x10"));
        QCOMPARE(cableOf(BI), QStringLiteral("ВВГнг 5x10"));
        QCOMPARE(cableOf(G), QStringLiteral("ВВГнг 5x2,5"));
        QCOMPARE(bases_->Dialog().Asked().size(), 0);

        protect(MO, 0, QStringLiteral("ВА 3P 160А"));
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(MO), QStringLiteral("ВВГнг 5x25"));
        QCOMPARE(cableOf(BI), QStringLiteral("ВВГнг 5x25"));
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY(bases_->Dialog().Asked().first().text.contains(
            QStringLiteral("ГРЩ: Линия ЩР-1: ВВГнг 5x10 заменён на ВВГнг 5x25")));
        // The new cable is the program's choice.
        QCOMPARE(get(MO, "CableByHand").toBool(), false);
        QCOMPARE(get(BI, "CableByHand").toBool(), false);
    }

    // A cable chosen by hand for the group line stays while it meets the
    // line's whole need, and the set-up wizard's check (CheckLineCable, its
    // row «Iдлит.каб >= Iрас, Iзащ») says the same before the walk: else it
    // is chosen anew and the message names the line and why. Five-core
    // ВВГнг of ПУЭ table 1.3.6, 0,92 of the three-core value: 5x2,5 23 A,
    // 5x4 0,92·35 = 32 A, 5x6 0,92·42 = 38 A, 5x10 0,92·55 = 50 A, 5x16
    // 0,92·75 = 69 A; the four-core 4x10 (50 A) carries L1–L3 and a PEN.
    // Guards a hand choice kept by one rule (its device alone) and checked
    // by another (current and device), neither asking the conductors.
    void shippedHandChoiceOnTheGroupLine_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<double>("ip");
        QTest::addColumn<QString>("breaker");  // on G; empty: none
        QTest::addColumn<QString>("hand");
        QTest::addColumn<QString>("after");    // G's cable after the walk
        QTest::addColumn<QString>("reason");   // empty: kept, no message
        // 32 A ≥ 20 A, no device.
        QTest::newRow("meets the line") << 3 << 20.0 << "" << "ВВГнг 5x4" << "ВВГнг 5x4" << "";
        // 32 A < 40 A: 5x6 38 A short, 5x10 50 A.
        QTest::newRow("misses the current") << 3 << 40.0 << "" << "ВВГнг 5x4" << "ВВГнг 5x10"
                                            << "длительно допустимый ток 32 А меньше расчётного 40 А";
        // C63 asks its rated 63 A (ПУЭ 3.1.11): 32 A short; 5x16 69 A.
        QTest::newRow("misses the device") << 3 << 20.0 << "ВА 3P C63" << "ВВГнг 5x4" << "ВВГнг 5x16"
                                           << "аппарат защиты требует длительно допустимого тока не менее 63 А, "
                                              "кабель допускает 32 А (ПУЭ 3.1.11)";
        // 50 A carries 20 A, but a PEN may not stand after the main board:
        // the group gets its N and PE apart, 5x2,5 23 A.
        QTest::newRow("a PEN where none may stand") << 3 << 20.0 << "" << "ВВГнг 4x10" << "ВВГнг 5x2,5"
                                                    << "жила PEN, а N и PE этой линии должны быть раздельными "
                                                       "(ПУЭ 7.1.36)";
        // One phase needs L, N and PE: five cores carry them with two spare
        // (32 A ≥ 20 A), kept; the examples' motor lines in five-core cable
        // (L1–L3, PE and a spare) are kept so. Guards the check refusing a
        // cable of spare cores («5 жил(ы), а линии нужно 3»).
        QTest::newRow("one phase on five cores") << 1 << 20.0 << "" << "ВВГнг 5x4" << "ВВГнг 5x4" << "";
        // Three cores on three phases: no N or PE. 5x2,5 23 A ≥ 20 A.
        QTest::newRow("three phases on three cores") << 3 << 20.0 << "" << "ВВГнг 3x4" << "ВВГнг 5x2,5"
                                                     << "3 жил(ы), а линии нужно 5";
        // Two cores on one phase: L and a PEN, where N and PE must be apart;
        // 3x2,5 25 A ≥ 20 A.
        QTest::newRow("one phase on two cores") << 1 << 20.0 << "" << "ВВГнг 2x4" << "ВВГнг 3x2,5"
                                                << "жила PEN, а N и PE этой линии должны быть раздельными "
                                                   "(ПУЭ 7.1.36)";
    }
    void shippedHandChoiceOnTheGroupLine()
    {
        QFETCH(int, phases);
        QFETCH(double, ip);
        QFETCH(QString, breaker);
        QFETCH(QString, hand);
        QFETCH(QString, after);
        QFETCH(QString, reason);
        network(ip);
        set(G, {{"CountPhase", phases}});
        if (!breaker.isEmpty())
            protect(G, 0, breaker);
        const int handId = CableCatalogue::CopyToProject(
            QStringLiteral("ElWire"),
            int(CatalogueBases::Scalar(MainData->Database1,
                                       QStringLiteral("SELECT id FROM ElWire WHERE Name = '%1'").arg(hand))));
        QVERIFY(handId != 0);
        for (int id : {G, L})
            set(id, {{"TableName", "ElWire"}, {"idWireTable", handId}, {"CableByHand", true}});
        build();
        const LineNeeds::TCableCheck check = LineNeeds::CheckLineCable(outFider(G));
        QCOMPARE(check.Met(), reason.isEmpty());
        QCOMPARE(check.Reason, reason);
        QCOMPARE(LineNeeds::LineCableMeetsNeed(outFider(G)), reason.isEmpty());

        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(cableOf(G), after);
        QCOMPARE(cableOf(L), after);
        if (reason.isEmpty()) {
            QCOMPARE(bases_->Dialog().Asked().size(), 0);
            QCOMPARE(get(G, "CableByHand").toBool(), true);
            return;
        }
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY2(bases_->Dialog().Asked().first().text.contains(
                     QStringLiteral("ЩР-1: Освещение 1: %1 заменён на %2 — %3").arg(hand, after, reason)),
                 qPrintable(bases_->Dialog().Asked().first().text));
        QCOMPARE(get(G, "CableByHand").toBool(), false);
        // The new cable meets the line, and the check says so.
        QVERIFY(LineNeeds::LineCableMeetsNeed(outFider(G)));
    }

    // Guards an empty catalogue current read as 0 A: an empty permissible
    // current failed as «0 А меньше расчётного» and an empty rated current of
    // the breaker left the device out, so the line met ПУЭ 3.1.11 unasked.
    // The check of the hand-chosen ВВГнг 5x4 (32 A ≥ 20 A) behind ВА 3P C63
    // (rated 63 A) names the record and the field instead; the control row
    // is «misses the device» of shippedHandChoiceOnTheGroupLine.
    void shippedEmptyCatalogueCurrentFailsTheCheckNamingIt_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("reason");
        QTest::newRow("control: 63 A asked of 32 A")
            << "" << "аппарат защиты требует длительно допустимого тока не менее 63 А, кабель допускает 32 А (ПУЭ 3.1.11)";
        QTest::newRow("cable's permissible current empty")
            << "UPDATE ElWire SET PossibleLongCurrent = NULL"
            << "в записи «ВВГнг 5x4» (Кабели) не задано «Допустимый длит. ток, А»";
        QTest::newRow("breaker's rated current empty")
            << "UPDATE ElAutomat SET NominalCurrent = NULL WHERE Name = 'ВА 3P C63'"
            << "в записи «ВА 3P C63» (Автоматические выключатели) не задано «Ном. ток, А»";
        // A negative current (−1 typed for "none") and a record the base no
        // longer holds are refused alike (%1: the hand-chosen cable's id).
        QTest::newRow("cable's permissible current −1")
            << "UPDATE ElWire SET PossibleLongCurrent = -1"
            << "в записи «ВВГнг 5x4» (Кабели) «Допустимый длит. ток, А» отрицательно: -1";
        QTest::newRow("breaker's rated current −1")
            << "UPDATE ElAutomat SET NominalCurrent = -1 WHERE Name = 'ВА 3P C63'"
            << "в записи «ВА 3P C63» (Автоматические выключатели) «Ном. ток, А» отрицательно: -1";
        QTest::newRow("cable's record deleted") << "DELETE FROM ElWire" << "в таблице «Кабели» нет записи № %1";
        QTest::newRow("breaker's record gone")
            << "UPDATE ElFider SET SafeAutomat = 9999" << "в таблице «Автоматические выключатели» нет записи № 9999";
    }
    void shippedEmptyCatalogueCurrentFailsTheCheckNamingIt()
    {
        QFETCH(QString, update);
        QFETCH(QString, reason);
        network(20.0);
        set(G, {{"CountPhase", 3}});
        protect(G, 0, QStringLiteral("ВА 3P C63"));
        const int handId = CableCatalogue::CopyToProject(
            QStringLiteral("ElWire"),
            int(CatalogueBases::Scalar(MainData->Database1, QStringLiteral("SELECT id FROM ElWire WHERE Name = 'ВВГнг 5x4'"))));
        QVERIFY(handId != 0);
        for (int id : {G, L})
            set(id, {{"TableName", "ElWire"}, {"idWireTable", handId}, {"CableByHand", true}});
        if (!update.isEmpty())
            bases_->Project(update);
        build();
        const LineNeeds::TCableCheck check = LineNeeds::CheckLineCable(outFider(G));
        QVERIFY(!check.Met());
        QCOMPARE(check.Reason, reason.contains(QLatin1String("%1")) ? reason.arg(handId) : reason);
    }

    // Guards a cable chosen for the design current alone where the breaker's
    // rated current is empty (read as 0 A the device asked nothing): the
    // walk leaves the line as it was and names it with the record and the
    // field. With the current given C63 asks 63 A: ВВГнг 5x16 (69 A).
    void shippedEmptyDeviceCurrentLeavesTheLine_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("rated current given") << false;
        QTest::newRow("rated current empty") << true;
    }
    void shippedEmptyDeviceCurrentLeavesTheLine()
    {
        QFETCH(bool, empty);
        network(20.0);
        set(G, {{"CountPhase", 3}});
        protect(G, 0, QStringLiteral("ВА 3P C63"));
        if (empty)
            bases_->Project(QStringLiteral("UPDATE ElAutomat SET NominalCurrent = NULL WHERE Name = 'ВА 3P C63'"));
        build();
        const QString before = cableOf(G);
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        if (!empty) {
            QCOMPARE(cableOf(G), QStringLiteral("ВВГнг 5x16"));
            QCOMPARE(bases_->Dialog().Asked().size(), 0);
            return;
        }
        QCOMPARE(cableOf(G), before);
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY2(bases_->Dialog().Asked().first().text.contains(
                     QStringLiteral("ЩР-1: Освещение 1 — в записи «ВА 3P C63» (Автоматические выключатели) "
                                    "не задано «Ном. ток, А»")),
                 qPrintable(bases_->Dialog().Asked().first().text));
    }

    // ВА 3P 400А asks 400 A of a group line; the largest five-core ВВГнг
    // carries 0,92·403 = 370 A: the message names the line and its device,
    // not the load of 20 A, and nothing is written.
    void shippedNoCableForTheDevice()
    {
        network(20.0);
        protect(G, 0, QStringLiteral("ВА 3P 400А"));
        build();
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(bases_->Dialog().Messages(),
                 QStringList{QStringLiteral("|В базе данных отсутствует кабель для линии «ЩР-1: Освещение 1»: "
                                            "аппарат защиты требует длительно допустимого тока не менее 400 А "
                                            "(ПУЭ 3.1.11).")});
        for (int id : {G, L, MO, BI, MI, T})
            QCOMPARE(get(id, "idWireTable").toInt(), 0);
        QCOMPARE(bom()->RecordCount(), 0);
        QCOMPARE(journal()->RecordCount(), 0);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 0);
        QVERIFY(!outFider(G)->ElWire);
    }

    // The same breaker on the line between the boards, laid as one cable: no
    // five-core cable carries 400 A (370 A the largest); the line is named
    // and left without a cable, the lines below and above it are chosen.
    void shippedNoCableAboveForTheDevice()
    {
        network(20.0);
        set(MO, {{"CountCable", 1}});
        protect(MO, 0, QStringLiteral("ВА 3P 400А"));
        build();
        bases_->Dialog().Answer(mrOk);
        Equipment->SelectCableForFider(B, G, 0.0, kShippedMark, kShippedMark);
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY(bases_->Dialog().Asked().first().text.contains(QStringLiteral("ГРЩ: Линия ЩР-1")));
        QCOMPARE(get(MO, "idWireTable").toInt(), 0);
        QCOMPARE(get(BI, "idWireTable").toInt(), 0);
        QCOMPARE(specCount(QStringLiteral("ВВГнг 5x2,5")), 10);
        QCOMPARE(cableOf(MI), QStringLiteral("ВВГнг 4x10"));
    }
};

QTEST_MAIN(TestCableWalk)
#include "tst_CableWalk.moc"
