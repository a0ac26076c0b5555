// "Удалить дубликаты" of the normative-base window: the scope the selected
// node chooses, its question, the progress window, one transaction per run
// and the nodes of the removed records. The comparison and the re-pointing
// are normbase/BaseDuplicates.
#include "normbase/dbBase.h"

#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/BaseDuplicates.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/progress.h"

#include <QHash>
#include <QProgressBar>

namespace {

// A table of a run and the bar position set after it (and before it, when given).
struct RunStep {
    const char* Table;
    int After;
    int Before = 0;
};

// A section of the tree cleaned as one run.
struct SectionRun {
    const char* NodeText;
    const char* Section;  // the name the question gives
    int Maximum;
    QList<RunStep> Steps;
    bool Purge;
};

const QList<SectionRun>& SectionRuns()
{
    static const QList<SectionRun> runs = {
        {"Кабельная продукция", "Кабельная продукция", 7,
         {{"ElWire", 2}, {"PWire", 3}, {"EBus", 4}, {"EBusWire", 5}, {"ElWireMark", 6}, {"ElWireIsolationMaterial", 7}},
         false},
        {"Параметры", "Параметры", 8,
         {{"ClimateTable", 2}, {"CurrentKratnostScaleKz", 3}, {"CurrentScale", 4}, {"CurrentScaleKz", 5},
          {"CurrentScaleUzo", 6}, {"CurrentTypeScaleKz", 7}, {"SafeDegree", 8}},
         false},
        {"Электроприемники", "Электроприемники", 5,
         {{"ElDbEngine", 2}, {"ElHeater", 3}, {"MdbComplex", 4}, {"MdbLighting", 5}},
         false},
        {"Щиты", "Щиты", 8,
         {{"ElBlockBoard", 3, 2}, {"ElBox", 4}, {"ElCasing", 5}, {"ElDistPanel", 6}, {"ElStandartDistrBoard", 7},
          {"EKpy", 8}},
         true},
        {"Комутационные устройства", "Комутационные устройства", 5,
         {{"ElAutomat", 2}, {"ElUzo", 3}, {"ElKnifeSwitch", 4}, {"ElFuze", 5}},
         false},
        {"Трансформаторы", "Трансформаторы", 2, {{"ElTransformer", 2}}, false},
        {"Источники питания", "Трансформаторы", 2, {{"ElTransformer", 2}}, false},
    };
    return runs;
}

// The runs of the whole base and of the devices: the tables in their order
// with the bar positions of each (0: the run leaves the table out).
struct WholeStep {
    const char* Table;
    int Base;
    int Devices;
};

const QList<WholeStep>& WholeSteps()
{
    static const QList<WholeStep> steps = {
        {"ElDbEngine", 2, 2},          {"ElHeater", 3, 3},
        {"MdbComplex", 4, 4},          {"MdbLighting", 5, 5},
        {"ElBlockBoard", 7, 7},        {"ElBox", 8, 8},
        {"ElCasing", 9, 9},            {"ElDistPanel", 10, 10},
        {"ElInputAprBoard", 11, 11},   {"ElInputBusBoard", 12, 12},
        {"ElStandartDistrBoard", 13, 13}, {"EKpy", 14, 0},
        {"ElAutomat", 15, 14},         {"ElFuze", 16, 15},
        {"ElKnifeSwitch", 17, 16},     {"ElStarter", 18, 17},
        {"ElUzo", 19, 18},             {"ElTransformer", 20, 19},
        {"EBus", 21, 0},               {"EBusWire", 22, 0},
        {"ElWire", 23, 0},             {"PWire", 24, 0},
        {"ClimateTable", 25, 20},      {"SafeDegree", 26, 21},
        {"CurrentKratnostScaleKz", 27, 22}, {"CurrentScaleKz", 28, 23},
        {"CurrentTypeScaleKz", 29, 24}, {"CurrentScale", 30, 25},
        {"ElWireMark", 31, 0},         {"ElWireIsolationMaterial", 32, 0},
    };
    return steps;
}

void ShowProgress(int maximum, int position)
{
    if (!ProgressForm)
        return;
    ProgressForm->show();
    ProgressForm->ProgressBar1->setMinimum(0);
    ProgressForm->ProgressBar1->setMaximum(maximum);
    ProgressForm->ProgressBar1->setValue(position);
}

void SetProgress(int position)
{
    if (ProgressForm)
        ProgressForm->ProgressBar1->setValue(position);
}

// Closes the progress window when the command ends, whichever way.
struct ProgressCloser {
    ~ProgressCloser()
    {
        if (ProgressForm)
            ProgressForm->close();
    }
};

bool Confirmed(const QString& question)
{
    return Dialogs::MessageBox(question, QString(), Dialogs::mbYesNo, Dialogs::mtNone) == mrYes;
}

QString SectionQuestion(const QString& section)
{
    return QStringLiteral("Удалить дубликаты раздела <") + section + QStringLiteral(">?");
}

// Every record node of the tree by table and id, walked by child index
// (a walk in display order asks each node for its place among its siblings).
void CollectRecordNodes(TTreeNode* node, QHash<QPair<QString, int>, TTreeNode*>& nodes)
{
    if (const RecData* data = node->Data<RecData>()) {
        const QPair<QString, int> key(data->TableName, data->Id);
        if (!nodes.contains(key))
            nodes.insert(key, node);
    }
    for (int i = 0; i < node->Count(); ++i)
        CollectRecordNodes(node->Item(i), nodes);
}

bool StillInTree(TTreeNode* node, TTreeNode* wanted)
{
    if (node == wanted)
        return true;
    for (int i = 0; i < node->Count(); ++i)
        if (StillInTree(node->Item(i), wanted))
            return true;
    return false;
}

}  // namespace

