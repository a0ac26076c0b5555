// The open of a real-sized project through File > Open, and each of its
// parts. Projects of 30, 100 and 300 switchboards are made through the
// program's own dataset, table and project-file classes: a new project,
// a project base with the cable, fuse and feeder records, and BDEClient with
// switchboards in a tree of three children each, every switchboard with an
// input and 17 consumer groups (lighting, sockets, technological), each on
// its own outgoing feeder with a cable and a fuse. Then, in one run: the
// whole open, the load with the model build, each pass of the open as
// RunOpenPasses runs it (the trunk hand-over, the board copies, the model's
// reread, the journal and the bill, the feeder passes), the bare load of
// the four data packets and the save.
// The redraw's project of 300 switchboards is laid out as the scheme draws
// it: five switchboards to a row, 250 px per row, connection points on every
// board, feeder and group, every tenth board sectioned, 20 trunk chains of
// two members each and a switchgear of four panels. The redraw's target
// (BM_RedrawScheme, 1 000 and 2 000 switchboards): no slower than the build
// before the label rooms, and growing in proportion to the scheme. The
// answer No at 1 000 switchboards (BM_DiscardAfterFirstEdit): with nothing
// written, less than one serialisation of the base; after a first write, no
// more than putting the save point's image back once. The open of 300
// switchboards against its floor (BM_OpenAgainstFloor: the four packets
// parsed and every row of the project base read through SQLite): its
// reading (the load and the passes) at most 5 times the floor's processor
// time; in instructions the whole open at most 5 times the floor and at or
// below the build before the one-state work on every bench project,
// journal empty or not (callgrind over --cold and --floor, see --keep;
// measured: 4,6 to 4,7 times on the scheme's projects, 3,8 on the bench's,
// 3,1 to 3,7 with the journal written; see ARCHITECTURE, "Where File > Open
// spends its time"); the open's trunk hand-over reads each table of the
// base at most once (BM_TrunkHandOverReads). A figure that cannot be
// measured fails the run.
#include "BenchExeDir.h"
#include "GlobalObjects.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LineCableWriter.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/NetworkModel.h"
#include "platform/HugePageHeap.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "shell/OpenPasses.h"
#include "shell/RasSxema12.h"
#include "boards/Shields.h"
#include "platform/Canvas.h"
#include "scheme/drawingSh.h"
#include "support/TestRuntime.h"
#include "BenchRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPair>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextStream>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kGroupsPerShield = 17;
constexpr int kChildrenPerShield = 3;
constexpr int kWires = 4;
constexpr int kFuses = 3;
// The redraw's layout.
constexpr int kBoardsPerRow = 5;
constexpr int kBoardPitch = 2200;
constexpr int kRowPitch = 250;
constexpr int kChains = 20;
constexpr int kChainMembers = 2;
constexpr int kGroupsPerMember = 14;

// Trunk chains of the redraw's project: 20 from 300 switchboards up, fewer
// on a smaller one (a chain's head is a tree switchboard).
int chainsOf(int shieldCount) { return std::min(kChains, shieldCount / 15); }

struct BenchProject {
    QString File;        // the project file
    int Rows = 0;        // BDEClient rows
    QStringList Packets; // the four data packets
};

std::map<std::pair<int, int>, BenchProject>& projects()
{
    static std::map<std::pair<int, int>, BenchProject> made;
    return made;
}

void set(TDataSet* row, const char* field, const QVariant& value)
{
    row->FieldByName(QString::fromLatin1(field))->SetValue(value);
}

// Appends a row, fills it and returns the id it was given.
int appendRow(TDataSet* rows, const std::function<void(TDataSet*)>& fill)
{
    rows->Append();
    fill(rows);
    rows->Post();
    return rows->FieldByName(QStringLiteral("id"))->AsInteger();
}

void editRow(TClientDataSet* rows, int id, const std::function<void(TDataSet*)>& fill)
{
    rows->SetIndexFieldNames(QStringLiteral("id"));
    if (!rows->FindKey({id}))
        throw EDatabaseError(QStringLiteral("bench: row %1 missing").arg(id));
    rows->Edit();
    fill(rows);
    rows->Post();
}

void runSql(const QString& sql)
{
    TSqlStatement q(ApplicationData->Database1->Handle(), sql, QStringLiteral("bench"));
    q.Step();
}

// The catalogue of the project base: wire marks, cables, fuses.
void writeCatalogue()
{
    TTable* marks = ApplicationData->ElWireMarkTable;
    marks->OpenIfClosed();
    appendRow(marks, [](TDataSet* r) {
        set(r, "id", 1);
        set(r, "markName", QStringLiteral("АВВГ"));
        set(r, "Voltage", 1.0);
    });
    TTable* wires = ApplicationData->EWireTable;
    wires->OpenIfClosed();
    const char* sections[kWires] = {"4x16", "4x25", "4x50", "1x95"};
    // Aluminium cores' resistance and reactance, mOhm/m, as the shipped
    // catalogue gives them: the calculations refuse a cable without them.
    const double resistance[kWires] = {1.91, 1.2, 0.641, 0.32};
    const double reactance[kWires] = {0.078, 0.062, 0.06, 0.057};
    for (int w = 1; w <= kWires; ++w)
        appendRow(wires, [&](TDataSet* r) {
            set(r, "id", w);
            set(r, "Name", QStringLiteral("АВВГ %1").arg(QLatin1String(sections[w - 1])));
            set(r, "SpecDescription", QStringLiteral("Кабель силовой"));
            set(r, "Manufacturer", QStringLiteral("Кабельный завод"));
            set(r, "AmountVeins", w == kWires ? 1 : 4);
            set(r, "CountAndSection", QLatin1String(sections[w - 1]));
            set(r, "PossibleLongCurrent", 40.0 * w);
            set(r, "ActiveResistanceMain", resistance[w - 1]);
            set(r, "ReactiveResistanceMain", reactance[w - 1]);
            set(r, "ActiveResistancePEN", resistance[w - 1]);
            set(r, "ReactiveResistancePEN", reactance[w - 1]);
            set(r, "wireMark", 1);
        });
    TTable* fuses = ApplicationData->FuzeTable;
    fuses->OpenIfClosed();
    // gG fuses of 100, 200 and 300 A with the contact resistance (mOhm) the
    // shipped catalogue gives its 100, 200 and 315 A ones.
    const double contact[kFuses] = {0.95, 0.575, 0.3427};
    for (int f = 1; f <= kFuses; ++f)
        appendRow(fuses, [&](TDataSet* r) {
            set(r, "id", f);
            set(r, "Name", QStringLiteral("ПН2-%1").arg(100 * f));
            set(r, "SpecDescription", QStringLiteral("Предохранитель"));
            set(r, "Manufacturer", QStringLiteral("Завод"));
            set(r, "NominalCurrent", 100.0 * f);
            set(r, "CurrentChoice", 100.0 * f);
            set(r, "ActiveResistance", contact[f - 1]);
        });
}

