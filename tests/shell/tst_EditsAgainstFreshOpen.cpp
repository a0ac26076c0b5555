// What the open project shows is what a fresh open of its save shows. A
// copy of a project (the three examples, and projects of 27 and 81 boards
// put together by the program's own wizards) is opened by File > Open and
// edited through the program's windows: the set-up wizard's route, cable,
// count, breaker and transformer (a riser's feed and runs drawn apart: their
// counts, a bus duct or busbar, a breaker that changes a run's pole count),
// closed with "ОК" or Esc + «Да»; the
// switchboard wizard adding boards (riser members included); the equipment
// wizard adding a group (lighting, sockets, a motor of the project's list)
// on a free line; the project tree's delete and rename; a record of the
// project's catalogue of technological equipment edited; the calculation
// method switched in «Настройка проекта»; File > Open answered «Нет»; the
// runs, «Обновить схему» and the print layout. While the set-up wizard
// stays open, one step in three is made in another window (the tree's
// delete and rename, the method switch, a group added, a transformer
// chosen, the loads, «Обновить схему»), and the wizard's Esc + «Да» may
// follow them. Then saved as the user leaves it (File >
// Save while the program shows unsaved changes), recalculated, and
// everything the user reads captured: every element row, the cable
// journal, the bill of materials, the load table, the refusals of the run,
// every set-up wizard page row with its value («Да»/«Нет» included), every
// drawn item of the scheme, the sheets. A new session (the global objects
// made again, as the next morning's start) opens the save, recalculates
// the same way and captures the same: any difference is reported with the
// sequence that made it, which replays by its seed. After every step, every
// view of calculated figures (the wizard's page on screen, each motor
// line's page, the load table, F202-90, the journal, the bill, every text
// of the scheme) is read as the user asks it and compared with the same
// view after a whole run of the same rows (support/ViewsAgainstRun.h): the
// first step where one differs is the sequence's other finding. Before that, right
// after the open and after every step (before any run, which reads the
// model again and would hide a missing read), the network model in place
// is compared with one built afresh from the same rows, every copy it keeps
// (support/FreshModel.h): the first step that leaves them apart is the
// sequence's difference.
//
// The fixed rows are ten cases users met, each as they made it, and the
// faults the sequences found since, each in its fewest steps. The random
// sequences: a fixed set of seeds here over the examples and the small
// generated project; KELVORA_EDIT_SEQUENCES=300 (`make edit-sequences`)
// runs that many over the examples and the large generated project (or
// over KELVORA_EDIT_PROJECT=<name> alone) and prints,
// before its end, how many differ grouped by the first kind of difference.
// KELVORA_EDIT_SEED=<n> KELVORA_EDIT_PROJECT=<name> replays one sequence.
#include "ExampleSteps.h"
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "boards/Shields.h"
#include "boards/Switch.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "editing/EquipmentForm.h"
#include "equipment/MasterEquipment.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "model/AEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/ModelHost.h"
#include "model/NetworkModel.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/ClientDataSet.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/FreshModel.h"
#include "support/GlobalObjectsFixture.h"
#include "support/PageAgainstRun.h"
#include "support/TechnoCatalogueEdit.h"
#include "support/ViewsAgainstRun.h"
#include "support/TreeLabelEdit.h"
#include "widgets/Dialogs.h"
#include "widgets/Image.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <array>
#include <random>
#include <utility>

namespace {

namespace Caption = AdjustmentCaption;

TClientDataSet* elementRows() { return FormBase->BDEClient; }

// --- Messages ---------------------------------------------------------

// The answer a step gives a message: the step's own answers first (by the
// start of the text), then OK to a box of OK alone, «Нет» to a question
// (nothing the step did not mean to do), Cancel otherwise.
using Answers = QList<QPair<QString, int>>;

int answerOf(const Dialogs::Request& request, const Answers& own)
{
    for (const auto& [start, answer] : own)
        if (request.text.startsWith(start))
            return answer;
    switch (request.buttons) {
    case Dialogs::mbOK:
        return mrOk;
    case Dialogs::mbYesNo:
    case Dialogs::mbYesNoCancel:
        return mrNo;
    default:
        return mrCancel;
    }
}

// A script for one step: the step queues its modal windows, every message
// is answered by the rule above and recorded.
class StepScript {
public:
    explicit StepScript(Answers own = {}) : own_(std::move(own))
    {
        script_.AnswerOtherMessages([this](const Dialogs::Request& r) { return answerOf(r, own_); });
    }
    Dialogs::Script& operator*() { return script_; }
    Dialogs::Script* operator->() { return &script_; }
    // The messages with their details (a run's whole refusal list).
    QStringList Messages() const
    {
        QStringList out;
        for (const Dialogs::Request& r : script_.Asked())
            if (r.kind == Dialogs::Kind::Message)
                out << r.caption + '|' + r.text + (r.details.isEmpty() ? QString() : '\n' + r.details);
        return out;
    }

private:
    Answers own_;
    Dialogs::Script script_;
};

const QString kCancelQuestion = QStringLiteral("Отменить изменения?");
const QString kTrunkQuestion = QStringLiteral("Подключить щит по магистральной схеме?");
const QString kDeleteBoardQuestion = QStringLiteral("Будут удалены все щиты");

// --- What a step names ------------------------------------------------

QString aliasOf(int id)
{
    elementRows()->SetIndexFieldNames(QStringLiteral("id"));
    return elementRows()->FindKey({id}) ? elementRows()->FieldByName(QStringLiteral("Alias"))->AsString() : QString();
}

// The board's name as a step writes it: its scheme name without «Щит ».
QString boardName(int id)
{
    QString alias = aliasOf(id);
    if (alias.startsWith(QStringLiteral("Щит ")))
        alias.remove(0, 4);
    return alias;
}

bool rowFlag(int id, const char* field)
{
    elementRows()->SetIndexFieldNames(QStringLiteral("id"));
    return elementRows()->FindKey({id}) && elementRows()->FieldByName(QLatin1String(field))->AsBoolean();
}

int rowNumber(int id, const char* field)
{
    elementRows()->SetIndexFieldNames(QStringLiteral("id"));
    return elementRows()->FindKey({id}) ? elementRows()->FieldByName(QLatin1String(field))->AsInteger() : 0;
}

// Every switchboard and switchgear of the model, in row order.
QList<int> boards()
{
    QList<int> ids;
    TClientDataSet* d = elementRows();
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next()) {
        const int type = d->FieldByName(QStringLiteral("Type"))->AsInteger();
        if (type == ElementType::Shield || type == ElementType::Kpy)
            ids << d->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    QList<int> inModel;
    for (int id : ids)
        if (FindShield(id) != nullptr && ExampleSteps::BoardNode(id) != nullptr)
            inModel << id;
    return inModel;
}

int boardByName(const QString& name)
{
    for (int id : boards()) {
        const QString alias = aliasOf(id);
        if (alias == name || alias == QStringLiteral("Щит ") + name)
            return id;
    }
    return 0;
}

// "board:out2" → the outgoing feeder at position 2, "board:in0" → input 0,
// "board" → the board; 0 when there is none.
int resolve(const QString& target)
{
    const int colon = target.lastIndexOf(':');
    const int board = boardByName(colon < 0 ? target : target.left(colon));
    if (colon < 0 || board == 0)
        return board;
    const QString place = target.mid(colon + 1);
    const bool out = place.startsWith(QStringLiteral("out"));
    const int index = place.mid(out ? 3 : 2).toInt();
    const QList<int> feeders = out ? ExampleSteps::OutFeeders(board) : ExampleSteps::InFeeders(board);
    return index < feeders.size() ? feeders[index] : 0;
}

// The lines a step may edit: every feeder that feeds something or is fed
// (an input joined to its supply), named as a step names it.
QStringList lineTargets()
{
    QStringList out;
    for (int board : boards()) {
        const QString name = boardName(board);
        const QList<int> ins = ExampleSteps::InFeeders(board);
        for (int i = 0; i < ins.size(); ++i)
            if (rowNumber(ins[i], "idConnectionToFider") != 0)
                out << QStringLiteral("%1:in%2").arg(name).arg(i);
        const QList<int> outs = ExampleSteps::OutFeeders(board);
        for (int i = 0; i < outs.size(); ++i)
            if (rowFlag(outs[i], "isConnectionFider"))
                out << QStringLiteral("%1:out%2").arg(name).arg(i);
    }
    return out;
}

// The lines of the risers, named as a step names them: each head's feed
// and first input, each member's first input (its run).
QStringList riserTargets()
{
    QStringList out;
    for (int board : boards()) {
        const QList<int> ins = ExampleSteps::InFeeders(board);
        if (ins.isEmpty() || (!rowFlag(board, "isMainMagistral") && !rowFlag(board, "isMagistral")))
            continue;
        out << QStringLiteral("%1:in0").arg(boardName(board));
        if (!rowFlag(board, "isMainMagistral"))
            continue;
        elementRows()->SetIndexFieldNames(QStringLiteral("idChild;TypeFider"));
        if (!elementRows()->FindKey({board, 2}))
            continue;
        const int feed = elementRows()->FieldByName(QStringLiteral("id"))->AsInteger();
        const int parent = elementRows()->FieldByName(QStringLiteral("Parent"))->AsInteger();
        const int position = int(ExampleSteps::OutFeeders(parent).indexOf(feed));
        if (position >= 0)
            out << QStringLiteral("%1:out%2").arg(boardName(parent)).arg(position);
    }
    return out;
}

// A riser's step: a count typed on its feed or a run, a bus duct or a
// busbar chosen for its feed or a run, or a breaker that changes a run's
// pole count (a one-phase member on a three-phase riser, and back); empty
// without a riser.
QString riserStep(const std::function<int(int)>& pick)
{
    const QStringList targets = riserTargets();
    if (targets.isEmpty())
        return {};
    const QString target = targets[pick(int(targets.size()))];
    static const char* const conductors[] = {"Шинопровод распределительный 250 А", "Шина алюминиевая 120x10",
                                             "Шина медная 80x6"};
    static const char* const breakers[] = {"ВА 1P C40", "ВА 3P C63"};
    switch (pick(3)) {
    case 0:
        return QStringLiteral("count|%1|%2").arg(target).arg(1 + pick(3));
    case 1:
        return QStringLiteral("cable|%1|%2").arg(target, QString::fromUtf8(conductors[pick(3)]));
    default:
        return target.contains(QStringLiteral(":in"))
                   ? QStringLiteral("breaker|%1|%2").arg(target, QString::fromUtf8(breakers[pick(2)]))
                   : QStringLiteral("count|%1|%2").arg(target).arg(1 + pick(3));
    }
}

// --- The set-up wizard ---------------------------------------------------

TcxVerticalGrid* wizardGrid() { return AdjustmentParameter->cxVerticalGrid1; }

bool selectPage(int rowId)
{
    const TEEShield* object = FindShield(rowId);
    if (object == nullptr)
        object = FindFiderInModel(rowId);
    if (object == nullptr)
        return false;
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n; n = n->GetNext())
        if (n->Object<TEEShield>() == object) {
            n->Select();
            QApplication::processEvents();
            return true;
        }
    return false;
}

