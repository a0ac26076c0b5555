// Design loads after SP 31-110-2003: marking of consumer switchboards, the
// order of the result tree, group rows, switchboard totals and their
// write-back, transformer losses and the all-or-nothing refusal. Expected
// numbers are worked out by hand from the formulas and the shipped tables.
#include "editing/EquipmentForm.h"
#include "calc/LoadCalculationSp.h"
#include "calc/SpList.h"
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "loads/ReportSp.h"
#include "support/LoadProjectFixture.h"
#include "loads/F_202_90.h"
#include "model/AEquipment.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/DocxReader.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

using namespace LoadProject;

namespace {

const char* const kBase = R"(
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "Cos") VALUES
        (1, 'ЭП', 'Плита', 10, 1, 1, 0.8), (2, 'ЭП', 'Плита', 10, 1, 1, 0.8), (3, 'ЭП', 'Плита', 10, 1, 1, 0.8),
        (4, 'Н', 'Насос', 12, 0.8, 1, 0.8);
    INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossCastratedMove", "LossShortCircuit", "KzPower",
        "CurrentCastratedMove") VALUES (1, 'ТМГ-1000', 1000, 2.1, 10.8, 5.5, 1.4);
)";

// The main switchboard (created first: the others get higher ids).
Board mainBoard(int fiders, int inputPhases = 3)
{
    return board({{"MainShield", true}, {"Alias", "ГРЩ"}, {"Name", "Главный щит"}}, fiders, inputPhases);
}

// A switchboard fed from the main switchboard's feeder `index`.
Board fedBoard(const Board& main, int index, int fiders, int inputPhases = 3, const QVariantMap& own = {})
{
    QVariantMap v{{"IndexFiderMainShield", index}, {"Alias", QStringLiteral("Щ%1").arg(index)}, {"Name", "ЩР"}};
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        v.insert(it.key(), it.value());
    Board b = board(v, fiders, inputPhases);
    attach(main, index, b.id);
    return b;
}