// One ElFider record for a feeder of the project; returns its id.
int writeFiderRecord(int purpose, int number)
{
    TTable* fiders = ApplicationData->ElFiderTable;
    fiders->OpenIfClosed();
    return appendRow(fiders, [&](TDataSet* r) {
        set(r, "Name", QStringLiteral("Ф%1").arg(number));
        set(r, "FiderType", purpose);
        set(r, "PoleCount", number % 4 == 0 ? 1 : 3);
        set(r, "ConnectionToPhase", number % 4 == 0 ? 1 + number % 3 : 123);
        set(r, "IsSafeFuse", true);
        set(r, "SafeFuse", 1 + number % kFuses);
    });
}

struct FeederValues {
    int Purpose;
    int Parent;
    int Index;
    int Phases;
    int Number;
};

int appendFeeder(TClientDataSet* bde, const FeederValues& v)
{
    const int record = writeFiderRecord(v.Purpose, v.Number);
    return appendRow(bde, [&](TDataSet* r) {
        set(r, "Type", ElementType::Fider);
        set(r, "TypeFider", v.Purpose);
        set(r, "Parent", v.Parent);
        set(r, v.Purpose == FiderPurpose::Input ? "IndexInFider" : "IndexOutFider", v.Index);
        set(r, "idFiderTable", record);
        set(r, "dcComutation", Comutation::Fuze);
        set(r, "idWireTable", 1 + v.Number % kWires);
        set(r, "TableName", QStringLiteral("ElWire"));
        set(r, "CountCable", 1 + v.Number % 2);
        set(r, "LengthRoute", 5.0 + v.Number % 40 + 0.5);
        set(r, "CountPhase", v.Phases);
        set(r, "MarkingCable", QStringLiteral("К-%1").arg(v.Number));
        set(r, "Name", QStringLiteral("Линия %1").arg(v.Number));
    });
}

// The layouts of the bench's projects: boards side by side without
// connection points; the scheme as the redraw draws it, five boards to a
// row, so a board's link runs down to its children a few rows on; or with
// long links, each level of the supply tree a row of its own (the three
// boards a board feeds stand in the next row at three times its place), so
// the links run nearly level far across the scheme, past the groups of
// hundreds of boards; or as a tree down one column, each board a row of its
// own in the order of their numbers (board i fed by board (i − 1) / 3), its
// feeders to the boards it feeds first, its groups after them, so a board's
// links run down nearly upright past the rows of every board between it
// and its children, just by its first groups: the further down the scheme,
// the more long links cross each row's heights beside its groups.
enum Layout { BenchLayout, SchemeLayout, LongLinksLayout, TreeLayout };

// Where switchboard k of the redraw's project stands.
QPoint boardAt(int k, int layout)
{
    if (layout == TreeLayout)
        return {100, 300 + kRowPitch * k};
    if (layout != LongLinksLayout)
        return {100 + kBoardPitch * (k % kBoardsPerRow), 300 + kRowPitch * (k / kBoardsPerRow)};
    int level = 0, first = 0, width = 1;
    while (k >= first + width) {
        first += width;
        width *= kChildrenPerShield;
        ++level;
    }
    return {100 + kBoardPitch * (k - first), 300 + kRowPitch * level};
}

// The connection point of an outgoing feeder at a position of a board drawn
// at `at` (past the gap cell on a sectioned board's second section).
QPoint outgoingPoint(QPoint at, int position, bool section, int before)
{
    const int cell = position + (section && position >= before ? 1 : 0);
    return {at.x() + 50 + 100 * cell, at.y() + 100};
}

void setPoint(TDataSet* r, QPoint p)
{
    set(r, "XConnect", p.x());
    set(r, "YConnect", p.y());
}

// The switchgear of the redraw's project: an input panel with three
// outgoing feeders and three panels of four outgoing feeders each.
void writeSwitchgear(TClientDataSet* bde, QPoint at)
{
    runSql(QStringLiteral("INSERT INTO EKpy (id, Name, CountShields, CountInShield, isSection) "
                          "VALUES (1, 'КРУ-0,4', 4, 1, 0)"));
    runSql(QStringLiteral("INSERT INTO ElFider (id, FiderType, PoleCount, BoxParent, BoxParent_index) VALUES "
                          "(900001, 1, 3, 900001, 0), (900002, 2, 3, 900001, 1), (900003, 2, 3, 900001, 2), "
                          "(900004, 2, 3, 900001, 3), (900005, 2, 3, 900002, 0), (900006, 2, 3, 900002, 1), "
                          "(900007, 2, 3, 900002, 2), (900008, 2, 3, 900002, 3)"));
    runSql(QStringLiteral("INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, IndexInShield, idShield, "
                          "TableNameShield, isSectionShield) VALUES "
                          "(1, 'Ввод', 1, 0, 0, 900001, 'ElBox', 0), (2, 'Линия 1', 1, 1, -1, 900002, 'ElBox', 0), "
                          "(3, 'Линия 2', 1, 2, -1, 900002, 'ElBox', 0), (4, 'Линия 3', 1, 3, -1, 900002, 'ElBox', 0)"));
    appendRow(bde, [&](TDataSet* r) {
        set(r, "Type", ElementType::Kpy);
        set(r, "Alias", QStringLiteral("КРУ-1"));
        set(r, "idShieldTable", 1);
        set(r, "TableName", QStringLiteral("EKpy"));
        set(r, "X", at.x());
        set(r, "Y", at.y());
        setPoint(r, at + QPoint(50, -50));
    });
}