// The page's first row whose caption starts so (a board of two sections
// writes its section after the caption).
TcxEditorRow* pageRow(const QString& captionStart)
{
    for (int i = 0; i < wizardGrid()->RowCount(); ++i) {
        TcxCustomRow* row = wizardGrid()->RowAt(i);
        if (!row->IsCategory() && row->Caption().startsWith(captionStart))
            return static_cast<TcxEditorRow*>(row);
    }
    return nullptr;
}

// Types the text over the row's value and ends the edit with Return.
QString typeInto(TcxEditorRow* row, const QString& text)
{
    if (row == nullptr)
        return QStringLiteral("not done: the page has no such row");
    wizardGrid()->setFocus();
    wizardGrid()->SetFocusedRow(row);
    if (!wizardGrid()->ShowEdit())
        return QStringLiteral("not done: the row takes no typing");
    auto* editor = qobject_cast<QLineEdit*>(wizardGrid()->InplaceEditor());
    if (editor == nullptr)
        return QStringLiteral("not done: the row has no text editor");
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return {};
}

QList<TTreeNode*> recordNodes(TTreeView* tree, const QStringList& tables)
{
    QList<TTreeNode*> out;
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        if (const RecData* d = n->Data<RecData>(); d && d->Id != 0 && tables.contains(d->TableName))
            out << n;
    return out;
}

// A chooser's answer: the record node of that text selected and confirmed;
// with no text, a node drawn (its text written back for the replay).
std::function<int(QWidget*)> chooseIn(TTreeView* tree, QStringList tables, QString& text, std::mt19937* draw,
                                      std::function<int()> confirm)
{
    return [tree, tables, &text, draw, confirm](QWidget*) {
        const QList<TTreeNode*> nodes = recordNodes(tree, tables);
        TTreeNode* chosen = nullptr;
        if (text.isEmpty() && draw != nullptr && !nodes.isEmpty())
            chosen = nodes[std::uniform_int_distribution<int>(0, int(nodes.size()) - 1)(*draw)];
        for (TTreeNode* n : nodes)
            if (chosen == nullptr && n->Text() == text)
                chosen = n;
        if (chosen == nullptr)
            return int(mrCancel);
        text = chosen->Text();
        chosen->Select();
        return confirm();
    };
}

// --- What the user reads ----------------------------------------------------

// One kind of what the user reads, as lines (compare() below).
struct Part {
    QString Kind;
    QStringList Lines;
};
using Snapshot = QList<Part>;

// Every field of every element row, one line a field: "row <id> <field>=<value>".
// The ids are the rows' own: the save writes them and the open reads them.
QStringList elementLines()
{
    QStringList out;
    TClientDataSet* d = elementRows();
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next()) {
        const QString id = d->FieldByName(QStringLiteral("id"))->AsString();
        for (int i = 0; i < d->FieldCount(); ++i)
            out << QStringLiteral("row %1 %2=%3").arg(id, d->Fields(i)->FieldName(), d->Fields(i)->AsString());
    }
    return out;
}

// A document's rows (journal, bill) as it prints them: every field but the
// id, one line a row, in the order of the rows' ids. The id is left out:
// the open writes the documents anew from the lines, and a row a wizard
// appended while the project was open stands at the place the open gives
// its line; the documents print no id.
QStringList documentLines(TClientDataSet* d)
{
    QStringList out;
    if (!d->Active())
        return out;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next()) {
        QStringList values;
        for (int i = 0; i < d->FieldCount(); ++i)
            if (d->Fields(i)->FieldName() != QLatin1String("id"))
                values << d->Fields(i)->FieldName() + '=' + d->Fields(i)->AsString();
        out << values.join(QStringLiteral(" | "));
    }
    // The order of rows a rebuild appends is no order the user reads: the
    // journal and the bill print the same set of rows whatever their ids.
    out.sort();
    return out;
}

template <class Record>
void resultLines(const QList<Record*>* rows, const QString& path, QStringList& out)
{
    if (rows == nullptr)
        return;
    int k = 0;
    for (const Record* r : *rows) {
        const QString here = QStringLiteral("%1/%2").arg(path).arg(k++);
        QStringList cells;
        for (const QString& c : r->Cells)
            cells << c;
        out << here + ' ' + cells.join('|');
        resultLines(r->Children, here, out);
    }
}

// The load table of the project's method, row by row.
QStringList loadLines()
{
    QStringList out;
    if (OpenProject().IsRtm())
        resultLines(Equipment->RtmResults.get(), QStringLiteral("rtm"), out);
    else
        resultLines(Equipment->SpResults.get(), QStringLiteral("sp"), out);
    return out;
}

// Every drawn item of the scheme picture: kind, points, box, text.
QStringList pictureLines()
{
    QStringList out;
    const TPicture* picture = Form2->Image1->Picture();
    if (picture == nullptr)
        return out;
    out << QStringLiteral("size %1x%2").arg(picture->Width()).arg(picture->Height());
    for (const TDrawItem& item : picture->Items()) {
        QStringList points;
        for (const QPoint& p : item.Points)
            points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        out << QStringLiteral("%1 [%2] (%3,%4,%5,%6) \"%7\" %8")
                   .arg(int(item.Kind))
                   .arg(points.join(' '))
                   .arg(item.Left)
                   .arg(item.Top)
                   .arg(item.Right)
                   .arg(item.Bottom)
                   .arg(item.Text)
                   .arg(item.Stretch);
    }
    return out;
}

// The print layout: each sheet's size, the part of the scheme it shows and
// the items of its frame and title block.
QStringList sheetLines()
{
    QStringList out;
    const int count = Form1->DrawSheetFrame(1200);
    out << QStringLiteral("sheets %1").arg(count);
    for (int i = 0; i < Form1->Sheets.size(); ++i) {
        const TForm1::TSheet& s = Form1->Sheets[i];
        out << QStringLiteral("sheet %1 %2x%3 area %4,%5 %6x%7").arg(i).arg(s.Size.width()).arg(s.Size.height())
                   .arg(s.Area.x()).arg(s.Area.y()).arg(s.Area.width()).arg(s.Area.height());
    }
    for (int i = 0; i < Form1->SheetDrawings().size(); ++i)
        for (const TDrawItem& item : Form1->SheetDrawings()[i].Items())
            if (!item.Text.isEmpty())
                out << QStringLiteral("sheet %1 text \"%2\"").arg(i).arg(item.Text);
    Form1->ReleaseSheets();
    return out;
}

// Every page of the set-up wizard, row by row: "<node path> / <caption>=<value>".
QStringList wizardLines()
{
    QStringList out;
    Form1->N10Click();
    TTreeView* tree = AdjustmentParameter->TreeView1;
    QList<TTreeNode*> nodes;
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        nodes << n;
    for (TTreeNode* n : nodes) {
        QStringList path;
        for (TTreeNode* p = n; p; p = p->Parent())
            path.prepend(p->Text());
        const QString where = path.join(QStringLiteral(" > "));
        n->Select();
        QApplication::processEvents();
        out << where;
        for (int i = 0; i < wizardGrid()->RowCount(); ++i) {
            const TcxCustomRow* row = wizardGrid()->RowAt(i);
            if (row->IsCategory())
                continue;
            const auto* editor = static_cast<const TcxEditorRow*>(row);
            out << QStringLiteral("%1 / %2=%3").arg(where, row->Caption(), editor->HasValue() ? editor->Value() : QStringLiteral("<empty>"));
        }
    }
    // A close the program makes: nothing is asked, nothing taken back.
    AdjustmentParameter->close();
    return out;
}

// --- Comparing -----------------------------------------------------------------

// The lines of one side that the other lacks (as many times as it lacks
// them), in the side's own order.
QStringList missingFrom(const QStringList& side, const QStringList& other)
{
    QMap<QString, int> left;
    for (const QString& l : other)
        ++left[l];
    QStringList out;
    for (const QString& l : side) {
        auto it = left.find(l);
        if (it != left.end() && it.value() > 0)
            --it.value();
        else
            out << l;
    }
    return out;
}

struct Difference {
    QString Kind;   // the first kind that differs ("" when none)
    QString Group;  // the kind and, for element rows, the field of the first difference
    QString Report; // the first differing items of every kind that differs
};

QString fieldOf(const QString& line)
{
    // "row 12 LengthRoute=1" → "LengthRoute"
    const QStringList words = line.section('=', 0, 0).split(' ');
    return words.size() >= 3 ? words[2] : QString();
}

// Each kind is compared as lines with their counts, not their order: the
// element rows, the wizard's rows and the load table's rows carry their own
// keys (row id, page path, place in the table), the documents are sorted
// above, and the scheme's items draw the same picture in any order where
// none overlaps another (tst_Examples checks that none does).
Difference compare(const Snapshot& open, const Snapshot& fresh)
{
    Difference d;
    QStringList report;
    for (int k = 0; k < open.size() && k < fresh.size(); ++k) {
        const QStringList onlyOpen = missingFrom(open[k].Lines, fresh[k].Lines);
        const QStringList onlyFresh = missingFrom(fresh[k].Lines, open[k].Lines);
        if (onlyOpen.isEmpty() && onlyFresh.isEmpty())
            continue;
        if (d.Kind.isEmpty()) {
            d.Kind = open[k].Kind;
            const QString first = !onlyOpen.isEmpty() ? onlyOpen[0] : onlyFresh[0];
            d.Group = d.Kind + (first.startsWith(QStringLiteral("row ")) ? QStringLiteral(" / ") + fieldOf(first) : QString());
        }
        report << QStringLiteral("%1: %2 only while open, %3 only after the fresh open").arg(open[k].Kind).arg(onlyOpen.size()).arg(onlyFresh.size());
        for (int i = 0; i < 6 && i < onlyOpen.size(); ++i)
            report << QStringLiteral("  open:  ") + onlyOpen[i].left(400);
        for (int i = 0; i < 6 && i < onlyFresh.size(); ++i)
            report << QStringLiteral("  fresh: ") + onlyFresh[i].left(400);
    }
    d.Report = report.join('\n');
    return d;
}