int lighting(double pp, int lamps, const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::LightingGroup}, {"Name", "Освещение"}, {"Pp", pp}, {"Qp", 0.0},
                  {"PowerA", pp}, {"CountLampA", lamps}, {"Kc", 1.0}, {"SpTableName", "None"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

// A technological group of record 1 (Kc 1, no table) carrying "phase kW
// cos": its kW on one phase, or a third on each of "ABC".
int machine(const QString& load)
{
    const QStringList parts = load.split(QLatin1Char(' '));
    const double kw = parts[1].toDouble();
    QVariantMap v{{"Type", ElementType::TechnoGroup}, {"idConsumerTable", 1}, {"SpCos", parts[2].toDouble()},
                  {"CosMain", parts[2].toDouble()}, {"SpTableName", "None"}, {"Kc", 1.0}, {"PowerA", 0.0},
                  {"PowerB", 0.0}, {"PowerC", 0.0}};
    for (int k = 0; k < 3; ++k)
        if (parts[0].contains(QChar('A' + k)))
            v.insert(QStringList{"PowerA", "PowerB", "PowerC"}[k], kw / double(parts[0].size()));
    return row(v);
}

int sockets(const QVariantMap& more)
{
    QVariantMap v{{"Type", ElementType::SocketGroup}, {"Name", "Розетки"}, {"SpCos", 1.0}, {"Kc", 1.0},
                  {"SpTableName", "None"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

const QList<SpList*>& roots() { return *Equipment->SpResults; }

// Rows of an SP table: key, Kc.
using Rows = QList<QPair<double, double>>;

// The root titled so; fails the test when absent.
const SpList* rootTitled(const QString& title)
{
    for (const SpList* r : roots())
        if (r->Cells[6] == title)
            return r;
    return nullptr;
}

const SpList* totalsOf(const SpList* root) { return root->Children->last(); }

// A cell shown unrounded, as its two decimals.
QString rounded2(const QString& cell) { return FormatReal(RoundTo2(ParseReal(cell))); }

// One flat with electric stoves of 8,5 kW (table 6.1: 10 kW for one flat),
// cos 0,98, single-phase on `phase` (0 A, 1 B, 2 C), as a building load's
// row holds it once the equipment wizard has added it: its own design load
// (10 kW, Q = 10 × tg φ) and its makeup for the lines above.
const double kFlatTg = std::sqrt(1.0 / (0.98 * 0.98) - 1.0);  // 0,203058

int flatRow(int phase)
{
    TBuildingMakeup m;
    m.Flats = {{QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml"), 1, 1.0, 0.98}};
    m.OwnP = 10.0;
    m.OwnQ = 10.0 * kFlatTg;
    QVariantMap v{{"Type", ElementType::PowerShield}, {"Name", "Кв"}, {"Alias", "Кв"}, {"Pp", 10.0}, {"Pc", 10.0},
                  {"Qp", 10.0 * kFlatTg}, {"CosMain", 0.98}, {"SpCos", 0.98}, {"PowerA", 0.0}, {"PowerB", 0.0},
                  {"PowerC", 0.0}, {"CountPhase", 3}, {"isConsumer", true}, {"n", 1},
                  {"CountConnectConsumer", 1}, {"SpName", m.ToText()}};
    v.insert(QStringList{"PowerA", "PowerB", "PowerC"}[phase], 10.0);
    return row(v);
}

// A three-phase building of n flats with electric stoves (n ≤ 5: 10 kW a
// flat, table 6.1), cos 0,98, as the equipment wizard leaves its row.
int flatsRow(int n)
{
    TBuildingMakeup m;
    m.Flats = {{QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml"), n, double(n), 0.98}};
    m.OwnP = 10.0 * n;
    m.OwnQ = 10.0 * n * kFlatTg;
    const double third = 10.0 * n / 3;
    return row({{"Type", ElementType::PowerShield}, {"Name", "Дом"}, {"Alias", "Ж"}, {"Pp", 10.0 * n},
                {"Pc", 10.0 * n}, {"Qp", 10.0 * n * kFlatTg}, {"CosMain", 0.98}, {"SpCos", 0.98}, {"PowerA", third},
                {"PowerB", third}, {"PowerC", third}, {"CountPhase", 3}, {"isConsumer", true}, {"n", 1},
                {"CountConnectConsumer", 1}, {"SpName", m.ToText()}});
}

}  // namespace

// A public building whose only load is category 9: three consumers of 10 kW.
static void makePublicCategory9(TEShieldPower* b)
{
    b->IsResidential = false;
    b->PublicBuildings = std::make_unique<TEPublicBuildings>();
    auto line = std::make_unique<TELinesPower9>();
    line->Count = 3;
    line->InstalledPower = 10.0;
    b->PublicBuildings->Lines[std::size_t(TEPublicBuildings::LineIndex(9))] = std::move(line);
}

class TestLoadCalculationSp : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;
    // The buildings a test prepares, as the equipment wizard holds its
    // pending group: outside the model, whose feeder reads its consumer
    // marker from the rows.
    std::vector<std::unique_ptr<TEShieldPower>> buildings_;

    // What the SP result window shows once the run has filled it.
    struct ShownResults {
        bool NotesShown = false;
        QString Notes;
        QRect Grid, Label;
        int ButtonsTop = 0;
    };
    ShownResults showSpResults()
    {
        ShownResults w;
        project_->script().AnswerModal([&](QWidget*) {
            w.NotesShown = ReportSpForm->NotesLabel->isVisible();
            w.Notes = ReportSpForm->NotesLabel->text();
            w.Grid = ReportSpForm->StringGrid1->geometry();
            w.Label = ReportSpForm->NotesLabel->geometry();
            w.ButtonsTop = ReportSpForm->BitBtn1->y();
            ReportSpForm->BitBtn2->click();
            return ReportSpForm->ModalResult;
        });
        Equipment->FillSpReportGrid();
        return w;
    }

    // An empty building for the board's first feeder, held as the equipment
    // wizard holds the object it fills (catalogue feeder 50).
    TEShieldPower* placeBuilding(const Board& s, int index = 0)
    {
        set(s.outs[index], {{"idFiderTable", 50}});
        BuildNetworkModel();
        auto* fider = dynamic_cast<TEOutFider*>(FindFiderInModel(s.outs[index]));
        if (fider == nullptr)
            return nullptr;
        auto building = std::make_unique<TEShieldPower>();
        building->ShieldId = s.id;
        building->idFiderTable = 50;
        building->Name = "Ж1";
        building->FiderRowId = s.outs[index];
        buildings_.push_back(std::move(building));
        return buildings_.back().get();
    }

    // Fills a building from a short text: "flats n" (electric stoves),
    // "gas n", "comfort n" (10 kW at a typed Kc 1), "both n m", "typed flats
    // n kW", "typed comfort n Ko", "lifts" (4 of 7 kW, cos 0,65), "mixed e5
    // g1 …" (groups of electric and gas flats in that order).
    static void fillBuilding(TEShieldPower& b, const QString& makeup)
    {
        const QStringList w = makeup.split(' ');
        if (w[0] == "mixed") {
            b.HasEliteFlats = false;
            b.FlatsCos = 0.98;
            // A group is its stove kind's letter (g natural gas, l liquefied
            // gas, e electric, s summer houses), its count and optionally
            // "@" and the flats' area (55 m² else).
            static const QString files[] = {QStringLiteral("\\ApartmentsNaturalGaze.xml"),
                                            QStringLiteral("\\ApartmentsLiquefiedGas.xml"),
                                            QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml"),
                                            QStringLiteral("\\SummerhomesCompany.xml")};
            for (const QString& group : w.mid(1)) {
                const int kind = int(QStringLiteral("gles").indexOf(group[0]));
                const QStringList countArea = group.mid(1).split('@');
                auto flats = std::make_unique<TEHouse>();
                flats->FlatCount = countArea[0].toInt();
                flats->FlatArea = countArea.size() > 1 ? countArea[1].toDouble() : 55.0;
                flats->StoveKind = kind + 1;
                flats->SpTableName = files[kind];
                b.Houses.Add(std::move(flats));
            }
            return;
        }
        const bool typed = w[0] == "typed";
        const QString kind = typed ? w[1] : w[0];
        const int n = (typed ? w[2] : w.value(1)).toInt();
        b.HasFlats = kind == "flats" || kind == "gas" || kind == "both";
        b.HasEliteFlats = kind == "comfort" || kind == "both";
        b.FlatsCos = 0.98;
        b.KoTableName = QStringLiteral("\\KOdnovremGaz.xml");
        if (b.HasFlats) {
            auto flats = std::make_unique<TEHouse>();
            flats->FlatCount = n;
            flats->FlatArea = 55.0;
            flats->StoveKind = kind == "gas" ? 1 : 3;
            flats->SpTableName = kind == "gas" ? QStringLiteral("\\ApartmentsNaturalGaze.xml")
                                               : QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml");
            b.Houses.Add(std::move(flats));
            if (typed) {
                b.UseSpecificLoadTable = false;
                b.SpecificLoad = w[3].toDouble();
            }
        }
        if (b.HasEliteFlats) {
            auto flats = std::make_unique<TEEliteHouse>();
            flats->FlatCount = kind == "both" ? w[2].toInt() : n;
            flats->FlatPower = 10.0;
            flats->Kc = 1.0;
            flats->UseSpTable = false;
            b.EliteHouses.Add(std::move(flats));
            if (typed) {
                b.UseKoTable = false;
                b.Ko = w[3].toDouble();
            }
        }
        if (kind == "lifts") {
            b.Lfts12 = std::make_unique<TELfts12>();
            b.Lfts12->Count = 4;
            b.Lfts12->UnitPower = 7.0;
            b.Lfts12->Cos = 0.65;
        }
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init() { project_ = std::make_unique<Fixture>(kBase); }
    void cleanup()
    {
        buildings_.clear();
        project_.reset();
    }

    // --- Marking ---

    void unconnectedFidersClearTheConsumerMark()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 2, 3, {{"isConsumer", true}});
        Equipment->MarkConsumerShields();
        QCOMPARE(get(s.id, "isConsumer").toBool(), false);
    }

    void aTrunkWithAConsumerFurtherDownMarksItsFeeder()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1);
        // Head H - M1 - M2, only M2 a consumer; rows outside the main's feeders.
        const Board h = board({{"isMainMagistral", true}, {"IndexFiderMainShield", 9}}, 0);
        const Board m1 = board({{"isMagistral", true}, {"IndexFiderMainShield", 9}}, 0);
        const Board m2 = board({{"isMagistral", true}, {"IndexFiderMainShield", 9}, {"isConsumer", true}}, 0);
        set(h.input, {{"idChild", m1.id}});
        set(m1.input, {{"idChild", m2.id}});
        attach(s, 0, h.id);
        set(s.outs[0], {{"ParentInFiderIndex", 0}});
        Equipment->MarkConsumerShields();
        QCOMPARE(get(s.id, "isConsumer").toBool(), true);
        QCOMPARE(get(s.input, "isConsumer").toBool(), true);

        // A chain whose links lead back to the head ends (and finds nothing).
        set(m2.id, {{"isConsumer", false}});
        set(m2.input, {{"idChild", h.id}});
        QCOMPARE(Equipment->MagistralHasConsumer(h.id), false);
    }

    // --- Order and resets ---

    void rootsByMainFiderAndDescendingId()
    {
        // Lower id than the main switchboard: never visited, never reset.
        const Board low = board({{"IndexFiderMainShield", 2}, {"Pp", 5.0}}, 0);
        // Single-phase throughout: a load is the sum of its phases.
        const QVariantMap one{{"CountPhase", 1}};
        const Board main = mainBoard(3, 1);
        const Board a = fedBoard(main, 0, 2, 1, one);
        const Board b = fedBoard(main, 1, 1, 1, one);
        // C hangs from A: it belongs to main feeder 0 and has the highest id.
        const Board c = board({{"IndexFiderMainShield", 0}, {"Alias", "Щ3"}, {"Name", "ЩР"}, {"CountPhase", 1}}, 1, 1);
        attach(a, 1, c.id);
        const Board n = fedBoard(main, 2, 1, 3, {{"isConsumer", true}, {"Pp", 7.0}, {"SpCos", 0.5}});
        set(n.input, {{"isConsumer", true}, {"Pp", 7.0}, {"Sp", 7.0}});
        attach(a, 0, lighting(1, 4));
        attach(b, 0, lighting(2, 4));
        attach(c, 0, lighting(3, 4));

        Equipment->CalcLoadsSp();
        QStringList titles;
        for (const SpList* r : roots())
            titles << r->Cells[6] + (r->IsSectionRoot ? "*" : "");
        QCOMPARE(titles, QStringList({"Щ3  (ЩР)", "Щ0  (ЩР)", "Щ1  (ЩР)", "ГРЩ  (Главный щит)   *"}));
        // A (Щ0) reads C's totals written before it: lighting 1 + C's 3.
        QCOMPARE(totalsOf(roots()[1])->Cells[17], QStringLiteral("4"));

        QCOMPARE(get(low.id, "Pp").toDouble(), 5.0);
        for (int id : {n.id, n.input}) {
            QCOMPARE(get(id, "isConsumer").toBool(), false);
            for (const char* f : {"n", "Pp", "Qp", "Sp", "Ip"})
                QVERIFY2(get(id, f).isNull(), f);
            QCOMPARE(text(id, "SpCos"), QStringLiteral("1"));
        }
    }

    // --- Transformer losses ---

    void transformerLossesFromThisRunsLoad()
    {
        const Board main = mainBoard(1, 1);
        const int transformer = row({{"Type", ElementType::Transformer}, {"idTransformerTable", 1}});
        set(main.input, {{"idConnectionToFider", transformer}, {"Sp", 100.0}});
        attach(main, 0, lighting(400, 10));
        // Section totals: single-phase input, P = 400, Q = 0, Sp = 400.
        // β = 400 / 1000 = 0.4; ΔP = 2.1 + 0.16·10.8 = 3.828 → 3.83;
        // ΔQ = 1000·1.4·0.01 + 1000·0.16·5.5·0.01 = 14 + 8.8 = 22.8.
        for (int run = 0; run < 2; ++run) {
            Equipment->CalcLoadsSp();
            QCOMPARE(roots().size(), 1);
            const SpList* section = roots()[0];
            QVERIFY(section->IsSectionRoot);
            QCOMPARE(section->Cells[6], QStringLiteral("ГРЩ  (Главный щит)   "));
            QCOMPARE(section->Cells[23], QStringLiteral("1000"));
            QCOMPARE(section->Cells[24], QStringLiteral("3,83"));
            QCOMPARE(section->Cells[25], QStringLiteral("22,8"));
            QCOMPARE(text(main.input, "Sp"), QStringLiteral("400"));
        }
    }

    // Guards an empty transformer power or loss read as 0 (the section's
    // ΔP and ΔQ too small, shown as calculated): the run is refused naming
    // the record and the field, and nothing is written.
    void emptyTransformerLossRefusesTheRun_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("idle losses") << "LossCastratedMove" << "Потери, кВт холостого хода";
        QTest::newRow("short-circuit losses") << "LossShortCircuit" << "Потери, кВт короткого замыкания";
        QTest::newRow("idle current") << "CurrentCastratedMove" << "Ток холостого хода, %";
        QTest::newRow("short-circuit voltage") << "KzPower" << "Напряжение короткого замыкания, %";
        QTest::newRow("rated power") << "Power" << "Номинальная мощность, кВ*А";
    }
    void emptyTransformerLossRefusesTheRun()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        project_.reset();
        const QByteArray base =
            QByteArray(kBase) + QStringLiteral(R"(UPDATE "ElTransformer" SET "%1" = NULL;)").arg(field).toUtf8();
        project_ = std::make_unique<Fixture>(base.constData());
        const Board main = mainBoard(1, 1);
        const int transformer = row({{"Type", ElementType::Transformer}, {"idTransformerTable", 1}});
        set(main.input, {{"idConnectionToFider", transformer}, {"Sp", 100.0}});
        attach(main, 0, lighting(400, 10));
        const QStringList rows = dump();
        project_->script().Answer(mrOk);
        Equipment->CalcLoadsSp();
        QCOMPARE(project_->script().Messages().size(), 1);
        const QString message = project_->script().Messages().first();
        QVERIFY2(message.contains(QStringLiteral("в записи «ТМГ-1000» (Трансформаторы) не задано «%1»").arg(caption)),
                 qPrintable(message));
        QCOMPARE(dump(), rows);
    }

    // --- Group rows ---

    void technoGroupsMerge_data()
    {
        QTest::addColumn<QList<int>>("records");
        QTest::addColumn<QList<double>>("cos");
        QTest::addColumn<QStringList>("rows");  // count|Kc|Pp
        // Table 6.8: key 3 → 0.85, key 2 → 0.9, key 1 has no row → 1.
        // P = 3 × 10 kW = 30, Pp = 30 × 0.85 = 25.5.
        QTest::newRow("same equipment") << QList<int>{1, 2, 3} << QList<double>{0.8, 0.8, 0.8}
                                        << QStringList{"3|0,85|25,5"};
        // 20 × 0.9 = 18; 10 × 1 = 10.
        QTest::newRow("other cos") << QList<int>{1, 2, 3} << QList<double>{0.8, 0.8, 0.85}
                                   << QStringList{"2|0,9|18", "1|1|10"};
        QTest::newRow("one record shared") << QList<int>{1, 1, 2} << QList<double>{0.8, 0.8, 0.8}
                                           << QStringList{"2|0,9|18", "1|1|10"};
    }

    void technoGroupsMerge()
    {
        QFETCH(QList<int>, records);
        QFETCH(QList<double>, cos);
        QFETCH(QStringList, rows);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 3, 3, {{"CountConnectConsumer", 3}});
        for (int i = 0; i < 3; ++i)
            attach(s, i,
                    row({{"Type", ElementType::TechnoGroup}, {"idConsumerTable", records[i]}, {"SpCos", cos[i]},
                         {"SpTableName", "\\PowerEquipment_1.xml"}, {"PowerA", 10.0}, {"Kc", 0.0}}));
        Equipment->CalcLoadsSp();
        QStringList got;
        for (const SpList* r : *rootTitled("Щ0  (ЩР)")->Children)
            if (r->IsTechnoRow)
                got << r->Cells[7] + "|" + r->Cells[21] + "|" + r->Cells[17];
        QCOMPARE(got, rows);
    }

    // Machines on the phases: a line's Q follows its P's rule, 3 × the most
    // loaded phase's Q (SP 31-110-2003's conditional three-phase load of
    // unequal single-phase loads), so its current sqrt(Pp² + Qp²)/0,66 is
    // never below its heaviest phase's own, S_φ/0,22. Each load "phase kW
    // cos" (ABC: a three-phase machine, a third on each), Kc 1, no single
    // consumer. Before, the machines' Q was summed as it stood beside P by
    // the phase rule:
    // - 8, 4, 2 kW on A, B, C at 0,8: Q 6, 3, 1,5; Pp 3 × 8 = 24, Qp 3 × 6 =
    //   18, Sp 30, Ip 30/0,66 = 45,45 A = phase A's 10 kVA/0,22 (before Qp
    //   10,5, cos 0,916, Ip 26,2202/0,66 = 39,73 A);
    // - 8, 8, 8 at 0,8: 24, 18, 30, 45,45 (so before too);
    // - 8 on A at 0,8, 8 on B at 1: Q 6, 0, 0; 24, 18, 30, 45,45 (before Qp
    //   6, Ip 24,7386/0,66 = 37,48);
    // - 8 on A at 1, 6 on B at 0,6 (Q 8): Pp 24, Qp 3 × 8 = 24, Sp 33,9411,
    //   Ip 51,43 ≥ phase B's 10/0,22 = 45,45 (before Qp 8, Ip 25,2982/0,66
    //   = 38,33, below phase B's: unsafe), cos 0,7071;
    // - a 12 kW three-phase machine at 0,8 and 4 kW on A at 0,8: A 8, B 4,
    //   C 4, Q 6, 3, 3: 24, 18, 30, 45,45 (before Qp 9 + 3 = 12, Ip
    //   26,8328/0,66 = 40,66);
    // - 2 kW on C alone at 0,8: Pp 6, Qp 4,5, Sp 7,5, Ip 11,36 = phase C's
    //   2,5/0,22 (before Qp 1,5, Ip 6,1847/0,66 = 9,37);
    // - 5 on A at 0,5 (Q 8,660254), 9 on B at 0,9 (Q 4,358899): Pp 27, Qp
    //   25,980762, Sp 37,4700, Ip 56,77 ≥ phase B's 10/0,22 = 45,45 and A's
    //   10/0,22 (before Qp 13,019153, Ip 29,9749/0,66 = 45,42, below both).
    void machinesOnThePhasesTakeQByThePhaseRule_data()
    {
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<QStringList>("totals");  // Pp|Qp|Sp|Ip
        QTest::addColumn<double>("cos");
        QTest::newRow("8, 4, 2 at 0,8") << QStringList{"A 8 0.8", "B 4 0.8", "C 2 0.8"}
                                        << QStringList{"24", "18", "30", "45,45"} << 0.8;
        QTest::newRow("8, 8, 8 at 0,8") << QStringList{"A 8 0.8", "B 8 0.8", "C 8 0.8"}
                                        << QStringList{"24", "18", "30", "45,45"} << 0.8;
        QTest::newRow("8 at 0,8 beside 8 at 1") << QStringList{"A 8 0.8", "B 8 1"}
                                                << QStringList{"24", "18", "30", "45,45"} << 0.8;
        QTest::newRow("8 at 1 beside 6 at 0,6") << QStringList{"A 8 1", "B 6 0.6"}
                                                << QStringList{"24", "24", "33,94", "51,43"} << std::sqrt(0.5);
        QTest::newRow("three-phase and one phase") << QStringList{"ABC 12 0.8", "A 4 0.8"}
                                                   << QStringList{"24", "18", "30", "45,45"} << 0.8;
        QTest::newRow("one phase alone") << QStringList{"C 2 0.8"} << QStringList{"6", "4,5", "7,5", "11,36"} << 0.8;
        QTest::newRow("5 at 0,5 beside 9 at 0,9") << QStringList{"A 5 0.5", "B 9 0.9"}
                                                  << QStringList{"27", "25,98", "37,47", "56,77"}
                                                  << 27.0 / std::sqrt(27.0 * 27.0 + 675.0);
    }

    void machinesOnThePhasesTakeQByThePhaseRule()
    {
        QFETCH(QStringList, loads);
        QFETCH(QStringList, totals);
        QFETCH(double, cos);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, int(loads.size()), 3, {{"CountConnectConsumer", 9}});
        double heaviest = 0.0;  // the heaviest phase's current, A
        std::array<double, 3> p{}, q{};
        for (int i = 0; i < loads.size(); ++i) {
            attach(s, i, machine(loads[i]));
            const QStringList parts = loads[i].split(' ');
            const double kw = parts[1].toDouble(), c = parts[2].toDouble();
            for (int k = 0; k < 3; ++k)
                if (parts[0].contains(QChar('A' + k))) {
                    p[k] += kw / parts[0].size();
                    q[k] += kw / parts[0].size() * std::sqrt(1 / (c * c) - 1);
                }
        }
        for (int k = 0; k < 3; ++k)
            heaviest = std::max(heaviest, std::hypot(p[k], q[k]) / 0.22);
        Equipment->CalcLoadsSp();
        const SpList* t = totalsOf(rootTitled("Щ0  (ЩР)"));
        QCOMPARE(QStringList({t->Cells[17], rounded2(t->Cells[18]), t->Cells[19], t->Cells[20]}), totals);
        QVERIFY2(qAbs(ParseReal(t->Cells[16]) - cos) < 1e-6, qPrintable(t->Cells[16]));
        QVERIFY2(ParseReal(t->Cells[20]) >= RoundTo2(heaviest) - 0.005, qPrintable(QString::number(heaviest)));
        // The feeder's line and the input read the same, each phase's Q
        // beside its P for the voltage loss.
        QCOMPARE(text(main.outs[0], "Ip"), totals[3]);
        const char* reactive[] = {"ReactiveA", "ReactiveB", "ReactiveC"};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(qAbs(get(main.outs[0], reactive[k]).toDouble() - q[k]) < 1e-6, reactive[k]);
    }

    // A line's load never falls when a load is added (Pp, Qp, Sp, Ip each),
    // the loads as above:
    // - 2 on C beside 8, 4 on A, B at 0,8: 24, 18 both (the added phase is
    //   not the heaviest);
    // - 8 on B at 1 beside 8 on A at 0,8: 24, 18 both (before the machines'
    //   Q summed stood too, but on the phase rule of Q alone it cannot fall);
    // - 0,5 on B at 1 beside 8 on A at 0,8 and 7,9 on B at 0,6 (Q 6 and
    //   10,533333): P rises from 24 to 25,2 (B's 8,4 now the heaviest), Q
    //   stays 3 × 10,533333 = 31,6 (taken at the phase that sets Pp, B's
    //   Q, it would stay too; at A's, which set it before, it would fall);
    // - a three-phase 12 kW at 0,8 beside 8 on A at 1: P 24 → 36, Q 0 → 9;
    // - 4 on A at 0,3 (tg 3,179797) beside 8 on A at 1: P 24 → 36, Q 0 →
    //   3 × 12,719188 = 38,157563;
    // - 1 on C at 0,3 beside 8 on A at 1: P 24 stays, Q 0 → 9,539392.
    void aLineNeverFallsWhenAMachineIsAdded_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::newRow("2 on C beside 8, 4") << QStringList{"A 8 0.8", "B 4 0.8"} << "C 2 0.8";
        QTest::newRow("8 at 1 beside 8 at 0,8") << QStringList{"A 8 0.8"} << "B 8 1";
        QTest::newRow("the heaviest phase moves") << QStringList{"A 8 0.8", "B 7.9 0.6"} << "B 0.5 1";
        QTest::newRow("three-phase beside one phase") << QStringList{"A 8 1"} << "ABC 12 0.8";
        QTest::newRow("a poor cos on the heaviest") << QStringList{"A 8 1"} << "A 4 0.3";
        QTest::newRow("a poor cos on another phase") << QStringList{"A 8 1"} << "C 1 0.3";
    }

    void aLineNeverFallsWhenAMachineIsAdded()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, int(before.size()) + 1, 3, {{"CountConnectConsumer", 9}});
        for (int i = 0; i < before.size(); ++i)
            attach(s, i, machine(before[i]));
        Equipment->CalcLoadsSp();
        const auto totals = [&] {
            QList<double> v;
            for (const char* name : {"Pp", "Qp", "Sp", "Ip"})
                v << get(main.outs[0], name).toDouble();
            return v;
        };
        const QList<double> first = totals();
        attach(s, int(before.size()), machine(added));
        Equipment->CalcLoadsSp();
        const QList<double> second = totals();
        for (int k = 0; k < 4; ++k)
            QVERIFY2(second[k] >= first[k] - 1e-9,
                     qPrintable(QStringLiteral("%1: %2 → %3").arg(k).arg(first[k]).arg(second[k])));
    }

    void efficiencyDividesThePhasePowers()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3, {{"CountConnectConsumer", 1}});
        attach(s, 0,
                row({{"Type", ElementType::TechnoGroup}, {"idConsumerTable", 4}, {"SpCos", 0.8}, {"CosMain", 0.8},
                     {"Qp", 11.25}, {"Sp", 18.75}, {"Ip", 28.41}, {"SpTableName", "None"}, {"PowerA", 4.0},
                     {"PowerB", 4.0}, {"PowerC", 4.0}, {"Kc", 0.0}}));
        Equipment->CalcLoadsSp();
        const SpList* root = rootTitled("Щ0  (ЩР)");
        QVERIFY(root);
        const SpList* techno = root->Children->first();
        // η 0.8: 4 / 0.8 = 5 per phase; Kc 0 without table → 1; Pp = 15.
        // The row adds up: Руст the power it counts, 15 (before the rated 12:
        // Кс 1 × 12 ≠ Рр 15), Кс 1, Рр = 1 × 15.
        QCOMPARE(QStringList({techno->Cells[8], techno->Cells[9], techno->Cells[10]}), QStringList({"5", "5", "5"}));
        QCOMPARE(QStringList({techno->Cells[14], techno->Cells[21], techno->Cells[17]}),
                 QStringList({"15", "1", "15"}));
        QCOMPARE(text(s.outs[0], "Pp"), QStringLiteral("15"));
        // One consumer: the group's own cos and Qp (× Kc 1).
        QCOMPARE(techno->Cells[16], QStringLiteral("0,8"));
        QCOMPARE(techno->Cells[18], QStringLiteral("11,25"));
        // ... and its Sp, Ip on the totals.
        QCOMPARE(totalsOf(root)->Cells[19], QStringLiteral("18,75"));
        QCOMPARE(totalsOf(root)->Cells[20], QStringLiteral("28,41"));
    }

    void socketKcBySocketCount_data()
    {
        QTest::addColumn<int>("inputPhases");
        QTest::addColumn<QList<double>>("powers");
        QTest::addColumn<QString>("pp");
        QTest::addColumn<QString>("total");
        // 12 sockets → key 20 → Kc 0.8. The row's Рр = Кс × Руст:
        // single-phase 0,8 × 1,2 = 0,96; three-phase 0,8 × 1,3 = 1,04, while
        // the board's total takes the phase rule, 3 × 0,8 × 0,5 = 1,2.
        QTest::newRow("single-phase") << 1 << QList<double>{1.2, 0, 0} << "0,96" << "0,96";
        QTest::newRow("three-phase") << 3 << QList<double>{0.4, 0.4, 0.5} << "1,04" << "1,2";
    }

    void socketKcBySocketCount()
    {
        QFETCH(int, inputPhases);
        QFETCH(QList<double>, powers);
        QFETCH(QString, pp);
        QFETCH(QString, total);
        project_->writeSpTable("WallPlug.xml", "Count", {{10, 0.9}, {20, 0.8}, {50, 0.7}});
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, inputPhases, {{"CountConnectConsumer", 2}});
        attach(s, 0,
                sockets({{"CountLampA", 12}, {"SpTableName", "\\WallPlug.xml"}, {"PowerA", powers[0]},
                         {"PowerB", powers[1]}, {"PowerC", powers[2]}}));
        Equipment->CalcLoadsSp();
        const SpList* r = rootTitled("Щ0  (ЩР)")->Children->first();
        QVERIFY(r->IsSocketRow);
        QCOMPARE(r->Cells[21], QStringLiteral("0,8"));
        QCOMPARE(r->Cells[17], pp);
        QCOMPARE(r->Cells[18], QStringLiteral("0"));
        QCOMPARE(totalsOf(rootTitled("Щ0  (ЩР)"))->Cells[17], total);
    }

    void socketKcWithoutTable_data()
    {
        QTest::addColumn<QVariant>("kc");
        QTest::addColumn<QString>("pp");
        // Single-phase P = 1.2: an empty Kc is 1, a typed 0 stays 0.
        QTest::newRow("empty") << QVariant() << "1,2";
        QTest::newRow("typed 0") << QVariant(0.0) << "0";
        QTest::newRow("typed 0.5") << QVariant(0.5) << "0,6";
    }

    void socketKcWithoutTable()
    {
        QFETCH(QVariant, kc);
        QFETCH(QString, pp);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 1, {{"CountConnectConsumer", 2}, {"Sp", 9.0}, {"PowerA", 9.0}});
        set(main.outs[0], {{"Sp", 9.0}});
        attach(s, 0, sockets({{"CountLampA", 4}, {"PowerA", 1.2}, {"Kc", kc}, {"SpTableName", "\\..\\x.xml"}}));
        Equipment->CalcLoadsSp();
        const SpList* r = rootTitled("Щ0  (ЩР)")->Children->first();
        // A stored name that names no table file counts as "None".
        QCOMPARE(r->Cells[4], QStringLiteral("None"));
        QCOMPARE(r->Cells[17], pp);
        // A section without load keeps no stale totals (here or on its feeder).
        if (pp == "0") {
            QCOMPARE(rootTitled("Щ0  (ЩР)")->Children->size(), 1);
            for (int id : {s.id, main.outs[0], s.input})
                QVERIFY(get(id, "Sp").isNull());
            QCOMPARE(get(s.id, "PowerA").toDouble(), 0.0);
        }
    }

    // --- Totals and write-back ---

    void totalsByThePhaseRule_data()
    {
        QTest::addColumn<int>("inputPhases");
        QTest::addColumn<QList<double>>("loads");  // A, B, C, Qp of the building load
        QTest::addColumn<QStringList>("totals");   // Pp|Sp|Ip
        QTest::addColumn<double>("cos");
        // Single-phase: P = 2, Sp = 2, Ip = 2000 / 220 = 9.0909, cos 1.
        QTest::newRow("single-phase") << 1 << QList<double>{2, 0, 0, 0} << QStringList{"2", "2", "9,09"} << 1.0;
        // Three-phase: P = 3 × 3 = 9 (the building's own 6 kW on A, B, C as
        // 3, 2, 1); its Q follows its P at its tg φ = 4 / 6, phase by phase
        // 3 × (3 × 4 / 6) = 6 (not its own 4 beside the conditional 9);
        // Sp = √(81 + 36) = 10.8167, Ip = 10816.7 / 660 = 16.3889,
        // cos = 9 / √117 = 0.83205, the building's own 6 / √52.
        QTest::newRow("three-phase") << 3 << QList<double>{3, 2, 1, 4} << QStringList{"9", "10,82", "16,39"}
                                     << 9 / std::sqrt(117.0);
    }

    void totalsByThePhaseRule()
    {
        QFETCH(int, inputPhases);
        QFETCH(QList<double>, loads);
        QFETCH(QStringList, totals);
        QFETCH(double, cos);
        const Board main = mainBoard(1);
        set(main.id, {{"Pp", 77.0}});
        const Board s = fedBoard(main, 0, 1, inputPhases);
        const int building = row({{"Type", ElementType::PowerShield}, {"CountPhase", inputPhases}, {"Alias", "Д1"},
                                  {"Name", "Дом"}, {"PowerA", loads[0]}, {"PowerB", loads[1]},
                                  {"PowerC", loads[2]}, {"Qp", loads[3]}});
        attach(s, 0, building);
        Equipment->CalcLoadsSp();
        const SpList* root = rootTitled("Щ0  (ЩР)");
        QVERIFY(root);
        QCOMPARE(root->Children->size(), 2);
        // The building row shows its own load, √(P² + Q²): single-phase
        // √(2² + 0) = 2; three-phase √(6² + 4²) = 7,21 (not the board's 10,82).
        QCOMPARE(root->Children->first()->Cells[19], inputPhases == 1 ? QStringLiteral("2") : QStringLiteral("7,21"));
        const SpList* t = totalsOf(root);
        QCOMPARE(t->Cells[5], QStringLiteral("Итого: силовая нагрузка"));
        QCOMPARE(QStringList({t->Cells[17], t->Cells[19], t->Cells[20]}), totals);
        QVERIFY(qAbs(ParseReal(t->Cells[16]) - cos) < 1e-12);
        // Written on the switchboard, the main feeder that feeds it and its input.
        for (int id : {s.id, main.outs[0], s.input}) {
            QCOMPARE(text(id, "Pp"), totals[0]);
            QCOMPARE(text(id, "Sp"), totals[1]);
            QCOMPARE(text(id, "Ip"), totals[2]);
            QCOMPARE(get(id, "PowerA").toDouble(), loads[0]);
        }
        QVERIFY(qAbs(get(s.input, "SpCos").toDouble() - cos) < 1e-12);
        // The feeder's line carries the same loads: its voltage loss reads
        // this cos (guards the feeder left at cos 1, no reactive part).
        QVERIFY(qAbs(get(main.outs[0], "SpCos").toDouble() - cos) < 1e-12);
        QCOMPARE(get(main.id, "Pp").toDouble(), 77.0);
    }

    // Fault guarded: single-phase groups on different phases summed their Q
    // from each one's conditional three-phase power (3 × its phase) against
    // the board's P of 3 × the largest phase: three times the reactive load.
    void singlePhaseGroupsOnSeveralPhasesKeepTheirCos_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("phases");  // 0 A, 1 B, 2 C: one group each
        QTest::addColumn<QStringList>("totals");  // Pp|Qp|Sp|Ip
        QTest::addColumn<double>("cos");
        const int lamp = ElementType::LightingGroup, socket = ElementType::SocketGroup;
        // Lighting groups of 20 luminaires × 72 W = 1,44 kW each, cos 0,9, tg 0,484322;
        // each group's Pp 3 × 1,44 = 4,32 and Qp 4,32 × 0,484322 = 2,092271.
        // On A, B, C: P = 3 × 1,44 = 4,32 (SP 31-110: Kc·ΣPуст, Kc 1), Q = P·tg = 2,092271
        // (summed as they stood: 3 × 2,092271 = 6,2768, cos 0,567);
        // Sp = √(4,32² + 2,092271²) = 4,8; Ip = 4,8 / 0,66 = 7,2727.
        QTest::newRow("lighting on A, B, C") << lamp << QList<int>{0, 1, 2}
                                             << QStringList{"4,32", "2,09", "4,8", "7,27"} << 0.9;
        // All three on A: P = 3 × 4,32 = 12,96, the groups' Q summed stands:
        // Q = 3 × 2,092271 = 6,276814; Sp = 12,96 / 0,9 = 14,4; Ip = 14,4 / 0,66 = 21,8182.
        QTest::newRow("lighting on A alone") << lamp << QList<int>{0, 0, 0}
                                             << QStringList{"12,96", "6,28", "14,4", "21,82"} << 0.9;
        // Socket groups of 1 kW at cos 0,95 (tg 0,328684) on A and B: each row
        // P 3 × 1 = 3, Q 0,986052; the board P = 3 × 1 = 3, Q = 3 × 0,328684 = 0,986052;
        // Sp = 3 / 0,95 = 3,157895; Ip = 3,157895 / 0,66 = 4,7847.
        QTest::newRow("sockets on A and B") << socket << QList<int>{0, 1}
                                            << QStringList{"3", "0,99", "3,16", "4,78"} << 0.95;
    }

    void singlePhaseGroupsOnSeveralPhasesKeepTheirCos()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, phases);
        QFETCH(QStringList, totals);
        QFETCH(double, cos);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, int(phases.size()));
        const char* power[] = {"PowerA", "PowerB", "PowerC"};
        const char* count[] = {"CountLampA", "CountLampB", "CountLampC"};
        for (int i = 0; i < phases.size(); ++i) {
            const int phase = phases[i];
            QVariantMap v{{"PowerA", 0.0}, {"CountLampA", 0}};
            if (type == ElementType::LightingGroup) {
                const double pp = 4.32;
                v.insert(QLatin1String(power[phase]), 1.44);
                v.insert(QLatin1String(count[phase]), 20);
                v.insert("Qp", pp * std::sqrt(1 / (0.9 * 0.9) - 1));
                v.insert("CosMain", 0.9);
                attach(s, i, lighting(pp, 20, v));
            } else {
                v.insert(QLatin1String(power[phase]), 1.0);
                v.insert(QLatin1String(count[phase]), 10);
                v.insert("SpCos", 0.95);
                attach(s, i, sockets(v));
            }
        }
        Equipment->CalcLoadsSp();
        const SpList* root = rootTitled("Щ0  (ЩР)");
        QVERIFY(root);
        const SpList* t = totalsOf(root);
        QCOMPARE(QStringList({t->Cells[17], rounded2(t->Cells[18]), t->Cells[19], t->Cells[20]}), totals);
        QVERIFY2(qAbs(ParseReal(t->Cells[16]) - cos) < 1e-6, qPrintable(t->Cells[16]));
        // The line that feeds the board reads the same cos for its loss.
        QVERIFY(qAbs(get(main.outs[0], "SpCos").toDouble() - cos) < 1e-6);
    }

    // A row shows its own power: Рр = Кс × Руст. A board of three one-pole
    // lighting lines of 12 luminaires of 72 W, 0,864 kW each on A, B and C,
    // cos 0,9 (tg 0,484322), each line's own Pp 0,864 kW and Qp 0,41845 as
    // the group's load writes them, Ip = 0,864 / 0,9 / 0,22 = 4,36 A; and one
    // socket line of 16 sockets of 0,1 kW on A, cos 1: 1,6 kW.
    // - the lighting row: Руст 3 × 0,864 = 2,592, Кс 1, Рр 2,592 (it showed
    //   Рр 7,78 = 3 × 3 × 0,864), Qр 3 × 0,41845 = 1,2554, cos 0,9;
    // - the socket row: Руст 1,6, Кс 1, Рр 1,6;
    // - the board by the phase rule: A 0,864 + 1,6 = 2,464, B 0,864,
    //   C 0,864: Рр = 3 × 2,464 = 7,392; Q phase by phase 3 × 0,41845 =
    //   1,2554; Sр = √(7,392² + 1,2554²) = 7,4978; Iр = 7,4978 / 0,66 = 11,36.
    void rowsShowTheirOwnPowerAndTheBoardThePhaseRule()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 4, 3, {{"CountConnectConsumer", 4}});
        const double tg = std::sqrt(1 / (0.9 * 0.9) - 1);
        const char* power[] = {"PowerA", "PowerB", "PowerC"};
        const char* count[] = {"CountLampA", "CountLampB", "CountLampC"};
        for (int k = 0; k < 3; ++k)
            attach(s, k,
                   lighting(0.864, 0, {{"PowerA", 0.0}, {power[k], 0.864}, {"CountLampA", 0}, {count[k], 12},
                                       {"Qp", 0.864 * tg}, {"CosMain", 0.9}, {"Ip", 4.36}}));
        attach(s, 3, sockets({{"PowerA", 1.6}, {"CountLampA", 16}}));
        Equipment->CalcLoadsSp();
        const SpList* root = rootTitled("Щ0  (ЩР)");
        QVERIFY(root);
        // Name | Руст | Кс | Рр | Qр, two decimals as the table shows them.
        const auto shown = [](const QString& c) { return c.isEmpty() ? c : rounded2(c); };
        QStringList rows;
        for (const SpList* r : *root->Children)
            rows << QStringList{r->Cells[5], shown(r->Cells[14]), shown(r->Cells[21]), shown(r->Cells[17]),
                                shown(r->Cells[18])}
                        .join('|');
        QCOMPARE(rows, QStringList({"Рабочее освещение|2,59|1|2,59|1,26", "Розеточная сеть|1,6|1|1,6|0",
                                    "Итого: силовая нагрузка|4,19||7,39|1,26"}));
        const SpList* t = totalsOf(root);
        QCOMPARE(QStringList({t->Cells[19], t->Cells[20]}), QStringList({"7,5", "11,36"}));
        const double q = 3 * 0.864 * tg;
        QVERIFY(std::abs(ParseReal(t->Cells[16]) - 7.392 / std::sqrt(7.392 * 7.392 + q * q)) < 1e-6);
    }

    // Fault guarded: a building load without a name read "Щит Ж1 ()"; a
    // switchboard row likewise. With a name the brackets stay.
    void rowsWithoutANameShowNoBrackets()
    {
        const Board main = mainBoard(2);
        const Board s = fedBoard(main, 0, 2, 3, {{"Name", QString()}});
        attach(s, 0, row({{"Type", ElementType::PowerShield}, {"CountPhase", 3}, {"Alias", "Щит Ж1"},
                          {"PowerA", 1.0}, {"PowerB", 1.0}, {"PowerC", 1.0}}));
        attach(s, 1, row({{"Type", ElementType::PowerShield}, {"CountPhase", 3}, {"Alias", "Щит Ж2"},
                          {"Name", "Дом"}, {"PowerA", 1.0}, {"PowerB", 1.0}, {"PowerC", 1.0}}));
        Equipment->CalcLoadsSp();
        QStringList captions;
        for (const SpList* r : roots())
            for (const SpList* c : *r->Children)
                captions << c->Cells[5];
        QVERIFY2(captions.contains(QStringLiteral("Щит Ж1")), qPrintable(captions.join(" | ")));
        QVERIFY2(captions.contains(QStringLiteral("Щит Ж2 (Дом)")), qPrintable(captions.join(" | ")));
        QVERIFY2(captions.contains(QStringLiteral("Щ0")), qPrintable(captions.join(" | ")));
        QVERIFY2(!captions.join(" | ").contains(QStringLiteral("()")), qPrintable(captions.join(" | ")));
    }

    // Fault guarded: a lighting cos typed as 0,95 showed as
    // "0,949999986443254 / 0,33" in form F202-90 and its document: the
    // groups' Qp is worked out in single precision (Q = P · tg φ with cos
    // 0,95f), and the row's cos = 1 / √((Q / P)² + 1) came back a hair off.
    // Shown at that precision it reads 0,95; tg √(1 − 0,9025) / 0,95 = 0,33.
    void lightingCosReadsAsTypedInTheFormAndItsDocument()
    {
        const float cos = 0.95f;
        const double q = double(10.0f * (std::sqrt(1.0f - cos * cos) / cos));
        const Board main = mainBoard(1, 1);
        attach(main, 0, lighting(10, 4, {{"Qp", q}, {"CosMain", 0.95}, {"SpCos", 0.95}}));
        Equipment->CalcLoadsSp();
        QCOMPARE(roots().size(), 1);
        const SpList* lightingRow = nullptr;
        for (const SpList* c : *roots()[0]->Children)
            if (c->IsLightingRow && c->Cells[5] == QStringLiteral("Рабочее освещение"))
                lightingRow = c;
        QVERIFY(lightingRow);
        QCOMPARE(lightingRow->Cells[16], QStringLiteral("0,95"));

        QTemporaryDir folder;
        Form2->show();
        Form1->N202901->trigger();
        QVERIFY(F20290Form->isVisible());
        const int cosColumn = 2;
        bool shown = false;
        for (int r = 0; r < F20290Form->StringGrid1->rowCount(); ++r)
            if (F20290Form->StringGrid1->item(r, 1) && F20290Form->StringGrid1->item(r, 1)->text() == QStringLiteral("Осветительная нагрузка"))
                shown = F20290Form->StringGrid1->item(r, cosColumn)->text() == QStringLiteral("0,95 / 0,33");
        QVERIFY(shown);
        project_->script().AnswerPath(folder.filePath(QStringLiteral("Ф202.docx")));
        F20290Form->BitBtn1->click();
        const DocxDocument d = DocxDocument::Read(folder.filePath(QStringLiteral("Ф202.docx")));
        QVERIFY(d.ok);
        bool written = false;
        for (int r = 1; r <= d.tables[0].rows.size(); ++r)
            if (d.tables[0].text(r, 1) == QStringLiteral("Осветительная нагрузка"))
                written = d.tables[0].text(r, 2) == QStringLiteral("0,95 / 0,33");
        QVERIFY(written);
    }

    void aTrunkHeadWithoutConsumerGivesItsPhaseCountToTheMember()
    {
        const Board s = board({}, 1);
        const Board h = board({{"isMainMagistral", true}, {"CountPhase", 1}}, 0);
        const Board m = board({{"isMagistral", true}, {"isConsumer", true}, {"Alias", "Щ2"}, {"Name", "ЩР"},
                               {"PowerA", 1.0}, {"PowerB", 1.0}},
                              0);
        set(h.input, {{"idChild", m.id}});
        set(m.input, {{"idChild", h.id}});  // a loop back to the head ends the walk
        attach(s, 0, h.id);
        TLoadCalculationSp calc;
        QList<SpList*> list;
        QVERIFY(calc.AddConsumerShieldRowsSp(list, s.id, 0));
        QCOMPARE(list.size(), 1);
        // The head is single-phase: 1 + 1 (three-phase would be 3 × 1).
        QCOMPARE(list[0]->Cells[5], QStringLiteral("Щ2 (ЩР)"));
        QCOMPARE(list[0]->Cells[17], QStringLiteral("2"));
        qDeleteAll(list);
    }

    void aSingleLightingGroup_data()
    {
        QTest::addColumn<int>("lamps");
        QTest::addColumn<QStringList>("totals");  // cos|Sp|Ip
        // Over two lamps nothing changes: cos of P 2, Q 0; Sp 2; Ip 2000 / 220 = 9.09.
        QTest::newRow("3 lamps") << 3 << QStringList{"1", "2", "9,09"};
        QTest::newRow("2 lamps") << 2 << QStringList{"0,5", "4", "18,18"};
    }

    void aSingleLightingGroup()
    {
        QFETCH(int, lamps);
        QFETCH(QStringList, totals);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 1, {{"CountConnectConsumer", 1}});
        attach(s, 0, lighting(2, lamps, {{"CosMain", 0.5}, {"Sp", 4.0}, {"Ip", 18.18}}));
        Equipment->CalcLoadsSp();
        const SpList* t = totalsOf(rootTitled("Щ0  (ЩР)"));
        QCOMPARE(QStringList({t->Cells[16], t->Cells[19], t->Cells[20]}), totals);
    }


    // --- Trunks and flats up the network ---

    // The line that feeds a trunk carries the whole chain. Switchboard Щ0
    // feeds the head H of the trunk H - M1 - M2 and a lighting group; each
    // trunk board has one lighting group of Qp = P / 2: H 2 kW on A, M1 3 kW
    // on B, M2 4 kW on A; Щ0's own group 1 kW on C, Qp 0,5. Each board's own
    // totals (three-phase input, phase rule): H P = 3 × 2 = 6, Q = 3 × 1 = 3;
    // M1 9 / 4,5; M2 12 / 6. The chain as Щ0 sums its rows, phase by phase:
    // A = 2 + 4 = 6 (Q 1 + 2 = 3), B = 3 (Q 1,5), so P = 3 × 6 = 18, Q =
    // 3 × 3 = 9 (before 3 + 4,5 + 6 = 13,5, the boards' own 3 × heaviest
    // summed); S = √(18² + 9²) = 20,12; Ip = 20 124,6 / 660 = 30,49; cos =
    // 18 / 20,12 = 0,89. Щ0's section adds its group: C = 1 (Q 0,5), P and
    // Q stay 18 and 9. H's own row keeps P 6, Q 3, S = √45 = 6,708, Ip =
    // 10,16. Guards the fault of a riser's feeder that carried its first
    // board's load only.
    void aTrunkFeederCarriesTheWholeChain()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 2, 3, {{"CountConnectConsumer", 2}});
        QList<Board> chain;
        const QList<double> loads{2.0, 3.0, 4.0};
        for (int i = 0; i < 3; ++i) {
            chain << board({{i == 0 ? "isMainMagistral" : "isMagistral", true}, {"IndexFiderMainShield", 0},
                            {"Alias", QStringLiteral("М%1").arg(i)}, {"Name", "ЩМ"}, {"CountConnectConsumer", 1}},
                           1);
            const char* phase = i == 1 ? "PowerB" : "PowerA";
            attach(chain[i], 0, lighting(loads[i], 4, {{"PowerA", 0.0}, {phase, loads[i]}, {"Qp", loads[i] / 2}}));
        }
        for (int i = 0; i < 2; ++i) {
            set(chain[i].input, {{"idChild", chain[i + 1].id}});
            set(chain[i + 1].id, {{"ParentShield", chain[i].id}});
        }
        attach(s, 0, chain[0].id);
        attach(s, 1, lighting(1.0, 4, {{"PowerA", 0.0}, {"PowerC", 1.0}, {"Qp", 0.5}}));
        Equipment->CalcLoadsSp();
        const QStringList fields{"Pp", "Qp", "Sp", "Ip"};
        auto loadsOf = [&](int id) {
            QStringList out;
            for (const QString& f : fields)
                out << FormatReal(RoundTo2(get(id, qPrintable(f)).toDouble()));
            return out;
        };
        QCOMPARE(loadsOf(s.outs[0]), QStringList({"18", "9", "20,12", "30,49"}));
        QCOMPARE(FormatReal(RoundTo2(get(s.outs[0], "SpCos").toDouble())), QStringLiteral("0,89"));
        QCOMPARE(loadsOf(chain[0].id), QStringList({"6", "3", "6,71", "10,16"}));
        QCOMPARE(loadsOf(s.id).mid(0, 2), QStringList({"18", "9"}));
        // What reads the feeder sees the chain.
        BuildNetworkModel();
        auto* feed = dynamic_cast<TEOutFider*>(FindFiderInModel(s.outs[0]));
        QVERIFY(feed != nullptr);
        QCOMPARE(feed->GetPp(), 18.0);
        QCOMPARE(feed->GetIp(), 30.49);
    }

    // A riser of flats with electric stoves (table 6.1: 1–5 flats 10 kW, 6:
    // 5,1, 9: 3,8 kW a flat), each flat a single-phase building of its own
    // (10 kW, its own count), flats on phases A, B, C in turn, every board
    // three-phase. Every level takes table 6.1 for the flats it feeds, per
    // phase, then the phase rule (3 × the largest phase):
    // - six floors of one flat: a floor board 3 × 10 = 30; the riser's 6
    //   flats take 5,1 kW: two a phase, 3 × 2 × 5,1 = 30,6, below the run
    //   into the second floor it feeds (60, below): the head's run, its
    //   feeder and the bus carry 60 (table 6.1's step from 5 flats at 10 kW
    //   to 6 at 5,1), Q 60 × 0,203058 = 12,18, Ip 60 / 0,98 / 0,66 = 92,76;
    // - three floors of three flats: a floor board 3 flats at 10, one a
    //   phase: 30; the riser's 9 flats take 3,8: 3 × 3 × 3,8 = 34,2 (before
    //   3 × 30 = 90).
    // Q follows at the flats' tg φ 0,203058 (cos 0,98): 34,2 → S 34,898,
    // Ip 52,88. The feeder, the main switchboard's input (the bus) and the
    // main switchboard carry the riser. A flat's own row keeps its 10 kW,
    // and so does its row in a floor board: Рр = Кс × Руст = 1 × 10, Q
    // 10 × 0,203058 = 2,03 (it showed the conditional 3 × 10 = 30, which
    // belongs to the board's sum over the phases).
    // The trunk segment into the second floor carries the floors from it
    // down: five single flats on B, C, A, B, C at 10 kW (1–5 flats), B and C
    // 20 each, 3 × 20 = 60; six flats of three floors at 5,1, two a phase,
    // 3 × 2 × 5,1 = 30,6.
    void aRiserOfFlatsTakesTable61ForTheFlatsItFeeds_data()
    {
        QTest::addColumn<int>("floors");
        QTest::addColumn<int>("flatsPerFloor");
        QTest::addColumn<double>("riser");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("segment");
        QTest::newRow("six floors of one flat") << 6 << 1 << 60.0 << 92.76 << 60.0;
        QTest::newRow("three floors of three flats") << 3 << 3 << 34.2 << 52.88 << 30.6;
    }

    void aRiserOfFlatsTakesTable61ForTheFlatsItFeeds()
    {
        QFETCH(int, floors);
        QFETCH(int, flatsPerFloor);
        QFETCH(double, riser);
        QFETCH(double, current);
        QFETCH(double, segment);
        const Board main = mainBoard(1);
        QList<Board> chain;
        QList<int> flats;
        for (int i = 0; i < floors; ++i) {
            chain << board({{i == 0 ? "isMainMagistral" : "isMagistral", true}, {"IndexFiderMainShield", 0},
                            {"Alias", QStringLiteral("ЩЭ-%1").arg(i + 1)}, {"Name", "ЩЭ"},
                            {"CountConnectConsumer", flatsPerFloor}},
                           flatsPerFloor);
            for (int j = 0; j < flatsPerFloor; ++j) {
                flats << flatRow(flats.size() % 3);
                attach(chain[i], j, flats.last());
            }
        }
        for (int i = 0; i + 1 < floors; ++i) {
            set(chain[i].input, {{"idChild", chain[i + 1].id}});
            set(chain[i + 1].id, {{"ParentShield", chain[i].id}});
        }
        attach(main, 0, chain[0].id);
        Equipment->CalcLoadsSp();
        auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };
        for (const Board& floor : chain)
            QVERIFY2(near(get(floor.id, "Pp").toDouble(), 30.0), qPrintable(text(floor.id, "Pp")));
        for (int id : {main.outs[0], main.input})
            QVERIFY2(near(get(id, "Pp").toDouble(), riser), qPrintable(text(id, "Pp")));
        QVERIFY2(near(get(main.outs[0], "Ip").toDouble(), current), qPrintable(text(main.outs[0], "Ip")));
        QVERIFY2(near(get(main.outs[0], "Qp").toDouble(), riser * kFlatTg), qPrintable(text(main.outs[0], "Qp")));
        QVERIFY2(near(get(chain[1].input, "Pp").toDouble(), segment), qPrintable(text(chain[1].input, "Pp")));
        QCOMPARE(get(flats.first(), "Pp").toDouble(), 10.0);

        const SpList* flatRowShown = rootTitled(QStringLiteral("ЩЭ-1  (ЩЭ)"))->Children->first();
        QCOMPARE(flatRowShown->Cells[14], QStringLiteral("10"));
        QCOMPARE(flatRowShown->Cells[17], QStringLiteral("10"));
        QCOMPARE(rounded2(flatRowShown->Cells[18]), QStringLiteral("2,03"));
    }

    // Buildings on one bus, entered through the equipment wizard's building
    // objects (their own loads worked by the model), then the bus by the SP
    // run. Each kind of flat by its own rule, then added (SP 31-110-2003):
    // ordinary flats at table 6.1's Ркв.уд for the ordinary flats' number,
    // comfort flats at 1,05 × Ko (table 6.3) of the comfort flats' number
    // × their Kc × declared power, a typed specific load or Ko held at the
    // building's own figure; the bus never below a building it feeds. All
    // buildings three-phase, so the phase rule changes nothing. Tables:
    // 6.1 electric stoves 1-5: 10, 6: 5,1, 24: 2,2, 40: 1,95, 60: 1,7,
    // 100: 1,5; gas stoves 1-5: 4,5, 6: 2,8; 6.3 (electric) Ko 3: 1, 6:
    // 0,51, 24: 0,24. Comfort flats: 10 kW at a typed Kc 1.
    // - "flats": two buildings of 24 flats: each 24 × 2,2 = 52,8; the bus's
    //   48 flats between 40 (1,95) and 60 (1,7): 1,95 − 0,25 × 8/20 = 1,85,
    //   48 × 1,85 = 88,8.
    // - "comfort": two buildings of 4 comfort flats: each 1,05 × 40 × Ko(4 →
    //   key 3: 1) = 42; the bus's 8: 1,05 × 80 × Ko(key 6: 0,51) = 42,84.
    // - "lifts": lifts alone (4 of 7 kW, Kc 0,7, cos 0,65) beside 24 flats:
    //   the lifts' line 0,7 × 28 = 19,6 without the 0,9; the bus
    //   52,8 + 0,9 × 19,6 = 70,44.
    // - "24 + 4": 24 ordinary (52,8) and 4 comfort (42) meet on the bus:
    //   52,8 + 42 = 94,8 (it showed Ko(28 → 24) 0,24 × (40 + 52,8) = 22,27).
    // - "100 + 4": 100 × 1,5 = 150 and 42: 192 (it showed 0,24... 30,4).
    // - "both in one building": one building of 24 ordinary and 4 comfort
    //   flats carries the same 94,8 itself (it took Ko of all 28 flats:
    //   22,27), and so does its bus.
    // - "typed specific load": 24 flats at a typed 5 kW: 24 × 5 = 120; the
    //   bus 120 (it recounted them at table 6.1: 52,8).
    // - "typed Ko": 8 comfort flats at a typed Ko 1: 1,05 × 80 × 1 = 84; the
    //   bus 84 (it took the table's Ko of 8: 42,84).
    // - "typed beside table": 24 flats at a typed 5 kW (120) beside 24 on
    //   the table (52,8): the typed figure held, the table's flats by their
    //   own count: 172,8.
    // - "electric and gas": 3 flats with electric stoves (3 × 10 = 30) and 3
    //   with gas stoves (3 × 4,5 = 13,5): the bus's 6 flats each kind at its
    //   table's value for 6: 3 × 5,1 + 3 × 2,8 = 23,7, below the 30 it feeds:
    //   the floor gives 30.
    void flatsCombineEachKindByItsRule_data()
    {
        QTest::addColumn<QStringList>("buildings");
        QTest::addColumn<QList<double>>("own");
        QTest::addColumn<double>("bus");
        QTest::addColumn<bool>("floored");
        QTest::newRow("flats") << QStringList{"flats 24", "flats 24"} << QList<double>{52.8, 52.8} << 88.8 << false;
        QTest::newRow("comfort flats") << QStringList{"comfort 4", "comfort 4"} << QList<double>{42.0, 42.0} << 42.84
                                       << false;
        QTest::newRow("lifts beside flats") << QStringList{"flats 24", "lifts"} << QList<double>{52.8, 19.6} << 70.44
                                            << false;
        QTest::newRow("24 + 4 on one bus") << QStringList{"flats 24", "comfort 4"} << QList<double>{52.8, 42.0} << 94.8
                                           << false;
        QTest::newRow("100 + 4 on one bus") << QStringList{"flats 100", "comfort 4"} << QList<double>{150.0, 42.0}
                                            << 192.0 << false;
        QTest::newRow("both in one building") << QStringList{"both 24 4"} << QList<double>{94.8} << 94.8 << false;
        QTest::newRow("typed specific load") << QStringList{"typed flats 24 5"} << QList<double>{120.0} << 120.0
                                             << false;
        QTest::newRow("typed Ko") << QStringList{"typed comfort 8 1"} << QList<double>{84.0} << 84.0 << false;
        QTest::newRow("typed beside table") << QStringList{"typed flats 24 5", "flats 24"}
                                            << QList<double>{120.0, 52.8} << 172.8 << false;
        QTest::newRow("electric and gas") << QStringList{"flats 3", "gas 3"} << QList<double>{30.0, 13.5} << 30.0
                                          << true;
        // One building of 5 electric and 1 gas flat, each on its own table:
        // 6 flats, 5 × 5,1 + 1 × 2,8 = 28,3 in either order of its groups
        // (before: all on the last group's table, 16,8 or 30,6).
        QTest::newRow("mixed building") << QStringList{"mixed e5 g1"} << QList<double>{28.3} << 28.3 << false;
        QTest::newRow("mixed building, gas first") << QStringList{"mixed g1 e5"} << QList<double>{28.3} << 28.3
                                                   << false;
        // Beside 3 electric flats: the bus's 9 flats, each kind at column 9:
        // 8 × 3,8 + 1 × 2,3 = 30,4 + 2,3 = 32,7, above the 30 and 28,3 it feeds.
        QTest::newRow("mixed building beside electric") << QStringList{"mixed e5 g1", "flats 3"}
                                                        << QList<double>{28.3, 30.0} << 32.7 << false;
        // Mixed buildings at table 6.1's other columns (electric 1-5: 10,
        // 6: 5,1, 9: 3,8, 12: 3,2; natural gas 1-5: 4,5, 6: 2,8, 9: 2,3, 12: 2;
        // liquefied gas 1-5: 6, 12: 2,5; summer houses 12: 1,4):
        // - 3 electric + 2 gas: 5 flats, column 1-5: 3 × 10 + 2 × 4,5 = 39;
        // - 5 electric + 2 gas: 7 flats between 6 and 9, a third of the way:
        //   electric 5,1 − 1,3/3 = 4,66667, gas 2,8 − 0,5/3 = 2,63333:
        //   5 × 4,66667 + 2 × 2,63333 = 23,3333 + 5,2667 = 28,6;
        // - 4 electric + 4 natural gas + 4 liquefied gas: 12 flats:
        //   4 × 3,2 + 4 × 2 + 4 × 2,5 = 12,8 + 8 + 10 = 30,8;
        // - 6 gas + 6 summer houses: 12: 6 × 2 + 6 × 1,4 = 20,4;
        // - 2 electric + 2 gas of 80 m²: 4 flats, column 1-5; the area factor
        //   1 + 20 × 0,005 = 1,1 electric, 1 + 20 × 0,01 = 1,2 gas:
        //   2 × 1,1 × 10 + 2 × 1,2 × 4,5 = 22 + 10,8 = 32,8.
        QTest::newRow("mixed, 5 flats") << QStringList{"mixed e3 g2"} << QList<double>{39.0} << 39.0 << false;
        QTest::newRow("mixed, 7 flats interpolated") << QStringList{"mixed e5 g2"} << QList<double>{28.6} << 28.6
                                                     << false;
        QTest::newRow("mixed, three kinds") << QStringList{"mixed e4 g4 l4"} << QList<double>{30.8} << 30.8 << false;
        QTest::newRow("mixed, gas and summer houses") << QStringList{"mixed g6 s6"} << QList<double>{20.4} << 20.4
                                                      << false;
        QTest::newRow("mixed, 80 m²") << QStringList{"mixed e2@80 g2@80"} << QList<double>{32.8} << 32.8 << false;
        // Two groups of one kind, one of 80 m²: 3 + 3 electric, 6 flats at
        // 5,1: (3 × 1,1 + 3) × 5,1 = 6,3 × 5,1 = 32,13.
        QTest::newRow("one kind, two areas") << QStringList{"mixed e3@80 e3"} << QList<double>{32.13} << 32.13
                                             << false;
    }

    void flatsCombineEachKindByItsRule()
    {
        QFETCH(QStringList, buildings);
        QFETCH(QList<double>, own);
        QFETCH(double, bus);
        QFETCH(bool, floored);
        const Board main = mainBoard(int(buildings.size()));
        QList<int> rows;
        for (int i = 0; i < buildings.size(); ++i) {
            // The addition finds its feeder by catalogue feeder: one at a time.
            if (i > 0)
                set(main.outs[i - 1], {{"idFiderTable", 0}});
            TEShieldPower* b = placeBuilding(main, i);
            QVERIFY(b != nullptr);
            fillBuilding(*b, buildings[i]);
            QVERIFY(b->AddToProject());
            rows << b->id;
        }
        Equipment->CalcLoadsSp();
        const double busP = get(main.input, "Pp").toDouble();
        for (int i = 0; i < rows.size(); ++i) {
            QVERIFY2(std::abs(get(rows[i], "Pp").toDouble() - own[i]) < 1e-6, qPrintable(text(rows[i], "Pp")));
            // The bus never carries less than a building or line under it.
            // (to the single precision of the building row's phase loads, whose
            // shares spread its flats over the phases: 30,8 kW reaches the bus
            // as 30,7999992, which the floor rightly takes for the same load)
            QVERIFY2(busP >= get(rows[i], "Pp").toDouble() - 1e-5,
                     qPrintable(text(rows[i], "Pp") + " > " + text(main.input, "Pp")));
            QVERIFY(busP >= get(main.outs[i], "Pp").toDouble() - 1e-5);
        }
        QVERIFY2(std::abs(busP - bus) < 0.005, qPrintable(text(main.input, "Pp")));
        // Where the floor decides, the section's totals row says so.
        const SpList* totals = totalsOf(roots().last());
        QCOMPARE(!totals->Note.isEmpty(), floored);
        if (floored)
            QVERIFY2(totals->Note.contains(QStringLiteral("«Ж1»")) && totals->Note.contains(QStringLiteral("23,7")),
                     qPrintable(totals->Note));
    }

    // A riser of two boards, each feeding a building of 4 flats with electric
    // stoves (table 6.1: 1-5 flats 10 kW a flat, 6: 5,1, 9: 3,8): each board
    // 4 × 10 = 40 kW, and so the run into the second board; the head's run
    // carries 8 flats, between the columns 6 and 9: 5,1 − 1,3 × 2/3 = 4,2333,
    // 8 × 4,2333 = 33,87 kW, below the 40 of the board and the run it feeds:
    // the head's run, its feeder and the bus carry 40 kW, Q with them at the
    // flats' tg 0,203058: 8,12 kvar; Ip = 40 / 0,98 / 0,66 = 61,84 A.
    void aRiserNeverCarriesLessThanTheRunItFeeds()
    {
        const Board main = mainBoard(1);
        QList<Board> chain;
        QList<int> flats;
        for (int i = 0; i < 2; ++i) {
            chain << board({{i == 0 ? "isMainMagistral" : "isMagistral", true}, {"IndexFiderMainShield", 0},
                            {"Alias", QStringLiteral("ЩЭ-%1").arg(i + 1)}, {"Name", "ЩЭ"},
                            {"CountConnectConsumer", 1}},
                           1);
            flats << flatsRow(4);
            attach(chain[i], 0, flats.last());
        }
        set(chain[0].input, {{"idChild", chain[1].id}});
        set(chain[1].id, {{"ParentShield", chain[0].id}});
        attach(main, 0, chain[0].id);
        Equipment->CalcLoadsSp();
        auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };
        for (int id : {chain[0].id, chain[1].id, chain[1].input, chain[0].input, main.outs[0], main.input})
            QVERIFY2(near(get(id, "Pp").toDouble(), 40.0), qPrintable(text(id, "Pp")));
        QVERIFY2(near(get(main.input, "Ip").toDouble(), 61.84), qPrintable(text(main.input, "Ip")));
        QVERIFY2(near(RoundTo2(get(main.input, "Qp").toDouble()), 8.12), qPrintable(text(main.input, "Qp")));
        // The head's run and the section's totals name what decided.
        const SpList* totals = totalsOf(roots().last());
        QVERIFY2(totals->Note.contains(QStringLiteral("магистраль к щиту «ЩЭ-1 (ЩЭ)»: Рр 40 кВт")),
                 qPrintable(totals->Note));
        QVERIFY2(totals->Note.contains(QStringLiteral("33,87")), qPrintable(totals->Note));
        // ... and the result window lists it under the grid.
        const ShownResults w = showSpResults();
        QVERIFY(w.NotesShown);
        QVERIFY2(w.Notes.contains(QStringLiteral("33,87")), qPrintable(w.Notes));
    }

    // --- Defaults that stand in for a table row ---

    // 300 LED luminaires of 36 W under the hostel table: Py = 300 × 0,036 =
    // 10,8 kW; the lighting ladder 5, 10, 15 … turns it into key 15. Pp = Kc × Py:
    // a row at 15 with Kc 0,7 gives 0,7 × 10,8 = 7,56; without a row at 15 the
    // nearest lower key (10, Kc 0,8) gives 0,8 × 10,8 = 8,64; a table without
    // rows, or one whose first row lies above 15, gives the default Kc 1, so
    // Pp = 10,8 — and only then the result window says so.
    void lightingKcOfTheHostelTable_data()
    {
        // Named by the category chosen and the group's own 10,8 kW, not the
        // file and the key 15 (guards «Lighting_7k.xml … 15 кВт»).
        const QString note = QStringLiteral("Кс для освещения «Общежитии коридорного типа» при установленной мощности "
                                            "10,8 кВт нет в таблицах СП 31-110-2003: принят Кс = 1");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("kc");
        QTest::addColumn<QString>("pp");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("row at the key") << Rows{{5, 1}, {10, 0.8}, {15, 0.7}, {25, 0.6}} << "0,7" << "7,56"
                                        << QStringList();
        QTest::newRow("nearest lower row") << Rows{{5, 1}, {10, 0.8}, {25, 0.6}} << "0,8" << "8,64" << QStringList();
        QTest::newRow("no rows") << Rows{} << "1" << "10,8" << QStringList{note};
        QTest::newRow("key below the first row") << Rows{{25, 0.6}} << "1" << "10,8" << QStringList{note};
    }

    void lightingKcOfTheHostelTable()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, kc);
        QFETCH(QString, pp);
        QFETCH(QStringList, notes);
        project_->writeSpTable("Lighting_7k.xml", "Py", rows);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 1, {{"CountConnectConsumer", 2}});
        attach(s, 0, lighting(10.8, 300, {{"SpTableName", "\\Lighting_7k.xml"}}));
        Equipment->CalcLoadsSp();
        const SpList* r = rootTitled("Щ0  (ЩР)")->Children->first();
        QVERIFY(r->IsLightingRow);
        QCOMPARE(r->Cells[21], kc);
        QCOMPARE(r->Cells[17], pp);
        QCOMPARE(Equipment->SpDefaults.Notes(), notes);

        // The result window: the notes under the grid, above the buttons;
        // none, and the grid keeps its whole height.
        const ShownResults w = showSpResults();
        QCOMPARE(w.NotesShown, !notes.isEmpty());
        if (notes.isEmpty())
            return;
        QCOMPARE(w.Notes, notes.join('\n'));
        QCOMPARE(w.Label.top(), w.Grid.bottom() + 1);
        QVERIFY2(w.Label.bottom() < w.ButtonsTop,
                 qPrintable(QString("%1 / %2").arg(w.Label.bottom()).arg(w.ButtonsTop)));
        QVERIFY(w.Label.height() > 0);
        QCOMPARE(w.Label.width(), w.Grid.width());
    }

    // A building's design load is worked out once, in the equipment wizard,
    // and the SP run only sums the stored Pp. Category 9 (computers), 10 kW
    // of 3 consumers: key 3 of the ladder 1, 3, 5; Pp = Kc × 10, so Kc 0,9
    // gives 9, and a table without rows the default Kc 1, Pp 10. Flats of
    // increased comfort alone: 4 flats of 10 kW at a typed Kc 1 give 40 kW,
    // Pp = 1,05 × 40 × Ko with Ko of key 3 (4 flats round down): Ko 0,9
    // gives 37,8, a table without rows Ko 1, Pp 42. Guards the fault of a
    // default that passed for a table value in a building's load.
    void buildingDefaultsAreNamed_data()
    {
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("valueField");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<double>("pp");
        QTest::addColumn<QStringList>("notes");
        const QString kc9 = "PowerEquipment_9.xml";
        const QString ko = "KOdnovremElectric.xml";
        QTest::newRow("category 9, no rows")
            << "public" << kc9 << "Count" << "Kc" << Rows{} << 10.0
            << QStringList{"Кс для электроприемников «Вычислительных машин (без технологического кондиционирования)» при "
                           "количестве 3 шт. нет в таблицах СП 31-110-2003: принят Кс = 1"};
        QTest::newRow("category 9, row at the key")
            << "public" << kc9 << "Count" << "Kc" << Rows{{1, 1}, {3, 0.9}, {5, 0.8}} << 9.0 << QStringList();
        QTest::newRow("Ko, no rows")
            << "flats" << ko << "countApartments" << "Ko" << Rows{} << 42.0
            << QStringList{"Ко для таблицы KOdnovremElectric.xml при количестве квартир 4 нет в таблицах "
                           "СП 31-110-2003: принят Ко = 1"};
        QTest::newRow("Ko, row at the key")
            << "flats" << ko << "countApartments" << "Ko" << Rows{{1, 1}, {3, 0.9}} << 37.8 << QStringList();
    }

    void buildingDefaultsAreNamed()
    {
        QFETCH(QString, building);
        QFETCH(QString, table);
        QFETCH(QString, keyField);
        QFETCH(QString, valueField);
        QFETCH(Rows, rows);
        QFETCH(double, pp);
        QFETCH(QStringList, notes);
        project_->writeSpTable(table, keyField, rows, valueField);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3, {{"CountConnectConsumer", 1}});
        TEShieldPower* b = placeBuilding(s);
        QVERIFY(b != nullptr);
        if (building == "public") {
            makePublicCategory9(b);
        } else {
            b->HasFlats = false;
            b->KoTableName = "\\" + table;
            auto flats = std::make_unique<TEEliteHouse>();
            flats->FlatCount = 4;
            flats->FlatPower = 10.0;
            b->EliteHouses.Add(std::move(flats));
        }
        QVERIFY(b->AddToProject());
        const double stored = get(b->id, "Pp").toDouble();
        QVERIFY2(std::abs(stored - pp) < 1e-6, qPrintable(QString::number(stored)));

        Equipment->CalcLoadsSp();
        QCOMPARE(Equipment->SpDefaults.Notes(), notes);
        const ShownResults w = showSpResults();
        QCOMPARE(w.NotesShown, !notes.isEmpty());
        if (!notes.isEmpty())
            QCOMPARE(w.Notes, notes.join('\n'));
        // The defaults are the row's: a model built afresh from the rows, as
        // an open of the saved project builds it, names them alike (they
        // were once handed to the model's building alone, and an open of
        // the save named none).
        BuildNetworkModel();
        Equipment->CalcLoadsSp();
        QCOMPARE(Equipment->SpDefaults.Notes(), notes);
    }

    // A refused addition keeps the defaults of the load its row still holds.
    void aRefusedBuildingKeepsItsDefaults()
    {
        project_->writeSpTable("PowerEquipment_9.xml", "Count", {});
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3, {{"CountConnectConsumer", 1}});
        TEShieldPower* b = placeBuilding(s);
        QVERIFY(b != nullptr);
        makePublicCategory9(b);
        QVERIFY(b->AddToProject());
        Equipment->CalcLoadsSp();
        const QStringList notes = Equipment->SpDefaults.Notes();
        QCOMPARE(notes.size(), 1);
        const int row = b->id;
        // Now the table has the row, but the addition finds no feeder of
        // catalogue id 99 and is refused: the row keeps Pp 10 and its note.
        project_->writeSpTable("PowerEquipment_9.xml", "Count", {{3, 0.9}});
        b->idFiderTable = 99;
        QVERIFY(!b->AddToProject());
        BuildNetworkModel();
        Equipment->CalcLoadsSp();
        QCOMPARE(Equipment->SpDefaults.Notes(), notes);
        QCOMPARE(get(row, "Pp").toDouble(), 10.0);
        QVERIFY2(project_->script().Messages().isEmpty(), qPrintable(project_->script().Messages().join('\n')));
    }

    // Two tables without rows on one switchboard: one note a table, key and
    // load, in the order met, each naming the load's kind and its own
    // quantity (12 and 15 sockets, not the key 20 they share; guards
    // «WallPlug.xml … 20 шт.»); a later run with the rows in place leaves none.
    void eachDefaultIsNamedOnce()
    {
        project_->writeSpTable("Lighting_7k.xml", "Py", {});
        project_->writeSpTable("WallPlug.xml", "Count", {});
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 3, 3, {{"CountConnectConsumer", 3}});
        attach(s, 0, lighting(2, 10, {{"SpTableName", "\\Lighting_7k.xml"}}));
        // 12 and 15 sockets: both key 20 of the ladder 10, 20, 50 ….
        attach(s, 1, sockets({{"CountLampA", 12}, {"SpTableName", "\\WallPlug.xml"}, {"PowerA", 1.2}}));
        attach(s, 2, sockets({{"CountLampA", 15}, {"SpTableName", "\\WallPlug.xml"}, {"PowerA", 1.5}}));
        Equipment->CalcLoadsSp();
        QCOMPARE(Equipment->SpDefaults.Notes(),
                 QStringList({"Кс для освещения «Общежитии коридорного типа» при установленной мощности 2 кВт нет в "
                              "таблицах СП 31-110-2003: принят Кс = 1",
                              "Кс для розеточной сети при количестве 12 шт. нет в таблицах СП 31-110-2003: принят Кс = 1",
                              "Кс для розеточной сети при количестве 15 шт. нет в таблицах СП 31-110-2003: принят Кс = 1"}));
        project_->writeSpTable("Lighting_7k.xml", "Py", {{5, 0.9}});
        project_->writeSpTable("WallPlug.xml", "Count", {{10, 0.9}, {20, 0.8}});
        Equipment->CalcLoadsSp();
        QVERIFY(Equipment->SpDefaults.IsEmpty());
    }

    // --- All or nothing ---

    void refusalsKeepEverything_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("socket cos 0") << "Группа «Розетки» щита «Щ0 (ЩР)»: коэффициент мощности должен быть больше 0 "
                                         "и не больше 1.";
        QTest::newRow("unreadable table") << "Щит «Щ0 (ЩР)»";
    }

    void refusalsKeepEverything()
    {
        QFETCH(QString, cause);
        const Board main = mainBoard(2);
        const Board s = fedBoard(main, 0, 2, 3, {{"CountConnectConsumer", 2}});
        attach(s, 0, lighting(2, 4, {{"SpTableName", "\\Lighting_1.xml"}}));
        const int socket = sockets({{"PowerA", 1.0}});
        attach(s, 1, socket);
        // A higher id: calculated (and written back) before the failing one.
        const Board first = fedBoard(main, 1, 1, 3, {{"Alias", "Щ9"}, {"IndexFiderMainShield", 0}});
        const int firstLighting = lighting(2, 4);
        attach(first, 0, firstLighting);
        Equipment->CalcLoadsSp();
        const SpList* before = Equipment->SpResults->first();
        QVERIFY(project_->script().Messages().isEmpty());

        if (QTest::currentDataTag() == QByteArray("socket cos 0"))
            set(socket, {{"SpCos", 0.0}});
        else
            project_->writeRaw("Lighting_1.xml", "<?xml version=\"1.0\"?><DATAPACKET><METADATA>");
        set(socket, {{"PowerA", 3.0}});
        set(firstLighting, {{"Pp", 5.0}, {"PowerA", 5.0}});
        const QStringList rows = dump();
        project_->script().Answer(mrOk);
        Equipment->CalcLoadsSp();
        QCOMPARE(project_->script().Messages().size(), 1);
        const QString message = project_->script().Messages().first();
        QVERIFY2(message.contains("Расчет нагрузок по СП 31-110-2003 не выполнен."), qPrintable(message));
        QVERIFY2(message.contains(cause), qPrintable(message));
        QCOMPARE(dump(), rows);
        QCOMPARE(Equipment->SpResults->first(), before);
    }

    // --- Invariants ---

    // A sum never falls when a load is added: the bus of the loads before
    // and after one more is added (working beside flatsCombineEachKindByItsRule):
    // - sockets beside lighting: 2 kW on A, then 1 kW on A at cos 0,9:
    //   3 × 2 = 6, then 3 × 3 = 9; 0,5 kW more on B at cos 0,7: P stays
    //   3 × 3 = 9, S does not fall;
    // - comfort flats beside ordinary ones: 52,8, then 52,8 + 42 = 94,8
    //   (it fell to 0,24 × 92,8 = 22,27);
    // - a typed building beside a table one: 52,8, then 52,8 + 120 = 172,8;
    // - gas flats beside electric ones: 30, then 30 (the floor: the 6 flats
    //   sum to 3 × 5,1 + 3 × 2,8 = 23,7);
    // - lifts beside flats: 52,8, then 52,8 + 0,9 × 19,6 = 70,44;
    // - a second building of 24 flats: 52,8, then 48 × 1,85 = 88,8.
    void aSumNeverFallsWhenALoadIsAdded_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<double>("busBefore");
        QTest::addColumn<double>("busAfter");
        QTest::newRow("sockets beside lighting") << QStringList{"lighting"} << "sockets A" << 6.0 << 9.0;
        QTest::newRow("sockets on another phase") << QStringList{"lighting", "sockets A"} << "sockets B" << 9.0 << 9.0;
        QTest::newRow("comfort beside ordinary") << QStringList{"flats 24"} << "comfort 4" << 52.8 << 94.8;
        QTest::newRow("typed beside table") << QStringList{"flats 24"} << "typed flats 24 5" << 52.8 << 172.8;
        QTest::newRow("gas beside electric") << QStringList{"flats 3"} << "gas 3" << 30.0 << 30.0;
        QTest::newRow("lifts beside flats") << QStringList{"flats 24"} << "lifts" << 52.8 << 70.44;
        QTest::newRow("flats beside flats") << QStringList{"flats 24"} << "flats 24" << 52.8 << 88.8;
        // A building of two stove kinds beside electric flats: 30, then the
        // 9 flats 8 × 3,8 + 1 × 2,3 = 32,7; beside gas flats: 3 × 4,5 = 13,5,
        // then 9 flats 5 × 3,8 + 4 × 2,3 = 19 + 9,2 = 28,2, below the 28,3
        // of the mixed building itself: the floor gives 28,3.
        QTest::newRow("mixed beside electric") << QStringList{"flats 3"} << "mixed e5 g1" << 30.0 << 32.7;
        QTest::newRow("mixed beside gas") << QStringList{"gas 3"} << "mixed g1 e5" << 13.5 << 28.3;
        // Natural gas beside a mixed building of 3 electric and 2 gas flats
        // (column 1-5: 3 × 10 + 2 × 4,5 = 39): the 6 flats 3 × 5,1 + 3 × 2,8
        // = 23,7, below the 39 it feeds: 39. The other way, the mixed
        // building beside 3 gas flats (13,5): 8 flats between 6 and 9,
        // electric 5,1 − 1,3 × 2/3 = 4,2333, gas 2,8 − 0,5 × 2/3 = 2,4667:
        // 3 × 4,2333 + 5 × 2,4667 = 12,7 + 12,3333 = 25,03, below 39: 39.
        QTest::newRow("gas beside mixed") << QStringList{"mixed e3 g2"} << "gas 1" << 39.0 << 39.0;
        QTest::newRow("mixed of 5 beside gas") << QStringList{"gas 3"} << "mixed e3 g2" << 13.5 << 39.0;
        // Three stove kinds beside electric flats: 3 × 10 = 30, then 15 flats
        // at column 15: electric 7 × 2,8 + gas 4 × 1,8 + liquefied 4 × 2,2
        // = 19,6 + 7,2 + 8,8 = 35,6 (the mixed building itself 12 flats:
        // 4 × 3,2 + 4 × 2 + 4 × 2,5 = 30,8).
        QTest::newRow("three kinds beside electric") << QStringList{"flats 3"} << "mixed e4 g4 l4" << 30.0 << 35.6;
    }

    void aSumNeverFallsWhenALoadIsAdded()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(double, busBefore);
        QFETCH(double, busAfter);
        const Board main = mainBoard(int(before.size()) + 1);
        auto add = [&](int index, const QString& makeup) {
            if (makeup == "lighting")
                attach(main, index, lighting(2, 4));
            else if (makeup.startsWith("sockets"))
                attach(main, index,
                       sockets(makeup.endsWith('A') ? QVariantMap{{"PowerA", 1.0}, {"SpCos", 0.9}}
                                                  : QVariantMap{{"PowerB", 0.5}, {"SpCos", 0.7}}));
            else {
                // The addition finds its feeder by catalogue feeder: one at a time.
                for (int i = 0; i < index; ++i)
                    set(main.outs[i], {{"idFiderTable", 0}});
                TEShieldPower* b = placeBuilding(main, index);
                QVERIFY(b != nullptr);
                fillBuilding(*b, makeup);
                QVERIFY(b->AddToProject());
            }
        };
        for (int i = 0; i < before.size(); ++i)
            add(i, before[i]);
        Equipment->CalcLoadsSp();
        const double p0 = get(main.input, "Pp").toDouble(), s0 = get(main.input, "Sp").toDouble();
        QVERIFY2(std::abs(p0 - busBefore) < 0.005, qPrintable(text(main.input, "Pp")));
        add(int(before.size()), added);
        Equipment->CalcLoadsSp();
        const double p1 = get(main.input, "Pp").toDouble(), s1 = get(main.input, "Sp").toDouble();
        QVERIFY2(std::abs(p1 - busAfter) < 0.005, qPrintable(text(main.input, "Pp")));
        QVERIFY2(p1 >= p0 && s1 >= s0, qPrintable(QStringLiteral("%1 → %2, %3 → %4").arg(p0).arg(p1).arg(s0).arg(s1)));
    }
};

QTEST_MAIN(TestLoadCalculationSp)
#include "tst_LoadCalculationSp.moc"