void writeElements(int shieldCount, int layout)
{
    const bool scheme = layout != BenchLayout;
    TClientDataSet* bde = FormBase->BDEClient;
    int number = 0;
    const int chains = chainsOf(shieldCount);
    const int treeCount = scheme ? shieldCount - chains * kChainMembers : shieldCount;
    const int transformer = appendRow(bde, [](TDataSet* r) {
        set(r, "Type", ElementType::Transformer);
        set(r, "Alias", QStringLiteral("Т-1"));
    });
    QList<int> shields, inputs;
    // A switchboard with its input and its groups, each on its own feeder.
    auto addShield = [&](int k, int parent, int outCount, int groups, bool trunk) {
        const QPoint at = scheme ? boardAt(k, layout) : QPoint(100 * (k % 20), 100 * (k / 20));
        const bool section = scheme && k % 10 == 5;
        const int before = outCount / 2;
        // The tree's boards feed their boards first, the groups after them.
        const int firstGroup = layout == TreeLayout ? outCount - groups : 0;
        const int shield = appendRow(bde, [&](TDataSet* r) {
            set(r, "Type", ElementType::Shield);
            set(r, "Alias", QStringLiteral("ЩР-%1").arg(k + 1));
            set(r, "Name", QStringLiteral("Щит распределительный %1").arg(k + 1));
            set(r, "MainShield", k == 0);
            set(r, "ParentShield", parent);
            set(r, "CountInFider", 1);
            set(r, "CountOutFider", outCount);
            set(r, "CountPhase", 3);
            set(r, "X", at.x());
            set(r, "Y", at.y());
            if (scheme) {
                setPoint(r, at + QPoint(50, -50));
                set(r, "isSection", section);
                set(r, "CoutOutFiderBefore", section ? before : 0);
                set(r, "isMagistral", trunk);
            }
        });
        shields.append(shield);
        inputs.append(appendFeeder(bde, {FiderPurpose::Input, shield, 0, 3, ++number}));
        if (scheme)
            editRow(bde, inputs.last(), [&](TDataSet* r) { setPoint(r, at + QPoint(50, -50)); });
        for (int g = 0; g < groups; ++g) {
            const int phases = g % 3 == 1 ? 1 : 3;
            const int position = firstGroup + g;
            const int feeder = appendFeeder(bde, {FiderPurpose::Outgoing, shield, position, phases, ++number});
            const int kinds[3] = {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup};
            const QPoint point = outgoingPoint(at, position, section, before);
            const int group = appendRow(bde, [&](TDataSet* r) {
                set(r, "Type", kinds[g % 3]);
                set(r, "Alias", QStringLiteral("Гр. %1.%2").arg(k + 1).arg(g + 1));
                set(r, "CountPhase", phases);
                set(r, "CosMain", 0.9);
                set(r, "CountLampA", 4);
                set(r, "Pp", 1.5 + g);
                // What the RTM method reads: the phase power and its factors.
                set(r, "PowerA", 1.5 + g);
                if (phases == 3) {
                    set(r, "PowerB", 1.5 + g);
                    set(r, "PowerC", 1.5 + g);
                }
                set(r, "Kc", 0.8);
                set(r, "Ku", 0.6);
                set(r, "RtmCos", 0.9);
                if (scheme)
                    setPoint(r, point + QPoint(0, 50));
            });
            editRow(bde, feeder, [&](TDataSet* r) {
                set(r, "idChild", group);
                set(r, "idConnectionToFider", group);
                if (scheme) {
                    setPoint(r, point);
                    set(r, "isConnectionFider", true);
                }
            });
        }
        return at;
    };
    auto outCountOf = [&](int k) {
        return kGroupsPerShield + std::max(0, std::min(kChildrenPerShield, treeCount - 1 - k * kChildrenPerShield));
    };
    for (int k = 0; k < treeCount; ++k) {
        const int parent = k == 0 ? 0 : shields[(k - 1) / kChildrenPerShield];
        addShield(k, parent, outCountOf(k), kGroupsPerShield, false);
        if (k == 0)
            editRow(bde, inputs.last(), [&](TDataSet* r) { set(r, "idConnectionToFider", transformer); });
    }
    // The feeders of the child switchboards, after every switchboard exists.
    for (int k = 1; k < treeCount; ++k) {
        const int parentIndex = (k - 1) / kChildrenPerShield;
        const int position = (layout == TreeLayout ? 0 : kGroupsPerShield) + (k - 1) % kChildrenPerShield;
        const int feeder = appendFeeder(bde, {FiderPurpose::Outgoing, shields[parentIndex], position, 3, ++number});
        editRow(bde, feeder, [&](TDataSet* r) {
            set(r, "idChild", shields[k]);
            set(r, "idConnectionToFider", inputs[k]);
            if (scheme) {
                const bool section = parentIndex % 10 == 5;
                const int before = outCountOf(parentIndex) / 2;
                setPoint(r, outgoingPoint(boardAt(parentIndex, layout), position, section, before));
                set(r, "isConnectionFider", true);
            }
        });
        editRow(bde, inputs[k], [&](TDataSet* r) { set(r, "idConnectionToFider", feeder); });
    }
    if (!scheme)
        return;
    // Trunk chains: a tree switchboard heads two members, each supplied from
    // the one before; the members' inputs take the trunk cable at the redraw.
    for (int c = 0; c < chains; ++c) {
        const int head = 10 + 12 * c;
        editRow(bde, shields[head], [](TDataSet* r) { set(r, "isMainMagistral", true); });
        int previous = shields[head];
        for (int m = 0; m < kChainMembers; ++m) {
            const int k = treeCount + c * kChainMembers + m;
            addShield(k, previous, kGroupsPerMember, kGroupsPerMember, true);
            editRow(bde, inputs.last(), [&](TDataSet* r) {
                set(r, "idConnectionToFider", previous);
                set(r, "idWireTable", 0);
                set(r, "TableName", QString());
            });
            previous = shields.last();
        }
    }
    writeSwitchgear(bde, boardAt(shieldCount, layout));
}

// The project file and its four packets beside it.
BenchProject benchProjectOf(const QString& file)
{
    BenchProject p;
    p.File = file;
    const QFileInfo info(p.File);
    for (const char* suffix : {".xml", "Cable.xml", "Specification.xml", "Techno.xml"})
        p.Packets << info.absolutePath() + '/' + info.completeBaseName() + QLatin1String(suffix);
    return p;
}

// A new project through File > New, filled and saved through File > Save.
BenchProject makeProject(int shieldCount, int layout)
{
    const char* const names[] = {"Bench", "Scheme", "LongLinks", "Tree"};
    const QString name = QStringLiteral("%1%2").arg(QLatin1String(names[layout])).arg(shieldCount);
    {
        Dialogs::Script script;
        script.AnswerModal([name](QWidget*) {
            FormSaveProject->ProjectEdit->setText(name);
            FormSaveProject->Button1->click();
            return FormSaveProject->ModalResult;
        });
        Form1->New1Click();
    }
    // A savepoint: the open project's base may already hold its own
    // transaction (changes wait there for Save), where BEGIN would fail.
    runSql(QStringLiteral("SAVEPOINT bench"));
    writeCatalogue();
    writeElements(shieldCount, layout);
    runSql(QStringLiteral("RELEASE bench"));
    BuildNetworkModel();
    OpenProject().SetModified(true);
    Form1->Save1Click();

    BenchProject p = benchProjectOf(OpenProject().FileName);
    p.Rows = FormBase->BDEClient->RecordCount();
    return p;
}

const BenchProject& project(int shieldCount, int layout = BenchLayout)
{
    auto& made = projects();
    auto it = made.find({shieldCount, layout});
    if (it == made.end())
        it = made.emplace(std::make_pair(shieldCount, layout), makeProject(shieldCount, layout)).first;
    return it->second;
}

// The whole open as the user does it: File > Open and the file chosen.
void openThroughTheMenu(const QString& file)
{
    Dialogs::Script script;
    script.AnswerPath(file);
    Form1->Open1Click();
    if (!script.Messages().isEmpty())
        throw EDatabaseError(QStringLiteral("bench: the open asked %1").arg(script.Messages().join(';')));
}