// The network model in place against a fresh build of the same rows, right
// after the open, after each step, and inside a step wherever a run is
// about to read the model (a load calculation, a loss run before its own
// reading of the rows, which would hide a missing read): the first step
// after or inside which they differ (0 the open), with the lines that
// differ. The check inside the runs lives while the guard does.
class ModelAfterSteps {
public:
    Difference Found;

    ModelAfterSteps()
    {
        SetModelBeforeRunCheck([this](const char* run) {
            compare(QStringLiteral("before the %1 inside step %2 (%3)").arg(QLatin1String(run)).arg(step_ + 1).arg(doing_));
        });
    }
    ~ModelAfterSteps() { SetModelBeforeRunCheck({}); }
    ModelAfterSteps(const ModelAfterSteps&) = delete;
    ModelAfterSteps& operator=(const ModelAfterSteps&) = delete;

    // The step about to be done (what a run inside it is told by).
    void Doing(const QString& step) { doing_ = step; }
    void Check(const QString& step)
    {
        ++step_;
        compare(QStringLiteral("after step %1 (%2)").arg(step_).arg(step));
        doing_.clear();
    }

private:
    int step_ = -1;
    QString doing_;

    void compare(const QString& where)
    {
        if (!Found.Kind.isEmpty() || !Form1->ProjectOpen())
            return;
        const QStringList lines = FreshModel::DifferencesFromFreshBuild();
        if (lines.isEmpty())
            return;
        Found.Kind = QStringLiteral("network model");
        Found.Group = QStringLiteral("network model ") + where.section('|', 0, 0);
        Found.Report = QStringLiteral("network model %1 against a fresh build of its rows:\n  %2")
                           .arg(where, lines.mid(0, 12).join(QStringLiteral("\n  ")));
    }
};

// --- The projects ---------------------------------------------------------------

constexpr const char* kExamples[] = {"Exemple1", "Exemple2", "Exemple3"};
// Two projects the program's own wizards put together (below): the CI
// form's sequences edit the small one, the long form the large one.
const QString kSmallGenerated = QStringLiteral("Generated27");
const QString kGenerated = QStringLiteral("Generated");

// The generated projects, put together by the switchboard, equipment and
// set-up wizards and saved as File > Save saves, each below a main
// switchgear of two sections (as Exemple1's). The small one: four risers
// of six floor boards, a flat on each floor's first line, fed two from
// each section, and two boards of lighting, 27 boards. The large one: 81
// boards below a main
// switchgear of two sections (as Exemple1's), with a riser of every kind
// the program builds, fed from both sections:
// - section 1: «С1», a cable riser of 14 floor boards, a flat on each,
//   every run on a cable of its own chosen in the set-up wizard; «С2», a
//   riser of 10 boards whose flats all hang on its head; «ЩР-1» → «ЩР-1.1» →
//   «ЩР-1.1.1», boards fed by a board, lighting and sockets; «ЩО-1»,
//   lighting;
// - section 2: «ЯВЗ», a bus duct of 10 tap-off boxes (its feed and every
//   run a distribution duct), a motor on each box; «Ш», a busbar riser of
//   10 floor boards, a flat on each (the copper bar chosen for the head's
//   line, the runs keeping the cable the automatic choice gave them);
//   «С3», a riser of 14 boards whose fifth, a board of other lines, feeds
//   a board of its own with a board below it; «ЩР-2» → «ЩР-2.1» →
//   «ЩР-2.1.1»; «ЩО-2», lighting; «С4», a riser of 12 floor boards, a flat
//   on each. The runs of «С2», «С3» and «С4» hold the riser's cable.
namespace Generated {

using namespace ExampleSteps;

constexpr int kFloorBoard = 4;      // ElCasing ЩЭ-3: three lines
constexpr int kBoard12 = 9;         // ElCasing ЩР-12: lines 0-5 single-pole, 6-9 behind residual-current devices, 10-11 three-pole
constexpr int kBoard24 = 2;         // ElCasing ЩРн-24: line 6 three-pole
constexpr int kTapOffBox = 3;       // ElBox ЯВЗ-63: one line
constexpr int kBusDuct250 = 3;      // EBusWire: Шинопровод распределительный 250 А
constexpr int kCopperBar80x6 = 14;  // EBus: Шина медная 80x6
constexpr int kCable5x50 = 68;      // ElWire ВВГнг 5x50

int flat = 0;

void stoveFlat(int board, int line)
{
    InstallConsumer(board, line, Kind::Building, 0, [n = ++flat](TLEquipment* c) {
        ElectricStoveFlats(c, QStringLiteral("Кв. %1").arg(n), 1, 8.0);
    });
}

void lighting(int board, int line, const QString& name)
{
    InstallConsumer(board, line, Kind::Lighting, 1, [name](TLEquipment* c) {
        auto* g = dynamic_cast<TELamp*>(c);
        g->Caption = name;
        g->LengthRoute = 30.0;
        g->CountLampA = 12;
    });
}

void sockets(int board, int line, const QString& name)
{
    InstallConsumer(board, line, Kind::Sockets, 1, [name](TLEquipment* c) {
        auto* g = dynamic_cast<TERozetka*>(c);
        g->Caption = name;
        g->LengthRoute = 25.0;
        g->UnitPower = 0.1;
        g->CountLampA = 10;
    });
}

// A motor of the technological list on its own line of 8 m.
void motorLine(int board, int line, int item, const QString& name)
{
    InstallConsumer(board, line, Kind::Techno, item, [name](TLEquipment* c) {
        auto* g = dynamic_cast<TETechno*>(c);
        g->Caption = name;
        g->LengthRoute = 8.0;
    });
}

// A riser: its head on the feeder, the members a storey (3 m) apart on the
// trunk, of one board record but the one board of its own (its number
// from 1, 0 none); the boards in order.
QList<int> riser(int parent, int feeder, const QString& name, int count, const QString& table, int record,
                 const QString& length, std::pair<int, int> ownRecord = {0, 0})
{
    const auto recordOf = [&](int k) { return k == ownRecord.first ? ownRecord.second : record; };
    QList<int> boards;
    boards << InstallBoard(BoardNode(parent), {.Table = table, .NormativeId = recordOf(1),
                                               .Name = name + QStringLiteral("-1"), .Length = length,
                                               .Feeder1 = feeder});
    for (int k = 2; k <= count; ++k)
        boards << InstallBoard(BoardNode(boards.last()), {.Table = table, .NormativeId = recordOf(k),
                                                          .Name = QStringLiteral("%1-%2").arg(name).arg(k),
                                                          .Length = QStringLiteral("3"), .Trunk = true});
    return boards;
}

// A board on a feeder of a board that is not the main one (a feeder of as
// many poles as the board's input); the wizard asks whether it goes on a
// trunk unless its parent is on a riser already (a member, or a board
// below one).
int branch(int parent, int feeder, int record, const QString& name, const QString& length, bool trunkAsked = true)
{
    return InstallBoard(BoardNode(parent), {.Table = QStringLiteral("ElCasing"), .NormativeId = record, .Name = name,
                                            .Length = length, .Feeder1 = feeder, .Branch = trunkAsked});
}

// Boards fed by a board: the first on the main board's feeder, each next
// on its parent's first three-pole line; lighting and sockets on each.
void treeOfThree(int vru, int feeder, const QString& name)
{
    const int first = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = kBoard12,
                                                    .Name = name, .Length = QStringLiteral("25"), .Feeder1 = feeder});
    const int second = branch(first, OutFeeders(first)[10], kBoard12, name + QStringLiteral(".1"), QStringLiteral("12"));
    const int third = branch(second, OutFeeders(second)[10], kBoard12, name + QStringLiteral(".1.1"), QStringLiteral("8"));
    for (int board : {first, second, third}) {
        lighting(board, OutFeeders(board)[2], QStringLiteral("Освещение ") + boardName(board));
        sockets(board, OutFeeders(board)[6], QStringLiteral("Розетки ") + boardName(board));
    }
}

// File > New and the main switchgear: its outgoing feeders, 0-8 section 1,
// 9-18 section 2 (ratings: 1 and 3 250 A, 5 160 A, 7 100 A; 9, 10 and 14
// 160 A, 12 and 13 250 A, 15 100 A).
QList<int> mainBoard(const QString& project)
{
    NewProject(project, false);
    flat = 0;
    const int vru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 2,
                                                   .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("20"),
                                                   .Transformer1 = 10, .Transformer2 = 10});
    return QList<int>{vru} + OutFeeders(vru);
}

void makeSmall()
{
    const QList<int> main = mainBoard(kSmallGenerated);
    const int vru = main[0];
    const QList<int> vruOut = main.mid(1);
    ExpectKeptCableWarning(true);
    const int feeds[] = {1, 3, 10, 12};
    for (int r = 0; r < 4; ++r)
        for (int board : riser(vru, vruOut[feeds[r]], QStringLiteral("С%1").arg(r + 1), 6, QStringLiteral("ElCasing"),
                               kFloorBoard, QStringLiteral("40")))
            stoveFlat(board, OutFeeders(board)[0]);
    for (int b = 0; b < 2; ++b) {
        const int common = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = kBoard12,
                                                         .Name = QStringLiteral("ЩО-%1").arg(b + 1),
                                                         .Length = QStringLiteral("15"),
                                                         .Feeder1 = vruOut[b == 0 ? 7 : 15]});
        for (int f : {0, 2})
            lighting(common, OutFeeders(common)[f], QStringLiteral("Освещение %1").arg(f / 2 + 1));
    }
    ExpectKeptCableWarning(false);
    CalculateAll();
    SaveAsOpened();
}