bool TFormBase::RunDuplicateRemoval(const std::function<void()>& steps)
{
    if (DuplicateEngine) {
        steps();  // part of the run in progress
        return true;
    }
    TDatabase* base = MainData ? MainData->Database1 : nullptr;
    if (!base || !base->Connected())
        return false;
    ProgressCloser closer;
    RemovedDuplicates.clear();
    try {
        TTransaction transaction(base);
        TBaseDuplicates engine(base);
        DuplicateEngine = &engine;
        steps();
        DuplicateEngine = nullptr;
        transaction.Commit();
    } catch (const std::exception& e) {
        DuplicateEngine = nullptr;
        RemovedDuplicates.clear();
        Dialogs::MessageBox(QStringLiteral("Дубликаты не удалены, база данных осталась прежней. ")
                                + QString::fromUtf8(e.what()),
                            QString(), Dialogs::mbOK, Dialogs::mtError);
        return false;
    }

    // The nodes go only once the base has kept the removal.
    if (RemovedDuplicates.isEmpty() || !TreeView1->GetFirstNode())
        return true;
    QHash<QPair<QString, int>, TTreeNode*> nodes;
    for (int i = 0; i < TreeView1->RootCount(); ++i)
        CollectRecordNodes(TreeView1->Root(i), nodes);
    TTreeNode* selected = TreeView1->Selected();
    const bool locked = TreeChangeLocked;
    TreeChangeLocked = true;
    TreeView1->BeginUpdate();
    for (const auto& removed : RemovedDuplicates) {
        TTreeNode* node = nodes.value(removed);
        if (!node)
            continue;
        if (node == selected)
            selected = nullptr;
        node->Select();
        RemoveSelectedRecordNode(TreeView1);
    }
    // The selection stays where the user left it, when that node is still there.
    if (selected) {
        bool present = false;
        for (int i = 0; i < TreeView1->RootCount() && !present; ++i)
            present = StillInTree(TreeView1->Root(i), selected);
        if (present)
            selected->Select();
    }
    TreeView1->EndUpdate();
    TreeChangeLocked = locked;
    RemovedDuplicates.clear();
    return true;
}