double msSince(QElapsedTimer& timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

// The processor time this process has spent, in ms: the growth figures
// take it, which the other programs of a busy machine do not blur.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and processor time and page faults of this process, to take differences.
struct LoadCost {
    double WallMs = 0;
    double UserMs = 0;
    double SystemMs = 0;
    long Faults = 0;
    static LoadCost Now()
    {
        timespec wall{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return {double(wall.tv_sec) * 1e3 + double(wall.tv_nsec) / 1e6, ms(usage.ru_utime), ms(usage.ru_stime),
                usage.ru_minflt + usage.ru_majflt};
    }
    LoadCost operator-(const LoadCost& o) const
    {
        return {WallMs - o.WallMs, UserMs - o.UserMs, SystemMs - o.SystemMs, Faults - o.Faults};
    }
};

void loadFourPackets(const BenchProject& p)
{
    for (const QString& packet : p.Packets) {
        TClientDataSet ds;
        ds.LoadFromFile(packet);
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}

void BM_OpenProject(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)));
    for (auto _ : state)
        openThroughTheMenu(p.File);

    // Each part of one more open, in the order File > Open runs them: the
    // load with the model's build, then every pass of RunOpenPasses as it
    // ends (times since the open began).
    QElapsedTimer t;
    t.start();
    Form1->LoadProject(p.File);
    state.counters["load_and_model_ms"] = msSince(t);
    RunOpenPasses([&](const char* pass) { state.counters[std::string(pass) + "_ms"] = msSince(t); });
    state.counters["rows"] = p.Rows;
    state.counters["journal_rows"] = FormBase->CableJournalClient->RecordCount();
}
BENCHMARK(BM_OpenProject)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole reads a part of the open makes of the project base's tables
// while one lives: the statements over a table that ask no row by a
// condition (its order, every row), by table; the schema's own tables
// aside. A search or a page of a kept order (WHERE) is no whole read.
class BaseReads {
public:
    explicit BaseReads(sqlite3* db) : db_(db) { sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &BaseReads::count, this); }
    ~BaseReads() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    BaseReads(const BaseReads&) = delete;
    BaseReads& operator=(const BaseReads&) = delete;

    std::map<std::string, int> WholeByTable;
    int Statements = 0;

    // The table read whole most often, with its count; none when none was.
    std::pair<std::string, int> Most() const
    {
        std::pair<std::string, int> most{"", 0};
        for (const auto& [table, reads] : WholeByTable)
            if (reads > most.second)
                most = {table, reads};
        return most;
    }

private:
    static int count(unsigned, void* self, void*, void* sql)
    {
        auto* reads = static_cast<BaseReads*>(self);
        ++reads->Statements;
        const QString text = QString::fromUtf8(static_cast<const char*>(sql));
        const qsizetype from = text.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
        if (from < 0 || text.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
            return 0;
        QString table = text.mid(from + 6).trimmed().section(QLatin1Char(' '), 0, 0);
        table.remove(QLatin1Char('"')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (!table.startsWith(QLatin1String("sqlite_")) && !table.startsWith(QLatin1String("pragma_")))
            ++reads->WholeByTable[table.toStdString()];
        return 0;
    }
    sqlite3* db_;
};

// The open's hand-over of a trunk cable to the runs its files left without
// one (the scheme's project: 20 chains of two members, every member's input
// naming no cable, as the bench saves it), alone after the load. Target:
// each table of the project base read whole at most once, however many
// members take the cable (the catalogue's records kept from the one read;
// the model read again once, after the open's passes, not here: each
// member's reread read the feeder records whole); a table read whole more
// often fails the run, and so does a hand-over that gave no member a cable
// (it measured nothing). The statements counter counts every statement.
void BM_TrunkHandOverReads(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)), SchemeLayout);
    QList<int> took;
    std::pair<std::string, int> most;
    int statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->LoadProject(p.File);
        const TReadPass pass(ApplicationData->Database1);
        BaseReads reads(ApplicationData->Database1->Handle());
        state.ResumeTiming();
        took = LineCableWriter::HandOverTrunkCables();
        state.PauseTiming();
        most = reads.Most();
        statements = reads.Statements;
        state.ResumeTiming();
    }
    state.counters["members"] = took.size();
    state.counters["statements"] = statements;
    state.counters["most_whole_reads_of_a_table"] = most.second;
    if (took.isEmpty()) {
        state.SkipWithError("the hand-over gave no member the trunk's cable: it measured nothing");
        return;
    }
    if (most.second > 1)
        state.SkipWithError(("the hand-over read " + most.first + " whole " + std::to_string(most.second) + " times").c_str());
}
BENCHMARK(BM_TrunkHandOverReads)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor of an open: the program's own parse of the four packets and
// SQLite reading every row of every table of the project base, each value
// taken as the program takes it. No open can read the project in less.
void readFloor(const BenchProject& p)
{
    loadFourPackets(p);
    const QString base = QFileInfo(p.File).absolutePath() + '/' + QFileInfo(p.File).completeBaseName() + ".mdb";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw EDatabaseError(QStringLiteral("bench: the project base %1 does not open").arg(base));
    }
    QStringList tables;
    {
        TSqlStatement names(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                            QStringLiteral("bench"));
        while (names.Step())
            tables << names.Column(0).toString();
    }
    qint64 values = 0;
    for (const QString& name : tables) {
        int columns = 0;
        {
            TSqlStatement info(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(name), QStringLiteral("bench"));
            while (info.Step())
                ++columns;
        }
        TSqlStatement rows(db, QStringLiteral("SELECT * FROM \"%1\"").arg(name), QStringLiteral("bench"));
        while (rows.Step())
            for (int c = 0; c < columns; ++c)
                values += rows.Column(c).isNull() ? 0 : 1;
    }
    sqlite3_close(db);
    if (values == 0)
        throw EDatabaseError(QStringLiteral("bench: the project base %1 holds no value").arg(base));
}