void makeLarge()
{
    const QList<int> main = mainBoard(kGenerated);
    const int vru = main[0];
    const QList<int> vruOut = main.mid(1);
    ExpectKeptCableWarning(true);
    const QString casing = QStringLiteral("ElCasing");

    // Section 1.
    const QList<int> c1 = riser(vru, vruOut[1], QStringLiteral("С1"), 14, casing, kFloorBoard, QStringLiteral("40"));
    for (int board : c1)
        stoveFlat(board, OutFeeders(board)[0]);
    const QList<int> c2 = riser(vru, vruOut[3], QStringLiteral("С2"), 10, casing, kFloorBoard, QStringLiteral("30"));
    for (int line : OutFeeders(c2[0]))
        stoveFlat(c2[0], line);
    treeOfThree(vru, vruOut[5], QStringLiteral("ЩР-1"));
    const int common1 = InstallBoard(BoardNode(vru), {.Table = casing, .NormativeId = kBoard12,
                                                      .Name = QStringLiteral("ЩО-1"), .Length = QStringLiteral("15"),
                                                      .Feeder1 = vruOut[7]});
    for (int f : {0, 2})
        lighting(common1, OutFeeders(common1)[f], QStringLiteral("Освещение %1").arg(f / 2 + 1));

    // Section 2.
    const QList<int> boxes = riser(vru, vruOut[10], QStringLiteral("ЯВЗ"), 10, QStringLiteral("ElBox"), kTapOffBox,
                                   QStringLiteral("20"));
    for (int k = 0; k < boxes.size(); ++k) {
        const int motor = AddMotor({QStringLiteral("М%1").arg(k + 1), QStringLiteral("Насос"), 5.5, 0.7, 0.85, 0.87,
                                    7.0, 1445.0});
        motorLine(boxes[k], OutFeeders(boxes[k])[0], motor, QStringLiteral("Линия %1").arg(k + 1));
    }
    const QList<int> bars = riser(vru, vruOut[12], QStringLiteral("Ш"), 10, casing, kFloorBoard, QStringLiteral("25"));
    for (int board : bars)
        stoveFlat(board, OutFeeders(board)[0]);
    const QList<int> c3 = riser(vru, vruOut[14], QStringLiteral("С3"), 14, casing, kFloorBoard, QStringLiteral("45"),
                                {5, kBoard24});
    for (int board : c3)
        if (board != c3[4])
            stoveFlat(board, OutFeeders(board)[0]);
    // The fifth floor's own board on its three-pole line, and one below it.
    const int own = branch(c3[4], OutFeeders(c3[4])[6], kBoard12, QStringLiteral("Б3-5"), QStringLiteral("10"), false);
    const int below = branch(own, OutFeeders(own)[10], kBoard12, QStringLiteral("Б3-5.1"), QStringLiteral("6"), false);
    for (int board : {own, below})
        lighting(board, OutFeeders(board)[2], QStringLiteral("Освещение ") + boardName(board));
    treeOfThree(vru, vruOut[9], QStringLiteral("ЩР-2"));
    const int common2 = InstallBoard(BoardNode(vru), {.Table = casing, .NormativeId = kBoard12,
                                                      .Name = QStringLiteral("ЩО-2"), .Length = QStringLiteral("15"),
                                                      .Feeder1 = vruOut[15]});
    for (int f : {0, 2})
        lighting(common2, OutFeeders(common2)[f], QStringLiteral("Освещение %1").arg(f / 2 + 3));
    const QList<int> c4 = riser(vru, vruOut[13], QStringLiteral("С4"), 12, casing, kFloorBoard, QStringLiteral("35"));
    for (int board : c4)
        stoveFlat(board, OutFeeders(board)[0]);
    ExpectKeptCableWarning(false);

    // The conductors chosen by hand: С1's runs each a cable of their own,
    // the bus duct its feed and every run, the busbar the head's line.
    for (int k = 1; k < c1.size(); ++k)
        SetUpCable(InFeeders(c1[k])[0], kCable5x50);
    SetUpConductor(vruOut[10], QStringLiteral("EBusWire"), kBusDuct250);
    for (int k = 1; k < boxes.size(); ++k)
        SetUpConductor(InFeeders(boxes[k])[0], QStringLiteral("EBusWire"), kBusDuct250);
    SetUpConductor(InFeeders(bars[0])[0], QStringLiteral("EBus"), kCopperBar80x6);
    CalculateAll();
    SaveAsOpened();
}

}  // namespace Generated

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(f.absoluteFilePath(), to + '/' + f.fileName()))
            return false;
    return true;
}

// A value of a row of a copy's element rows, as an earlier version left it
// (the packet's bytes otherwise as they are); false when the row does not
// hold that field with that value.
bool setRowValue(QString& rows, int rowId, const QString& fieldName, const QString& was, const QString& value)
{
    const QRegularExpression field(QStringLiteral("<ROW id=\"%1\" [^>]*%2=\"(%3)\"").arg(rowId).arg(fieldName, was));
    const QRegularExpressionMatch m = field.match(rows);
    if (!m.hasMatch())
        return false;
    rows.replace(m.capturedStart(1), m.capturedLength(1), value);
    return true;
}

// A copy of Exemple1 whose element rows an earlier version left as
// `edit` changes them.
bool makeEarlierCopy(const QString& from, const QString& to, const std::function<bool(QString&)>& edit)
{
    if (!copyFolder(from, to))
        return false;
    QFile rows(to + QStringLiteral("/Exemple1.xml"));
    if (!rows.open(QIODevice::ReadOnly))
        return false;
    QString edited = QString::fromLatin1(rows.readAll());
    rows.close();
    if (!edit(edited))
        return false;
    return rows.open(QIODevice::WriteOnly | QIODevice::Truncate) && rows.write(edited.toLatin1()) == edited.size();
}

// Exemple1 as an earlier version left it: the route ЩО's input keeps of the
// line that feeds it (row 100, 15 m) out of date at 14 m, which the open's
// passes write again from the line.
const QString kEarlier = QStringLiteral("Earlier/Exemple1");
bool staleInputRoute(QString& rows)
{
    return setRowValue(rows, 100, QStringLiteral("LengthRoute"), QStringLiteral("15"), QStringLiteral("14"));
}

// Exemple1 as an earlier version left its riser: the inputs of ЩЭ-2 … ЩЭ-8
// (rows 39, 44, … 69) name no cable, which the open's hand-over gives them,
// the trunk's, before the model is read again.
const QString kEarlierRuns = QStringLiteral("EarlierRuns/Exemple1");
bool runsWithoutCable(QString& rows)
{
    for (int input = 39; input <= 69; input += 5)
        if (!setRowValue(rows, input, QStringLiteral("idWireTable"), QStringLiteral("\\d+"), QStringLiteral("0")))
            return false;
    return true;
}

// --- The faults of today ------------------------------------------------------

// The rows that differ today, each with the fault it shows (the cases'
// numbers are those of the known cases below).
// Remove a row's entry once the fault is mended (its XPASS says so).
struct KnownFault {
    const char* Row;
    const char* Fault;
};
// A fault found again gets its row here with the words that name it, until
// it is mended: the save against a fresh open of it, and the views read
// after a step against a run of the same rows.
constexpr std::array<KnownFault, 0> kFaultsToday{};
constexpr std::array<KnownFault, 0> kViewFaultsToday{};

// The fault of that list the current row shows today, or null.
template <std::size_t N>
const char* faultToday(const std::array<KnownFault, N>& faults)
{
    for (const KnownFault& f : faults)
        if (qstrcmp(QTest::currentDataTag(), f.Row) == 0)
            return f.Fault;
    return nullptr;
}

// --- A session -----------------------------------------------------------------

// One sequence: the steps done (or drawn and done), what each step met.
struct Sequence {
    QString Project;
    std::optional<unsigned> Seed;
    QStringList Steps;  // given (a fixed row) or written as drawn
    QStringList Notes;  // per step: what it refused or met
    Difference Found;   // the save against a fresh open of it (or the model against its rows)
    Difference Views;   // the first step whose views read otherwise than after a run
    QString Failure;    // a fixed step that could not be done
    QString Text() const
    {
        QString t = QStringLiteral("project %1").arg(Project);
        if (Seed)
            t += QStringLiteral(", seed %1 (KELVORA_EDIT_SEED=%1 KELVORA_EDIT_PROJECT=%2 replays it)").arg(*Seed).arg(Project);
        t += QStringLiteral("\nsteps:\n");
        for (int i = 0; i < Steps.size(); ++i)
            t += QStringLiteral("  %1. %2%3\n").arg(i + 1).arg(Steps[i], i < Notes.size() && !Notes[i].isEmpty() ? QStringLiteral("   [") + Notes[i] + ']' : QString());
        for (int i = int(Steps.size()); i < Notes.size(); ++i)
            t += QStringLiteral("  then %1\n").arg(Notes[i]);
        return t;
    }
};

class Session {
public:
    explicit Session(std::mt19937* draw) : draw_(draw) {}

    // Does one step; a note of what it met (empty: done as written).
    QString Do(QString& step)
    {
        QStringList f = step.split('|');
        const QString op = f.value(0);
        QString note;
        if (op == QLatin1String("route") || op == QLatin1String("count"))
            note = typed(f, op == QLatin1String("route") ? Caption::LengthRoute : Caption::CableCount);
        else if (op == QLatin1String("cable"))
            note = choice(f, WireForm->TreeView1, {"ElWire", "EBusWire", "EBus", "ElBusWire"},
                          [] { WireForm->Button1Click(); return int(mrOk); }, [] { AdjustmentParameter->FiderCableButtonClick(); });
        else if (op == QLatin1String("breaker"))
            note = choice(f, SwitchForm->TreeViewSwitch, {"ElAutomat"},
                          [] { SwitchForm->Button1Click(); return SwitchForm->ModalResult; },
                          [] { AdjustmentParameter->AutomatButtonClick(); });
        else if (op == QLatin1String("transformer"))
            note = choice(f, TransformerForm->TreeView1, {"ElTransformer"},
                          [] { TransformerForm->Button1Click(); return int(mrOk); },
                          [] { AdjustmentParameter->TransformerButtonClick(); });
        else if (op == QLatin1String("ok"))
            note = closeWizard(false);
        else if (op == QLatin1String("cancel"))
            note = closeWizard(true);
        else if (op == QLatin1String("board") || op == QLatin1String("riser"))
            note = addBoard(f, op == QLatin1String("riser"));
        else if (op == QLatin1String("board-cancelled") || op == QLatin1String("riser-cancelled"))
            note = addBoard(f, op == QLatin1String("riser-cancelled"), true);
        else if (op == QLatin1String("board-name-last"))
            note = addBoard(f, false, false, Typing::LengthThenName);
        else if (op == QLatin1String("board-length-first"))
            note = addBoard(f, false, false, Typing::BeforeConnecting);
        else if (op == QLatin1String("board-repick"))
            note = addBoard(f, false, false, Typing::NameThenLength, true);
        else if (op == QLatin1String("delete"))
            note = deleteBoard(f);
        else if (op == QLatin1String("delete-group"))
            note = deleteGroup(f);
        else if (op == QLatin1String("rename"))
            note = rename(f);
        else if (op == QLatin1String("catalogue"))
            note = catalogue(f);
        else if (op == QLatin1String("group"))
            note = group(f);
        else if (op == QLatin1String("discard"))
            note = discard();
        else if (op == QLatin1String("loads"))
            note = loads();
        else if (op == QLatin1String("method"))
            note = method(f.value(1) == QLatin1String("РТМ"));
        else if (op == QLatin1String("redraw"))
            note = command([] { Form1->ToolButton32Click(); });
        else if (op == QLatin1String("sheets"))
            note = command([] {
                Form1->ToolButton31Click();
                Form1->BitBtn1Click();
            });
        else
            note = QStringLiteral("not done: unknown step");
        step = f.join('|');
        return note;
    }

