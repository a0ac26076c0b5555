// The project tree of a large project must be rebuilt without a noticeable
// pause when the project is opened: 300 switchboards, 5 000 consumer groups
// and their feeders and transformers, about 10 000 element rows.
#include "GlobalObjects.h"
#include "boards/Shields.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "shell/MainForm.h"
#include "support/NewProjectDialog.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// With kGroups and kOutFiders this gives 2 + 300 * (1 + 1 + 16) + 5000 = 10402 element rows.
constexpr int kShields = 300;
constexpr int kGroups = 5000;
constexpr int kOutFiders = 16;

// The id is not among the values; it is read back after Post, from the row just added, so that
// callers can store it as the Parent of later rows.
int appendRow(TClientDataSet* bde, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    bde->Append();
    for (const auto& [name, value] : values)
        bde->FieldByName(QString::fromLatin1(name))->SetValue(value);
    bde->Post();
    return bde->FieldByName(QStringLiteral("id"))->AsInteger();
}

// Switchboards in a tree four wide, each with an input and 16 outgoing
// feeders; the groups spread over the switchboards; two transformers.
void fillProject(TClientDataSet* bde)
{
    appendRow(bde, {{"Type", ElementType::Transformer}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
    appendRow(bde, {{"Type", ElementType::Transformer}, {"IndexTransformer", 1}, {"idTransformerTable", 2}});
    QList<int> shields;
    for (int s = 0; s < kShields; ++s) {
        // Four boards share a parent: boards 1 to 4 hang under board 0, 5 to 8 under board 1, and
        // board 299 under 298 / 4 = 74. The parent's index is below s, so its id is already in the
        // list; board 0 has no parent and stores 0.
        const int parent = s == 0 ? 0 : shields[(s - 1) / 4];
        const int id = appendRow(bde, {{"Type", ElementType::Shield},
                                       {"MainShield", s == 0},
                                       {"ParentShield", parent},
                                       {"Alias", QStringLiteral("Щит%1").arg(s + 1)},
                                       {"Name", QStringLiteral("ЩРН-%1").arg(s % 24)},
                                       {"TableName", QStringLiteral("ElBox")},
                                       {"CountInFider", 1},
                                       {"LengthRoute", 10.0 + s}});
        shields << id;
        appendRow(bde, {{"Type", ElementType::Fider}, {"Parent", id}, {"TypeFider", FiderPurpose::Input}});
        for (int f = 0; f < kOutFiders; ++f)
            appendRow(bde, {{"Type", ElementType::Fider}, {"Parent", id}, {"TypeFider", FiderPurpose::Outgoing},
                            {"IndexOutFider", f}});
    }
    const int kinds[] = {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup,
                         ElementType::PowerShield};
    // Boards 0 to 199 get 17 groups and the other 100 get 16. As 300 is a multiple of 4, g % 4 is
    // the same for all groups of one board, so each board holds a single kind.
    for (int g = 0; g < kGroups; ++g)
        appendRow(bde, {{"Type", kinds[g % 4]},
                        {"Parent", shields[g % kShields]},
                        {"Alias", QStringLiteral("Гр. %1").arg(g + 1)},
                        {"TableName", QStringLiteral("MdbLighting")}});
}

void BM_BuildProjectTree(benchmark::State& state)
{
    TTreeView* tree = ProjectBS->TreeView1;
    for (auto _ : state)
        ShieldsForm->BuildProjectTree(tree);
    state.counters["rows"] = FormBase->BDEClient->RecordCount();
    state.counters["nodes"] = tree->Count();
    // 5306 nodes: the 5100 feeder rows add none of their own. The same tree is filled in every
    // iteration, so a build that kept the old nodes would also fail here.
    if (tree->Count() != 6 + kShields + kGroups)
        state.SkipWithError("the tree does not hold every switchboard and group");
}
BENCHMARK(BM_BuildProjectTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // applicationDirPath() needs the application object, hence after app and not beside the other
    // variable.
    if (qEnvironmentVariableIsEmpty("KELVORA_RUNTIME"))
        qputenv("KELVORA_RUNTIME", QFile::encodeName(QCoreApplication::applicationDirPath()));
    benchmark::Initialize(&argc, argv);

    TestRuntime runtime;
    CreateGlobalObjects();
    Form1->show();
    if (!CreateProjectThroughMenu(QStringLiteral("Большой"))) {
        std::fprintf(stderr, "the project could not be created\n");
        return 1;
    }
    fillProject(FormBase->BDEClient);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The model goes before the global objects; runtime and app, being locals, outlive both.
    ClearNetworkModel();
    DestroyGlobalObjects();
    return 0;
}