// The open of a project of 300 switchboards against its floor (readFloor),
// the least processor time of each over the iterations, taken in turn: the
// open's reading (the load, the model's build and the passes, RunOpenPasses:
// ratio) and the whole open through the menu, which also runs the load
// calculation and draws the scheme (ratio_whole). Target: the reading at
// most 5 times its floor (the scheme's project, its journal empty as the
// bench saves it, so the open writes the journal and hands the trunks'
// cable on; the bench's project without trunks beside it); in instructions
// (callgrind, --floor and --cold with KELVORA_BENCH_OPEN_ONLY) the whole
// open at most 5 times its floor, and the open of every bench project at
// or below the build before the one-state work (58255b6), journal empty or
// not. Measured at a load of 20 on 8 cores: ratio 3,9 and 3,4 (scheme's,
// bench's), ratio_whole 7,3 and 5,6; in instructions the whole open 4,7
// and 3,8 times the floor (929 and 719 M; the old build 1 592 and 1 259).
// A floor or an open that took no processor time measured nothing and
// fails the run.
void BM_OpenAgainstFloor(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)), int(state.range(1)));
    double floorMs = 1e100;
    double readMs = 1e100;
    double openMs = 1e100;
    auto least = [](double& best, const std::function<void()>& run) {
        const double start = cpuMs();
        run();
        best = std::min(best, cpuMs() - start);
    };
    for (auto _ : state) {
        least(floorMs, [&] { readFloor(p); });
        least(readMs, [&] {
            if (!Form1->LoadProject(p.File))
                throw EDatabaseError(QStringLiteral("bench: %1 did not load").arg(p.File));
            RunOpenPasses();
        });
        least(openMs, [&] { openThroughTheMenu(p.File); });
    }
    state.counters["floor_ms"] = floorMs;
    state.counters["read_ms"] = readMs;
    state.counters["open_ms"] = openMs;
    if (floorMs <= 0.0 || readMs <= 0.0 || openMs <= 0.0 || floorMs >= 1e100) {
        state.SkipWithError("the floor or the open took no processor time: nothing measured");
        return;
    }
    state.counters["ratio"] = readMs / floorMs;
    state.counters["ratio_whole"] = openMs / floorMs;
}
BENCHMARK(BM_OpenAgainstFloor)
    ->ArgsProduct({{300}, {SchemeLayout, BenchLayout}})
    ->ArgNames({"boards", "layout"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The whole-scheme redraw of an open project (the picture's creation
// included), and what the recorded picture holds. Target: the redraw of
// 1 000 and of 2 000 switchboards no slower than the build before the
// label rooms (commit c59be14), timed alternately with it in the same
// minutes, the least of three repetitions each (--benchmark_repetitions=3);
// where the machine varies, 2 000 switchboards take no more than about
// 2,1 times 1 000, so the redraw grows in proportion to the scheme. A
// redraw that leaves no picture, or an empty one, measured nothing and
// fails the run. The device tables (a pass over the feeders' records and
// each device's rating) are read by the open's redraw
// (device_reads_open) and by no redraw after it while the base stands
// unchanged: device_reads, the most any redraw of the loop read, is 0, or
// the run fails; an open that read none measured nothing and fails it too.
void BM_RedrawScheme(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)), SchemeLayout);
    openThroughTheMenu(p.File);
    const int openReads = DrawingShield->DeviceReads();
    int redrawReads = 0;
    for (auto _ : state) {
        ShieldsForm->RedrawScheme(100, 5, QString());
        redrawReads = std::max(redrawReads, DrawingShield->DeviceReads());
    }
    state.counters["catalogue_reads"] = DrawingShield->CatalogueReads();
    state.counters["device_reads_open"] = openReads;
    state.counters["device_reads"] = redrawReads;
    if (openReads == 0) {
        state.SkipWithError("the open's redraw read no device record: the count measured nothing");
        return;
    }
    if (redrawReads > 0) {
        state.SkipWithError("a redraw of the unchanged project read the device tables again");
        return;
    }
    const TPicture* picture = Form2->Image1->Picture();
    if (picture == nullptr || picture->ItemCount() == 0) {
        state.SkipWithError("the redraw left no picture of the scheme");
        return;
    }
    state.counters["items"] = double(picture->ItemCount());
    state.counters["width"] = picture->Width();
    state.counters["height"] = picture->Height();
    state.counters["picture_mb"] = double(picture->MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RedrawScheme)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open (File > Open) and the whole-scheme redraw of a layout's project
// at 300, 1 000 and 2 000 switchboards, timed alternately in one run, the
// least processor time of three each; the counters give each figure and
// how 1 000 and 2 000 switchboards grow over 300 and 1 000 (growth 1: in
// proportion to the scheme). A run that leaves no picture measured nothing
// and fails.
void measureGrowth(benchmark::State& state, int layout)
{
    const int sizes[] = {300, 1000, 2000};
    std::map<int, double> open, redraw;
    for (int n : sizes) {
        project(n, layout);
        open[n] = redraw[n] = 1e100;
    }
    for (auto _ : state) {
        for (int n : sizes) {
            const double start = cpuMs();
            openThroughTheMenu(project(n, layout).File);
            const double opened = cpuMs();
            open[n] = std::min(open[n], opened - start);
            ShieldsForm->RedrawScheme(100, 5, QString());
            redraw[n] = std::min(redraw[n], cpuMs() - opened);
            const TPicture* picture = Form2->Image1->Picture();
            if (picture == nullptr || picture->ItemCount() == 0)
                state.SkipWithError("the redraw left no picture of the scheme");
        }
    }
    for (int n : sizes) {
        state.counters["open_" + std::to_string(n) + "_ms"] = open[n];
        state.counters["redraw_" + std::to_string(n) + "_ms"] = redraw[n];
    }
    state.counters["open_growth_1000"] = open[1000] / (open[300] * 1000 / 300);
    state.counters["open_growth_2000"] = open[2000] / (2 * open[1000]);
    state.counters["redraw_growth_1000"] = redraw[1000] / (redraw[300] * 1000 / 300);
    state.counters["redraw_growth_2000"] = redraw[2000] / (2 * redraw[1000]);
}

// The project with long links (LongLinksLayout, 17 groups a board). Targets,
// whatever the machine's speed: 2 000 switchboards take at most 2,3 times
// 1 000 (redraw_growth_2000 and open_growth_2000 ≤ 1,15); and, timed
// alternately with the build before the label rooms, no slower than it.
void BM_LongLinksGrowth(benchmark::State& state) { measureGrowth(state, LongLinksLayout); }
BENCHMARK(BM_LongLinksGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The project laid out as a tree down one column (TreeLayout, 17 groups a
// board), whose long links cross more rows of groups the larger the scheme:
// a search that looks at every link of a band near a group grows with the
// square of the scheme there. Targets, whatever the machine's speed: a
// redraw of 1 000 switchboards takes at most 4,5 times one of 300
// (redraw_growth_1000 ≤ 1,35), 2 000 at most 2,3 times 1 000
// (redraw_growth_2000 ≤ 1,15); and, timed alternately with the build of
// commit f2ef58c (before the rooms' last change), no slower than it.
void BM_TreeGrowth(benchmark::State& state) { measureGrowth(state, TreeLayout); }
BENCHMARK(BM_TreeGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The print's sheet layout (DrawSheetFrame at width 1 200: the scale, the
// cuts between elements, the sheets that carry drawing and their frames)
// of the opened scheme project, 1 000 and 2 000 switchboards in one run,
// the least processor time of seven each (a layout takes milliseconds, the
// machine's other work blurs a single one). Target: 2 000 switchboards take at most 2,3
// times 1 000 (growth ≤ 1,15). A layout of no sheet measured nothing.
void BM_SheetLayoutGrowth(benchmark::State& state)
{
    const int sizes[] = {1000, 2000};
    std::map<int, double> best;
    std::map<int, int> sheets;
    for (int n : sizes) {
        project(n, SchemeLayout);
        best[n] = 1e100;
    }
    for (auto _ : state) {
        for (int n : sizes) {
            state.PauseTiming();
            openThroughTheMenu(project(n, SchemeLayout).File);
            state.ResumeTiming();
            for (int i = 0; i < 7; ++i) {
                const double start = cpuMs();
                sheets[n] = Form1->DrawSheetFrame(1200);
                best[n] = std::min(best[n], cpuMs() - start);
            }
            if (sheets[n] == 0)
                state.SkipWithError("the layout gave no sheet");
        }
    }
    state.counters["layout_1000_ms"] = best[1000];
    state.counters["layout_2000_ms"] = best[2000];
    state.counters["sheets_1000"] = sheets[1000];
    state.counters["sheets_2000"] = sheets[2000];
    state.counters["layout_growth"] = best[2000] / (2 * best[1000]);
}
BENCHMARK(BM_SheetLayoutGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Five print layouts in a row (DrawSheetFrame at width 1 200) of the opened
// 2 000-board project of a layout (five boards to a row, or the tree down
// one column), nothing changed between them: counters sheets_1 … sheets_5.
// A layout grows the picture to hold its last sheets whole; one that gave
// other sheets than the layout before it measured what the one before
// grew, and fails the benchmark.
void BM_SheetLayoutRepeats(benchmark::State& state)
{
    const int layout = int(state.range(0));
    project(2000, layout);
    std::vector<int> sheets;
    for (auto _ : state) {
        state.PauseTiming();
        openThroughTheMenu(project(2000, layout).File);
        state.ResumeTiming();
        sheets.clear();
        for (int i = 0; i < 5; ++i)
            sheets.push_back(Form1->DrawSheetFrame(1200));
    }
    for (size_t i = 0; i < sheets.size(); ++i)
        state.counters["sheets_" + std::to_string(i + 1)] = sheets[i];
    const QSize picture = Form2->Image1->PictureSize();
    state.counters["picture_width"] = picture.width();
    state.counters["picture_height"] = picture.height();
    if (std::adjacent_find(sheets.begin(), sheets.end(), std::not_equal_to<>()) != sheets.end())
        state.SkipWithError("the same scheme gave other sheets at another layout");
}
BENCHMARK(BM_SheetLayoutRepeats)->Arg(BenchLayout)->Arg(SchemeLayout)->Arg(TreeLayout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Group feeders spread over the project: `count` outgoing feeders connected
// to a consumer group, every n-th of them; each with its switchboard.
QList<QPair<int, int>> groupFeeders(int count)
{
    TClientDataSet* bde = FormBase->BDEClient;
    QList<QPair<int, int>> all;
    bde->SetIndexFieldNames(QStringLiteral("id"));
    for (bde->First(); !bde->Eof(); bde->Next()) {
        const int type = bde->FieldByName(QStringLiteral("Type"))->AsInteger();
        if (type == ElementType::Fider && bde->FieldByName(QStringLiteral("TypeFider"))->AsInteger() == FiderPurpose::Outgoing
            && bde->FieldByName(QStringLiteral("idChild"))->AsInteger() != 0
            && bde->FieldByName(QStringLiteral("CountPhase"))->AsInteger() == 3)
            all.append({bde->FieldByName(QStringLiteral("Parent"))->AsInteger(), bde->FieldByName(QStringLiteral("id"))->AsInteger()});
    }
    QList<QPair<int, int>> picked;
    const int step = std::max<int>(1, int(all.size()) / std::max(1, count));
    for (int i = 0; i < all.size() && picked.size() < count; i += step)
        picked.append(all[i]);
    return picked;
}

// The automatic cable choice of 40 group lines of an open scheme (each
// walks up to the transformer, choosing every line on its way; a group
// whose line changes its cable is drawn anew), as 40 groups added with
// automatic cables on choose them. Target: under 2 s for 2 000
// switchboards. Counter: the messages the choices showed.
void BM_AutomaticCableChoices(benchmark::State& state)
{
    constexpr int kChoices = 40;
    const BenchProject& p = project(int(state.range(0)), SchemeLayout);
    int messages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        openThroughTheMenu(p.File);
        const QList<QPair<int, int>> feeders = groupFeeders(kChoices);
        if (feeders.size() < kChoices)
            state.SkipWithError("the project has too few group feeders");
        Dialogs::Script script;
        for (int i = 0; i < 2 * kChoices; ++i)
            script.Answer(mrOk);
        state.ResumeTiming();
        for (const auto& [shield, feeder] : feeders)
            Equipment->SelectCableForFider(shield, feeder, 0.0, 1, 1);
        state.PauseTiming();
        messages = int(script.Messages().size());
        state.ResumeTiming();
    }
    state.counters["messages"] = messages;
}
BENCHMARK(BM_AutomaticCableChoices)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// File > Save of an open project: the project file and the four packets
// written, synced and committed as one set.
void BM_SaveProject(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)));
    openThroughTheMenu(p.File);
    for (auto _ : state)
        if (!Form1->SaveProject())
            state.SkipWithError("the save failed");
    qint64 bytes = QFileInfo(p.File).size();
    for (const QString& packet : p.Packets)
        bytes += QFileInfo(packet).size();
    state.counters["mb"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveProject)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The answer No to the save prompt at 1 000 switchboards, after a first
// write to the project base since its save point (a feeder row added) and
// with nothing written: the base's part of it (BaseData->ReturnToSavePoints;
// the packets return to their own save points too). The save point is the
// image the open took once; No puts it back only when the base was written
// since, and serialises nothing to find out. Target: No with nothing written
// costs nothing that grows with the base (well under a millisecond, where a
// serialisation of the base is milliseconds: `image_ms` beside it), No after
// a write no more than putting the image back once. A row that No leaves in
// the base measured nothing and fails the run.
void BM_DiscardAfterFirstEdit(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)));
    openThroughTheMenu(p.File);
    const bool edited = state.range(1) != 0;
    const auto addedRows = [] {
        TSqlStatement q(ApplicationData->Database1->Handle(),
                        QStringLiteral("SELECT count(*) FROM ElFider WHERE id = 999999"), QStringLiteral("bench"));
        return q.Step() ? q.ColumnInt64(0) : -1;
    };
    for (auto _ : state) {
        if (edited)
            runSql(QStringLiteral("INSERT INTO ElFider (id, FiderType) VALUES (999999, 1)"));
        BaseData->ReturnToSavePoints();
    }
    if (addedRows() != 0)
        state.SkipWithError("No left the written row in the base");
    QElapsedTimer t;
    t.start();
    const QByteArray image = ApplicationData->Database1->Image();
    state.counters["image_ms"] = msSince(t);
    state.counters["base_mb"] = double(image.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DiscardAfterFirstEdit)
    ->ArgsProduct({{1000}, {0, 1}})
    ->ArgNames({"boards", "edited"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadFourPackets(benchmark::State& state)
{
    const BenchProject& p = project(int(state.range(0)));
    for (auto _ : state)
        loadFourPackets(p);
}
BENCHMARK(BM_LoadFourPackets)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();


// --- The first open in a fresh process ---
//
// What a user waits for is the first open after the program starts: nothing
// of the project is cached, no page of the heap is touched yet. The bench
// runs itself again as a child per measurement (`--cold <file> [<again>]`);
// the child opens the project through the menu, lets the window paint,
// redraws the scheme, runs both load calculations, the short-circuit and
// loss run and a print of the scheme's sheets, and reports its peak memory
// after each; the parent keeps the least of each figure over the runs.
// Rows for the bench's projects, the scheme's and the tree of rows
// (TreeLayout). Targets: every row measured (a child that fails or gives a
// 0 stops the bench, non-zero status); the open of 300 and 1 000
// switchboards no slower than 212 / 638 ms on the machine that runs the
// checks, and on a quiet machine under 250 / 800 ms for every layout, the
// tree of rows included; the peak after the print of 1 000 switchboards
// under 300 MB.

const char* const kColdFlag = "--cold";
constexpr int kColdRuns = 5;

// The peak resident memory of this process. Not ru_maxrss: Linux carries the
// parent's resident size at the fork into a child's ru_maxrss, so a child of
// a bench that made a large project would report the bench's peak; VmHWM
// belongs to the child's own address space.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Counts the paints of a widget (a paint that did not come is no figure).
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

template <typename F>
double bestOf(int runs, F&& run)
{
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// A load calculation's best time; a run that says it failed is no figure.
template <typename F>
double calculation(const char* name, F&& run)
{
    Dialogs::Script script;
    for (int i = 0; i < 3; ++i)
        script.Answer(mrOk);
    const double ms = bestOf(3, run);
    if (script.Messages().isEmpty())
        return ms;
    std::fprintf(stderr, "bench_projectopen: the %s calculation said %s\n", name,
                 qPrintable(script.Messages().join(';')));
    return -1;
}

// The child: one project opened (and, given a second file, another after it).
int coldChild(const QString& file, const QString& again)
{
    std::map<std::string, double> figures;
    Form1->resize(800, 800);
    QApplication::processEvents();
    PaintCounter paints;
    Form2->Image1->installEventFilter(&paints);
    QElapsedTimer t;
    t.start();
    openThroughTheMenu(file);
    figures["open_ms"] = msSince(t);
    // The first paint of the open scheme, as the event loop gives it.
    QApplication::processEvents();
    figures["paint_ms"] = msSince(t);
    figures["paints"] = paints.Paints;
    figures["peak_open_mb"] = peakMb();
    // The open alone, for a profiler (KELVORA_BENCH_OPEN_ONLY=1 with --cold):
    // nothing after it runs to blur what the open costs.
    if (qEnvironmentVariableIsSet("KELVORA_BENCH_OPEN_ONLY")) {
        std::printf("COLD open_ms=%.3f paint_ms=%.3f peak_open_mb=%.3f\n", figures["open_ms"], figures["paint_ms"],
                    figures["peak_open_mb"]);
        return 0;
    }
    const QSize view = Form2->ScrollBox->viewport()->size();
    figures["view_w"] = view.width();
    figures["view_h"] = view.height();
    if (const TPicture* picture = Form2->Image1->Picture()) {
        // What the first paint looked at, against the items that meet the view.
        figures["visited"] = picture->LastVisits();
        figures["painted"] = picture->LastPaints();
        figures["items"] = picture->ItemCount();
        figures["picture_mb"] = double(picture->MemoryBytes()) / (1024.0 * 1024.0);
        const QRect seen(Form2->Image1->mapFrom(Form2->ScrollBox->viewport(), QPoint(0, 0)), view);
        figures["items_in_view"] = picture->ItemsMeetingCount(seen);
    }
    figures["redraw_ms"] = bestOf(3, [] { ShieldsForm->RedrawScheme(100, 5, QString()); });
    figures["sp_ms"] = calculation("SP", [] { Equipment->CalcLoadsSp(); });
    figures["rtm_ms"] = calculation("RTM", [] { Equipment->CalcLoadsRtm(); });
    figures["peak_mb"] = peakMb();
    // The short-circuit and loss run over the whole network, then the
    // scheme printed (its sheets painted into a PDF, as a print paints them).
    t.restart();
    TCalcFailures failures;
    TEquipmentElectrics::CalcDisposableLossVoltages(failures);
    figures["calc_ms"] = msSince(t);
    figures["peak_calc_mb"] = peakMb();
    {
        QTemporaryFile pdf;
        if (!pdf.open())
            throw EDatabaseError(QStringLiteral("bench: no temporary file for the print"));
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        const int sheets = Form1->DrawSheetFrame(1200);
        for (int i = 0; i < sheets; ++i) {
            if (i > 0)
                writer.newPage();
            Form1->PaintSheet(painter, i);
        }
        painter.end();
        figures["sheets"] = sheets;
    }
    figures["print_ms"] = msSince(t);
    figures["peak_print_mb"] = peakMb();
    if (!again.isEmpty()) {
        t.restart();
        openThroughTheMenu(again);
        figures["open_again_ms"] = msSince(t);
        QApplication::processEvents();
        figures["peak_again_mb"] = peakMb();
    }
    std::printf("COLD");
    for (const auto& [name, value] : figures)
        std::printf(" %s=%.3f", name.c_str(), value);
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

// One child run; its figures by name. A child that failed, or reported no
// figures, stops the table: a row it left empty would read as a result.
std::map<QString, double> runColdChild(const QStringList& files)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kColdFlag)} + files);
    std::map<QString, double> figures;
    const bool finished = child.waitForFinished(600000);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw EDatabaseError(QStringLiteral("the cold open of %1 failed (%2)")
                                 .arg(files.join(QLatin1Char(' ')),
                                      finished ? QStringLiteral("exit %1").arg(child.exitCode())
                                               : QStringLiteral("no end in 10 minutes")));
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
        if (!line.startsWith(QLatin1String("COLD ")))
            continue;
        for (const QString& pair : line.mid(5).split(' ', Qt::SkipEmptyParts))
            figures[pair.section('=', 0, 0)] = pair.section('=', 1).toDouble();
    }
    for (const char* needed : {"open_ms", "paint_ms", "redraw_ms", "sp_ms", "rtm_ms", "peak_mb", "calc_ms", "peak_print_mb"})
        if (figures[QLatin1String(needed)] <= 0.0)
            throw EDatabaseError(QStringLiteral("the cold open of %1 gave no %2")
                                     .arg(files.join(QLatin1Char(' ')), QLatin1String(needed)));
    return figures;
}