    // Draws the next step of a random sequence (its targets and values
    // from the project as it stands).
    QString Draw()
    {
        std::mt19937& g = *draw_;
        const auto pick = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
        const QStringList lines = lineTargets();
        const bool wizard = AdjustmentParameter->isVisible();
        // Inside the wizard: its edits, or its close.
        if (wizard && pick(4) == 0)
            return pick(3) == 0 ? QStringLiteral("cancel") : QStringLiteral("ok");
        // Beside the open wizard, one step in three is made in another
        // window: the project tree's delete and rename, the method switch,
        // a group added by the equipment wizard, a transformer chosen,
        // the loads asked for, «Обновить схему».
        if (wizard && pick(3) == 0) {
            static constexpr int beside[] = {13, 14, 19, 20, 9, 16, 21};
            const int kind = beside[pick(int(std::size(beside)))];
            return kind == 9 ? transformerStep(pick) : outside(kind, pick);
        }
        const int kind = pick(wizard ? 10 : 22);  // 10-21: outside the wizard
        if (kind >= 10)
            return outside(kind, pick);
        if (lines.isEmpty())
            return QStringLiteral("redraw");
        const QString line = lines[pick(int(lines.size()))];
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            const char* lengths[] = {"1", "3", "8", "12,5", "25", "62", "110"};
            // A board's own page route now and then (a riser head's, a flat board's).
            const QString target = pick(4) == 0 ? line.section(':', 0, 0) : line;
            return QStringLiteral("route|%1|%2").arg(target, QString::fromLatin1(lengths[pick(7)]));
        }
        case 3:
        case 4:
            return QStringLiteral("cable|%1|").arg(line);
        case 5:
        case 6:
            return QStringLiteral("count|%1|%2").arg(line).arg(1 + pick(3));
        case 7:
        case 8:
            return QStringLiteral("breaker|%1|").arg(line);
        default:
            // Two in three: a riser's count, conductor or pole count.
            if (pick(3) != 0)
                if (const QString step = riserStep(pick); !step.isEmpty())
                    return step;
            return transformerStep(pick);
        }
    }

