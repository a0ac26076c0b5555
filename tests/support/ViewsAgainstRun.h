#pragma once
// Every view of calculated figures as it reads right after a step, against
// the same view after a whole run of the same rows (PageAgainstRun::WholeRun:
// loads, losses and short circuits, motor starts). Each view is asked as the
// user asks it, through its own command, so it asks the results gate as it
// does in use: the set-up wizard's page on screen (asked nothing: it is told
// when the rows move), the page of every motor line (its node selected), the
// load table, form F202-90, the cable journal, the bill and every text of the
// scheme picture as it stands. The run's side is asked the same way after the
// run, the page on screen built afresh and the scheme drawn whole; the rows
// are then returned to their save points, so what follows the comparison
// meets the project as the step left it.
// Link kelvora_app and ${KELVORA_ALL_MODULES}.
#include "boards/Shields.h"
#include "data/BaseData.h"
#include "data/DatasetOpening.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "editing/EquipmentForm.h"
#include "loads/F_202_90.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "loads/ReportSpecificationForm.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "scheme/SchemePicture.h"
#include "setup/dbConsumer.h"
#include "shell/MainForm.h"
#include "support/ExamplePages.h"
#include "support/PageAgainstRun.h"
#include "widgets/Dialogs.h"
#include "widgets/Image.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QMap>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <utility>

namespace ViewsAgainstRun {

// Every line of a document window's grid, its cells joined by «|».
inline QStringList GridLines(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) != nullptr ? grid->item(r, c)->text() : QString());
        out << cells.join('|');
    }
    return out;
}

// Every text of the scheme picture (written alone or in a label's box),
// sorted; a blank one reads nothing and is left out.
inline QStringList SchemeTexts()
{
    QStringList out;
    for (const TDrawItem& item : SchemePicture->Picture()->Items())
        if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect) && !item.Text.trimmed().isEmpty())
            out << item.Text;
    out.sort();
    return out;
}

// The lines of the motors: the feeders a technological group hangs on, in
// row order.
inline QList<int> MotorLines()
{
    QList<int> out;
    TClientDataSet* d = BaseData->BDEClient;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::TechnoGroup)
            out << d->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger();
    return out;
}

// One view's lines; ordered views compare line by line, the scheme's texts
// as a set with their counts.
struct TView {
    QString Name;
    QStringList Lines;
    bool Ordered = true;
};

// Every view as it reads when asked now; the page on screen is given (as
// shown, or as built after the run).
// The script answers every message OK.
inline QList<TView> Views(const QStringList& page, Dialogs::Script& script)
{
    QList<TView> out;
    TAdjustmentParameter* wizard = AdjustmentParameter;
    const bool wizardOpen = wizard->isVisible();
    if (wizardOpen && wizard->SelectedElement() != nullptr)
        out << TView{QStringLiteral("set-up wizard page on screen"), page};
    if (wizardOpen) {
        // The motor checks read where the user reads them: each motor
        // line's page, its node selected; then the page of before again.
        const TEEShield* shown = wizard->SelectedElement();
        QStringList motors;
        for (const int line : MotorLines())
            if (ExamplePages::selectObject(FindFiderInModel(line))) {
                motors << QStringLiteral("line %1").arg(line);
                motors << PageAgainstRun::Shown();
            }
        ExamplePages::selectObject(shown);
        out << TView{QStringLiteral("motor pages"), motors};
    }
    // A modal document window read as it shows, then closed.
    const auto document = [&script](const QString& name, const std::function<QTableWidget*()>& grid,
                                    const std::function<void()>& show) {
        QStringList lines;
        script.AnswerModal([&lines, &grid](QWidget*) {
            lines = GridLines(grid());
            return int(mrOk);
        });
        show();
        return TView{name, lines};
    };
    out << document(QStringLiteral("load table"),
                    [] { return OpenProject().IsSp() ? ReportSpForm->StringGrid1 : ReportRtmForm->StringGrid1; },
                    [] { Form1->N22Click(); });
    const qsizetype told = script.Asked().size();
    Form1->N202901Click();
    QStringList form = script.Asked().size() > told ? QStringList{QStringLiteral("refused: ") + script.Asked().last().text}
                                                    : GridLines(F20290Form->StringGrid1);
    F20290Form->close();
    out << TView{QStringLiteral("form F202-90"), form};
    out << document(QStringLiteral("cable journal"), [] { return ReportJournalForm->StringGrid1; },
                    [] { ReportJournalForm->ShowJournal(); });
    out << document(QStringLiteral("bill of materials"), [] { return ReportSpecificationForm->StringGrid1; },
                    [] { ReportSpecificationForm->ShowSpecification(); });
    out << TView{QStringLiteral("scheme labels"), SchemeTexts(), false};
    return out;
}

// The lines of one view that read otherwise after the run: "shown: …" /
// "run: …"; by place when ordered, else by count.
inline QStringList Differences(const TView& shown, const TView& run)
{
    if (shown.Ordered)
        return PageAgainstRun::Differences(shown.Lines, run.Lines);
    QMap<QString, int> count;
    for (const QString& l : shown.Lines)
        ++count[l];
    for (const QString& l : run.Lines)
        --count[l];
    QStringList out;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        for (int k = 0; k < qAbs(it.value()); ++k)
            out << (it.value() > 0 ? QStringLiteral("shown: ") : QStringLiteral("run: ")) + it.key();
    return out;
}