// The least of every figure over the runs (the one a busy machine blurs least).
std::map<QString, double> coldFigures(const QStringList& files)
{
    std::map<QString, double> best;
    for (int run = 0; run < kColdRuns; ++run)
        for (const auto& [name, value] : runColdChild(files)) {
            auto it = best.find(name);
            if (it == best.end() || value < it->second)
                best[name] = value;
        }
    return best;
}

void printColdFigures(int layout)
{
    const char* const layouts[] = {"bench", "scheme", "long links", "tree"};
    std::printf("first open in a fresh process (least of %d runs; %s projects):\n", kColdRuns, layouts[layout]);
    std::printf("%8s %9s %9s %9s %7s %9s %9s %9s %9s %9s %9s %9s %13s %9s %13s %13s\n", "boards", "open ms",
                "paint ms", "redraw ms", "paints", "visited", "in view", "painted", "items", "SP ms", "RTM ms",
                "peak MB", "peak again MB", "calc ms", "peak calc MB", "peak print MB");
    for (int n : {30, 300, 1000}) {
        const BenchProject& p = project(n, layout);
        // The children open the project for themselves: this process lets
        // it go (and its lock with it), or each child would meet the
        // question of a project another copy holds.
        Form1->CloseProjectQuietly();
        QStringList files{p.File};
        if (n == 300)
            files << p.File;
        auto f = coldFigures(files);
        // Only the 300's row opens a second project: the others show no figure there.
        const QByteArray again =
            f.count("peak_again_mb") ? QByteArray::number(f["peak_again_mb"], 'f', 1) : QByteArray("-");
        std::printf("%8d %9.1f %9.1f %9.1f %7.0f %9.0f %9.0f %9.0f %9.0f %9.1f %9.1f %9.1f %13s %9.1f %13.1f %13.1f\n",
                    n, f["open_ms"], f["paint_ms"], f["redraw_ms"], f["paints"],
                    f.count("visited") ? f["visited"] : -1.0, f["items_in_view"],
                    f.count("painted") ? f["painted"] : -1.0, f["items"], f["sp_ms"], f["rtm_ms"],
                    std::max(f["peak_mb"], f["peak_open_mb"]), again.constData(), f["calc_ms"],
                    f["peak_calc_mb"], f["peak_print_mb"]);
    }
    std::fflush(stdout);
}