private:
    using Pick = std::function<int(int)>;

    // The transformer of a main board's input.
    static QString transformerStep(const Pick& pick)
    {
        for (int b : boards())
            if (rowFlag(b, "MainShield") && !ExampleSteps::InFeeders(b).isEmpty())
                return QStringLiteral("transformer|%1:in%2|")
                    .arg(boardName(b))
                    .arg(pick(int(ExampleSteps::InFeeders(b).size())));
        return QStringLiteral("redraw");
    }

    // A step of the kind (10-21) made outside the set-up wizard.
    QString outside(int kind, const Pick& pick)
    {
        const QList<int> all = boards();
        QList<int> ordinary;  // boards the tree may delete or feed a new one
        for (int b : all)
            if (!rowFlag(b, "MainShield") && rowNumber(b, "Type") == ElementType::Shield)
                ordinary << b;
        switch (kind) {
        case 10:
        case 11:
            if (!ordinary.isEmpty())
                return QStringLiteral("riser|%1|ElCasing:4|Н%2|%3")
                    .arg(boardName(ordinary[pick(int(ordinary.size()))])).arg(++added_).arg(3 + pick(10));
            break;
        case 12:
            if (!all.isEmpty()) {
                // Now and then input 1 picked on one free feeder, then again on another.
                const bool repick = pick(4) == 0;
                return QStringLiteral("%1|%2|ElCasing:9|Б%3|%4|%5")
                    .arg(repick ? QStringLiteral("board-repick") : QStringLiteral("board"))
                    .arg(boardName(all[pick(int(all.size()))])).arg(++added_).arg(5 + pick(30))
                    .arg(repick ? QStringLiteral("|") : QString());
            }
            break;
        case 13:
            if (!ordinary.isEmpty())
                return QStringLiteral("delete|%1").arg(boardName(ordinary[pick(int(ordinary.size()))]));
            break;
        case 14:
            if (!ordinary.isEmpty())
                return QStringLiteral("rename|%1|Т%2").arg(boardName(ordinary[pick(int(ordinary.size()))])).arg(++added_);
            break;
        case 15:
            return QStringLiteral("discard");
        case 16:
            return QStringLiteral("loads");
        case 17:
            return QStringLiteral("sheets");
        case 18: {
            const char* powers[] = {"1,5", "4", "7,5", "15", "30"};
            return QStringLiteral("catalogue||%1").arg(QString::fromLatin1(powers[pick(5)]));
        }
        case 19:
            return QStringLiteral("method|%1").arg(OpenProject().IsRtm() ? QStringLiteral("СП") : QStringLiteral("РТМ"));
        case 20:
            return groupStep(pick);
        default:
            break;
        }
        return QStringLiteral("redraw");
    }

    // A group on a free line of a board: lighting, sockets, or a motor of
    // the project's technological list.
    QString groupStep(const Pick& pick)
    {
        QStringList free;
        for (int board : boards()) {
            const QList<int> outs = ExampleSteps::OutFeeders(board);
            for (int i = 0; i < outs.size(); ++i)
                if (!rowFlag(outs[i], "isConnectionFider"))
                    free << QStringLiteral("%1:out%2").arg(boardName(board)).arg(i);
        }
        if (free.isEmpty())
            return QStringLiteral("redraw");
        QStringList kinds{QStringLiteral("Освещение"), QStringLiteral("Розетки")};
        TClientDataSet* items = FormBase->TechnologicalClient;
        if (items->Active())
            for (items->First(); !items->Eof(); items->Next())
                kinds << QStringLiteral("ТО:") + items->FieldByName(QStringLiteral("id"))->AsString();
        const QString line = free[pick(int(free.size()))];
        return QStringLiteral("group|%1|%2|Гр%3").arg(line, kinds[pick(int(kinds.size()))]).arg(++added_);
    }

    std::mt19937* draw_ = nullptr;
    int added_ = 0;

    QString command(const std::function<void()>& run)
    {
        StepScript script;
        // The load table or the preview may show modally: closed.
        script->AnswerModal([](QWidget*) { return int(mrOk); });
        run();
        return script.Messages().join(QStringLiteral(" / "));
    }

    QString loads() { return command([] { Form1->N22Click(); }); }

    // method|РТМ, method|СП: «Настройка проекта», the method's item of its
    // box, «OK». A coefficient editor the switch opens is closed without
    // its OK, which takes the switch back.
    QString method(bool rtm)
    {
        StepScript script;
        script->AnswerModal([rtm](QWidget* w) {
            TAdjustmentProjectForm* f = AdjustmentProjectForm;
            f->ComboBox1->setCurrentIndex(rtm ? 1 : 0);
            emit f->ComboBox1->activated(rtm ? 1 : 0);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            return static_cast<TForm*>(w)->ModalResult;
        });
        script->AnswerModal([](QWidget* w) {
            w->close();
            return int(mrCancel);
        });
        Form1->N11Click();
        return script.Messages().join(QStringLiteral(" / "));
    }

    // The wizard on the target's page.
    QString page(const QString& target)
    {
        const int row = resolve(target);
        if (row == 0)
            return QStringLiteral("not done: no %1 in the project").arg(target);
        if (!AdjustmentParameter->isVisible())
            Form1->N10Click();
        return selectPage(row) ? QString() : QStringLiteral("not done: no page of %1").arg(target);
    }

    // route|target|text, count|target|text: the row typed, Return.
    QString typed(const QStringList& f, const QString& caption)
    {
        StepScript script;
        QString note = page(f.value(1));
        if (note.isEmpty())
            note = typeInto(pageRow(caption), f.value(2));
        return (QStringList(note) + script.Messages()).join(QStringLiteral(" / ")).remove(QRegularExpression("^ / "));
    }

    // cable|target|name, breaker|…, transformer|…: the row's button, the
    // record of that name chosen in the chooser (drawn when none is named).
    QString choice(QStringList& f, TTreeView* tree, const QStringList& tables, std::function<int()> confirm,
                   const std::function<void()>& press)
    {
        StepScript script;
        QString note = page(f.value(1));
        if (!note.isEmpty())
            return note;
        QString name = f.value(2);
        bool asked = false;
        script->AnswerModal([&, chooser = chooseIn(tree, tables, name, name.isEmpty() ? draw_ : nullptr, confirm)](QWidget* w) {
            asked = true;
            return chooser(w);
        });
        press();
        while (f.size() < 3)
            f << QString();
        f[2] = name;
        if (!asked)
            note = QStringLiteral("not done: the page has no such button");
        else if (name.isEmpty())
            note = QStringLiteral("not done: the chooser offered nothing");
        return (QStringList(note) + script.Messages()).join(QStringLiteral(" / ")).remove(QRegularExpression("^ / "));
    }

    // "ОК", or Esc answered «Да».
    QString closeWizard(bool cancel)
    {
        if (!AdjustmentParameter->isVisible())
            return QStringLiteral("not done: the wizard is not open");
        StepScript script({{kCancelQuestion, mrYes}});
        if (cancel)
            QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        else
            AdjustmentParameter->Button1Click();
        if (AdjustmentParameter->isVisible())
            AdjustmentParameter->close();
        return script.Messages().join(QStringLiteral(" / "));
    }

    // board|parent|Table:id|name|length|feeder, riser|parent|Table:id|name|length:
    // the switchboard wizard run below the parent's node; a riser member
    // answers «Да» to the trunk question, another board «Нет» and takes the
    // parent's free feeder (named "outN", or drawn). board-cancelled|…,
    // riser-cancelled|…: the same typed, then «Отмена». board-name-last|…:
    // the length typed before the name. board-length-first|…: the name and
    // the length typed before input 1 is connected.
    // board-repick|parent|Table:id|name|length|feeder|earlier: input 1
    // picked on the earlier feeder (named "outN", or drawn), then picked
    // again on the feeder.
    enum class Typing { NameThenLength, LengthThenName, BeforeConnecting };
    QString addBoard(QStringList& f, bool riser, bool cancelled = false, Typing typing = Typing::NameThenLength,
                     bool repick = false)
    {
        const int parent = boardByName(f.value(1));
        TTreeNode* under = parent ? ExampleSteps::BoardNode(parent) : nullptr;
        if (under == nullptr)
            return QStringLiteral("not done: no board %1").arg(f.value(1));
        const QString table = f.value(2).section(':', 0, 0);
        const int normative = f.value(2).section(':', 1).toInt();
        while (f.size() < (repick ? 7 : 6))
            f << QString();
        QString feeder = f[5];
        QString earlier = repick ? f[6] : QString();
        StepScript script({{kTrunkQuestion, riser ? mrYes : mrNo}, {kCancelQuestion, mrYes}});
        QString note;
        script->AnswerModal([&](QWidget*) {
            // The chooser's tree is built as it opens: the record is found there.
            script->AnswerModal([&](QWidget*) {
                for (TTreeNode* n : recordNodes(ShieldsForm->TreeView1, {table}))
                    if (n->Data<RecData>()->Id == normative) {
                        n->Select();
                        ShieldsForm->Button1Click();
                        return ShieldsForm->ModalResult;
                    }
                note = QStringLiteral("not done: the chooser offers no %1 %2").arg(table).arg(normative);
                return int(mrCancel);
            });
            const auto type = [](const QString& caption, const QString& text) {
                auto* row = dynamic_cast<TcxEditorRow*>(AMasterShield->cxVerticalGrid1->RowByCaption(caption));
                if (row == nullptr)
                    return;
                row->SetValue(text);
                AMasterShield->ValueChanged = true;
                AMasterShield->cxVerticalGrid1Edited(row);
            };
            const auto typeRows = [&] {
                if (typing != Typing::LengthThenName)
                    type(MasterShieldCaption::Name, f.value(3));
                type(MasterShieldCaption::Length, f.value(4));
                if (typing == Typing::LengthThenName)
                    type(MasterShieldCaption::Name, f.value(3));
            };
            AMasterShield->ChooseShieldButtonClick({}, 0);
            if (typing == Typing::BeforeConnecting)
                typeRows();
            // Input 1 on the free feeder named (drawn when none is).
            const auto connectInput = [&](QString& wanted) {
                script->AnswerModal([&](QWidget*) {
                    QList<TTreeNode*> free;
                    for (TTreeNode* n = Equipment->TreeView1->GetFirstNode(); n; n = n->GetNext())
                        if (const RecDataFider* d = n->Data<RecDataFider>(); d && d->idProjectRow != 0)
                            free << n;
                    TTreeNode* chosen = nullptr;
                    const QList<int> outs = ExampleSteps::OutFeeders(parent);
                    for (TTreeNode* n : free)
                        if (!wanted.isEmpty() && outs.indexOf(n->Data<RecDataFider>()->idProjectRow) == wanted.mid(3).toInt())
                            chosen = n;
                    if (wanted.isEmpty() && draw_ != nullptr && !free.isEmpty())
                        chosen = free[std::uniform_int_distribution<int>(0, int(free.size()) - 1)(*draw_)];
                    if (chosen == nullptr) {
                        QStringList offered;
                        for (TTreeNode* n : free)
                            offered << QStringLiteral("out%1").arg(outs.indexOf(n->Data<RecDataFider>()->idProjectRow));
                        note = QStringLiteral("not done: no free feeder %1 (offered: %2)").arg(wanted, offered.join(' '));
                        return int(mrCancel);
                    }
                    wanted = QStringLiteral("out%1").arg(outs.indexOf(chosen->Data<RecDataFider>()->idProjectRow));
                    chosen->Select();
                    Equipment->Button1Click();
                    return int(mrOk);
                });
                AMasterShield->Input1ButtonClick({}, 0);
            };
            if (!riser && repick)
                connectInput(earlier);
            if (!riser)
                connectInput(feeder);
            if (typing != Typing::BeforeConnecting)
                typeRows();
            if (cancelled) {
                AMasterShield->CanselButtonClick();
                return AMasterShield->ModalResult;
            }
            AMasterShield->Button1Click();
            if (AMasterShield->isVisible()) {
                if (note.isEmpty())
                    note = QStringLiteral("not done: the wizard kept the board back; cancelled");
                AMasterShield->CanselButtonClick();
            }
            return AMasterShield->ModalResult;
        });
        ProjectBS->TreeView1->SetSelected(under);
        ProjectBS->CurrentNode = under;
        AMasterShield->Start();
        if (note.isEmpty() && (boardByName(f.value(3)) == 0) != cancelled)
            note = cancelled ? QStringLiteral("not done: the cancel kept the board")
                             : QStringLiteral("not done: the board was not placed");
        if (!riser)
            f[5] = feeder;
        else
            f = f.mid(0, 5);
        if (repick)
            f[6] = earlier;
        return (QStringList(note) + script.Messages()).join(QStringLiteral(" / ")).remove(QRegularExpression("^ / "));
    }

    // delete|board: the tree's «Удалить» on the board, «Да».
    QString deleteBoard(const QStringList& f)
    {
        const int board = boardByName(f.value(1));
        TTreeNode* node = board ? ExampleSteps::BoardNode(board) : nullptr;
        if (node == nullptr)
            return QStringLiteral("not done: no board %1").arg(f.value(1));
        StepScript script({{kDeleteBoardQuestion, mrYes}});
        ProjectBS->TreeView1->SetSelected(node);
        ProjectBS->DeleteEquipment->trigger();
        QApplication::processEvents();
        return script.Messages().join(QStringLiteral(" / "));
    }

    // delete-group|node: the tree's «Удалить» on the consumer group's node
    // (its text), «Да».
    QString deleteGroup(const QStringList& f)
    {
        TTreeNode* node = nullptr;
        const QString name = f.value(1);
        for (TTreeNode* n = ProjectBS->TreeView1->GetFirstNode(); n != nullptr && node == nullptr; n = n->GetNext())
            if (n->Text() == name || n->Text().startsWith(name + ' '))
                node = n;
        if (node == nullptr)
            return QStringLiteral("not done: no node %1").arg(f.value(1));
        StepScript script({{QStringLiteral("Удалить потребитель?"), mrYes}});
        ProjectBS->TreeView1->SetSelected(node);
        ProjectBS->DeleteEquipment->trigger();
        QApplication::processEvents();
        return script.Messages().join(QStringLiteral(" / "));
    }

    // rename|board|text: the node's label edited in place, Return.
    QString rename(const QStringList& f)
    {
        const int board = boardByName(f.value(1));
        TTreeNode* node = board ? ExampleSteps::BoardNode(board) : nullptr;
        if (node == nullptr)
            return QStringLiteral("not done: no board %1").arg(f.value(1));
        StepScript script;
        EditTreeLabel(node, f.value(2));
        return script.Messages().join(QStringLiteral(" / "));
    }

    // catalogue|item|power: «Редактор ТО», the project's catalogue of
    // technological equipment: the item of that title (drawn when none is
    // named) selected, its rated power typed, "Ok".
    QString catalogue(QStringList& f)
    {
        StepScript script;
        const QList<TTreeNode*> items = TechnoCatalogueEdit::Show();
        TTreeNode* chosen = nullptr;
        if (f.value(1).isEmpty() && draw_ != nullptr && !items.isEmpty())
            chosen = items[std::uniform_int_distribution<int>(0, int(items.size()) - 1)(*draw_)];
        for (TTreeNode* n : items)
            if (chosen == nullptr && n->Text() == f.value(1))
                chosen = n;
        QString note;
        if (chosen == nullptr) {
            note = QStringLiteral("not done: no such item in the list");
        } else {
            f[1] = chosen->Text();
            if (const QString refused = TechnoCatalogueEdit::TypePower(chosen, f.value(2)); !refused.isEmpty())
                note = QStringLiteral("not done: ") + refused;
        }
        TechnoCatalogueEdit::Confirm();
        return (QStringList(note) + script.Messages()).join(QStringLiteral(" / ")).remove(QRegularExpression("^ / "));
    }

    // group|board:outN|kind|name: «Мастер установки оборудования» on the
    // board, a group of the kind («Освещение», «Розетки», «ТО:<item>» a
    // motor of the technological list) on the free line, «OK». The wizard's
    // run answers its own questions; one it did not expect is the note.
    QString group(const QStringList& f)
    {
        const int board = boardByName(f.value(1).section(':', 0, 0));
        const int line = resolve(f.value(1));
        if (board == 0 || line == 0 || rowFlag(line, "isConnectionFider"))
            return QStringLiteral("not done: no free line %1").arg(f.value(1));
        const QString kind = f.value(2);
        const QString name = f.value(3);
        try {
            if (kind == QLatin1String("Освещение"))
                Generated::lighting(board, line, name);
            else if (kind == QLatin1String("Розетки"))
                Generated::sockets(board, line, name);
            else
                Generated::motorLine(board, line, kind.section(':', 1).toInt(), name);
        } catch (const EFileError& e) {
            if (AMasterEquipment->isVisible())
                AMasterEquipment->close();
            return QStringLiteral("met: ") + e.Message();
        }
        QApplication::processEvents();
        return {};
    }

    // discard: File > Open, «Нет» to «Сохранить проект?», the file dialog
    // cancelled: the project returns to its save.
    QString discard()
    {
        StepScript script({{QStringLiteral("Сохранить"), mrNo}});
        script->AnswerPath(QString());
        Form1->Open1Click();
        return script.Messages().join(QStringLiteral(" / "));
    }
};

// File > Open of the file (the program's own open).
QString openProject(const QString& file)
{
    StepScript script;
    Form1->OpenProjectBy([file] { return file; });
    if (!Form1->ProjectOpen() || OpenProject().FileName != file)
        return QStringLiteral("not opened: ") + script.Messages().join(QStringLiteral(" / "));
    return {};
}

// The same recalculation on both sides: the load calculation of the
// project's method, the set-up wizard's "ОК" (the whole project's short
// circuits and losses, its refusals shown), the scheme redrawn; then what
// the user reads. The refusals are the messages the runs showed.
Snapshot recalculateAndCapture()
{
    QStringList refusals;
    {
        StepScript script;
        script->AnswerModal([](QWidget*) { return int(mrOk); });
        Form1->N22Click();
        Form1->N10Click();
        AdjustmentParameter->Button1Click();
        Form1->ToolButton32Click();
        refusals = script.Messages();
    }
    Snapshot s;
    s << Part{QStringLiteral("element rows"), elementLines()};
    s << Part{QStringLiteral("cable journal"), documentLines(FormBase->CableJournalClient)};
    s << Part{QStringLiteral("bill of materials"), documentLines(FormBase->SpecificationClient)};
    s << Part{QStringLiteral("load table"), loadLines()};
    s << Part{QStringLiteral("refusals of the run"), refusals};
    s << Part{QStringLiteral("scheme picture"), pictureLines()};
    {
        StepScript script;
        s << Part{QStringLiteral("sheets"), sheetLines()};
        s << Part{QStringLiteral("set-up wizard pages"), wizardLines()};
    }
    return s;
}

}  // namespace

class TestEditsAgainstFreshOpen : public QObject {
    Q_OBJECT