void TFormBase::RemoveTableDuplicates(const QString& tableName)
{
    RunDuplicateRemoval([&] {
        for (int id : DuplicateEngine->RemoveTableDuplicates(tableName))
            RemovedDuplicates.append({tableName, id});
    });
}

void TFormBase::DeleteOrphanFiders(const QString& tableName)
{
    RunDuplicateRemoval([&] { DuplicateEngine->DeleteOrphanFiders(tableName); });
}

void TFormBase::DeleteAllOrphanFiders()
{
    RunDuplicateRemoval([&] { DuplicateEngine->DeleteAllOrphanFiders(); });
}

void TFormBase::DeleteOrphanPanels()
{
    RunDuplicateRemoval([&] { DuplicateEngine->DeleteOrphanPanels(); });
}

namespace {
void RunWhole(TFormBase* form, int maximum, bool devices)
{
    ShowProgress(maximum, 1);
    for (const WholeStep& step : WholeSteps()) {
        const int position = devices ? step.Devices : step.Base;
        if (position == 0)
            continue;
        if (QLatin1String(step.Table) == QLatin1String("ElBlockBoard"))
            SetProgress(6);
        form->RemoveTableDuplicates(QString::fromLatin1(step.Table));
        SetProgress(position);
    }
}
}  // namespace

void TFormBase::RemoveBaseDuplicates()
{
    RunDuplicateRemoval([this] { RunWhole(this, 32, false); });
}

void TFormBase::RemoveDeviceDuplicates()
{
    RunDuplicateRemoval([this] { RunWhole(this, 25, true); });
}

void TFormBase::N4Click()
{
    TTreeNode* node = TreeView1 ? TreeView1->Selected() : nullptr;
    if (!node)
        return;
    ProgressCloser closer;
    const QString text = node->Text();
    const RecData* record = node->Data<RecData>();
    const QString tableName = record ? record->TableName : CaptionToTableName(text);
    const bool known = TableExists(tableName);
    const bool recordNode = known && record;
    const bool tableNode = known && !record;

    const auto purge = [this] {
        DeleteAllOrphanFiders();
        DeleteOrphanPanels();
    };
    if (text == QStringLiteral("База")) {
        if (Confirmed(QStringLiteral("Удалить дубликаты всех разделов базы данных?")))
            RunDuplicateRemoval([&] {
                RemoveBaseDuplicates();
                purge();
            });
        return;
    }
    if (text == QStringLiteral("Устройства")) {
        if (Confirmed(SectionQuestion(QStringLiteral("Устройства"))))
            RunDuplicateRemoval([&] {
                RemoveDeviceDuplicates();
                purge();
            });
        return;
    }
    for (const SectionRun& run : SectionRuns()) {
        if (text != QString::fromUtf8(run.NodeText))
            continue;
        if (!Confirmed(SectionQuestion(QString::fromUtf8(run.Section))))
            return;
        RunDuplicateRemoval([&] {
            ShowProgress(run.Maximum, 1);
            for (const RunStep& step : run.Steps) {
                if (step.Before)
                    SetProgress(step.Before);
                RemoveTableDuplicates(QString::fromLatin1(step.Table));
                SetProgress(step.After);
            }
            if (run.Purge)
                purge();
        });
        return;
    }

    // Any other node cleans one table.
    QString table;
    if (tableNode && node->HasChildren()) {
        table = tableName;
    } else if (recordNode) {
        table = tableName;
    } else if (node->HasChildren()) {
        // A group node: the table of its first record.
        TTreeNode* next = node->GetNext();
        for (int k = 0; k < 2 && next && table.isEmpty(); ++k, next = next->GetNext())
            if (const RecData* data = next->Data<RecData>())
                table = data->TableName;
    }
    if (table.isEmpty() || !TableExists(table))
        return;
    if (!Confirmed(SectionQuestion(TableNameToCaption(table))))
        return;
    RunDuplicateRemoval([&] {
        ShowProgress(2, 1);
        RemoveTableDuplicates(table);
        SetProgress(2);
        DeleteOrphanFiders(table);
    });
}