// Each project's picture as the open drew it: every item's kind, points,
// edges, text, stretch, owner and bounds, in the picture's order.
void writeDrawnItems(const QString& out, int count, char** files)
{
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("bench: cannot write %1").arg(out));
    QTextStream text(&file);
    for (int i = 0; i < count; ++i) {
        const QString project = QString::fromLocal8Bit(files[i]);
        openThroughTheMenu(project);
        const TPicture* picture = Form2->Image1->Picture();
        if (picture == nullptr)
            throw EDatabaseError(QStringLiteral("bench: %1 drew no picture").arg(project));
        text << "project " << QFileInfo(project).fileName() << ' ' << picture->Width() << 'x' << picture->Height()
             << '\n';
        for (const TDrawItem& item : picture->Items()) {
            text << int(item.Kind);
            for (const QPoint& p : item.Points)
                text << ' ' << p.x() << ',' << p.y();
            text << " | " << item.Left << ' ' << item.Top << ' ' << item.Right << ' ' << item.Bottom << " | "
                 << item.Text << " | " << item.Stretch << ' ' << item.Owner << ' ' << item.Bounds.left() << ' '
                 << item.Bounds.top() << ' ' << item.Bounds.width() << ' ' << item.Bounds.height() << '\n';
        }
    }
}