    QTemporaryDir projects_;  // the projects every sequence copies: <name>/<name>.kvr

    QString source(const QString& name) const { return projects_.filePath(name); }

    // The copy every sequence of the project starts from; the large
    // generated project is put together at its first sequence (the CI form
    // edits the small one only).
    bool sourceReady(const QString& project)
    {
        if (QFileInfo::exists(source(project)) || project != kGenerated)
            return QFileInfo::exists(source(project));
        MainWindowFixture objects;
        Generated::makeLarge();
        return copyFolder(QFileInfo(OpenProject().FileName).absolutePath(), source(project));
    }

    // Opens a copy of the project, does (or draws and does) the steps,
    // saves as the user leaves it, recalculates and captures; then a new
    // session opens the save, recalculates and captures the same.
    void run(Sequence& seq, int drawn = 0)
    {
        QTemporaryDir work;
        const QString folder = work.filePath(seq.Project);
        if (!sourceReady(seq.Project) || !copyFolder(source(seq.Project), folder)) {
            seq.Failure = QStringLiteral("the project could not be copied");
            return;
        }
        const QString file = folder + '/' + seq.Project.section('/', -1) + QStringLiteral(".kvr");
        std::mt19937 draw(seq.Seed.value_or(0));
        Snapshot edited;
        Difference viewsFound;
        Difference modelFound;
        {
            MainWindowFixture objects;
            const QString opened = openProject(file);
            if (!opened.isEmpty()) {
                seq.Failure = opened;
                return;
            }
            Session session(&draw);
            // The views a step leaves against the same views after a run,
            // and the model against a fresh build of the rows.
            ViewsAgainstRun::StepViews views;
            ModelAfterSteps model;
            model.Check(QStringLiteral("open"));
            const auto doStep = [&](QString& step) {
                model.Doing(step);
                seq.Notes << session.Do(step);
                model.Check(step);
                views.AfterStep(step, int(seq.Notes.size()));
            };
            if (drawn > 0) {
                for (int i = 0; i < drawn; ++i) {
                    seq.Steps << session.Draw();
                    doStep(seq.Steps.last());
                }
            } else {
                for (QString& step : seq.Steps)
                    doStep(step);
            }
            viewsFound = {views.Group(), views.Group(), views.Report()};
            if (AdjustmentParameter->isVisible()) {
                QString ok = QStringLiteral("ok");
                seq.Steps << ok;
                model.Doing(ok);
                seq.Notes << session.Do(seq.Steps.last());
                model.Check(seq.Steps.last());
            }
            modelFound = model.Found;
            // As the user leaves: File > Save while the program shows unsaved
            // changes (its «Сохранить» enabled, «Выход» would ask); nothing
            // is written otherwise, as «Выход» then asks nothing.
            {
                StepScript script;
                const bool unsaved = Form1->SaveButton->isEnabled();
                if (unsaved)
                    Form1->Save1Click();
                seq.Notes << (!unsaved                            ? QStringLiteral("nothing saved: «Сохранить» grey")
                              : Form1->SaveButton->isEnabled() ? QStringLiteral("File > Save refused: ") + script.Messages().join(QStringLiteral(" / "))
                                                               : QStringLiteral("File > Save"));
            }
            edited = recalculateAndCapture();
        }
        MainWindowFixture objects;
        const QString opened = openProject(file);
        if (!opened.isEmpty()) {
            seq.Failure = QStringLiteral("the save does not open: ") + opened;
            return;
        }
        seq.Found = compare(edited, recalculateAndCapture());
        seq.Views = viewsFound;
        // A model that left its rows is the sequence's first difference,
        // whatever the runs then showed.
        if (!modelFound.Kind.isEmpty())
            seq.Found = {modelFound.Kind, modelFound.Group, modelFound.Report + '\n' + seq.Found.Report};
    }

    // The default run's seeds: six sequences over each project.
    static constexpr int kSeeds = 24;
    // The projects in turn: the three examples and a generated one.
    static QString projectOf(int i, const QString& generated)
    {
        const QStringList projects = {"Exemple1", "Exemple2", "Exemple3", generated};
        return projects[i % projects.size()];
    }

    // The sequence of the seed: 4 to 12 steps drawn as the project stands
    // before each.
    Sequence drawnSequence(const QString& project, unsigned seed)
    {
        Sequence seq{project, seed, {}, {}, {}, {}, {}};
        std::mt19937 length(seed ^ 0x5eedu);
        run(seq, 4 + std::uniform_int_distribution<int>(0, 8)(length));
        return seq;
    }

    // The save reads as a fresh open of it, and after every step the views
    // read as after a run of the same rows; each check with today's faults.
    static void verify(const Sequence& seq, const QString& why = {})
    {
        for (const Difference* d : {&seq.Found, &seq.Views})
            if (!d->Kind.isEmpty())
                qWarning("%s", qPrintable(d->Report));
        if (const char* today = faultToday(kFaultsToday))
            QEXPECT_FAIL("", today, Continue);
        QVERIFY2(seq.Found.Kind.isEmpty(), qPrintable(why + seq.Found.Group));
        if (const char* today = faultToday(kViewFaultsToday))
            QEXPECT_FAIL("", today, Continue);
        QVERIFY2(seq.Views.Kind.isEmpty(), qPrintable(why + seq.Views.Group));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(projects_.isValid());
        MainWindowFixture objects;
        for (const char* name : kExamples) {
            const QString example = QString::fromLatin1(name);
            QVERIFY2(copyFolder(objects.Runtime.Path(QStringLiteral("Projects/") + example), source(example)),
                     name);
        }
        Generated::makeSmall();
        QVERIFY(copyFolder(QFileInfo(OpenProject().FileName).absolutePath(), source(kSmallGenerated)));
        QVERIFY(makeEarlierCopy(source(QStringLiteral("Exemple1")), source(kEarlier), staleInputRoute));
        QVERIFY(makeEarlierCopy(source(QStringLiteral("Exemple1")), source(kEarlierRuns), runsWithoutCable));
    }