// Every result the loss run writes (the fault sums, the losses, the
// disposable losses) and the motor starts' marks, of every element row.
inline QStringList ResultRows()
{
    QStringList out;
    TClientDataSet* d = BaseData->BDEClient;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next())
        for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min", "LossVoltage",
                                  "DisposableLossVoltage", "PossibilityStartItseftEngine"}) {
            const TField* f = d->FieldByName(QLatin1String(field));
            out << QStringLiteral("%1 %2 %3").arg(d->FieldByName(QStringLiteral("id"))->AsString(),
                                                  QLatin1String(field),
                                                  f->IsNull() ? QStringLiteral("<null>") : f->AsString());
        }
    return out;
}

// After a line's route, count, cable or breaker typed or chosen in the
// set-up wizard, which calculates what the change can move and no more:
// every result row as the edit left it, against the same rows after the
// loss run and the motor starts of the whole network (the loads are no
// edit's: a line's change moves none); the rows are returned after.
// None after any other step.
inline std::optional<std::pair<TView, TView>> LineEditResults(const QString& step)
{
    const QString op = step.section('|', 0, 0);
    if (!AdjustmentParameter->isVisible()
        || !QStringList{QStringLiteral("route"), QStringLiteral("count"), QStringLiteral("cable"),
                        QStringLiteral("breaker")}
                .contains(op))
        return std::nullopt;
    const QString name = QStringLiteral("result rows after a line edit");
    TView edited{name, ResultRows()};
    TDatasetOpening rows;
    rows.Take({BaseData->BDEClient, BaseData->CableJournalClient, BaseData->SpecificationClient,
               BaseData->TechnologicalClient});
    TCalcFailures refusals;
    TEquipmentElectrics::CalcDisposableLossVoltages(refusals);
    SelfStart::CalcEngineStart();
    TView run{name, ResultRows()};
    rows.Return();
    return std::make_pair(edited, run);
}

// After each step of a sequence: every view against a whole run of the same
// rows. The first step where a view differs is kept with its lines, for
// each view apart: a view that differs hides no later difference of another.
class StepViews {
public:
    void AfterStep(const QString& step, int number)
    {
        if (Form1 == nullptr || !Form1->ProjectOpen())
            return;
        // What the event loop does before the user reads: a window told
        // that the rows moved shows itself again.
        QApplication::processEvents();
        TAdjustmentParameter* wizard = AdjustmentParameter;
        // Before any view asks the gate: what a line's edit calculated.
        const std::optional<std::pair<TView, TView>> edited = LineEditResults(step);
        Dialogs::Script script;
        script.AnswerOtherMessages([](const Dialogs::Request&) { return int(mrOk); });
        QList<TView> shown = Views(PageAgainstRun::Shown(), script);
        TDatasetOpening rows;
        rows.Take({BaseData->BDEClient, BaseData->CableJournalClient, BaseData->SpecificationClient,
                   BaseData->TechnologicalClient});
        const auto shownCurrent = wizard->ShortCircuit1Shown;
        PageAgainstRun::WholeRun();
        TcxVerticalGrid page;
        if (wizard->isVisible()) {
            wizard->ShowShieldParameters(wizard->TreeView1, &page);
            wizard->ShowFiderParameters(wizard->TreeView1, &page);
        }
        ShieldsForm->RedrawScheme(100, 5, QString());
        QList<TView> run = Views(PageAgainstRun::Rows(&page), script);
        rows.Return();
        if (edited) {
            shown << edited->first;
            run << edited->second;
        }
        // The picture drawn again from the rows as shown: left at the run's
        // rows, which the return took back, it could only be drawn whole
        // after the next step, whose update from the rows' changes would
        // then go unexercised.
        ShieldsForm->RedrawScheme(100, 5, QString());
        wizard->ShortCircuit1Shown = shownCurrent;
        const TTreeNode* node = wizard->isVisible() ? wizard->TreeView1->Selected() : nullptr;
        for (int k = 0; k < shown.size() && k < run.size(); ++k) {
            const QStringList differ = Differences(shown[k], run[k]);
            if (differ.isEmpty() || found_.contains(shown[k].Name))
                continue;
            found_ << shown[k].Name;
            if (group_.isEmpty())
                group_ = shown[k].Name + QStringLiteral(" against a run");
            QStringList report{QStringLiteral("%1 after step %2 (%3)%4: %5 lines read otherwise than after a run of the same rows")
                                   .arg(shown[k].Name)
                                   .arg(number)
                                   .arg(step, node != nullptr ? QStringLiteral(", the wizard on «%1»").arg(node->Text()) : QString())
                                   .arg(differ.size())};
            for (const QString& line : differ.mid(0, 8))
                report << QStringLiteral("  ") + line.left(400);
            report_ += (report_.isEmpty() ? QString() : QStringLiteral("\n")) + report.join('\n');
        }
    }
    // The first view that differs ("" when none), and the first difference
    // of each view that differs.
    const QString& Group() const { return group_; }
    const QString& Report() const { return report_; }

private:
    QStringList found_;
    QString group_;
    QString report_;
};

}  // namespace ViewsAgainstRun