// The least processor time of `times` whole-scheme redraws of each project,
// opened once, one line each: two builds timed alternately on the same kept
// projects (--keep) measure the same drawing.
void printRedrawTimes(int times, int count, char** files)
{
    for (int i = 0; i < count; ++i) {
        const QString project = QString::fromLocal8Bit(files[i]);
        openThroughTheMenu(project);
        double best = 1e100;
        for (int k = 0; k < times; ++k) {
            const double start = cpuMs();
            ShieldsForm->RedrawScheme(100, 5, QString());
            best = std::min(best, cpuMs() - start);
        }
        std::printf("%s redraw %.1f ms\n", qPrintable(QFileInfo(project).fileName()), best);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The heap as the program has it (the children inherit the setting).
    HugePageHeap::StartWithHugePages(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KELVORA_RUNTIME"))
        qputenv("KELVORA_RUNTIME", BenchExeDir());
    const bool child = argc >= 3 && std::strcmp(argv[1], kColdFlag) == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (child) {
        int status = 0;
        TestRuntime runtime;
        CreateGlobalObjects();
        Form1->show();
        try {
            status = coldChild(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_projectopen child: %s\n", e.what());
            status = 1;
        }
        ClearNetworkModel();
        DestroyGlobalObjects();
        return status;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--draw") == 0) {
        // The drawn items of projects, to compare two builds' drawings:
        // --draw <out> <project>... opens each (the open redraws its scheme)
        // and writes every item of its picture, one a line.
        TestRuntime runtime;
        CreateGlobalObjects();
        Form1->show();
        int status = 0;
        try {
            writeDrawnItems(QString::fromLocal8Bit(argv[2]), argc - 3, argv + 3);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_projectopen --draw: %s\n", e.what());
            status = 1;
        }
        ClearNetworkModel();
        DestroyGlobalObjects();
        return status;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--redraw") == 0) {
        // --redraw <times> <project>...: the least processor time of a
        // whole redraw of each.
        TestRuntime runtime;
        CreateGlobalObjects();
        Form1->show();
        int status = 0;
        try {
            printRedrawTimes(std::max(std::atoi(argv[2]), 1), argc - 3, argv + 3);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_projectopen --redraw: %s\n", e.what());
            status = 1;
        }
        ClearNetworkModel();
        DestroyGlobalObjects();
        return status;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--floor") == 0) {
        // --floor <project>: the floor of its open read once, for a
        // profiler to set beside the open (--cold).
        TestRuntime runtime;
        CreateGlobalObjects();
        int status = 0;
        try {
            readFloor(benchProjectOf(QString::fromLocal8Bit(argv[2])));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_projectopen --floor: %s\n", e.what());
            status = 1;
        }
        DestroyGlobalObjects();
        return status;
    }
    if (argc >= 5 && std::strcmp(argv[1], "--keep") == 0) {
        // A project kept for a profiler: --keep <switchboards> <layout 0|1|2|3> <folder> [opened]
        // (the bench's, the scheme's, with long links, as a tree of rows).
        // As made its cable journal is empty; "opened" keeps it as an open
        // and a save leave it, the journal and the bill written.
        TestRuntime runtime;
        CreateGlobalObjects();
        Form1->show();
        const BenchProject& p = project(std::atoi(argv[2]), std::clamp(std::atoi(argv[3]), 0, 3));
        const QString folder = QString::fromLocal8Bit(argv[4]);
        Form1->CloseProjectQuietly();
        const bool copied = CopyTree(QFileInfo(p.File).absolutePath(), folder);
        const QString kept = folder + '/' + QFileInfo(p.File).fileName();
        int status = copied ? 0 : 1;
        if (copied && argc >= 6 && std::strcmp(argv[5], "opened") == 0) {
            try {
                openThroughTheMenu(kept);
                OpenProject().SetModified(true);
                Form1->Save1Click();
                if (FormBase->CableJournalClient->RecordCount() == 0)
                    throw EDatabaseError(QStringLiteral("bench: the open wrote no journal row"));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bench_projectopen --keep: %s\n", e.what());
                status = 1;
            }
        }
        std::printf("%s\n", qPrintable(kept));
        ClearNetworkModel();
        DestroyGlobalObjects();
        return status;
    }
    benchmark::Initialize(&argc, argv);

    int status = 0;
    {
        TestRuntime runtime;
        CreateGlobalObjects();
        Form1->show();
        try {
            for (int n : {30, 100, 300})
                project(n);
            // The first load of a packet set in this process, before any
            // open, against the loads that follow it; with the processor
            // time and the page faults, which a busy machine does not blur.
            std::printf("four packets of 300 switchboards:");
            for (const char* which : {"first load", "then", "and"}) {
                const LoadCost before = LoadCost::Now();
                loadFourPackets(project(300));
                const LoadCost cost = LoadCost::Now() - before;
                std::printf(" %s %.1f ms (processor %.1f ms user, %.1f ms system; %ld page faults)", which, cost.WallMs,
                            cost.UserMs, cost.SystemMs, cost.Faults);
            }
            std::printf("\n");
            if (qEnvironmentVariableIsEmpty("KELVORA_BENCH_WARM_ONLY"))
                for (int layout : {BenchLayout, SchemeLayout, TreeLayout})
                    printColdFigures(layout);
            if (qEnvironmentVariableIsEmpty("KELVORA_BENCH_COLD_ONLY"))
                status = RunBenchmarksOrFail();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_projectopen: %s\n", e.what());
            status = 1;
        }
        ClearNetworkModel();
        DestroyGlobalObjects();
    }
    benchmark::Shutdown();
    return status;
}