    // The ten known cases, each as the user made it (numbered as reported),
    // then the faults the sequences found.
    void knownCases_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("fault");
        // Exemple1: the riser ВРУ → ЩЭ-1 → … → ЩЭ-8, three flats a floor.
        QTest::newRow("1 route of a riser head's line, Exemple1")
            << "Exemple1" << QStringList{"route|ЩЭ-1:out0|1", "ok"}
            << "a route typed for a line of a riser head's board is written into the riser's feeding line";
        QTest::newRow("1 route of a riser head's line, Exemple3")
            << "Exemple3" << QStringList{"route|ЯВЗ-1:out0|1", "ok"}
            << "a route typed for a line of a riser head's board is written into the riser's feeding line";
        QTest::newRow("2 route of a flat on a floor board")
            << "Exemple1" << QStringList{"route|ЩЭ-7:out0|3", "ok"}
            << "a flat's route on a riser floor board gives its journal row the riser's cable";
        QTest::newRow("3 cable for a bus-duct riser head's input")
            << "Exemple3" << QStringList{"cable|ЯВЗ-1:in0|ВВГнг 5x35", "ok"}
            << "the rows keep the duct, the journal row takes the cable";
        QTest::newRow("4 riser's count")
            << "Exemple3" << QStringList{"count|ЯВЗ-1:in0|2", "ok"}
            << "the model build never reads a board's cable count";
        QTest::newRow("5 riser member below a board by the switchboard wizard")
            << "Exemple1" << QStringList{"board|ЩО|ElCasing:9|ЩН-1|10|out10", "riser|ЩН-1|ElCasing:4|ЩН-2|3"}
            << "a riser member's loss differs between the open project and a fresh open";
        QTest::newRow("6 cancel after a breaker that chose the line's cable")
            << "Exemple2" << QStringList{"breaker|КРУ:out4|ВА 3P C100", "cancel"}
            << "the cancel leaves the feeder's model object with the cable the breaker choice put on";
        QTest::newRow("7 riser member deleted in the project tree")
            << "Exemple1" << QStringList{"delete|ЩЭ-2", "loads"}
            << "the run in the same sitting refuses the riser head naming the deleted board";
        QTest::newRow("8 riser head's own route on its board page")
            << "Exemple1" << QStringList{"route|ЩЭ-1|62", "ok"}
            << "the riser head's route typed on its board page reaches the rows, not the model";
        QTest::newRow("9 riser's count with a run of its own cable")
            << "Exemple1" << QStringList{"cable|ЩЭ-3:in0|ВВГнг 5x50", "count|ЩЭ-1:in0|2", "ok"}
            << "the bill and the run's journal row are written for the chain's cable";
        QTest::newRow("10 board renamed in the project tree")
            << "Exemple1" << QStringList{"rename|ЩО|Test"}
            << "a name changed in the project tree does not mark the project";
        QTest::newRow("method switched to RTM in the project settings")
            << "Exemple1" << QStringList{"method|РТМ"}
            << "the lighting check gives the lighting lines their groups' RTM cos, the open their lamps'";
        // The page a typed route leaves on screen reads as after a run: the
        // release check of a longer line judged again, a riser feed's least
        // current after the riser's boards are worked again.
        QTest::newRow("page: route of a breaker's line, its release check")
            << "Exemple3" << QStringList{"route|ШР-2:out3|150", "ok"}
            << "the page keeps «Iкз > Iсраб.эл.маг.авт» at its «Да» for 0,28 kA against 1 000 A";
        QTest::newRow("page: route of a feed whose zone takes in a board's bus")
            << "Exemple3" << QStringList{"route|КРУ:out0|94", "ok"}
            << "the page keeps «Iкз > Iсраб.эл.маг.авт» at its «Да» for 1 kA at ШР-1 against 1 000 A";
        QTest::newRow("page: route of a riser's feed, the least current of the riser")
            << "Exemple1" << QStringList{"route|ВРУ:out1|80", "ok"}
            << "the page shows the riser's least current of the last run, at ЩЭ-1, before the riser is worked again";
        // Found by the sequences: a riser member added by the switchboard
        // wizard, its length typed there, has its run counted on the bill
        // by the length's write and again by "OK"; a delete takes out the
        // one count a fresh open makes, and the other stays.
        QTest::newRow("11 riser member by the switchboard wizard, its run on the bill")
            << "Exemple2" << QStringList{"riser|ЩО-1|ElCasing:4|Н1|3"}
            << "the run's cable is counted twice on the bill while open";
        QTest::newRow("12 riser member deleted in the project tree, its run off the bill")
            << kSmallGenerated << QStringList{"riser|ЩО-1|ElCasing:4|Н1|7", "delete|Н1"}
            << "the deleted member's run leaves cable on the bill";
        QTest::newRow("13 riser head deleted in the project tree, its member's run off the bill")
            << kSmallGenerated << QStringList{"riser|ЩО-1|ElCasing:4|Н1|7", "delete|ЩО-1"}
            << "the deleted member's run leaves cable on the bill";
        // A count typed on a riser member's run, and on the head's input: the
        // boards of a riser carry its one count, which a fresh open hands down
        // from the head.
        QTest::newRow("14 count typed on a riser member's run")
            << "Exemple1" << QStringList{"count|ЩЭ-7:in0|2", "ok"}
            << "the member keeps the typed count while open, the fresh open hands the head's down";
        QTest::newRow("14 count typed on a riser head's input")
            << "Exemple1" << QStringList{"count|ЩЭ-1:in0|2", "ok"}
            << "the runs keep their count while open, the fresh open hands the head's new count down";
        // A delete in the project tree runs the loads: the wizard opened
        // after it shows the losses of those loads, not of the ones before
        // (ЩО's socket line read 0,99 % for the run's 0,96 %).
        QTest::newRow("20 a board deleted in the project tree, then a page")
            << "Exemple1" << QStringList{"delete|ЩЭ-5", "count|ЩО:out6|1"}
            << "the page keeps the losses of the loads before the delete";
        // A run's trunk sums are its own: «Линия 18», the welder, is ЯВЗ-5's
        // only load; after a run and its delete nothing flows to ЯВЗ-5, whose
        // input's loss then equals ЯВЗ-4's (0,371572 %, not 0,416144 %).
        QTest::newRow("15 a riser's last board's only load deleted after a run")
            << "Exemple3" << QStringList{"route|ЯВЗ-4:out0|8", "ok", "delete-group|Линия 18"}
            << "the last board keeps the deleted group's load in the trunk's sums";
        // The switchboard wizard's «Отмена» after a typed length: the rows go
        // back, and the model with them (the parent's feeder's route, the
        // parent no riser head).
        QTest::newRow("16 switchboard wizard cancelled after a typed length")
            << "Exemple1" << QStringList{"board-cancelled|ЩО|ElCasing:9|Б1|25|out10"}
            << "the parent's feeder keeps the typed route in the model";
        QTest::newRow("16 riser member's wizard cancelled after a typed length")
            << "Exemple1" << QStringList{"riser-cancelled|ЩО|ElCasing:4|Н1|25"}
            << "the parent stays a riser head in the model";
        // The open's passes write what an earlier version left out of date;
        // the model reads it.
        // Each writer of the rows reads the model again: an ordinary line's
        // count (no riser), a board named after its length was typed.
        QTest::newRow("18 count of an ordinary line")
            << "Exemple1" << QStringList{"count|ЩО:in0|2"}
            << "the model keeps the line's count of before";
        QTest::newRow("18 board named after its length")
            << "Exemple1" << QStringList{"board-name-last|ЩО|ElCasing:9|Б1|12|out10"}
            << "the new board's inputs keep the name it had before";
        // The length typed before input 1 is connected is the length of
        // the line connected then, not the feeder's own 0.
        QTest::newRow("21 board's length typed before its input is connected")
            << "Exemple1" << QStringList{"board-length-first|ВРУ|ElCasing:9|Б1|12|out16"}
            << "the board keeps the typed route while open, the fresh open gives it its feeder's 0";
        // Input 1 picked on one free feeder of ЩО, then again on another.
        QTest::newRow("24 input 1 picked again")
            << "Exemple1" << QStringList{"board-repick|ЩО|ElCasing:9|Б1|12|out11|out10"}
            << "the first feeder stays connected beside the second: the board takes its copies from the first, "
               "the loads count it twice, the fresh open loses its line from the journal";
        QTest::newRow("17 files an earlier version wrote")
            << kEarlier << QStringList{"redraw"}
            << "the model keeps the route the passes wrote again";
        QTest::newRow("17 riser runs an earlier version left without a cable")
            << kEarlierRuns << QStringList{"redraw"}
            << "the model keeps the runs without the trunk's cable the hand-over wrote on their rows";
        QTest::newRow("19 riser head's count, then a busbar for the head")
            << "Exemple1" << QStringList{"count|ЩЭ-1:in0|2", "cable|ЩЭ-1:in0|Шина медная 80x6", "ok"}
            << "the bill keeps the runs' cable at the riser's count the rows no longer hold";
        QTest::newRow("19 a busbar for the head, a run's count, then a cable for the head")
            << "Exemple1"
            << QStringList{"cable|ЩЭ-1:in0|Шина медная 80x6", "count|ЩЭ-3:in0|2", "cable|ЩЭ-1:in0|ВВГнг 5x35", "ok"}
            << "a run's count under a busbar riser is refused in words (the riser counts one busbar), yet the page "
               "showed it while the runs read 1; the bill then took the runs' cable off at a count the rows never held";
        // A busbar riser whose member's input device changes its pole count:
        // the run's bars follow the member's phases (its phase bars and PEN).
        QTest::newRow("22 a one-pole breaker on a busbar riser run's input")
            << "Exemple1"
            << QStringList{"cable|ВРУ:out1|Шина алюминиевая 120x10", "breaker|ЩЭ-7:in0|ВА 1P C40", "ok"}
            << "the run's journal row and bill keep four bars while open, the fresh open counts two";
        QTest::newRow("22 a one-pole breaker, then a three-pole one, on a busbar riser run's input")
            << "Exemple1"
            << QStringList{"cable|ВРУ:out1|Шина алюминиевая 120x10", "breaker|ЩЭ-7:in0|ВА 1P C40",
                           "breaker|ЩЭ-7:in0|ВА 3P C63", "ok"}
            << "the run's journal row and bill keep two bars while open, the fresh open counts four";
        // A bus duct run under a cable riser holds the riser to one
        // conductor: counts typed on the feed and on the run are refused.
        QTest::newRow("23 counts typed on a riser with a bus-duct run")
            << "Exemple1"
            << QStringList{"cable|ЩЭ-2:in0|Шинопровод распределительный 250 А", "count|ВРУ:out1|2",
                           "count|ЩЭ-2:in0|2", "count|ЩЭ-5:in0|3", "ok"}
            << "the duct run takes the riser's count";
    }
    void knownCases()
    {
        QFETCH(QString, project);
        QFETCH(QStringList, steps);
        QFETCH(QString, fault);
        Sequence seq{project, std::nullopt, steps, {}, {}, {}, {}};
        run(seq);
        qInfo("%s", qPrintable(seq.Text()));
        QVERIFY2(seq.Failure.isEmpty(), qPrintable(seq.Failure));
        // Each step of a known case is done as written.
        for (const QString& note : seq.Notes)
            QVERIFY2(!note.startsWith(QStringLiteral("not done")), qPrintable(note));
        verify(seq, fault + QStringLiteral(": "));
    }

    // Sequences drawn from fixed seeds, in turn over the examples and the
    // small generated project:
    // every one must leave the save showing what the open project showed.
    // KELVORA_EDIT_SEED=<n> KELVORA_EDIT_PROJECT=<name> replays one alone.
    void seededSequences_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<unsigned>("seed");
        const QString one = qEnvironmentVariable("KELVORA_EDIT_SEED");
        if (!one.isEmpty()) {
            const QString project = qEnvironmentVariable("KELVORA_EDIT_PROJECT", QStringLiteral("Exemple1"));
            QTest::addRow("%s seed %s", qPrintable(project), qPrintable(one)) << project << one.toUInt();
            return;
        }
        for (int i = 0; i < kSeeds; ++i) {
            const QString project = projectOf(i, kSmallGenerated);
            QTest::addRow("%s seed %d", qPrintable(project), 1000 + i) << project << unsigned(1000 + i);
        }
    }
    void seededSequences()
    {
        QFETCH(QString, project);
        QFETCH(unsigned, seed);
        Sequence seq = drawnSequence(project, seed);
        qInfo("%s", qPrintable(seq.Text()));
        QVERIFY2(seq.Failure.isEmpty(), qPrintable(seq.Failure));
        verify(seq);
    }

    // The long form (KELVORA_EDIT_SEQUENCES=300, `make edit-sequences`):
    // that many sequences over the examples and the large generated project
    // in turn (KELVORA_EDIT_PROJECT=<name>: over that one alone), each printed
    // whole when it differs, and before the end the count of those that
    // differ grouped by the first kind of difference. The seeds run from
    // 1000, or from KELVORA_EDIT_FIRST_SEED: sequences nobody has drawn yet.
    void longForm()
    {
        const int count = qEnvironmentVariableIntValue("KELVORA_EDIT_SEQUENCES");
        if (count <= 0)
            QSKIP("KELVORA_EDIT_SEQUENCES not set");
        const QString focus = qEnvironmentVariable("KELVORA_EDIT_PROJECT");
        bool seedGiven = false;
        const int firstSeed = qEnvironmentVariableIntValue("KELVORA_EDIT_FIRST_SEED", &seedGiven);
        const unsigned first = seedGiven ? unsigned(firstSeed) : 1000u;
        QMap<QString, int> groups;
        int differ = 0;
        for (int i = 0; i < count; ++i) {
            const unsigned seed = first + unsigned(i);
            const Sequence seq = drawnSequence(focus.isEmpty() ? projectOf(i, kGenerated) : focus, seed);
            QString group;
            if (!seq.Failure.isEmpty())
                group = QStringLiteral("not done: ") + seq.Failure.left(80);
            else if (!seq.Found.Kind.isEmpty())
                group = seq.Found.Group;
            else if (!seq.Views.Kind.isEmpty())
                group = seq.Views.Group;
            if (group.isEmpty()) {
                qInfo("sequence %d (%s, seed %u): same", i + 1, qPrintable(seq.Project), seed);
                continue;
            }
            ++differ;
            ++groups[group];
            qWarning("sequence %d differs: %s\n%s%s", i + 1, qPrintable(group), qPrintable(seq.Text()),
                     qPrintable(!seq.Failure.isEmpty() ? seq.Failure : !seq.Found.Kind.isEmpty() ? seq.Found.Report : seq.Views.Report));
        }
        QStringList summary;
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            summary << QStringLiteral("  %1  %2").arg(it.value(), 4).arg(it.key());
        qInfo("%s", qPrintable(QStringLiteral("%1 of %2 sequences differ from a fresh open of their save%3%4")
                                   .arg(differ).arg(count)
                                   .arg(summary.isEmpty() ? QString() : QStringLiteral(", by the first kind of difference:\n"))
                                   .arg(summary.join('\n'))));
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 of %2 sequences differ").arg(differ).arg(count)));
    }
};

QTEST_MAIN(TestEditsAgainstFreshOpen)
#include "tst_EditsAgainstFreshOpen.moc"
