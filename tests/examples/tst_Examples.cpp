// The example projects the build makes, met as a user meets them: opened
// through File > Open in the real main window, the load calculation of
// their method run, every document of the "Результаты" and "Документы"
// menus written, and the headline numbers checked against values worked out
// by hand from the formulas; every design rule holds on every line
// (FeederRules.h, a table per example); a save and reopen changes nothing,
// and the scheme picture has no overlapping texts, no line through a text
// and nothing outside it, and its device labels read whole.
#include "editing/EquipmentForm.h"
#include "boards/Shields.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "loads/F20290Rows.h"
#include "loads/F_202_90.h"
#include "loads/LoadResultRows.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "loads/ReportSpecificationForm.h"
#include "model/AEquipment_Records.h"
#include "model/AEquipment.h"
#include "calc/FiderShortCircuit.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "model/ModelHost.h"
#include "calc/LineNeeds.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/SafeFile.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "shell/RasSxema12.h"
#include "shell/MainForm.h"
#include "support/BdeClientRows.h"
#include "support/DocxReader.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"
#include "support/SaveStamp.h"
#include "support/SheetTitleBlock.h"

#include "FeederRules.h"
#include "equipment/ChooserFrame.h"
#include "equipment/Wire.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "widgets/TreeView.h"
#include "data/OpenProject.h"

#include <QAction>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

TClientDataSet* bde() { return FormBase->BDEClient; }

double number(int id, const char* field) { return BdeClientRows::Get(id, field).toDouble(); }

// A number to the precision the documents print: two decimals, the user's separator.
QString printed(double value) { return QLocale().toString(value, 'f', 2); }

// The shipped examples every table of cases over them runs through.
constexpr const char* kExamples[] = {"Exemple1", "Exemple2", "Exemple3"};

// A column "example" with a row for each shipped example.
void addExampleRows()
{
    QTest::addColumn<QString>("example");
    for (const char* example : kExamples)
        QTest::newRow(example) << QString::fromLatin1(example);
}
// The same number as a document's cell writes it (no trailing zeros).
QString cellText(double value) { return QLocale().toString(value, 'g', 15); }

QString rectText(const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The input feeder row of the switchboard at that position.
int inputRow(int shield, int position)
{
    bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
    const bool found = bde()->FindKey({shield, position});
    const int id = found ? bde()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

// The outgoing feeder row whose line feeds the switchboard of that name
// (Exemple1's line into its riser's head, «Щит ЩЭ-1»); 0 when none.
int lineInto(const QString& board)
{
    const int shield = BdeClientRows::FirstWhere("Alias", board, ElementType::Shield);
    bde()->SetIndexFieldNames(QStringLiteral("idChild;TypeFider"));
    const bool found = shield != 0 && bde()->FindKey({shield, FiderPurpose::Outgoing});
    const int id = found ? bde()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

// The largest three-phase short-circuit current at the feeder, kA.
QString shortCircuit3(int shield, int feederRow)
{
    auto* fider = dynamic_cast<TEFider*>(FindFider(FindShield(shield), feederRow));
    const std::optional<double> i = fider ? CalcShortCircuitCurrent3Max(fider) : std::nullopt;
    return i ? printed(*i) : QStringLiteral("<none>");
}

// The peak current of the largest three-phase short circuit at the feeder, kA.
QString peakCurrent3(int shield, int feederRow)
{
    auto* fider = dynamic_cast<TEFider*>(FindFider(FindShield(shield), feederRow));
    const std::optional<double> i = fider ? CalcShortCircuitPeakFactor3(fider) : std::nullopt;
    return i ? printed(*i) : QStringLiteral("<none>");
}

// The smallest single-phase short-circuit current at the end of the feeder's line, kA.
QString shortCircuit1(int shield, int feederRow)
{
    auto* fider = dynamic_cast<TEFider*>(FindFider(FindShield(shield), feederRow));
    const std::optional<double> i = fider ? CalcShortCircuitCurrent1(fider) : std::nullopt;
    return i ? printed(*i) : QStringLiteral("<none>");
}

QString cableName(int wireId)
{
    TTable* wires = ApplicationData->Table1;
    if (!FormBase->OpenTableIndexed(wires, QStringLiteral("ElWire"), 0, -1) || !wires->FindKey({wireId}))
        return QStringLiteral("<none>");
    return wires->FieldByName(QStringLiteral("Name"))->AsString();
}

bool documentHolds(const DocxDocument& doc, const QString& text)
{
    for (const DocxTable& table : doc.tables)
        for (const DocxRow& row : table.rows)
            for (const DocxCell& cell : row.cells)
                if (cell.text.split('\n').contains(text) || cell.text == text)
                    return true;
    return false;
}

// A document's rows as it prints them: every value of every row in id
// order, the id left out (no window or document prints it).
QStringList documentRows(TClientDataSet* d)
{
    return BdeClientRows::Dump(d, false);
}

// The bill of materials' quantity of the item of that name, or -1.
int billCount(const QString& name)
{
    TClientDataSet* bill = FormBase->SpecificationClient;
    for (bill->First(); !bill->Eof(); bill->Next())
        if (bill->FieldByName(QStringLiteral("Name"))->AsString() == name)
            return bill->FieldByName(QStringLiteral("Count"))->AsInteger();
    return -1;
}

// The cable journal's «Кол., сечение» of the line into that switchboard.
QString journalSectionInto(int shield)
{
    TClientDataSet* journal = FormBase->CableJournalClient;
    for (journal->First(); !journal->Eof(); journal->Next())
        if (journal->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger() == shield)
            return journal->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString();
    return QStringLiteral("<no row>");
}

// The set-up wizard's page of the feeder row selected; false when the
// wizard's tree has none.
bool selectWizardPage(int feederRow)
{
    for (int i = 0; i < AdjustmentParameter->TreeView1->Count(); ++i) {
        TTreeNode* node = AdjustmentParameter->TreeView1->Item(i);
        auto* fider = dynamic_cast<TEFider*>(node->Object<TEEShield>());
        if (fider && fider->GetRowId() == feederRow) {
            node->Select();
            return true;
        }
    }
    return false;
}

// The value of the set-up wizard's row of that caption, "<no row>" when the
// page has none.
QString wizardValue(const QString& caption)
{
    auto* row = dynamic_cast<TcxEditorRow*>(AdjustmentParameter->cxVerticalGrid1->RowByCaption(caption));
    return row ? row->Value() : QStringLiteral("<no row>");
}

// The set-up wizard's cable button on the feeder row's page, the conductor
// chooser answered with the catalogue cable.
void chooseCable(int feederRow, int cableId)
{
    Dialogs::Script script;
    Form1->N10Click();
    QVERIFY(selectWizardPage(feederRow));
    bool offered = false;
    script.AnswerModal([cableId, &offered](QWidget*) {
        TTreeNode* node = TChooserFrame::FindRecordNode(WireForm->TreeView1, cableId, QStringLiteral("ElWire"));
        offered = node != nullptr;
        if (node)
            node->Select();
        WireForm->Button1Click();
        return int(mrOk);
    });
    AdjustmentParameter->FiderCableButtonClick();
    AdjustmentParameter->close();
    QVERIFY(offered);
    QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
}

}  // namespace

class TestExamples : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    QTemporaryDir documents_;

    QString projectFile(const QString& name) const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name));
    }

    // File > Open with the project file answered in the file dialog.
    void open(const QString& name) { openFile(projectFile(name)); }

    // The shipped example's files copied into `copy`: the copy's project
    // file, empty when a file could not be copied.
    QString copyOfExample(const QString& name, const QTemporaryDir& copy) const
    {
        const QDir shipped(QFileInfo(projectFile(name)).absolutePath());
        if (!copy.isValid())
            return {};
        for (const QString& file : shipped.entryList(QDir::Files))
            if (!QFile::copy(shipped.filePath(file), copy.filePath(file)))
                return {};
        return copy.filePath(name + QStringLiteral(".kvr"));
    }
    // The two runs of Exemple1's riser the trunk tests choose a cable on,
    // named by the board each run feeds.
    static void riserRuns()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("second run, ЩЭ-2 → ЩЭ-3") << QStringLiteral("Щит ЩЭ-3");
        QTest::newRow("last run, ЩЭ-7 → ЩЭ-8") << QStringLiteral("Щит ЩЭ-8");
    }
    // A copy of Exemple1 opened by File > Open: the riser board's row, 0
    // when the copy or the board is missing; `file` the copy's project file.
    int openRiserBoard(const QString& board, const QTemporaryDir& copy, QString& file)
    {
        file = copyOfExample(QStringLiteral("Exemple1"), copy);
        if (file.isEmpty())
            return 0;
        openFile(file);
        return Form1->ProjectOpen() ? BdeClientRows::FirstWhere("Alias", board, ElementType::Shield) : 0;
    }
    void openFile(const QString& path)
    {
        Dialogs::Script script;
        script.AnswerPath(path);
        Form1->Open1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(Form1->ProjectOpen());
    }

    // A document window shown by the command: "Отчет" saves its document
    // into the temporary folder under the name; the window is closed.
    QString produce(const QString& file, const std::function<void()>& command, const std::function<void()>& report)
    {
        const QString path = documents_.filePath(file);
        Dialogs::Script script;
        script.AnswerModal([&](QWidget*) {
            script.AnswerPath(path);
            report();
            return int(mrOk);
        });
        command();
        const QStringList messages = script.Messages();
        return messages.isEmpty() && QFile::exists(path) ? path : QStringLiteral("<not made: %1>").arg(messages.join(' '));
    }

    // "Расчет электрических нагрузок" with its result document (the window
    // of the project's method).
    QString calculateLoads(const QString& name)
    {
        return produce(name + QStringLiteral("-loads.docx"), [] { Form1->N22Click(); }, [] {
            if (OpenProject().IsRtm())
                ReportRtmForm->BitBtn1Click();
            else
                ReportSpForm->BitBtn1Click();
        });
    }

    QStringList documents(const QString& name)
    {
        QStringList made;
        made << calculateLoads(name);
        made << produce(name + QStringLiteral("-journal.docx"), [] { Form1->N42Click(); },
                        [] { ReportJournalForm->BitBtn1Click(); });
        made << produce(name + QStringLiteral("-specification.docx"), [] { Form1->N14Click(); },
                        [] { ReportSpecificationForm->BitBtn1Click(); });
        // Form F202-90 shows without a modal loop.
        const QString form = documents_.filePath(name + QStringLiteral("-f20290.docx"));
        Dialogs::Script script;
        script.AnswerPath(form);
        Form1->N202901Click();
        F20290Form->BitBtn1Click();
        F20290Form->close();
        made << (QFile::exists(form) ? form : QStringLiteral("<not made: %1>").arg(script.Messages().join(' ')));
        return made;
    }

    // Every document is a valid package with its table; the load document
    // holds the numbers; the journal the input line (count and size).
    static void verifyDocuments(const QStringList& made, const QList<double>& loadNumbers,
                                const QString& inputCable = QStringLiteral("4x240"), QChar cables = '2')
    {
        for (const QString& path : made) {
            const DocxDocument doc = DocxDocument::Read(path);
            QVERIFY2(doc.ok && !doc.tables.isEmpty(), qPrintable(path));
        }
        const DocxDocument loads = DocxDocument::Read(made[0]);
        for (double value : loadNumbers)
            QVERIFY2(documentHolds(loads, cellText(value)), qPrintable(cellText(value)));
        const DocxDocument journal = DocxDocument::Read(made[1]);
        bool inputLine = false;
        for (const DocxTable& table : journal.tables)
            for (const DocxRow& row : table.rows)
                for (const DocxCell& cell : row.cells)
                    inputLine = inputLine || (cell.text.contains(inputCable) && cell.text.startsWith(cables));
        QVERIFY(inputLine);
    }

    // Fault guarded: form F202-90 summed a section's boards plainly
    // (Exemple1's section 1: 247,39 kW, 8 × 30 + 7,39, on «1 x 160» where
    // its load table gives 60,19). Section by section the form's 0,4 kV
    // total is the load table's Pр, Qр and Sр, and its power and lighting
    // rows add up to it.
    template <class Record>
    static void verifyFormAgreesWithLoadTable(const TResultTree<Record>& results, int titleCell, int pCell,
                                              int qCell, int sCell, int sections)
    {
        QVERIFY(results);
        const QStringList& cells = Equipment->F20290Cells;
        const int columns = F20290Rows::Columns;
        int met = 0;
        for (const Record* root : *results) {
            if (!root->IsSectionRoot)
                continue;
            ++met;
            const Record* table = root->Children->last();
            int at = -1;
            for (int i = 0; i < cells.size() && at < 0; i += columns)
                if (cells[i] == root->Cells[titleCell])
                    at = i;
            QVERIFY2(at >= 0, qPrintable(root->Cells[titleCell]));
            double p = 0.0, q = 0.0;
            int total = at + columns;
            for (; total < cells.size() && cells[total] != F20290Rows::TotalRow; total += columns) {
                p += ParseReal(cells[total + 2]);
                q += ParseReal(cells[total + 3]);
            }
            QVERIFY2(total < cells.size(), qPrintable(root->Cells[titleCell]));
            QCOMPARE(cells[total + 2], LoadResultRows::Rounded(table->Cells[pCell]));
            QCOMPARE(cells[total + 3], LoadResultRows::Rounded(table->Cells[qCell]));
            QCOMPARE(cells[total + 4], LoadResultRows::Rounded(table->Cells[sCell]));
            QVERIFY2(std::abs(p - ParseReal(cells[total + 2])) < 0.015, qPrintable(QString::number(p)));
            QVERIFY2(std::abs(q - ParseReal(cells[total + 3])) < 0.015, qPrintable(QString::number(q)));
        }
        QCOMPARE(met, sections);
    }

    // Fault guarded: a technological group's line had no name when its group
    // was given none: the journal's «Конец» empty (its document too), «Гр.»
    // in the project tree and no text there after a reopen. Exemple2's supply
    // fan's group is named, the exhaust fan's is not: its line carries its
    // item's title. Each fan is a row of its type and power in the bill of
    // materials, «Наименование» and «Марка» in their places.
    static void verifyFanLines(const QString& journalDocument)
    {
        const QStringList lines = {QStringLiteral("Вентиляция П1"), QStringLiteral("В1 (Вытяжн.)")};
        TClientDataSet* journal = FormBase->CableJournalClient;
        QStringList ends;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        for (journal->First(); !journal->Eof(); journal->Next())
            ends << journal->FieldByName(QStringLiteral("End"))->AsString();
        const DocxDocument document = DocxDocument::Read(journalDocument);
        for (const QString& line : lines) {
            QVERIFY2(ends.contains(line), qPrintable(ends.join(QStringLiteral(" | "))));
            QVERIFY2(documentHolds(document, line), qPrintable(line));
            QVERIFY2(TShieldsForm::FindNodeByText(ProjectBS->TreeView1, line) != nullptr, qPrintable(line));
        }
        QStringList machines;
        TClientDataSet* bom = FormBase->SpecificationClient;
        bom->SetIndexFieldNames(QStringLiteral("id"));
        for (bom->First(); !bom->Eof(); bom->Next())
            if (bom->FieldByName(QStringLiteral("Type"))->AsInteger() == SpecificationGroup::Techno)
                machines << QStringLiteral("%1|%2|%3").arg(bom->FieldByName(QStringLiteral("SpecDescription"))->AsString(),
                                                           bom->FieldByName(QStringLiteral("Name"))->AsString(),
                                                           bom->FieldByName(QStringLiteral("Count"))->AsString());
        QCOMPARE(machines, QStringList({"Приточн., 7,5 кВт||1", "Вытяжн., 5,5 кВт||1"}));
    }

    // The lines of a cable journal document: its body rows (no header) with
    // a length.
    static QStringList journalDocumentLines(const QString& path)
    {
        QStringList lines;
        const DocxDocument journal = DocxDocument::Read(path);
        for (const DocxTable& table : journal.tables)
            for (const DocxRow& row : table.rows) {
                QStringList cells;
                for (const DocxCell& cell : row.cells)
                    cells << cell.text.simplified();
                // The length column holds a number on a line's row alone.
                bool length = false;
                if (!row.header && cells.size() > 5 && (cells[5].toDouble(&length), length))
                    lines << cells.join(QStringLiteral(" | "));
            }
        return lines;
    }

    // Guards an example whose groups fall back on a table without rows (the
    // program's default coefficient instead of the table's).
    void verifyGroupTablesHaveRows() const
    {
        QSet<QString> tables;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next()) {
            const QString name = bde()->FieldByName(QStringLiteral("SpTableName"))->AsString();
            if (!name.isEmpty() && name != QLatin1String("None"))
                tables.insert(name);
        }
        for (const QString& name : tables) {
            QFile file(objects_->Runtime.Path(QStringLiteral("Data/Sp/") + QString(name).remove('\\')));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QVERIFY2(file.readAll().contains("<ROW "), qPrintable(name + QStringLiteral(" has no rows")));
        }
    }

    static void verifyPicture()
    {
        const TPicture* picture = Form2->Image1->Picture();
        QVERIFY(picture);
        const QRect whole(0, 0, picture->Width(), picture->Height());
        QList<const TDrawItem*> texts;
        for (const TDrawItem& item : picture->Items()) {
            QVERIFY2(whole.contains(item.Bounds),
                     qPrintable(QStringLiteral("outside the picture: \"%1\" at %2,%3 %4x%5 in %6x%7")
                                    .arg(item.Text)
                                    .arg(item.Bounds.x())
                                    .arg(item.Bounds.y())
                                    .arg(item.Bounds.width())
                                    .arg(item.Bounds.height())
                                    .arg(whole.width())
                                    .arg(whole.height())));
            if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect) && !item.Text.trimmed().isEmpty())
                texts << &item;
        }
        // A text's cell is its origin, its width as drawn (condensed to its
        // stretch) and the font's line less its last row, which is blank
        // leading (the scheme stacks labels 12 pixels apart); the bounds add
        // a few pixels of overhang all round.
        const auto cell = [](const TDrawItem* t) {
            return QRect(t->Points.value(0), QSize(TCanvas::TextWidthOf(t->Text, t->Stretch), TCanvas::TextHeightOf() - 1));
        };
        QStringList overlaps;
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                if (cell(texts[i]).intersects(cell(texts[j])))
                    overlaps << QStringLiteral("\"%1\" %3 / \"%2\" %4")
                                    .arg(texts[i]->Text, texts[j]->Text, rectText(cell(texts[i])), rectText(cell(texts[j])));
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));

        // Guards a line drawn across a label (the bus tie through the
        // switch's name): no segment of a line or polyline enters a text's cell.
        const auto crosses = [](const QLineF& segment, const QRectF& r) {
            if (r.contains(segment.p1()) || r.contains(segment.p2()))
                return true;
            const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                    {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
            for (const QLineF& edge : edges)
                if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                    return true;
            return false;
        };
        QStringList crossed;
        for (const TDrawItem& item : picture->Items()) {
            if (item.Kind != TDrawKind::dkLine && item.Kind != TDrawKind::dkPolyline)
                continue;
            for (int k = 0; k + 1 < item.Points.size(); ++k) {
                const QLineF segment(item.Points[k], item.Points[k + 1]);
                for (const TDrawItem* t : texts) {
                    // The cell less a pixel all round: a line may run along a label.
                    const QRectF inner = QRectF(cell(t)).adjusted(1, 1, -1, -1);
                    if (crosses(segment, inner))
                        crossed << QStringLiteral("line (%1,%2)-(%3,%4) through \"%5\" %6")
                                       .arg(segment.x1())
                                       .arg(segment.y1())
                                       .arg(segment.x2())
                                       .arg(segment.y2())
                                       .arg(t->Text, rectText(cell(t)));
                }
            }
        }
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join('\n')));
    }

    // Guards device labels cut on the scheme ("Выключатель16" for a 1P C16
    // breaker): every feeder's device label is the whole Name of a switching
    // device of the project base, and the picture writes it.
    static void verifyDeviceLabels()
    {
        QSet<QString> names;
        for (const char* table : {"ElAutomat", "ElUzo", "ElKnifeSwitch", "ElFuze"}) {
            QStringList list;
            TTable* devices = ApplicationData->Table1;
            QVERIFY(FormBase->OpenTableIndexed(devices, QLatin1String(table), 0, -1));
            FormBase->ListFieldValues(devices, list, QStringLiteral("Name"));
            for (const QString& name : list)
                names.insert(name);
        }
        QSet<QString> written;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            written.insert(item.Text);
        QStringList wrong;
        int labels = 0;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            for (const char* field : {"NameFider1", "NameFider2"}) {
                const QString label = bde()->FieldByName(QLatin1String(field))->AsString();
                if (label.isEmpty())
                    continue;
                ++labels;
                if (!names.contains(label) || !written.contains(label))
                    wrong << QStringLiteral("row %1 %2 \"%3\"%4%5")
                                 .arg(bde()->FieldByName(QStringLiteral("id"))->AsInteger())
                                 .arg(QLatin1String(field), label,
                                      names.contains(label) ? QString() : QStringLiteral(" names no device"),
                                      written.contains(label) ? QString() : QStringLiteral(" not on the scheme"));
            }
        QVERIFY(labels > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // Save, reopen: the rows of the four datasets are as they were.
    void verifySaveAndReopen(const QString& name)
    {
        const QList<TClientDataSet*> sets = {bde(), FormBase->CableJournalClient, FormBase->SpecificationClient};
        QList<QStringList> before;
        for (TClientDataSet* d : sets)
            before << BdeClientRows::Dump(d);
        QVERIFY(Form1->SaveProject());
        open(name);
        for (int i = 0; i < sets.size(); ++i)
            QCOMPARE(BdeClientRows::Dump(sets[i]), before[i]);
    }

    // Exemple1's «Щит ЩО»: each line at its own power, the board's total by
    // the phase rule. Each lighting line: 12 luminaires of 72 W, 0,864 kW on
    // its phase, cos 0,9: Pp 0,86 kW, Ip = 0,864 / 0,9 / 0,22 = 4,36 A (it
    // showed 2,59 kW = 3 × 0,864); each socket line 8 × 0,1 = 0,8 kW on A,
    // cos 1: Ip = 800 / 220 = 3,64 A (it showed 2,4 kW). In the SP table:
    // lighting Руст 3 × 0,864 = 2,59, Кс 1, Рр 2,59 (it showed 7,78), each
    // socket row Руст 0,8, Рр 0,8; the board 3 × (0,864 + 1,6) = 7,39.
    static void verifyCommonBoardRows(int boardFeeder)
    {
        const int board = int(number(boardFeeder, "idChild"));
        QVERIFY(board != 0);
        QStringList lines;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next()) {
            const int type = bde()->FieldByName(QStringLiteral("Type"))->AsInteger();
            if ((type == ElementType::LightingGroup || type == ElementType::SocketGroup)
                && bde()->FieldByName(QStringLiteral("Parent"))->AsInteger() == board)
                lines << QStringLiteral("%1 %2 кВт %3 А")
                             .arg(bde()->FieldByName(QStringLiteral("Alias"))->AsString(),
                                  printed(bde()->FieldByName(QStringLiteral("Pp"))->AsFloat()),
                                  printed(bde()->FieldByName(QStringLiteral("Ip"))->AsFloat()));
        }
        qInfo("«Щит ЩО»'s lines: %s", qPrintable(lines.join(QStringLiteral("; "))));
        for (const QString& line : lines)
            QVERIFY2(line.contains(QStringLiteral(" 0,86 кВт 4,36 А")) || line.contains(QStringLiteral(" 0,80 кВт 3,64 А")),
                     qPrintable(line));
        QCOMPARE(lines.size(), 5);
        // The scheme table writes each line's own Pp and Ip.
        QStringList cells;
        TReportJournalForm::BuildShieldSchemeRows(FormBase->BDEClient, board, cells);
        qInfo("«Щит ЩО»'s scheme table: %s", qPrintable(cells.join(QStringLiteral(" | ")).replace('\n', ' ')));
        QVERIFY(cells.contains(QStringLiteral("0,864")) || cells.contains(QStringLiteral("0,86")));
        QVERIFY(!cells.contains(QStringLiteral("2,592")) && !cells.contains(QStringLiteral("2,59")));
        // The SP table's rows of the board.
        const SpList* root = nullptr;
        for (const SpList* r : *Equipment->SpResults)
            if (r->Cells[6].startsWith(QStringLiteral("Щит ЩО")))
                root = r;
        QVERIFY(root != nullptr);
        QStringList rows;
        for (const SpList* r : *root->Children)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(r->Cells[5], printed(ParseReal(r->Cells[14])),
                             r->Cells[21].isEmpty() ? QStringLiteral("-") : printed(ParseReal(r->Cells[21])),
                             printed(ParseReal(r->Cells[17])));
        qInfo("«Щит ЩО»'s SP rows: %s", qPrintable(rows.join(QStringLiteral("; "))));
        QCOMPARE(rows, QStringList({QStringLiteral("Рабочее освещение 2,59 1,00 2,59"),
                                    QStringLiteral("Розеточная сеть 0,80 1,00 0,80"),
                                    QStringLiteral("Розеточная сеть 0,80 1,00 0,80"),
                                    QStringLiteral("Итого: силовая нагрузка 4,19 - 7,39")}));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(documents_.isValid());
    }
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup() { objects_.reset(); }


    // Every rule on every line of every example: a table per example, one
    // row per rule; a line that breaks it is reported whole.
    void rules_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("rule");
        const char* names[] = {"coordination", "breaking capacity", "disconnection",    "conductors",
                               "voltage loss",  "motors",            "selectivity",      "motor start trip",
                               "flats by count", "cable size",  "socket outlets"};
        for (const char* example : kExamples)
            for (int rule = 0; rule < 11; ++rule)
                QTest::addRow("%s %s", example, names[rule]) << QString::fromLatin1(example) << rule;
    }
    void rules()
    {
        QFETCH(QString, example);
        QFETCH(int, rule);
        open(example);
        const FeederRules::Rule rules[] = {FeederRules::Coordination, FeederRules::BreakingCapacity,
                                           FeederRules::Disconnection, FeederRules::Conductors,
                                           FeederRules::VoltageLoss,  FeederRules::Motors,
                                           FeederRules::Selectivity,  FeederRules::MotorStartTrip,
                                           FeederRules::FlatsByCount, FeederRules::CableSize,
                                           FeederRules::SocketOutlets};
        const QList<FeederRules::Line> lines = FeederRules::Collect();
        QVERIFY(!lines.isEmpty());
        const FeederRules::Verdict verdict = FeederRules::Apply(lines, rules[rule]);
        qInfo("%s: %d lines checked", QTest::currentDataTag(), verdict.Checked);
        if (rule == 2) {  // disconnection: the far end the headline numbers work out by hand
            const FeederRules::Line* least = nullptr;
            for (const FeederRules::Line& l : lines)
                if (l.Ik1End && (least == nullptr || *l.Ik1End < *least->Ik1End))
                    least = &l;
            if (least != nullptr)
                qInfo("least single-phase fault: %s", qPrintable(FeederRules::Report(*least)));
        }
        // Qt Test cuts a failure's message at about a kilobyte: each broken
        // line is written whole of its own.
        for (const QString& broken : verdict.Broken)
            qWarning("%s", qPrintable(broken));
        QVERIFY2(verdict.Broken.isEmpty(), qPrintable(verdict.Broken.join('\n')));
        // Every example has lines for each rule but the motors, which the
        // residential building has not, the flats, which only it has, and the
        // socket outlets, which the workshop has not (the office's boards have
        // input breakers graded below their lines').
        const bool motorRule = rule == 5 || rule == 7;
        const bool applies = !(motorRule && example == QLatin1String("Exemple1"))
                             && !(rule == 8 && example != QLatin1String("Exemple1"))
                             && !(rule == 10 && example == QLatin1String("Exemple3"));
        QVERIFY2(verdict.Checked > 0 || !applies, "a rule that applies checked no line");
        QVERIFY2(verdict.Checked == 0 || applies, "a rule checked lines the example has not");
    }


    // Each section's worst points (FeederRules::WorstPoints), reported whole
    // and checked against the hand working beside each row.
    void worstPoints_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("main");   // the main switchboard
        QTest::addColumn<int>("section");    // its input, from 0
        QTest::addColumn<QStringList>("farthest");  // consumers of equal loss
        QTest::addColumn<double>("loss");    // % from the transformer
        QTest::addColumn<QString>("weakest");
        QTest::addColumn<double>("ik1");     // kA
        QTest::addColumn<double>("trip");    // A
        // Exemple1, section 1 (transformer 1, its loss 0,93629 %: exemple1()).
        // The farthest: the flats of ЩЭ-8, one on each phase, each line at the
        // power it carries (cos 0,98, tg 0,20306; 3x10 (1,83; 0,082), 5x35
        // (0,524; 0,061); factors 2·10⁵/220² = 4,13223 and 10⁵/380² = 0,69252):
        //   the flat's line, 10 kW on 8 m: 10 × 0,008 × (1,83 + 0,082 × 0,20306)
        //   × 4,13223 = 0,61046;
        //   the riser's runs of 3 m to ЩЭ-2 … ЩЭ-8 at 50,4; 46,8; 42,0; 38,4;
        //   34,2; 30,6; 30,0 kW: Σ P × 0,003 × (0,524 + 0,061 × 0,20306) ×
        //   0,69252 = 272,4 × 0,0011144 = 0,30356;
        //   the feeder ВРУ → ЩЭ-1, 52,8 kW on 50 m: 0,98065;
        //   input 1, 60,19 kW on 20 m of 4x120 (0,153 / 0,057 Ω/km, its PEN
        //   the same), each phase at its own Q: the phases' P 20,064 /
        //   18,464 / 18,464 kW (the flats' 17,6 and ЩО's 2,464 / 0,864 /
        //   0,864), their Q alike, 3,99217 kvar each (11,9769/3: the flats'
        //   and ЩО's lighting Q lie evenly, its sockets on A are at cos 1).
        //   F = 3 × 0,02 × 10⁵/380² = 0,041551; P' = 60,19/3 × share =
        //   20,06333 / 18,46339 / 18,46339; S_N = 1,59995 kW (the P's
        //   difference, no Q): A F × (20,06333 × 0,153 + 3,99217 × 0,057 +
        //   1,59995 × 0,153) = F × (3,29724 + 0,24479) = 0,14718 (0,14793
        //   with each phase's Q at the line's tg, which gave the neutral a
        //   reactive current too);
        //   2,04185 % on the line, 2,97815 % from the transformer (the lighting
        //   of ЩО, 1,57 %, was reported as the far end before).
        // The nearest its trip: the lighting of ЩО, 0,11865 kA against its C10's
        // 10 In = 100 A, 1,1865 times (exemple1()); next to it the riser's ВА 3P
        // 100А (10 In = 1 000 A) at ЩЭ-8's bus, 1,18851 times, mΩ: transformer 16,56 / 41,84; input 3,06 / 1,14 (r0
        // 12,24, x0 4,56), contact 0,024, knife switch 0,15; the breaker 2,15 /
        // 1,2; 50 m of 5x35 26,2 / 3,05 (r0 104,8, x0 12,2), contact 0,056;
        // seven runs of 3 m, each 1,572 / 0,183 (r0 6,288, x0 0,732) and a
        // contact 0,056; ЩЭ-8's knife switch 0,5: r1 60,096, x1 48,511, r0
        // 180,888, x0 64,924 at 20 °C. The cables heated to 160 °C, 0,56 × 40,264
        // on r1 and 0,56 × 161,056 on r0: r1 82,644, r0 271,079;
        // |2·Z1 + Z0| / 3 = √(436,367² + 161,946²) / 3 = 155,150,
        // I = 380 / (√3 × 155,150) = 1,41407 kA; the arc's factor 0,55 − 0,31030
        // + 1,24559 − 0,12 × 5,3734 = 0,84048: Ik1 = 1,18851 kA.
        QTest::newRow("Exemple1 section 1") << "Exemple1" << "Щит ВРУ" << 0
                                            << QStringList{"Кв. 22", "Кв. 23", "Кв. 24"} << 2.97815
                                            << "Освещение 1" << 0.11865 << 100.0;
        // Section 2 (transformer 2, 1,85857 %): the farthest, entrance 2, 1,6236 %
        // on its line and input 2 (exemple1()), 3,48217 % in all. The nearest
        // its trip, entrance 2's ВА 3P 125А (1 250 A) at its end, mΩ:
        // transformer 16,56 / 41,84; input 2, 3,06 / 1,14 (12,24 / 4,56),
        // 0,024, 0,15; the breaker 1,3 / 0,7; 70 m of 5x50 27,09 / 4,2 (108,36 /
        // 16,8), contact 0,043: r1 48,227, x1 47,88, r0 138,677, x0 63,9; heated,
        // 0,56 × 30,15 and 0,56 × 120,6: r1 65,111, r0 206,213;
        // √(336,435² + 159,66²) / 3 = 124,133, I = 1,76741 kA; the arc's
        // factor 0,55 − 0,24827 + 1,11415 − 0,12 × 4,9884 = 0,81727:
        // Ik1 = 1,44446 kA.
        QTest::newRow("Exemple1 section 2") << "Exemple1" << "Щит ВРУ" << 1 << QStringList{"Подъезд 2"} << 3.48217
                                            << "Подъезд 2" << 1.44446 << 1250.0;
        // Exemple2 (transformer 2,40182 %): the farthest, «Освещение 1–3» of
        // ЩО-1, 1,66387 % on its path (exemple2()), 4,06569 % in all. The
        // nearest its trip: «Розетки 1» of ЩР-1, its residual-current device's
        // overcurrent release 16 A (10 In = 160 A) on 25 m of 3x2,5, mΩ:
        // transformer 51,6 / 101,97; input 15 m of 4x35 7,86 / 0,915 (31,44 /
        // 3,66), 0,056, 0,15; the line to ЩР-1: C25 7,2 / 4,5, 25 m of 5x10
        // 45,75 / 2,05 (183 / 8,2); ЩР-1's input C20 11,25 / 4,5; the device
        // 13,67 / 4,5; 25 m of 3x2,5 185,25 / 2,3 (741 / 9,2): r1 322,786,
        // x1 120,735, r0 1 039,366, x0 136,53 at 20 °C. The cables heated to
        // 160 °C, 0,56 × 238,86 on r1 and 0,56 × 955,44 on r0: r1 456,548,
        // r0 1 574,412; √(2 487,508² + 378,0²) / 3 = 838,688, I = 0,26159 kA;
        // above 700 mΩ the arc's factor 0,7: Ik1 = 0,18311 kA. (The lighting's
        // 0,16605 kA against its C16's 160 A stood nearest before its C10.)
        QTest::newRow("Exemple2") << "Exemple2" << "Щит КРУ" << 0 << QStringList{"Освещение 1", "Освещение 2", "Освещение 3"}
                                  << 4.06569 << "Розетки 1" << 0.18311 << 160.0;
        // Exemple3 (transformer 2,16405 %): the farthest, the compressor,
        // 1,06131 % (exemple3()), 3,22536 % in all. The nearest its trip: the
        // shaper's "Линия 7", D40 (20 In = 800 A) on 20 m of 5x10 behind ШР-1,
        // mΩ: transformer 16,56 / 41,84; input 15 m of 4x120 2,295 / 0,855
        // (9,18 / 3,42), 0,024, 0,15; the line to ШР-1: ВА 3P 100А 2,15 / 1,2,
        // 30 m of 5x35 15,72 / 1,83 (62,88 / 7,32), 0,056; ШР-1's knife switch
        // 0,4; the D40 7,0 / 4,5; 20 m of 5x10 (1,83; 0,082) 36,6 / 1,64
        // (146,4 / 6,56): r1 80,955, x1 51,865, r0 244,8, x0 64,84 at 20 °C.
        // The cables heated to 160 °C, 0,56 × 54,615 on r1 and 0,56 × 218,46
        // on r0: r1 111,539, r0 367,138; √(590,216² + 168,57²) / 3 = 204,606,
        // I = 1,07227 kA; the arc's factor 0,55 − 0,40921 + 1,43040 − 0,12 ×
        // 5,8925 = 0,86409: Ik1 = 0,92654 kA. (The bus duct's end, 1,68 kA,
        // stood nearest while the duct had 160 A, 1 600 A, for its 47,02 A.)
        QTest::newRow("Exemple3") << "Exemple3" << "Щит КРУ" << 0 << QStringList{"Линия 13"} << 3.22536 << "Линия 7"
                                  << 0.92654 << 800.0;
    }

    // The program's own check of a line's cable (the set-up wizard's row
    // «Iдлит.каб >= Iрас, Iзащ», LineNeeds::CheckLineCable: current, device,
    // conductors) passes every cable line of the shipped examples, as the
    // examples' own rules do.
    void everyLinePassesTheWizardsCableCheck_data()
    {
        addExampleRows();
    }
    void everyLinePassesTheWizardsCableCheck()
    {
        QFETCH(QString, example);
        open(example);
        const QList<FeederRules::Line> lines = FeederRules::Collect();
        QVERIFY(!lines.isEmpty());
        QStringList failed;
        int checked = 0;
        for (const FeederRules::Line& l : lines) {
            TEFider* fider = FeederRules::fiderOf(l.Row);
            if (fider == nullptr || l.Cable.isEmpty())
                continue;
            ++checked;
            const LineNeeds::TCableCheck check = LineNeeds::CheckLineCable(fider);
            if (!check.Met())
                failed << QStringLiteral("%1 → %2 (%3): %4").arg(l.BoardName, l.Name, l.Cable, check.Reason);
        }
        qInfo("%s: %d lines checked", qPrintable(example), checked);
        for (const QString& f : failed)
            qWarning("%s", qPrintable(f));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    void worstPoints()
    {
        QFETCH(QString, example);
        QFETCH(QString, main);
        QFETCH(int, section);
        QFETCH(QStringList, farthest);
        QFETCH(double, loss);
        QFETCH(QString, weakest);
        QFETCH(double, ik1);
        QFETCH(double, trip);
        open(example);
        const QList<FeederRules::Line> lines = FeederRules::Collect();
        const int input = inputRow(BdeClientRows::FirstWhere("Alias", main), section);
        QVERIFY(input != 0);
        int at = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].Row == input)
                at = i;
        QVERIFY(at >= 0);
        const FeederRules::WorstPoint point = FeederRules::WorstPoints(lines).value(at);
        QVERIFY(point.Farthest >= 0 && point.Weakest >= 0);
        const FeederRules::Line& far = lines[point.Farthest];
        const FeederRules::Line& weak = lines[point.Weakest];
        qInfo("the farthest by loss, %s %% from the transformer: %s", qPrintable(printed(point.LossFromTransformer)),
              qPrintable(FeederRules::Report(far)));
        qInfo("the nearest its trip, Ik1 / Iсраб %s: %s", qPrintable(printed(point.TripMargin)),
              qPrintable(FeederRules::Report(weak)));
        QVERIFY2(farthest.contains(far.Name), qPrintable(far.Name));
        QCOMPARE(printed(point.LossFromTransformer), printed(loss));
        QCOMPARE(weak.Name, weakest);
        QCOMPARE(printed(*weak.Ik1End), printed(ik1));
        QCOMPARE(weak.Guard->Release, trip);
        QVERIFY(point.TripMargin >= 1.0);
    }

    // The short-circuit sums and the losses the shipped file holds are what
    // the program calculates, in any order: every connected feeder and input
    // calculated again last row first, then a whole-project run, change none.
    // Guards a trunk board's feeders that lost their board's input device on
    // a recalculation, and a line to a board whose stored loss went from its
    // end to its start with the order.
    void recalculationKeepsTheShippedSums_data()
    {
        addExampleRows();
    }
    void recalculationKeepsTheShippedSums()
    {
        QFETCH(QString, example);
        open(example);
        const auto dump = [] {
            QStringList out;
            bde()->SetIndexFieldNames(QStringLiteral("id"));
            for (bde()->First(); !bde()->Eof(); bde()->Next())
                for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "LossVoltage", "DisposableLossVoltage"})
                    out << QStringLiteral("%1 %2 %3")
                               .arg(bde()->FieldByName(QStringLiteral("id"))->AsInteger())
                               .arg(QLatin1String(field), bde()->FieldByName(QLatin1String(field))->AsString());
            return out;
        };
        const QStringList shipped = dump();
        QList<int> feeders;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::Fider
                && bde()->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger() != 0)
                feeders.prepend(bde()->FieldByName(QStringLiteral("id"))->AsInteger());
        TCalcFailures failures;
        for (int id : feeders) {
            TEquipmentElectrics::CalcShortCircuit(id, &failures);
            TEquipmentElectrics::CalcLossVoltage(id, &failures);
        }
        QCOMPARE(dump(), shipped);
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY2(failures.IsEmpty(), qPrintable(failures.Message()));
        QCOMPARE(dump(), shipped);
    }

    // Every trunk board's input stores the loss at its own bus, whichever
    // input is calculated last: each input calculated head first, then far
    // end first. Guards the input that wrote its loss into the next board's
    // input it is chained to, so that each held the board before it's (ЩЭ-2
    // 1,11766 %, ЩЭ-8's own stored nowhere) and the order decided which.
    // The print's sheets of each example as its layout found them when it
    // tested every item against every sheet: finding a sheet's items
    // through the picture's cells leaves the same sheets (their parts of
    // the picture, in order).
    void sheetsOfTheExamples_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::newRow("Exemple1") << "Exemple1"
                                  << QList<QRect>{{14, 129, 943, 1446}, {957, 129, 1200, 1446}, {14, 1575, 943, 1552}};
        QTest::newRow("Exemple2") << "Exemple2" << QList<QRect>{{14, 129, 1319, 1706}};
        QTest::newRow("Exemple3") << "Exemple3" << QList<QRect>{{14, 129, 1226, 1586}, {14, 1715, 1226, 1586}};
    }
    void sheetsOfTheExamples()
    {
        QFETCH(QString, example);
        QFETCH(QList<QRect>, areas);
        open(example);
        QCOMPARE(Form1->DrawSheetFrame(1200), int(areas.size()));
        QList<QRect> made;
        for (const auto& sheet : std::as_const(Form1->Sheets))
            made << sheet.Area;
        QCOMPARE(made, areas);
        // Nothing of the scheme under the title block of its last sheet.
        QCOMPARE(SheetTitleBlock::ItemsOver(), QStringList());
    }

    // Where each group's labels end on the opened example, in row order, as
    // the label rooms found them when every group looked at every level
    // link of its band: keeping the links by the lanes they pass finds the
    // same rooms.
    void labelRoomsOfTheExamples_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QList<int>>("ends");
        QTest::newRow("Exemple1") << "Exemple1" << QList<int>{257, 357, 657, 257, 357, 657, 257, 357, 657, 257, 357, 657, 257, 357, 657, 257, 357, 657, 257, 357, 657, 257, 357, 657, 1557, 1957, 957, 1157, 1357, 1657, 1957};
        QTest::newRow("Exemple2") << "Exemple2" << QList<int>{257, 457, 757, 1057, 1357, 357, 457, 757};
        QTest::newRow("Exemple3") << "Exemple3" << QList<int>{157, 257, 357, 457, 557, 657, 757, 1057, 257, 357, 457, 557, 857, 557, 557, 557, 557, 557};
    }
    void labelRoomsOfTheExamples()
    {
        QFETCH(QString, example);
        QFETCH(QList<int>, ends);
        open(example);
        const int width = Form2->Image1->PictureSize().width();
        QList<int> groups;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (ElementType::IsConsumerGroup(bde()->FieldByName(QStringLiteral("Type"))->AsInteger()))
                groups << bde()->FieldByName(QStringLiteral("id"))->AsInteger();
        QList<int> found;
        for (int group : std::as_const(groups))
            found << DrawingShield->DrawnLabelEnd(group, 100, width);
        QCOMPARE(found, ends);
    }

    // Exemple1 (worstPoints(), exemple1()): input 1 0,147176 % at phase A,
    // each phase at its own Q (0,147930 with the line's tg on each: 0,000754
    // more); the feeder ВРУ → ЩЭ-1, 52,8 kW on 50 m of 5x35 (equal phases):
    // 0,98065, ЩЭ-1's bus 1,12783; each run of 3 m P × 0,003 × (0,524 +
    // 0,061 × 0,20306) × 0,69252 = P × 0,00111438, equal phases too: ЩЭ-2
    // 50,4 kW 0,05617 → 1,18400; ЩЭ-3 46,8 0,05215 → 1,23615; ЩЭ-4 42,0
    // 0,04680 → 1,28295; ЩЭ-5 38,4 0,04279 → 1,32574; ЩЭ-6 34,2 0,03811 →
    // 1,36386; ЩЭ-7 30,6 0,03410 → 1,39796; ЩЭ-8 30,0 0,03343 → 1,43139.
    // Exemple3 (exemple3()): input 15 m of 4x120 (0,153 / 0,057 Ω/km) at
    // 64,78 kW, 57,11 kvar: (64,78 × 0,153 + 57,11 × 0,057) × 0,015 ×
    // 0,69252 = 0,13677; the bus duct (0,21 / 0,21 Ω/km), each run at the P
    // and Q it carries, P × L × 0,21 × (1 + Q/P) × 0,69252. Each run's Qp is
    // 1,1 × the Ki·Pн·tg φ of the boxes behind it (exemple3()): 1,1 × 15,68
    // = 17,25; less the carousel lathe's 2,98: 1,1 × 12,70 = 13,97; less the
    // planer's 2,19: 1,1 × 10,51 = 11,56; less the conveyor's 2,65: 1,1 ×
    // 7,86 = 8,65; the last run the welding converter's own line, 12,90:
    // ЯВЗ-1 24,06 kW, 17,25 kvar on 20 m: 0,12015 → 0,25693; ЯВЗ-2 23,06 /
    // 13,97 on 12 m: 0,06462 → 0,32155; ЯВЗ-3 23,06 / 11,56: 0,06042 →
    // 0,38197; ЯВЗ-4 17,06 / 8,65: 0,04487 → 0,42683; ЯВЗ-5 12,64 / 12,90:
    // 0,04457 → 0,47140.
    void trunkBoardsHoldTheirOwnBus_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QStringList>("boards");  // head first
        QTest::addColumn<QList<double>>("losses");
        QTest::newRow("Exemple1") << "Exemple1"
                                  << QStringList{"ЩЭ-1", "ЩЭ-2", "ЩЭ-3", "ЩЭ-4", "ЩЭ-5", "ЩЭ-6", "ЩЭ-7", "ЩЭ-8"}
                                  << QList<double>{1.12783, 1.18400, 1.23615, 1.28295, 1.32574, 1.36386, 1.39796, 1.43139};
        QTest::newRow("Exemple3") << "Exemple3" << QStringList{"ЯВЗ-1", "ЯВЗ-2", "ЯВЗ-3", "ЯВЗ-4", "ЯВЗ-5"}
                                  << QList<double>{0.25693, 0.32155, 0.38197, 0.42683, 0.47140};
    }
    void trunkBoardsHoldTheirOwnBus()
    {
        QFETCH(QString, example);
        QFETCH(QStringList, boards);
        QFETCH(QList<double>, losses);
        open(example);
        QList<int> inputs;
        for (const QString& board : std::as_const(boards)) {
            const int row = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ") + board, ElementType::Shield);
            QVERIFY2(row != 0, qPrintable(board));
            inputs << inputRow(row, 0);
        }
        const auto check = [&](const char* when) {
            for (int i = 0; i < inputs.size(); ++i)
                QVERIFY2(std::abs(number(inputs[i], "LossVoltage") - losses[i]) <= 1e-5,
                         qPrintable(QStringLiteral("%1, %2: %3, by hand %4")
                                        .arg(QLatin1String(when), boards[i])
                                        .arg(number(inputs[i], "LossVoltage"), 0, 'f', 5)
                                        .arg(losses[i], 0, 'f', 5)));
        };
        check("as shipped");
        for (int i = 0; i < inputs.size(); ++i)
            TEquipmentElectrics::CalcLossVoltage(inputs[i]);
        check("head first");
        for (int i = int(inputs.size()) - 1; i >= 0; --i)
            TEquipmentElectrics::CalcLossVoltage(inputs[i]);
        check("far end first");
    }

    // Fault guarded: group labels cut with «…» on the scheme and its print
    // («Pном 0,864…», «Вентилято…», «Розетка 1-…»), then condensed to one
    // grid step though the next group stood further on (the socket name at
    // 34 %). Each is written whole, condensed only where it does not fit its
    // room: from the label's start s / 10 right of its stem up to 3 px
    // before the next group's symbol (its stem − s / 10) on the row.
    // Exemple1 ЩО, groups at x = 770, 970, 1170, 1370, 1670 (y = 750): the
    // lamps' power (770 → 970) 970 − 13 − 780 = 177 px; the sockets 1370 →
    // 1670: 1657 − 1380 = 277 px, and 1670 with none beside it three steps
    // on: 1970 − 13 − 1680 = 277 px. Exemple2: the supply fan П1 at 270, the
    // exhaust fan at 370: 357 − 280 = 77 px; the sockets at 770 → 1070 and
    // 1070 (none beside): 277 px.
    void schemeLabelsAreWhole_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("room");
        QTest::newRow("Exemple1 power") << "Exemple1" << QStringLiteral("Pном 0,864 кВт") << 177;
        QTest::newRow("Exemple1 socket name")
            << "Exemple1" << QStringLiteral("Розетка 1-местная с заземлением 16 А") << 277;
        QTest::newRow("Exemple2 alias") << "Exemple2" << QStringLiteral("Вентиляция П1") << 77;
        QTest::newRow("Exemple2 socket name")
            << "Exemple2" << QStringLiteral("Розетка 1-местная с заземлением 16 А") << 277;
    }
    void schemeLabelsAreWhole()
    {
        QFETCH(QString, example);
        QFETCH(QString, label);
        QFETCH(int, room);
        open(example);
        QList<const TDrawItem*> found;
        QStringList cut;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items()) {
            if (item.Text == label)
                found << &item;
            if (item.Text.contains(QChar(0x2026)))
                cut << item.Text;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        QVERIFY(!found.isEmpty());
        const int width = TCanvas::TextWidthOf(label);
        for (const TDrawItem* item : found) {
            const int drawn = TCanvas::TextWidthOf(label, item->Stretch);
            QVERIFY(drawn <= room);
            // Condensed only as far as the room needs.
            QVERIFY(room >= width ? item->Stretch == 100 : drawn >= room - 2);
        }
    }

    // Exemple1's main board is a switchgear of two sections (КРУ-0,4) fed
    // by two transformers in ВВГнг 4x120: an input laid in two parallel
    // cables reads them as the journal writes them, «2(4x120)», where one
    // cable read «4x120»; the other section's input keeps its one cable.
    // Fault guarded: a switchgear's input label read one cable's make-up
    // whatever the count.
    void switchgearInputCountsParallelCables()
    {
        open("Exemple1");
        auto origins = [](const QString& text) {
            QList<QPoint> at;
            for (const TDrawItem& item : Form2->Image1->Picture()->Items())
                if (item.Kind == TDrawKind::dkText && item.Text == text)
                    at << item.Points.value(0);
            return at;
        };
        const QList<QPoint> single = origins(QStringLiteral("4x120"));
        QCOMPARE(single.size(), 2);
        TClientDataSet* rows = FormBase->BDEClient;
        rows->SetIndexFieldNames(QStringLiteral("MainShield"));
        QVERIFY(rows->FindKey({true}));
        const int main = rows->FieldByName(QStringLiteral("id"))->AsInteger();
        rows->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        QVERIFY(rows->FindKey({main, 0}));
        QVERIFY(BdeClientRows::Set(rows->FieldByName(QStringLiteral("id"))->AsInteger(), {{"CountCable", 2}}));
        ShieldsForm->RedrawScheme(100, 5, QString());
        const QList<QPoint> parallel = origins(QStringLiteral("2(4x120)"));
        QCOMPARE(parallel.size(), 1);
        QVERIFY(single.contains(parallel.first()));
        QCOMPARE(origins(QStringLiteral("4x120")).size(), 1);
    }

    // The socket groups of Exemple1 and Exemple2 stand behind a device whose
    // overcurrent release (16 A, C) their cable and disconnection checks rely
    // on: it is named for it, a residual-current circuit breaker, in the
    // project base's catalogue row, on the scheme under its symbol and in
    // the bill of materials. Guards «УЗО 2P 16/30» / «Устройство защитного
    // отключения …», which one building from the bill took for a plain RCD.
    void socketDeviceIsNamedForItsRelease_data()
    {
        QTest::addColumn<QString>("example");
        for (const char* example : {"Exemple1", "Exemple2"})
            QTest::newRow(example) << QString::fromLatin1(example);
    }
    void socketDeviceIsNamedForItsRelease()
    {
        QFETCH(QString, example);
        open(example);
        const QString name = QStringLiteral("АВДТ 2P C16/30");
        const QString full = QStringLiteral("Автоматический выключатель дифференциального тока 2P C16 30 мА");
        TSqlStatement q(ApplicationData->Database1->Handle(),
                        QStringLiteral("SELECT SpecDescription, ChoiceType, NominalCurrent FROM ElUzo WHERE Name = ?"),
                        QStringLiteral("Тест."));
        q.Bind(1, name);
        QVERIFY2(q.Step(), qPrintable(name));
        QCOMPARE(q.Column(0).toString(), full);
        QCOMPARE(q.ColumnInt64(1), 2);  // a release of characteristic B, C or D
        QCOMPARE(q.Column(2).toDouble(), 16.0);
        int sockets = 0;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName(QStringLiteral("NameFider2"))->AsString() == name
                || bde()->FieldByName(QStringLiteral("NameFider1"))->AsString() == name)
                ++sockets;
        QVERIFY(sockets > 0);
        bool drawn = false;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            drawn = drawn || item.Text == name;
        QVERIFY(drawn);
        TClientDataSet* bill = FormBase->SpecificationClient;
        bill->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(bill->FindKey({name}));
        QCOMPARE(bill->FieldByName(QStringLiteral("SpecDescription"))->AsString(), full);
        QVERIFY(bill->FieldByName(QStringLiteral("Count"))->AsInteger() >= sockets);
        for (bill->First(); !bill->Eof(); bill->Next())
            QVERIFY2(!bill->FieldByName(QStringLiteral("SpecDescription"))->AsString().contains(
                         QStringLiteral("Устройство защитного отключения")),
                     qPrintable(bill->FieldByName(QStringLiteral("Name"))->AsString()));
    }

    // The documents an example ships are the ones the program writes for
    // it: a copy opened and saved by File > Save holds the same rows in its
    // cable journal and its bill of materials (compared in id order, as the
    // dataset keeps them; the header's save stamp differs). Guards the trunk
    // runs the set-up wizard's cable choice on a board's input wrote from
    // the board after it, and the bill's cable rows of cables no line uses
    // (Exemple1's 21 m of ВВГнг 5x150, Exemple3's 48 m of it and no 5x35).
    void shippedDocumentsAreTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("packet");
        for (const char* example : kExamples)
            for (const char* packet : {"Cable", "Specification"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(example), QLatin1String(packet))))
                    << QString::fromLatin1(example) << QString::fromLatin1(packet);
    }
    void shippedDocumentsAreTheProgramsOwn()
    {
        QFETCH(QString, example);
        QFETCH(QString, packet);
        const QDir shipped(QFileInfo(projectFile(example)).absolutePath());
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        for (const QString& file : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(file), copy.filePath(file)));
        const QString packetFile = example + packet + QStringLiteral(".xml");
        const auto rows = [](const QString& path) {
            TClientDataSet dataset;
            dataset.LoadFromFile(path);
            return documentRows(&dataset);
        };
        const QStringList before = rows(shipped.filePath(packetFile));
        QVERIFY(!before.isEmpty());
        openFile(copy.filePath(example + QStringLiteral(".kvr")));
        Form1->Save1Click();
        const QStringList after = rows(copy.filePath(packetFile));
        for (const QString& row : before)
            if (!after.contains(row))
                qWarning("shipped only: %s", qPrintable(row));
        for (const QString& row : after)
            if (!before.contains(row))
                qWarning("written only: %s", qPrintable(row));
        QCOMPARE(after, before);
    }

    // Fault guarded: after a reopen, Save with nothing changed reordered and
    // renumbered the rows of the cable journal and of the bill (same
    // values): the rebuild of every open deleted them and appended them
    // anew in the order of its walk, under new ids, where the session had
    // written them in the order of the user's steps. A copy of each example
    // opened and saved, opened again and saved with nothing changed: every
    // file is byte for byte as the first save wrote it but the save stamp
    // (the project file's last record and the packets' SAVESTAMP attribute
    // taken out, SaveStamp.h). The same after a session that chose a cable
    // new to the bill (Exemple1's ВРУ → ЩЭ-1 on ВВГнг 5x70: its bill row is
    // placed and numbered by the choice, and ВВГнг 5x35's row goes), and
    // after one whose writer put a line's journal row last (a wizard that
    // lays a line again appends its row).
    void aSaveWithNoChangeAfterAReopenLeavesEveryFile_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("session");
        for (const char* example : kExamples)
            QTest::newRow(example) << QString::fromLatin1(example) << QString();
        QTest::newRow("Exemple1, a cable new to the bill chosen") << QStringLiteral("Exemple1")
                                                                 << QStringLiteral("cable");
        QTest::newRow("Exemple3, a journal row written last") << QStringLiteral("Exemple3")
                                                             << QStringLiteral("journal");
    }
    void aSaveWithNoChangeAfterAReopenLeavesEveryFile()
    {
        QFETCH(QString, example);
        QFETCH(QString, session);
        QTemporaryDir copy;
        const QString file = copyOfExample(example, copy);
        QVERIFY(!file.isEmpty());
        openFile(file);
        if (session == QLatin1String("cable")) {
            const int headLine = lineInto(QStringLiteral("Щит ЩЭ-1"));
            QVERIFY(headLine != 0);
            chooseCable(headLine, 69);  // ВВГнг 5x70
            QCOMPARE(billCount(QStringLiteral("ВВГнг 5x35")), -1);
        } else if (session == QLatin1String("journal")) {
            TClientDataSet* journal = FormBase->CableJournalClient;
            journal->SetIndexFieldNames(QString());
            journal->First();
            QList<QVariant> values;
            for (int f = 0; f < journal->FieldCount(); ++f)
                values << journal->Fields(f)->Value();
            journal->Delete();
            journal->Append();
            for (int f = 0; f < journal->FieldCount(); ++f)
                journal->Fields(f)->SetValue(values[f]);
            journal->Post();
            OpenProject().MarkModified();
        }
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        const QMap<QString, QByteArray> saved = FolderWithoutSaveStamps(copy.path());
        openFile(file);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        const QMap<QString, QByteArray> again = FolderWithoutSaveStamps(copy.path());
        QCOMPARE(again.keys(), saved.keys());
        for (const QString& name : saved.keys())
            QVERIFY2(again[name] == saved[name], qPrintable(name));
    }

    // Fault guarded: the recent list opened a project with its documents as
    // saved while File > Open wrote them anew, so the bill of materials read
    // otherwise by the road taken (Exemple1's 21 m of ВВГнг 5x150 that no
    // line uses). A copy of each example is saved with such rows (a cable
    // in the bill, a line in the journal) and opened by every command that
    // opens a project, or opened again from its files when another
    // project's open failed while it was put in place (that road kept the
    // saved rows): each gives the journal and the bill a rebuild writes.
    void everyOpenCommandGivesTheRebuiltDocuments_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("command");
        for (const char* example : kExamples)
            for (const char* command : {"recent list", "File > Open", "tool button", "scheme popup",
                                        "another project refused while put in place"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(example), QLatin1String(command))))
                    << QString::fromLatin1(example) << QString::fromLatin1(command);
    }
    void everyOpenCommandGivesTheRebuiltDocuments()
    {
        QFETCH(QString, example);
        QFETCH(QString, command);
        QTemporaryDir copy;
        const QString file = copyOfExample(example, copy);
        QVERIFY(!file.isEmpty());
        openFile(file);
        const auto append = [](TClientDataSet* rows, const QVariantMap& values) {
            rows->Append();
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                rows->FieldByName(it.key())->SetValue(it.value());
            rows->Post();
        };
        append(FormBase->SpecificationClient, {{"Type", SpecificationGroup::Cables}, {"Name", "ВВГнг 5x150"},
                                               {"MeasurementUnit", "м"}, {"Count", 21}});
        append(FormBase->CableJournalClient, {{"id", 999999}, {"MarkingCable", "К-0"}, {"Mark", "ВВГнг"},
                                              {"Length", "21"}});
        OpenProject().MarkModified();
        Form1->Save1Click();
        QVERIFY(!OpenProject().Modified());

        Dialogs::Script script;
        // Another example whose open fails while it is put in place (its
        // base removed by another program as an interrupted save is put
        // right): the project before is opened again from its files.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const bool refused = command.startsWith(QLatin1String("another project"));
        if (refused) {
            const QString q = QStringLiteral("Exemple3");
            const QDir from(QFileInfo(projectFile(q)).absolutePath());
            for (const QString& name : from.entryList(QDir::Files))
                QVERIFY(QFile::copy(from.filePath(name), other.filePath(name)));
            QVERIFY(QFile::copy(other.filePath(q + QStringLiteral("Cable.xml")),
                                other.filePath(q + QStringLiteral("Cable.xml.previous"))));
            bool spoiled = false;
            SafeFile::TFaultPlan plan;
            plan.BeforeCall = [&spoiled, base = other.filePath(q + QStringLiteral(".mdb"))](int) {
                if (spoiled)
                    return;
                spoiled = true;
                QVERIFY(QFile::remove(base));
            };
            OpenProject().MarkModified();
            // The interrupted save told, the base not found, the refusal.
            script.Answer(mrNo).AnswerPath(other.filePath(q + QStringLiteral(".kvr"))).Answer(mrOk).Answer(mrOk).Answer(mrOk);
            SafeFile::SetFaultPlan(plan);
            Form1->Open1->trigger();
            SafeFile::SetFaultPlan({});
            QVERIFY(spoiled);
            QVERIFY2(script.Messages().constLast().contains(QStringLiteral("Невозможно открыть файл.")),
                     qPrintable(script.Messages().join('\n')));
            QCOMPARE(OpenProject().FileName, file);
        } else if (command == QLatin1String("recent list")) {
            QAction* item = nullptr;
            for (QAction* action : Form1->File1->actions())
                if (action->data().toString() == file)
                    item = action;
            QVERIFY(item);
            item->trigger();
        } else {
            script.AnswerPath(file);
            if (command == QLatin1String("File > Open"))
                Form1->Open1->trigger();
            else if (command == QLatin1String("tool button"))
                Form1->ToolButton2->click();
            else
                Form1->PopupOpen1->trigger();
        }
        QVERIFY2(refused || script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QCOMPARE(script.Pending(), 0);
        QVERIFY(Form1->ProjectOpen());
        QVERIFY(!OpenProject().Modified());
        const QStringList journal = documentRows(FormBase->CableJournalClient);
        const QStringList bill = documentRows(FormBase->SpecificationClient);
        QVERIFY(!journal.isEmpty() && !bill.isEmpty());
        Form1->RebuildDocuments();
        Form1->RecountSpecificationFuses();
        QCOMPARE(documentRows(FormBase->CableJournalClient), journal);
        QCOMPARE(documentRows(FormBase->SpecificationClient), bill);
    }

    // Fault guarded: the breaker that feeds a riser was checked against the
    // single-phase current at the riser's head, though it alone clears a
    // fault anywhere on the riser: the page of ВРУ → ЩЭ-1 showed 1,47 kA and
    // «Да» against its ВА 3P 100А's 1 000 A release while ЩЭ-8's bus had
    // 1,19 kA, and still «Да» with the runs 9 m long, ЩЭ-8 then at 0,86 kA.
    // The page shows the least current along the riser and the board it is
    // at, and its check compares the release with it.
    // ГОСТ 28249-93, the minimum single-phase arc current at ЩЭ-8's bus,
    // section 1 (worstPoints()), mΩ at 20 °C: transformer 16,56 / 41,84
    // (r0, x0 the same); input 20 m of 4x120 3,06 / 1,14 (r0 12,24, x0 4,56),
    // contact 0,024, knife switch 0,15; the riser's breaker 2,15 / 1,2; 50 m
    // of 5x35 (0,524; 0,061) 26,2 / 3,05 (r0 104,8, x0 12,2), contact 0,056;
    // seven runs of L m, each 0,524·L / 0,061·L (r0 2,096·L, x0 0,244·L) and
    // a contact 0,056; ЩЭ-8's knife switch 0,5. The cables heated to their
    // PVC's 160 °C, ×1,56 (the contacts, devices and transformer not); the
    // loop |2·Z1 + Z0|/3, I = 380/(√3·Z), the arc's factor
    // 0,55 − 0,002·Z + 0,1·√Z − 0,12·∛Z:
    //   L = 3: r1 60,096, x1 48,511, r0 180,888, x0 64,924; cables 40,264 and
    //     161,056 heated: r1 82,644, r0 271,079; Z = √(436,367² + 161,946²)/3
    //     = 155,150, I = 1,41407 kA, factor 0,84048: 1,18851 kA > 1 000 A, «Да»;
    //   L = 9: r1 82,104, x1 51,073, r0 268,920, x0 75,172; cables 62,272 and
    //     249,088 heated: r1 116,976, r0 408,409; Z = √(642,362² + 177,318²)/3
    //     = 222,129, I = 0,98768 kA, factor 0,55 − 0,44426 + 1,49039 − 0,12 ×
    //     6,0562 = 0,86940: 0,85869 kA < 1 000 A, «Нет».
    void aRisersBreakerIsCheckedAtTheRisersFarEnd_data()
    {
        QTest::addColumn<QString>("run");  // m, each of the seven runs
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("holds");
        QTest::newRow("as shipped, runs of 3 m") << QString() << 1.18851 << "1,19" << "Да";
        QTest::newRow("runs of 9 m") << QStringLiteral("9") << 0.85869 << "0,86" << "Нет";
    }
    void aRisersBreakerIsCheckedAtTheRisersFarEnd()
    {
        QFETCH(QString, run);
        QFETCH(double, current);
        QFETCH(QString, shown);
        QFETCH(QString, holds);
        QTemporaryDir copy;
        const QString file = copyOfExample(QStringLiteral("Exemple1"), copy);
        QVERIFY(!file.isEmpty());
        openFile(file);
        Dialogs::Script script;
        Form1->N10Click();
        if (!run.isEmpty()) {
            for (int k = 2; k <= 8; ++k) {
                const int board = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-%1").arg(k), ElementType::Shield);
                QVERIFY(selectWizardPage(inputRow(board, 0)));
                GridInput::Type(AdjustmentParameter->cxVerticalGrid1, AdjustmentCaption::LengthRoute, run);
            }
            AdjustmentParameter->Button1->click();
            Form1->N10Click();
        }
        const int feed = lineInto(QStringLiteral("Щит ЩЭ-1"));
        QVERIFY(selectWizardPage(feed));
        QCOMPARE(wizardValue(AdjustmentCaption::ShortCircuit1), shown);
        QCOMPARE(wizardValue(AdjustmentCaption::ShortCircuit1Board), QStringLiteral("Щит ЩЭ-8"));
        QCOMPARE(wizardValue(AdjustmentCaption::AutomatRelease), QStringLiteral("1000"));
        QCOMPARE(wizardValue(AdjustmentCaption::CheckAutomatShortCircuit), holds);
        const std::optional<TZoneCurrent> zone = ProtectedZoneMinimumCurrent(FindFiderInModel(feed));
        QVERIFY(zone);
        QVERIFY2(std::abs(zone->Current - current) < 5e-5, qPrintable(QString::number(zone->Current, 'f', 6)));
        AdjustmentParameter->Button1->click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
    }

    // The project's calculation as the set-up wizard's «ОК» runs it; the
    // messages it showed, `boxes` of them answered.
    static QStringList runCalculation(int boxes = 0)
    {
        Dialogs::Script script;
        for (int i = 0; i < boxes; ++i)
            script.Answer(mrOk);
        Form1->N10Click();
        AdjustmentParameter->Button1->click();
        return script.Messages();
    }

    // What a showing of pages may write: the element table, the journal and
    // the bill of materials, each by the version every stored value moves.
    static QList<quint64> datasetVersions()
    {
        return {bde()->DataVersion(), FormBase->CableJournalClient->DataVersion(),
                FormBase->SpecificationClient->DataVersion()};
    }

    // Fault guarded: the set-up wizard's feeder page recalculated the
    // feeder's short circuit and loss and stored its disposable loss, and
    // asking the least current of a riser's zone recalculated and wrote
    // every riser board's input: showing a page wrote rows. A page reads
    // what the calculation stored: after a run, the page of each feeder
    // below stores nothing (the element table, the journal and the bill keep
    // their versions) and its answers are the run's: the riser's zone 1,18851
    // kA at ЩЭ-8 as aRisersBreakerIsCheckedAtTheRisersFarEnd works it.
    void showingAPageWritesNothing_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("line");   // the feeder of the line into that board, else of that group
        QTest::addColumn<double>("zone");    // the least current of its zone, kA; 0: not checked here
        QTest::newRow("Exemple1, the riser's feed") << "Exemple1" << "Щит ЩЭ-1" << 1.18851;
        QTest::newRow("Exemple1, the entrance's group") << "Exemple1" << "Освещение 1" << 0.0;
        QTest::newRow("Exemple3, the pump's line") << "Exemple3" << "Линия 12" << 0.0;
        QTest::newRow("Exemple3, the line to ШР-1") << "Exemple3" << "Щит ШР-1" << 1.90860;
    }
    void showingAPageWritesNothing()
    {
        QFETCH(QString, example);
        QFETCH(QString, line);
        QFETCH(double, zone);
        QTemporaryDir copy;
        openFile(copyOfExample(example, copy));
        QVERIFY2(runCalculation().isEmpty(), "the run refused a line");
        const int feeder = line.startsWith(QStringLiteral("Щит")) ? lineInto(line)
                                                                 : int(number(BdeClientRows::FirstWhere("Alias", line), "idConnectionToFider"));
        QVERIFY(feeder != 0);
        const QList<quint64> before = datasetVersions();
        Form1->N10Click();
        QVERIFY(selectWizardPage(feeder));
        QVERIFY(wizardValue(AdjustmentCaption::ShortCircuit1) != QStringLiteral("<no row>"));
        const std::optional<TZoneCurrent> least = ProtectedZoneMinimumCurrent(FindFiderInModel(feeder));
        QVERIFY(least);
        QCOMPARE(datasetVersions(), before);
        if (zone > 0.0)
            QVERIFY2(std::abs(least->Current - zone) < 5e-5, qPrintable(QString::number(least->Current, 'f', 6)));
        AdjustmentParameter->close();
    }

    // Fault guarded: asking the least current of a riser's zone calculated
    // every riser board's input again and wrote its sums, so a question (the
    // wizard's page, its trip check) changed the project. After Exemple1's
    // run, the last run's route (ЩЭ-7 → ЩЭ-8, 3 m) is written into its row
    // with no calculation after it: the query and the page of the riser's
    // feed leave every row as it is and answer from what the run stored,
    // 1,18851 kA at ЩЭ-8 (aRisersBreakerIsCheckedAtTheRisersFarEnd's hand
    // working); the calculation, not the question, takes the 9 m in.
    void aZoneQueryWritesNothing()
    {
        QTemporaryDir copy;
        openFile(copyOfExample(QStringLiteral("Exemple1"), copy));
        QVERIFY2(runCalculation().isEmpty(), "the run refused a line");
        // The wizard works its figures out at its opening when the rows
        // moved since; the route is written behind it once it is open.
        Form1->N10Click();
        const int last = inputRow(BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-8"), ElementType::Shield), 0);
        QVERIFY(BdeClientRows::Set(last, {{"LengthRoute", 9.0}}));
        const int feed = lineInto(QStringLiteral("Щит ЩЭ-1"));
        const QList<quint64> before = datasetVersions();
        const std::optional<TZoneCurrent> zone = ProtectedZoneMinimumCurrent(FindFiderInModel(feed));
        QCOMPARE(datasetVersions(), before);
        // The page asks the results gate, which runs once for the route
        // written behind the wizard; asked again with nothing moved, it
        // writes nothing.
        QVERIFY(selectWizardPage(feed));
        const QList<quint64> afterGate = datasetVersions();
        QVERIFY(selectWizardPage(last));
        QVERIFY(selectWizardPage(feed));
        QCOMPARE(datasetVersions(), afterGate);
        // The page reads what the gate's run of the rows gives, the same as
        // the wizard's own «ОК» (a whole run) gives for the 9 m route.
        const std::optional<TZoneCurrent> current = ProtectedZoneMinimumCurrent(FindFiderInModel(feed));
        QVERIFY(zone && current);
        QCOMPARE(wizardValue(AdjustmentCaption::ShortCircuit1), FormatReal(RoundTo2(current->Current)));
        QCOMPARE(current->ShieldId, BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-8"), ElementType::Shield));
        AdjustmentParameter->Button1->click();
        const std::optional<TZoneCurrent> afterOk = ProtectedZoneMinimumCurrent(FindFiderInModel(feed));
        QVERIFY(afterOk);
        QCOMPARE(afterOk->Current, current->Current);
        AdjustmentParameter->close();
    }

    // Fault guarded: Exemple3 with the contact reactance of the pump's
    // breaker (ВА 3P D50 of «Линия 12») emptied: the run refused the line
    // and emptied its loss, and opening its page in the set-up wizard wrote
    // the loss back (0,9198) and showed 0,92 and «U%сумм <= U%располагаемая
    // = Да» while the run's message said it was not calculated. The page
    // shows what the run stored: no loss, no current, the check «—»; and
    // showing it writes nothing.
    void aRefusedLineReadsAlikeOnItsPage()
    {
        QTemporaryDir copy;
        openFile(copyOfExample(QStringLiteral("Exemple3"), copy));
        const int feeder = int(number(BdeClientRows::FirstWhere("Alias", QStringLiteral("Линия 12")), "idConnectionToFider"));
        QVERIFY(feeder != 0);
        TTable* sets = ProjectBaseTable(QStringLiteral("ElFider"));
        sets->OpenIfClosed();
        sets->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(sets->FindKey({int(number(feeder, "idFiderTable"))}));
        const int breaker = sets->FieldByName(QStringLiteral("SafeAutomat"))->AsInteger();
        TTable* breakers = ProjectBaseTable(QStringLiteral("ElAutomat"));
        breakers->OpenIfClosed();
        breakers->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(breakers->FindKey({breaker}));
        breakers->Edit();
        breakers->FieldByName(QStringLiteral("InductiveResistance"))->Clear();
        breakers->Post();

        const QStringList messages = runCalculation(1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("Линия 12")), qPrintable(messages[0]));
        QVERIFY(BdeClientRows::Get(feeder, "LossVoltage").isNull());
        // The opening works the figures out again when the rows moved since
        // (the run's last load calculation wrote them): it refuses the line
        // as the run did; showing its page then writes nothing.
        Form1->N10Click();
        QVERIFY(BdeClientRows::Get(feeder, "LossVoltage").isNull());
        const QList<quint64> before = datasetVersions();
        QVERIFY(selectWizardPage(feeder));
        QCOMPARE(wizardValue(AdjustmentCaption::TotalLoss), QString());
        QCOMPARE(wizardValue(AdjustmentCaption::ShortCircuit1), QString());
        QCOMPARE(wizardValue(AdjustmentCaption::CheckLoss), QStringLiteral("—"));
        QCOMPARE(datasetVersions(), before);
        QVERIFY(BdeClientRows::Get(feeder, "LossVoltage").isNull());
        AdjustmentParameter->close();
    }

    // Fault guarded: a feeder to a board whose input is a knife switch alone
    // was judged at its line's end, though no device between clears a fault
    // on that board's bus: Exemple3's КРУ → ШР-1 (input «Руб. 3P 250А»). Its
    // breaker's zone runs through the switch to the bus, the switch's
    // contact resistance in the loop (ГОСТ 28249-93 counts the contacts of
    // the switching devices the current passes), as a riser's feeder's runs
    // to each board's bus. Single-phase loop at the minimum current, mΩ
    // (the system's reactance 0: no system power given), the cables heated
    // to their PVC's 160 °C, 1 + 0,004·140 = 1,56:
    //   ТМГ-160 Д/Yн-11 r1 = r0 16,56, x1 = x0 41,84; input 15 m of 4x120:
    //   r1 2,295, r0 9,18, x1 0,855, x0 3,42, contact 0,024; knife switch
    //   630 А 0,15; the feeder's ВА 3P 100А r 2,15, x 1,2; 30 m of 5x35
    //   (0,524; 0,061): r1 15,72, r0 62,88, x1 1,83, x0 7,32, contact 0,056.
    //   Line's end: r1 = 18,94 + 1,56 × 18,015 = 47,0434, r0 = 18,94 + 1,56 ×
    //   72,06 = 131,3536, x1 45,725, x0 53,78; loop (2·Z1 + Z0)/3 = 74,4801 +
    //   j48,41, |Z| 89,3900; I = 380/(√3 × 89,3900) = 2,45434 kA; the arc's
    //   factor 0,55 − 0,002 × 89,39 + 0,1 × √89,39 − 0,12 × 4,4712 =
    //   0,780139: 1,91472 kA.
    //   ШР-1's bus, its knife switch 250 А 0,4 more: r1 47,4434, r0
    //   131,7536; loop 75,5468 + j48,41, |Z| 89,7265; I = 2,44513 kA; factor
    //   0,55 − 0,179453 + 0,947241 − 0,12 × 4,4768 = 0,780572: 1,90860 kA.
    // A board whose input is a breaker (ШР-2's ВА 3P 125А) clears a fault
    // on its bus itself: its feeder's zone ends at the line's end.
    void aFeedersBreakerIsJudgedAtTheBusBehindASwitch()
    {
        open(QStringLiteral("Exemple3"));
        QVERIFY2(runCalculation().isEmpty(), "the run refused a line");
        const int tools = lineInto(QStringLiteral("Щит ШР-1"));
        QVERIFY(tools != 0);
        TEFider* feeder = FindFiderInModel(tools);
        QVERIFY(feeder != nullptr);
        const std::optional<double> lineEnd = MinimumSinglePhaseCurrent(feeder);
        QVERIFY(lineEnd);
        QVERIFY2(std::abs(*lineEnd - 1.91472) < 5e-6, qPrintable(QString::number(*lineEnd, 'f', 6)));
        const std::optional<TZoneCurrent> zone = ProtectedZoneMinimumCurrent(feeder);
        QVERIFY(zone);
        QVERIFY2(std::abs(zone->Current - 1.90860) < 5e-6, qPrintable(QString::number(zone->Current, 'f', 6)));
        QCOMPARE(zone->ShieldId, BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ШР-1"), ElementType::Shield));

        TEFider* pumps = FindFiderInModel(lineInto(QStringLiteral("Щит ШР-2")));
        QVERIFY(pumps != nullptr);
        const std::optional<TZoneCurrent> pumpsZone = ProtectedZoneMinimumCurrent(pumps);
        QVERIFY(pumpsZone);
        QCOMPARE(pumpsZone->Current, *MinimumSinglePhaseCurrent(pumps));
        QCOMPARE(pumpsZone->ShieldId, 0);
    }

    // Fault guarded: a cable chosen in the set-up wizard for one run of a
    // trunk (the line ЩЭ-2 → ЩЭ-3 of Exemple1's riser) stood in the journal
    // and the bill only until the project was opened again: the rebuild of
    // every open wrote each run with the cable of the line into the trunk's
    // head, while the run's row, the calculation and the wizard kept the
    // chosen one. Exemple1's riser is 5x35: 50 m to ЩЭ-1 and seven runs of
    // 3 m (71 m); the entrance line is 70 m of 5x50. One run of 3 m on 5x50:
    // 5x35 71 − 3 = 68 m, 5x50 70 + 3 = 73 m, that run's journal row 1(5x50),
    // in the session and after a save and File > Open alike.
    void aTrunkRunKeepsItsCableAfterAReopen_data()
    {
        riserRuns();
    }
    void aTrunkRunKeepsItsCableAfterAReopen()
    {
        QFETCH(QString, board);
        QTemporaryDir copy;
        QString file;
        const int shield = openRiserBoard(board, copy, file);
        QVERIFY(shield != 0);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x35")), 71);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x50")), 70);
        chooseCable(inputRow(shield, 0), 68);  // ВВГнг 5x50
        const auto verifyChosen = [shield](const char* when) {
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x35")) == 68, when);
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x50")) == 73, when);
            QVERIFY2(journalSectionInto(shield).startsWith(QStringLiteral("1(5x50)")),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when), journalSectionInto(shield))));
        };
        verifyChosen("in the session");
        const QStringList journal = documentRows(FormBase->CableJournalClient);
        const QStringList bill = documentRows(FormBase->SpecificationClient);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        openFile(file);
        verifyChosen("after File > Open");
        QCOMPARE(documentRows(FormBase->CableJournalClient), journal);
        QCOMPARE(documentRows(FormBase->SpecificationClient), bill);
    }

    // Fault guarded: a cable chosen for the line into a trunk's head took
    // the head's old cable off the bill for every run, whatever cable the
    // run had, so a run of another cable stayed in the bill beside the new
    // one (the window's bill read otherwise than the one every open writes).
    // Exemple1's riser with its run ЩЭ-2 → ЩЭ-3 on 5x50 (3 m; 5x35 68 m,
    // 5x50 73 m), then ВВГнг 5x70 for the line ВРУ → ЩЭ-1: the head line
    // (50 m) and the seven runs (21 m) are 71 m of 5x70, no 5x35 is left and
    // 5x50 is the entrance line's 70 m again; the same after a save and
    // File > Open.
    void aTrunkCableChosenAtItsHeadReplacesEveryRun()
    {
        QTemporaryDir copy;
        const QString file = copyOfExample(QStringLiteral("Exemple1"), copy);
        QVERIFY(!file.isEmpty());
        openFile(file);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x70")), -1);
        const int third = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-3"), ElementType::Shield);
        chooseCable(inputRow(third, 0), 68);  // ВВГнг 5x50
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x50")), 73);
        const int headLine = lineInto(QStringLiteral("Щит ЩЭ-1"));
        QVERIFY(headLine != 0);
        chooseCable(headLine, 69);  // ВВГнг 5x70
        const auto verifyReplaced = [third](const char* when) {
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x70")) == 71,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when)).arg(billCount(QStringLiteral("ВВГнг 5x70")))));
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x35")) == -1,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when)).arg(billCount(QStringLiteral("ВВГнг 5x35")))));
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x50")) == 70,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when)).arg(billCount(QStringLiteral("ВВГнг 5x50")))));
            QVERIFY2(journalSectionInto(third).startsWith(QStringLiteral("1(5x70)")), when);
        };
        verifyReplaced("in the session");
        const QStringList bill = documentRows(FormBase->SpecificationClient);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        openFile(file);
        verifyReplaced("after File > Open");
        // The rebuild writes the cable rows over their own rows, in place.
        QCOMPARE(documentRows(FormBase->SpecificationClient), bill);
    }

    // Fault guarded: the automatic cable choice along a trunk took the head's
    // previous cable off the bill for every run it rewrote, whatever cable the
    // run carried, so a run of its own cable stayed in the bill beside the
    // trunk's until the next open. Exemple1's riser is 5x35: 50 m to ЩЭ-1 and
    // seven runs of 3 m (71 m); the entrance line is 70 m of 5x50. One run on
    // 5x50: 5x35 71 − 3 = 68 m, 5x50 70 + 3 = 73 m. The riser's line left to
    // the automatic choice (no hand mark), a feeder of the board re-chosen:
    // the riser keeps 5x35 for its need and every run from the board up to
    // the head takes it, that run too: 5x35 68 + 3 = 71 m, 5x50 73 − 3 = 70 m
    // (it stayed 68 m and 73 m), the run's journal row 1(5x35), as the
    // rebuild of File > Open writes them.
    void anAutomaticTrunkChoiceTakesEachRunsOwnCable_data()
    {
        riserRuns();
    }
    void anAutomaticTrunkChoiceTakesEachRunsOwnCable()
    {
        QFETCH(QString, board);
        QTemporaryDir copy;
        QString file;
        const int shield = openRiserBoard(board, copy, file);
        QVERIFY(shield != 0);
        chooseCable(inputRow(shield, 0), 68);  // ВВГнг 5x50
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x35")), 68);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x50")), 73);
        const int head = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-1"), ElementType::Shield);
        const int headLine = lineInto(QStringLiteral("Щит ЩЭ-1"));
        QVERIFY(headLine != 0);
        LineNeeds::SetChosenByHand(headLine, false);
        LineNeeds::SetChosenByHand(inputRow(head, 0), false);
        // The board's first outgoing feeder with a group on it.
        int feeder = 0;
        bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexOutFider"));
        for (int i = 0; bde()->FindKey({shield, i}) && feeder == 0; ++i)
            if (bde()->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger() != 0)
                feeder = bde()->FieldByName(QStringLiteral("id"))->AsInteger();
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(feeder != 0);
        {
            // What a device changed in the set-up wizard or a group added asks.
            Dialogs::Script script;
            ModelHost().ChooseGroupCable(shield, feeder);
            QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        }
        const auto verifyChosen = [shield](const char* when) {
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x35")) == 71,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when)).arg(billCount(QStringLiteral("ВВГнг 5x35")))));
            QVERIFY2(billCount(QStringLiteral("ВВГнг 5x50")) == 70,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when)).arg(billCount(QStringLiteral("ВВГнг 5x50")))));
            QVERIFY2(journalSectionInto(shield).startsWith(QStringLiteral("1(5x35)")),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when), journalSectionInto(shield))));
        };
        verifyChosen("in the session");
        const QStringList bill = documentRows(FormBase->SpecificationClient);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        openFile(file);
        verifyChosen("after File > Open");
        // The rebuild writes the cable rows over their own rows, in place.
        QCOMPARE(documentRows(FormBase->SpecificationClient), bill);
    }

    // Fault guarded: a trunk member deleted took the cable of the line into
    // the trunk's head off the bill for its run, whatever cable the run had.
    // Exemple1's last run ЩЭ-7 → ЩЭ-8 on 5x50 (3 m): 5x35 68 m, 5x50 73 m;
    // with ЩЭ-8 deleted the riser is 50 m and six runs of 3 m, 5x35 68 m,
    // and 5x50 is the entrance line's 70 m (it read 65 m and 73 m), as a
    // rebuild of the bill writes it.
    void aDeletedTrunkMemberTakesItsRunsCable()
    {
        QTemporaryDir copy;
        const QString file = copyOfExample(QStringLiteral("Exemple1"), copy);
        QVERIFY(!file.isEmpty());
        openFile(file);
        const int last = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-8"), ElementType::Shield);
        QVERIFY(last != 0);
        chooseCable(inputRow(last, 0), 68);  // ВВГнг 5x50
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x35")), 68);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x50")), 73);
        {
            Dialogs::Script script;
            script.Answer(mrYes);
            TTreeNode* node = nullptr;
            for (int i = 0; i < ProjectBS->TreeView1->Count() && !node; ++i)
                if (ProjectBS->TreeView1->Item(i)->Text() == QStringLiteral("Щит ЩЭ-8"))
                    node = ProjectBS->TreeView1->Item(i);
            QVERIFY(node);
            ProjectBS->TreeView1->SetSelected(node);
            ProjectBS->DeleteEquipment->trigger();
            QCOMPARE(script.Pending(), 0);
        }
        QCOMPARE(BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩЭ-8"), ElementType::Shield), 0);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x35")), 68);
        QCOMPARE(billCount(QStringLiteral("ВВГнг 5x50")), 70);
        const QStringList bill = documentRows(FormBase->SpecificationClient);
        Form1->RebuildDocuments();
        Form1->RecountSpecificationFuses();
        QCOMPARE(documentRows(FormBase->SpecificationClient), bill);
    }

    // Guards the cable-size rule itself against the fault it is for: a line
    // of 60 A behind a 63 A breaker keeps the 150 mm² laid for the feeder's
    // default 250 A breaker (4x16, 69 A, would do; 4x35 is two sizes up).
    void cableSizeRuleFindsOversizedCable_data()
    {
        QTest::addColumn<double>("perCable");
        QTest::addColumn<bool>("holds");
        QTest::newRow("4x16, the least") << 69.0 << true;
        QTest::newRow("4x35, two sizes up") << 110.0 << true;
        QTest::newRow("4x50, three sizes up") << 133.0 << false;
        QTest::newRow("4x150 of the 250 A breaker") << 280.0 << false;
        QTest::newRow("4x10, too small") << 50.0 << false;
    }
    void cableSizeRuleFindsOversizedCable()
    {
        QFETCH(double, perCable);
        QFETCH(bool, holds);
        FeederRules::Line line;
        line.Ip = 60.0;
        line.Guard = FeederRules::Device{QStringLiteral("ElAutomat"), QStringLiteral("ВА 3P C63"), 63.0};
        line.DeviceNeed = 63.0;  // a modular breaker asks its rated current (ПУЭ 3.1.11)
        line.Mark = QStringLiteral("ВВГнг");
        line.Veins = 4;
        line.PerCable = perCable;
        const std::optional<QString> verdict = FeederRules::CableSize(line, {});
        QVERIFY(verdict);
        QVERIFY2(verdict->isEmpty() == holds, qPrintable(*verdict));
    }

    // Guards the conductors' rule itself: the PEN is split at the main
    // switchboard (ПУЭ 7.1.13), so a four-core run of a riser after it fails,
    // while the transformer's line and a motor's L1-L3 + PE pass.
    void conductorsRuleFindsPenAfterMainBoard_data()
    {
        QTest::addColumn<int>("what");  // FeederRules::Kind
        QTest::addColumn<int>("phases");
        QTest::addColumn<int>("cores");
        QTest::addColumn<double>("pen");  // mm², 0: no PEN core
        QTest::addColumn<bool>("motor");
        QTest::addColumn<bool>("holds");
        const int input = int(FeederRules::Kind::Input), run = int(FeederRules::Kind::TrunkSegment),
                  line = int(FeederRules::Kind::Outgoing);
        QTest::newRow("transformer line 4x120") << input << 3 << 4 << 120.0 << false << true;
        QTest::newRow("riser run 4x35 after the main board") << run << 3 << 4 << 35.0 << false << false;
        QTest::newRow("line to a board 4x16 after the main board") << line << 3 << 4 << 16.0 << false << false;
        QTest::newRow("line to a board 5x35") << line << 3 << 5 << 0.0 << false << true;
        QTest::newRow("motor 4x4, L1-L3 and PE") << line << 3 << 4 << 4.0 << true << true;
        QTest::newRow("one-phase group of two cores") << line << 1 << 2 << 0.0 << false << false;
    }
    void conductorsRuleFindsPenAfterMainBoard()
    {
        QFETCH(int, what);
        QFETCH(int, phases);
        QFETCH(int, cores);
        QFETCH(double, pen);
        QFETCH(bool, motor);
        QFETCH(bool, holds);
        FeederRules::Line l;
        l.What = FeederRules::Kind(what);
        l.Phases = phases;
        l.Cores = cores;
        l.PenSection = pen;
        l.Motor = motor;
        l.Consumer = true;
        l.Cable = QStringLiteral("ВВГнг");
        l.TransformerRated = l.What == FeederRules::Kind::Input ? 231.0 : 0.0;
        const std::optional<QString> verdict = FeederRules::Conductors(l, {});
        QVERIFY(verdict);
        QVERIFY2(verdict->isEmpty() == holds, qPrintable(*verdict));
    }

    // Guards the socket-outlet rule: 16 A outlets behind the 25 A device a
    // board comes with fail, behind 16 A pass.
    void socketOutletRuleFindsLargerGuard_data()
    {
        QTest::addColumn<double>("guard");
        QTest::addColumn<bool>("holds");
        QTest::newRow("АВДТ 2P C16/30 on 16 A outlets") << 16.0 << true;
        QTest::newRow("ВА 1P C10 on 16 A outlets") << 10.0 << true;
        QTest::newRow("ВА 1P C25 + АВДТ 2P C25/30 on 16 A outlets") << 25.0 << false;
    }
    void socketOutletRuleFindsLargerGuard()
    {
        QFETCH(double, guard);
        QFETCH(bool, holds);
        FeederRules::Line line;
        line.OutletRated = 16.0;
        line.Guard = FeederRules::Device{QStringLiteral("ElUzo"), QStringLiteral("аппарат"), guard};
        const std::optional<QString> verdict = FeederRules::SocketOutlets(line, {});
        QVERIFY(verdict);
        QVERIFY2(verdict->isEmpty() == holds, qPrintable(*verdict));
    }

    // Guards the selectivity rule: a moulded-case breaker's one setting must
    // stand above the whole band of the breaker below it; modular breakers
    // only stand in order of rating.
    void selectivityRuleFindsOverlappingTrips_data()
    {
        QTest::addColumn<double>("upRated");
        QTest::addColumn<double>("upLower");
        QTest::addColumn<double>("upRelease");
        QTest::addColumn<double>("rated");
        QTest::addColumn<double>("release");  // the band's upper limit
        QTest::addColumn<bool>("holds");
        QTest::newRow("125 A moulded above D50") << 125.0 << 1250.0 << 1250.0 << 50.0 << 1000.0 << true;
        QTest::newRow("100 A moulded above D50") << 100.0 << 1000.0 << 1000.0 << 50.0 << 1000.0 << false;
        QTest::newRow("100 A moulded above C50") << 100.0 << 1000.0 << 1000.0 << 50.0 << 500.0 << true;
        QTest::newRow("C25 above C20, ratings in order") << 25.0 << 125.0 << 250.0 << 20.0 << 200.0 << true;
        QTest::newRow("C20 above C25") << 20.0 << 100.0 << 200.0 << 25.0 << 250.0 << false;
    }
    void selectivityRuleFindsOverlappingTrips()
    {
        QFETCH(double, upRated);
        QFETCH(double, upLower);
        QFETCH(double, upRelease);
        QFETCH(double, rated);
        QFETCH(double, release);
        QFETCH(bool, holds);
        FeederRules::Line up;
        up.Guard = FeederRules::Device{QStringLiteral("ElAutomat"), QStringLiteral("выше"), upRated, upRelease, upLower};
        FeederRules::Line line;
        line.Guard = FeederRules::Device{QStringLiteral("ElAutomat"), QStringLiteral("ниже"), rated, release, release / 2};
        line.Upstream = 0;
        const std::optional<QString> verdict = FeederRules::Selectivity(line, {up, line});
        QVERIFY(verdict);
        QVERIFY2(verdict->isEmpty() == holds, qPrintable(*verdict));
    }

    // Exemple1's riser level by level, each at table 6.1's specific load for
    // the flats it feeds (SP 31-110-2003 6.2; flats with electric stoves of
    // 8,5 kW, 55 m², area factor 1, cos 0,98, tg = √(1/0,98² − 1) = 0,20306),
    // three flats a floor board, one on each phase:
    //   Pp = n × Ркв.уд(n); Qp = Pp × 0,20306; Sp = Pp / 0,98;
    //   Ip = Sp / 0,22 on a flat's one-phase line, Sp / (3 × 0,22) elsewhere.
    // A number of flats between two columns of the table takes the value
    // interpolated between them (the table's note): 21 flats between 18
    // (2,6) and 24 (2,2): 2,6 − 0,4 × 3/6 = 2,4 kW (the column 24's 2,2 kW,
    // 46,2 kW, while the next column up was taken).
    void riser_data()
    {
        QTest::addColumn<QString>("level");  // "line", "board", "run", "feeder"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("flats");
        QTest::addColumn<double>("specific");  // table 6.1, kW a flat
        QTest::addColumn<double>("pp");
        QTest::addColumn<double>("ip");
        //   a flat's line: 1 × 10 = 10 kW; 10 / 0,98 / 0,22 = 46,38 A
        QTest::newRow("Кв. 24's line") << "line" << "Кв. 24" << 1 << 10.0 << 10.0 << 46.38;
        //   a floor board: 3 × 10 = 30 kW; 30 / 0,98 / 0,66 = 46,38 A
        for (int k = 1; k <= 8; ++k)
            QTest::addRow("board ЩЭ-%d", k) << "board" << QStringLiteral("ЩЭ-%1").arg(k) << 3 << 10.0 << 30.0 << 46.38;
        // Each run of the trunk, the input of the board it reaches, carries
        // that board and those after it, 3 × (9 − k) flats:
        //   ЩЭ-2 21 × 2,4 = 50,4 kW, 77,92 A; ЩЭ-3 18 × 2,6 = 46,8, 72,36;
        //   ЩЭ-4 15 × 2,8 = 42,0, 64,94; ЩЭ-5 12 × 3,2 = 38,4, 59,37;
        //   ЩЭ-6 9 × 3,8 = 34,2, 52,88; ЩЭ-7 6 × 5,1 = 30,6, 47,31;
        //   ЩЭ-8 3 × 10 = 30,0, 46,38 (Ip = Pp / 0,6468).
        const struct {
            int Flats;
            double Specific, Pp, Ip;
        } runs[] = {{21, 2.4, 50.4, 77.92}, {18, 2.6, 46.8, 72.36}, {15, 2.8, 42.0, 64.94}, {12, 3.2, 38.4, 59.37},
                    {9, 3.8, 34.2, 52.88},  {6, 5.1, 30.6, 47.31},  {3, 10.0, 30.0, 46.38}};
        for (int k = 2; k <= 8; ++k) {
            const auto& r = runs[k - 2];
            QTest::addRow("run to ЩЭ-%d", k) << "run" << QStringLiteral("ЩЭ-%1").arg(k) << r.Flats << r.Specific << r.Pp
                                             << r.Ip;
        }
        //   the riser's end at ЩЭ-1 and its feeder ВРУ → ЩЭ-1 carry all 24:
        //   24 × 2,2 = 52,8 kW; 52,8 / 0,98 / 0,66 = 81,63 A (6,6 kW, 10,20 A
        //   while the feeder carried ЩЭ-1 alone).
        QTest::newRow("the riser's end at ЩЭ-1") << "run" << "ЩЭ-1" << 24 << 2.2 << 52.8 << 81.63;
        QTest::newRow("feeder ВРУ → ЩЭ-1") << "feeder" << "ЩЭ-1" << 24 << 2.2 << 52.8 << 81.63;
        // The input (section 1) carries the riser beside ЩО: exemple1().
    }
    void riser()
    {
        QFETCH(QString, level);
        QFETCH(QString, name);
        QFETCH(int, flats);
        QFETCH(double, specific);
        QFETCH(double, pp);
        QFETCH(double, ip);
        QCOMPARE(pp, flats * specific);  // the row's own working is consistent
        open(QStringLiteral("Exemple1"));
        int row = 0;
        if (level == QLatin1String("line"))
            row = BdeClientRows::FirstWhere("Alias", name);
        else if (level == QLatin1String("board"))
            row = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ") + name, ElementType::Shield);
        else if (level == QLatin1String("run"))
            row = inputRow(BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ") + name, ElementType::Shield), 0);
        else
            row = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ") + name, ElementType::Fider);
        QVERIFY(row != 0);
        qInfo("%s: %d flats × %s kW = %s kW; the program's Pp %s kW, Ip %s A", QTest::currentDataTag(), flats,
              qPrintable(printed(specific)), qPrintable(printed(pp)), qPrintable(printed(number(row, "Pp"))),
              qPrintable(printed(number(row, "Ip"))));
        QCOMPARE(printed(number(row, "Pp")), printed(pp));
        QCOMPARE(printed(number(row, "Qp")), printed(pp * 0.20306));
        QCOMPARE(printed(number(row, "Ip")), printed(ip));
    }

    // Exemple1, residential, SP 31-110-2003 (working in the comments).
    void exemple1()
    {
        open(QStringLiteral("Exemple1"));
        QVERIFY(OpenProject().IsSp());
        const QStringList made = documents(QStringLiteral("Exemple1"));

        // The riser of entrance 1: 24 flats with 8,5 kW stoves, each entered
        // as a building of one flat at table 6.1's specific load for its own
        // count (column 1-5: 10 kW); area 55 m² ≤ 60, factor 1. A flat's
        // line: P = 10 kW, cos 0,98, tg = √(1/0,98² − 1) = 0,20306,
        // Q = 2,0306 kvar; S = 10 / 0,98 = 10,204 kVA, I = S / 0,22 kV = 46,38 A
        // (2,2 kW, 10,20 A while each flat was typed at the 24 flats' value).
        const int flat24 = BdeClientRows::FirstWhere("Alias", QStringLiteral("Кв. 24"));
        QVERIFY(flat24 != 0);
        QCOMPARE(printed(number(flat24, "Pp")), printed(10.0));
        QCOMPARE(printed(number(flat24, "Ip")), printed(46.38));
        // Entrance 2: 12 flats of increased comfort of 30 kW, table 6.2
        // key 30: Kc 0,6; table 6.3 (electric stoves) key 12: Ko 0,32.
        // P = 1,05 × 0,6 × 30 × 12 × 0,32 = 72,576 kW.
        const int entrance2 = BdeClientRows::FirstWhere("Alias", QStringLiteral("Подъезд 2"));
        QCOMPARE(printed(number(entrance2, "Pp")), printed(72.576));
        // Lifts: 4 × 7 kW, table 6.4 (up to 12 floors) key 4: Kc 0,7; on a
        // line of their own without the 0,9 they take beside flats:
        // P = 0,7 × 4 × 7 = 19,6 kW; cos 0,65: S = 19,6 / 0,65 = 30,154 kVA,
        // Ip = 30 154 / 660 = 45,69 A (17,64 kW, 41,12 A with the 0,9).
        const int lifts = BdeClientRows::FirstWhere("Alias", QStringLiteral("Лифты"));
        QCOMPARE(printed(number(lifts, "Pp")), printed(19.6));
        QCOMPARE(printed(number(lifts, "Ip")), printed(45.69));

        // The riser level by level: riser() below.

        // Input 1 carries section 1, each fed board once:
        //   the riser: 8 flats a phase, 8 × 2,2 = 17,6 kW; Q 24 × 0,44673 = 10,7215;
        //   ЩО: three one-pole groups of 12 luminaires of 72 W, 0,864 kW on each
        //     phase, cos 0,9, tg 0,48432; sockets 2 × 8 × 0,1 = 1,6 kW on phase A,
        //     cos 1: A 2,464, B 0,864, C 0,864. Its Q, phase by phase as its P:
        //     each phase's luminaires 0,864 × 0,48432 = 0,41845 kvar, the sockets
        //     none; Q = 3 × 0,41845 = 1,2554 kvar (SP 31-110: Q = P·tg φ of the
        //     groups; not 3 × 2,592 × 0,48432 = 3,7661 from each group's
        //     conditional 3 × 0,864, which read cos 0,891 for cos 0,9 luminaires).
        // Phase A: 17,6 + 2,464 = 20,064; Pp = 3 × 20,064 = 60,19 kW;
        // Qp = 10,7215 + 1,2554 = 11,9769 kvar; Sp = √(60,192² + 11,9769²) = 61,372 kVA;
        // Ip = Sp / (3 × 0,22) = 92,99 A.
        // Table 6.1 by hand for the building's 24 flats together: 24 × 2,2 =
        // 52,8 kW, with ЩО's 3 × 2,464 = 7,392 kW 60,192 kW: the input's load is
        // the table's (not the 24 × 10 kW of single flats).
        const int main = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ВРУ"));
        QVERIFY(main != 0);
        const int input1 = inputRow(main, 0);
        QVERIFY(input1 != 0);
        QCOMPARE(printed(number(input1, "Pp")), printed(60.19));
        QVERIFY(std::abs(number(input1, "Pp") - (24 * 2.2 + 7.392)) <= 0.05 * (24 * 2.2 + 7.392));
        QCOMPARE(printed(number(input1, "Ip")), printed(92.99));
        QCOMPARE(printed(number(input1, "Qp")), printed(11.98));
        // The loading of transformer 1, β = Sp / Sном = 61,372 / 160 = 0,38;
        // its loss β·(ua·cos φ + ur·sin φ): ua = Pк·100 / Sном
        // = 2,65 × 100 / 160 = 1,65625 %, ur = √(4,5² − 1,65625²) = 4,18412 %,
        // cos 60,192 / 61,372 = 0,98077, sin 11,9769 / 61,372 = 0,19515:
        // 0,38358 × (1,62440 + 0,81654) = 0,93629 %; what the 5 % plan leaves
        // the lines of section 1 (the line to ЩО): 5 − 0,93629 = 4,06 %.
        QCOMPARE(printed(number(input1, "Sp")), printed(61.37));
        QCOMPARE(printed(number(input1, "Sp") / 160.0), printed(0.38));
        const int commonFeeder = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩО"), ElementType::Fider);
        QCOMPARE(printed(number(commonFeeder, "DisposableLossVoltage")), printed(4.06));

        // Input 2 of the switchgear carries section 2: entrance 2 and the
        // lifts, which beside flats take 0,9 of their 19,6 kW, 17,64 kW:
        // Pp = 72,576 + 17,64 = 90,22 kW; Qp = 14,737 + 20,623 = 35,36 kvar;
        // Sp = √(90,216² + 35,360²) = 96,90 kVA; Ip = Sp / (3 × 0,22) = 146,82 A.
        const int input2 = inputRow(main, 1);
        QVERIFY(input2 != 0);
        QCOMPARE(printed(number(input2, "Pp")), printed(90.22));
        QCOMPARE(printed(number(input2, "Ip")), printed(146.82));
        QCOMPARE(printed(number(input2, "Qp")), printed(35.36));
        // Transformer 2: β = 96,898 / 160 = 0,61 (each ТМГ-160 could carry
        // both sections, 61,372 + 96,898 = 158,27 kVA, β 0,99); its loss,
        // cos 90,216 / 96,898 = 0,93104, sin 35,360 / 96,898 = 0,36492:
        // 0,60561 × (1,65625 × 0,93104 + 4,18412 × 0,36492) = 0,60561 ×
        // (1,54204 + 1,52687) = 1,85857 %; the entrance's line keeps
        // 5 − 1,85857 = 3,14 %.
        QCOMPARE(printed(number(input2, "Sp")), printed(96.90));
        QCOMPARE(printed(number(input2, "Sp") / 160.0), printed(0.61));
        QCOMPARE(printed(number(int(number(entrance2, "idConnectionToFider")), "DisposableLossVoltage")), printed(3.14));
        // Its line carries the ТМГ-160's rated 231 A: ВВГнг 4x120 (239 A),
        // laid once the lines below have their own breakers (entrance 2 was
        // added while its feeder carried the line panel's ВА 3P 250А, and the
        // cable choice of that addition raised the lines above for it).
        QCOMPARE(int(number(input2, "CountCable")), 1);
        QCOMPARE(cableName(int(number(input2, "idWireTable"))), QStringLiteral("ВВГнг 4x120"));

        // Three-phase short circuit at the bus of section 2, fed by input 2,
        // the largest current (no supply-system power is given: Xc = 0), mΩ:
        // transformer ТМГ-160 Д/Yн-11 r 16,56, x 41,84; the cable ВВГнг 4x120 of
        // 20 m, r 0,153 (ГОСТ 22483) and x 0,057 mΩ/m: r 3,06, x 1,14; its
        // contact resistance 0,024; the input's knife switch 630 А 0,15.
        // r = 19,794, x = 42,98; z = √(19,794² + 42,98²) = 47,3189;
        // Ik3 = 400 / (√3 × 47,3189) = 4,88 kA at ГОСТ 28249-93's 400 V (4,64
        // at 380 V): every breaker on the bus states at least 6 kA (the lifts'
        // C50 instead of the C63 of 4,5 kA; ЩО's C32, not the C25 of 4,5 kA).
        QCOMPARE(shortCircuit3(main, input2), printed(4.88));
        // Its peak current i_уд = √2·K_уд·Ik3: φ = atan(42,98 / 19,794) = 1,13921,
        // t = (φ + π/2)·0,01/π = 0,0086262, Ta = 42,98 / (314 × 19,794) = 0,0069152,
        // K_уд = 1 + 0,90830·exp(−1,24744) = 1 + 0,90830 × 0,28724 = 1,26090;
        // 1,41421 × 1,26090 × 4,8805 = 8,70 kA (5,85 without √2 at 380 V).
        QCOMPARE(peakCurrent3(main, input2), printed(8.70));
        // Voltage loss at the farthest group of section 2, entrance 2 at 70 m:
        // ΔU% = P·L·(r + x·tgφ)·10⁵ / U² (P kW, L km, Ω/km, U V), P being the
        // feeder's design power to two decimals, as the scheme prints it.
        // Input 2: 90,22 × 0,02 × (0,153 + 0,057 × 0,39196) × 0,69252 = 0,2191;
        // its line ВВГнг 5x50 (0,387; 0,06), tgφ 0,20306:
        // 72,58 × 0,07 × (0,387 + 0,06 × 0,20306) × 0,69252 = 1,4045; in all 1,62 %.
        QCOMPARE(printed(number(entrance2, "LossVoltage")), printed(1.62));

        // The line ВРУ → ЩО carries ЩО's totals: Pp = 3 × 2,464 = 7,392 kW,
        // Qp = 1,2554 kvar, so its cos = 7,392 / √(7,392² + 1,2554²) = 0,9859
        // (guards the line left at cos 1). Its loss, 15 m of ВВГнг 5x10 (1,83; 0,082),
        // tg 0,16983, at the two-decimal 7,39 kW:
        // 7,39 × 0,015 × (1,83 + 0,082 × 0,16983) × 0,69252 = 0,14155 % at
        // its most loaded phase, A; its neutral carries the phases' 1,6 kW
        // of difference (A 2,464, B and C 0,864), 1,6 × 7,39/7,392 = 1,59957
        // kW, over the neutral core's 1,83 / 0,082 Ω/km at the line's tg:
        // 3 × 1,59957 × 0,015 × (1,83 + 0,082 × 0,16983) × 0,69252 = 0,09192 %;
        // 0,23347 % in all.
        // The line's C32 (6 kA at the bus's 4,88 kA) is the smallest above ЩО's
        // input C20, which is above the groups' 16 A; 5x10 is two sizes above the
        // 5x4 that carries 32 A, for the groups' single-phase fault.
        const int commonLine = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩО"));
        QVERIFY(commonLine != 0);
        QCOMPARE(printed(number(commonLine, "Pp")), printed(7.39));
        QCOMPARE(QString::number(number(commonLine, "SpCos"), 'f', 4), QStringLiteral("0.9859"));
        QCOMPARE(cableName(int(number(commonLine, "idWireTable"))), QStringLiteral("ВВГнг 5x10"));
        // Voltage loss at "Освещение 1", the sum along its path, each line at
        // the power it carries to two decimals:
        //   its own single-phase line carries its phase's 0,864 kW, to two
        //   decimals 0,86, 30 m of ВВГнг 3x1,5 (12,1; 0,092), cos 0,9, tg 0,48432,
        //   factor 2·10⁵/220² = 4,13223:
        //   0,86 × 0,03 × (12,1 + 0,092 × 0,48432) × 4,13223 = 1,29475;
        //   the line ВРУ → ЩО, each phase at its own Q: P' 7,39/3 × share =
        //   2,46333 / 0,86377 / 0,86377, Q alike on the three, 7,39 ×
        //   0,16983/3 = 0,41835 (the lighting's 0,41845 a phase; the sockets
        //   on A at cos 1), F = 3 × 0,015 × 10⁵/380² = 0,031163, S_N =
        //   1,59957 kW: A F × (2,46333 × 1,83 + 0,41835 × 0,082 + 1,59957 ×
        //   1,83) = F × (4,54221 + 2,92721) = 0,23277 (0,23347 with each
        //   phase's Q at the line's tg);
        //   input 1, 0,14718 at A (worstPoints()), A the worst of both;
        //   in all 1,29475 + 0,23277 + 0,14718 = 1,67470, printed 1,67 %
        //   (1,67615 with each phase at the line's tg, 1,57 without the neutrals).
        const int lighting1 = BdeClientRows::FirstWhere("Alias", QStringLiteral("Освещение 1"));
        QVERIFY(lighting1 != 0);
        QCOMPARE(printed(number(lighting1, "LossVoltage")), printed(1.67));
        verifyCommonBoardRows(commonLine);
        // The smallest single-phase fault of the building, at the end of
        // "Освещение 1" (ГОСТ 28249-93: I = U / (√3·|2·Z1 + Z0| / 3) at 380 V,
        // by the arc's factor), mΩ; each line's zero sequence its phase's
        // plus 3 × its return conductor's (the same core here), devices and
        // contacts in both sequences:
        //   ТМГ-160 Д/Yн-11: r1 = r0 = 16,56, x1 = x0 = 41,84;
        //   input 1, 20 m of 4x120 (0,153; 0,057): r1 3,06, r0 12,24, x1 1,14,
        //   x0 4,56; contact 0,024; knife switch 630 А 0,15;
        //   the line to ЩО: ВА 3P C32 r 7,0, x 4,5; 15 m of 5x10 (1,83; 0,082):
        //   r1 27,45, r0 109,8, x1 1,23, x0 4,92 (no contact value given);
        //   ЩО's input ВА 3P C20 r 11,25, x 4,5;
        //   the group: ВА 1P C10 r 30,0, x 4,5; 30 m of 3x1,5 (12,1; 0,092):
        //   r1 363,0, r0 1 452,0, x1 2,76, x0 11,04 (no contact value given).
        // r1 = 458,494, x1 = 60,47, r0 = 1 639,024, x0 = 75,86 at 20 °C:
        // |2·Z1 + Z0| / 3 = √(2 556,012² + 196,8²) / 3 = 854,524, the metallic
        // I = 380 / (√3 × 854,524) = 0,25674 kA.
        // The minimum takes the cables heated by the fault to their PVC's limit,
        // 160 °C: R·(1 + 0,004 × 140) = 1,56·R on the cables' 3,06 + 27,45 +
        // 363,0 = 393,51 (r1) and 12,24 + 109,8 + 1 452,0 = 1 574,04 (r0):
        // r1 = 678,860, r0 = 2 520,486; |2·Z1 + Z0| / 3 = √(3 878,206² + 196,8²) / 3
        // = 1 294,400, I = 0,16949 kA; the arc's factor at that loop, the fault's
        // own circuit (above 700 mΩ): 0,7; Ik1 = 0,11865 kA, above the C10's upper
        // 10 In = 100 A: the line disconnects in time. (Its C16 before, 160 A, stood
        // above the 0,12016 kA of that fault: the lighting of 4,36 A takes the
        // ten-ampere breaker, the least rating of a lighting group here.)
        QCOMPARE(shortCircuit1(int(number(lighting1, "Parent")), int(number(lighting1, "idConnectionToFider"))),
                 printed(0.12));

        verifyDocuments(made, {90.22, 146.82, 60.19, 19.6}, QStringLiteral("4x120"), '1');
        // Section 1 on the form as in its load table: 60,19 kW, 11,98 kvar,
        // 61,37 kVA (not 247,39 kW and 252,39 kVA).
        verifyFormAgreesWithLoadTable(Equipment->SpResults, 6, 17, 18, 19, 2);

        verifyGroupTablesHaveRows();
        verifyPicture();
        verifyDeviceLabels();
        verifySaveAndReopen(QStringLiteral("Exemple1"));
    }

    // Exemple2, an office, SP 31-110-2003 (working in the comments).
    void exemple2()
    {
        open(QStringLiteral("Exemple2"));
        QVERIFY(OpenProject().IsSp());
        const QStringList made = documents(QStringLiteral("Exemple2"));

        // The office, phase by phase (Kc = Ko = 1 on both boards):
        //   ЩО-1: three groups of 20 luminaires of 72 W, 1,44 kW on phases A,
        //     C, B, cos 0,9, tg 0,48432; P = 3 × 1,44 = 4,32 kW and, phase by
        //     phase, Q = 3 × 1,44 × 0,48432 = 2,0923 kvar: cos 0,9 (it showed
        //     3 × 4,32 × 0,48432 = 6,2768 from each group's conditional Pp,
        //     cos 0,567);
        //   ЩР-1: two groups of 10 sockets of 0,1 kW on phase A, cos 1: 2 kW;
        //   the fans draw Pн/η: 7,5 / 0,88 = 8,5227 and 5,5 / 0,87 = 6,3218 kW,
        //     a third on each phase, cos 0,8, tg 0,75: Q = 6,3920 + 4,7414;
        //   the lift, table 6.4 key 1: Kc 1; a lift beside no flats takes
        //     its whole load (the 0,9 is a residential building's, beside
        //     flats): P = 1 × 7 = 7 kW, a third a phase, cos 0,65,
        //     tg 1,16913: Q = 8,1839.
        // Phase A: 1,44 + 2 + 2,8409 + 2,1073 + 2,3333 = 10,7215; Pp = 3 × 10,7215 = 32,16 kW;
        // Qp = 2,0923 + 6,3920 + 4,7414 + 8,1839 = 21,4096 kvar;
        // Sp = √(32,1646² + 21,4096²) = 38,638 kVA;
        // Ip = Sp / (3 × 0,22) = 58,54 A: a ТМГ-63 (β = 38,64 / 63 = 0,61).
        // (31,46 kW, 56,97 A with the lift's 0,9.)
        const int main = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит КРУ"));
        const int input = inputRow(main, 0);
        QVERIFY(input != 0);
        QCOMPARE(printed(number(input, "Pp")), printed(32.16));
        QCOMPARE(printed(number(input, "Ip")), printed(58.54));
        QCOMPARE(printed(number(input, "Qp")), printed(21.41));
        QCOMPARE(printed(number(input, "Sp")), printed(38.64));
        // Its loss: ua = 1,28 × 100 / 63 = 2,03175 %, ur = √(4,5² − 2,03175²)
        // = 4,01522 %, cos 32,1646 / 38,638 = 0,83246, sin 21,4096 / 38,638
        // = 0,55411: 0,61331 × (1,69134 + 2,22488) = 2,40182 %; the lines
        // keep 5 − 2,40182 = 2,60 % (the line to ЩО-1).
        const int officeLighting = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩО-1"), ElementType::Fider);
        QCOMPARE(printed(number(officeLighting, "DisposableLossVoltage")), printed(2.60));
        // Its line carries the transformer's rated 91 A: ВВГнг 4x35 (110 A),
        // laid once the switchgear's lines have their own breakers.
        QCOMPARE(int(number(input, "CountCable")), 1);
        QCOMPARE(cableName(int(number(input, "idWireTable"))), QStringLiteral("ВВГнг 4x35"));
        // Ik3 at the bus, mΩ: ТМГ-63 Д/Yн-11 r 51,6, x 101,97; the cable 4x35
        // of 15 m: r 0,524 × 15 = 7,86, x 0,061 × 15 = 0,915; contact 0,056;
        // knife switch 0,15. r = 59,666, x = 102,885, z = 118,9342;
        // Ik3 = 400 / (√3 × 118,9342) = 1,94 kA (1,84 at 380 V).
        QCOMPARE(shortCircuit3(main, input), printed(1.94));
        // Its peak current √2·K_уд·Ik3: φ = atan(102,885 / 59,666) = 1,04527,
        // t = (φ + π/2)·0,01/π = 0,0083272, Ta = 102,885 / (314 × 59,666) =
        // 0,0054916, K_уд = 1 + sin φ·exp(−t/Ta) = 1 + 0,86506 × 0,21951 =
        // 1,18989; 1,41421 × 1,18989 × 1,94175 = 3,27 kA.
        QCOMPARE(peakCurrent3(main, input), printed(3.27));
        // Voltage loss at "Освещение 1", each line at the power it carries:
        //   its own line carries its phase's 1,44 kW, 30 m of ВВГнг 3x2,5
        //   (7,41; 0,092), tg 0,48432, factor 2·10⁵/220² = 4,13223:
        //   1,44 × 0,03 × (7,41 + 0,092 × 0,48432) × 4,13223 = 1,33073;
        //   the line КРУ → ЩО-1, 20 m of ВВГнг 5x10 (1,83; 0,082), tg 2,0923 / 4,32
        //   = 0,48432: 4,32 × 0,02 × (1,83 + 0,082 × 0,48432) × 0,69252 = 0,11187;
        //   the input, 15 m of 4x35 (0,524; 0,061, its PEN the same), tg
        //   21,4096 / 32,1646 = 0,66563, each phase at its own Q: P' 32,16/3
        //   × share = 10,72 / 8,72028 / 8,72028 (A carries ЩР-1's 2 kW of
        //   sockets at cos 1 beside the balanced rest), Q alike on the three,
        //   32,16 × 0,66563/3 = 7,13551; F = 3 × 0,015 × 10⁵/380² = 0,031163,
        //   S_N = 1,99972 kW: A F × (10,72 × 0,524 + 7,13551 × 0,061 +
        //   1,99972 × 0,524) = F × (6,05255 + 1,04785) = 0,22127 (0,22380
        //   with each phase's Q at the line's tg, its PEN's current then
        //   reactive too);
        //   in all 1,33073 + 0,11187 + 0,22127 = 1,66387, printed 1,66 %
        //   (1,66640 at the line's tg, 1,63 without the PEN's current).
        const int lighting1 = BdeClientRows::FirstWhere("Alias", QStringLiteral("Освещение 1"));
        QVERIFY(lighting1 != 0);
        QCOMPARE(printed(number(lighting1, "LossVoltage")), printed(1.66));
        // The sockets' board ЩР-1 carries its two groups on phase A alone,
        // 2 kW at cos 1 (Pp 3 × 2 = 6 kW). Its line, 25 m of ВВГнг 5x10,
        // loses at phase A 6 × 0,025 × 1,83 × 0,69252 = 0,19010 % and its
        // neutral, a core of the phases' 10 mm² (1,83 Ω/km), carries phase
        // A's whole current, 2 kVA: 3 × 2 × 0,025 × 1,83 × 0,69252 = 0,19010 %;
        // 0,38019 % for the line (0,19010 without the neutral), its worst
        // phase A as the input's: 0,22127 + 0,38019 = 0,60147 % at ЩР-1's
        // bus (0,60400 with the input's phases at its tg). «Розетки 1», 1 kW
        // on 25 m of 3x2,5: 1 × 0,025 × 7,41 × 4,13223 = 0,76550; 1,36697 %
        // on its path, 3,76879 % from the transformer.
        const int socketsLine = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЩР-1"), ElementType::Fider);
        QVERIFY(socketsLine != 0);
        QCOMPARE(QString::number(number(socketsLine, "LossVoltage"), 'f', 4), QStringLiteral("0.6015"));
        const int sockets1 = BdeClientRows::FirstWhere("Alias", QStringLiteral("Розетки 1"));
        QCOMPARE(QString::number(number(sockets1, "LossVoltage"), 'f', 4), QStringLiteral("1.3670"));
        // The smallest single-phase fault of the office, at the end of
        // "Освещение 1", mΩ (as in Exemple1):
        //   ТМГ-63 Д/Yн-11: r1 = r0 = 51,6, x1 = x0 = 101,97;
        //   the input, 15 m of 4x35 (0,524; 0,061): r1 7,86, r0 31,44, x1 0,915,
        //   x0 3,66; contact 0,056; knife switch 630 А 0,15;
        //   the line to ЩО-1: ВА 3P C25 r 7,2, x 4,5; 20 m of 5x10 (1,83;
        //   0,082): r1 36,6, r0 146,4, x1 1,64, x0 6,56;
        //   ЩО-1's input ВА 3P C20 r 11,25, x 4,5;
        //   the group: ВА 1P C10 r 30,0, x 4,5; 30 m of 3x2,5 (7,41; 0,092):
        //   r1 222,3, r0 889,2, x1 2,76, x0 11,04.
        // r1 = 367,016, x1 = 120,785, r0 = 1 167,296, x0 = 136,73 at 20 °C.
        // The cables heated to their PVC's 160 °C, 1,56·R on 7,86 + 36,6 + 222,3
        // = 266,76 (r1) and 31,44 + 146,4 + 889,2 = 1 067,04 (r0): r1 = 516,402,
        // r0 = 1 764,838; loop √(2 797,642² + 378,30²) / 3 = 941,034, I = 0,23314 kA;
        // the arc's factor at the loop (above 700 mΩ) 0,7: Ik1 = 0,16320 kA, above
        // the C10's 10 In = 100 A. (The board's C16 stood at 160 A, 4 % below the
        // 0,16605 kA it had then: the lighting of 7,27 A takes the least rating
        // above it.)
        QCOMPARE(shortCircuit1(int(number(lighting1, "Parent")), int(number(lighting1, "idConnectionToFider"))),
                 printed(0.16));
        // The supply fan's start: I = 7 500 / (√3 × 380 × 0,8 × 0,88) = 16,19 A,
        // Iпуск = 7 × I = 113,30 A.
        const int supply = BdeClientRows::FirstWhere("Alias", QStringLiteral("Вентиляция П1"));
        QVERIFY(supply != 0);
        QCOMPARE(printed(number(supply, "Ip")), printed(16.19));
        QCOMPARE(printed(number(supply, "I_StartEngine")), printed(113.30));
        // Its line, mended for its single-phase fault (a D20 on the same cable
        // stood above it, 0,38 kA < 20 In = 400 A): a C32, whose band of 5-10 In
        // starts above the start's first peak, 1,2 × 113,30 = 135,96 < 160 A,
        // on ВВГнг 5x6, mΩ:
        //   ТМГ-63: r1 = r0 = 51,6, x1 = x0 = 101,97; the input, 15 m of 4x35:
        //   r1 7,86, r0 31,44, x1 0,915, x0 3,66; contact 0,056; knife switch
        //   0,15; ВА 3P C32 r 7,0, x 4,5; 40 m of 5x6 (3,08; 0,087): r1 123,2,
        //   r0 492,8, x1 3,48, x0 13,92.
        // Cables heated to 160 °C, 1,56·R on 131,06 (r1) and 524,24 (r0):
        // r1 = 263,260, x1 = 110,865, r0 = 876,620, x0 = 124,05;
        // |2·Z1 + Z0| / 3 = √(1 403,140² + 345,78²) / 3 = 481,706, I = 0,45545 kA;
        // the arc's factor 0,55 − 0,96341 + 2,19478 − 0,94067 = 0,84070:
        // Ik1 = 0,38290 kA, above the C32's upper 10 In = 320 A.
        const int supplyLine = int(number(supply, "idConnectionToFider"));
        QCOMPARE(shortCircuit1(int(number(supply, "Parent")), supplyLine), printed(0.38));
        QCOMPARE(cableName(int(number(supplyLine, "idWireTable"))), QStringLiteral("ВВГнг 5x6"));
        // Both fans are filed under the building's sanitary-technical equipment
        // (table 6.9), the category the result window's note names; guards the
        // wizard's first category, catering equipment (table 6.8), left on them.
        // The exhaust fan's group is unnamed: the groups of the technological
        // list are found by their type, and both are the fans.
        QList<int> fanGroups;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::TechnoGroup)
                fanGroups << bde()->FieldByName(QStringLiteral("id"))->AsInteger();
        QCOMPARE(fanGroups.size(), 2);
        for (int row : std::as_const(fanGroups)) {
            QCOMPARE(BdeClientRows::Get(row, "SpTableName").toString(), QStringLiteral("\\PowerEquipment_5.xml"));
            QCOMPARE(BdeClientRows::Get(row, "SpName").toString(),
                     QStringLiteral("Сантехнического и холодильного оборудования, холодильных установок систем "
                                    "кондиционирования воздуха"));
        }
        // Every line in the cable journal: the input, the lines to ЩО-1 and
        // ЩР-1, three lighting and two socket groups, two fans and the lift.
        QCOMPARE(FormBase->CableJournalClient->RecordCount(), 11);

        // A fan's row adds up, Рр = Кс × Руст, Руст the power its line
        // draws, and its scheme label prints that figure: 7,5 / 0,88 =
        // 8,5227 → 8,52 and 5,5 / 0,87 = 6,3218 → 6,32 kW at Кс 1 (one fan a
        // row; table 6.9 has no key 1). Before: Руст 7,5 and 5,5 beside Рр
        // 8,52 and 6,32, and the labels «Pр 7,5 кВт», «Pр 5,5 кВт».
        QStringList fanRows;
        for (const SpList* root : std::as_const(*Equipment->SpResults))
            for (const SpList* r : std::as_const(*root->Children))
                if (r->IsTechnoRow)
                    fanRows << QStringList{r->Cells[14], r->Cells[21], r->Cells[17]}.join('|');
        fanRows.sort();
        QCOMPARE(fanRows, QStringList({"6,32|1|6,32", "8,52|1|8,52"}));
        QSet<QString> drawn;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            drawn.insert(item.Text);
        for (const QString& label : {QStringLiteral("Pр 8,52 кВт"), QStringLiteral("Pр 6,32 кВт")})
            QVERIFY2(drawn.contains(label), qPrintable(label));
        verifyDocuments(made, {32.16, 58.54}, QStringLiteral("4x35"), '1');
        verifyFormAgreesWithLoadTable(Equipment->SpResults, 6, 17, 18, 19, 1);
        verifyFanLines(made[1]);
        verifyGroupTablesHaveRows();
        verifyPicture();
        verifyDeviceLabels();
        verifySaveAndReopen(QStringLiteral("Exemple2"));
        verifyFanLines(made[1]);
    }

    // Exemple3, a workshop, RTM 36.18.32.4-92 (working in the comments).
    void exemple3()
    {
        open(QStringLiteral("Exemple3"));
        QVERIFY(OpenProject().IsRtm());
        const QStringList made = documents(QStringLiteral("Exemple3"));

        // Each machine's row: Pн, Ki, cos (tg). RTM's sums take the rated
        // power Pн, Pс = Ki·Pн, Qс = Pс·tg; a motor's own line carries Pн/η.
        // Kp is interpolated between the table's columns either side of the
        // group's own Ki, at the row nэ.
        // ШР-1, eight machine tools of small-batch production at the
        // utilisation-factor base's values for their kind, Ki 0,14, cos 0,4
        // (tg 2,29129): lathes and the shaper 3 × 7,5; mills 2 × 5,5; drills
        // 2 × 4; the grinder 3.
        //   Σ Pн = 44,5 kW; Σ Pн² = 3·56,25 + 2·30,25 + 2·16 + 9 = 270,25;
        //   nэ = ⌊44,5² / 270,25⌋ = ⌊7,33⌋ = 7; Ki = 0,14, between the columns
        //   0,1 (2,49) and 0,15 (1,86): Kp = 2,49 + 0,8 × (1,86 − 2,49) = 1,986;
        //   Pс = 0,14 × 44,5 = 6,23; Pp = 1,986 × 6,23 = 12,37 kW (above the
        //   largest machine's line, 7,5 / 0,88 = 8,52 kW);
        //   Qс, each machine's row Pс·tg to two decimals: 3 × 2,41 (1,05 ×
        //   2,29129 = 2,40585) + 2 × 1,76 + 2 × 1,28 + 0,96 = 14,27;
        //   Qp = 1,1 × 14,27 = 15,697 (nэ ≤ 10);
        //   Sp = √(12,3728² + 15,697²) = 19,987; Ip = 19,987 / 0,66 = 30,28 A
        //   (11,95 kW, 23,77 A at the Ki 0,12 and cos 0,5 typed before).
        const int tools = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ШР-1"), ElementType::Shield);
        QVERIFY(tools != 0);
        QCOMPARE(printed(number(tools, "Pp")), printed(12.37));
        QCOMPARE(printed(number(tools, "Ip")), printed(30.28));
        // ШР-2: fans 7,5 and 5,5 kW (Ki 0,65, cos 0,8, tg 0,75), pumps 11 and
        // 22 kW (Ki 0,7, cos 0,85, tg 0,61974), the compressor 15 kW (0,7,
        // 0,85).
        //   Σ Pн = 61; Σ Pн² = 56,25 + 30,25 + 121 + 484 + 225 = 916,5;
        //   nэ = ⌊61² / 916,5⌋ = ⌊4,06⌋ = 4;
        //   Pс = 0,65 × 13 + 0,7 × 48 = 8,45 + 33,6 = 42,05;
        //   Ki = 42,05 / 61 = 0,68934, between 0,6 (1,12) and 0,7 (1,06) at
        //   nэ 4: Kp = 1,12 − 0,89344 × 0,06 = 1,06639; Pp = 1,06639 × 42,05 =
        //   44,84 kW;
        //   Qс = 8,45 × 0,75 + 33,6 × 0,61974 = 6,34 + 20,82 = 27,16;
        //   Qp = 1,1 × 27,16 = 29,88;
        //   Sp = √(44,842² + 29,876²) = 53,883; Ip = 53,883 / 0,66 = 81,64 A.
        const int pumps = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ШР-2"), ElementType::Shield);
        QVERIFY(pumps != 0);
        QCOMPARE(printed(number(pumps, "Pp")), printed(44.84));
        QCOMPARE(printed(number(pumps, "Ip")), printed(81.64));
        // The bus duct's feeder КРУ → ЯВЗ-1 carries the chain of its five
        // boxes, RTM over their machines: the carousel lathe 15 kW and the
        // planer 11 kW (Ki 0,17, cos 0,65, tg 1,16913), the conveyor 7,5 kW
        // (0,4, 0,75, tg 0,88192), the welding converters 2 × 11 kW (0,35,
        // 0,7, tg 1,02020; η 0,87).
        //   Σ Pн = 55,5; Σ Pн² = 225 + 121 + 56,25 + 2·121 = 644,25;
        //   nэ = ⌊55,5² / 644,25⌋ = ⌊4,78⌋ = 4;
        //   Pс = 0,17 × 15 + 0,17 × 11 + 0,4 × 7,5 + 0,35 × 22
        //      = 2,55 + 1,87 + 3 + 7,7 = 15,12 kW;
        //   Ki = 15,12 / 55,5 = 0,27243, between 0,2 (1,91) and 0,3 (1,47):
        //   Kp = 1,91 − 0,72432 × 0,44 = 1,59130; Pp = 1,5913 × 15,12 =
        //   24,06 kW;
        //   Qс, each box's row on the rated power as Pс, Ki·Pн·tg to two
        //   decimals (a box of one machine as a board of several): 0,17 × 15
        //   × 1,16913 = 2,98; 0,17 × 11 × 1,16913 = 2,19; 0,4 × 7,5 ×
        //   0,88192 = 2,65; 0,35 × 11 × 1,02020 = 3,93 twice; Σ 15,68;
        //   Qp = 1,1 × 15,68 = 17,248; Sp = √(24,060² + 17,248²) = 29,604;
        //   Ip = 29,604 / 0,66 = 44,85 A, within its ВА 3P 160А and the bus
        //   duct's 250 A. (Before, a box of one machine took its group's Qp
        //   on Pн/η × Ki, 0,17 × 19,49 = 3,31 …: Σ 17,82, Qp 19,60, 47,02 A.)
        const int duct = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЯВЗ-1"), ElementType::Fider);
        QVERIFY(duct != 0);
        QCOMPARE(printed(number(duct, "Pp")), printed(24.06));
        QCOMPARE(printed(number(duct, "Qp")), printed(17.25));
        QCOMPARE(printed(number(duct, "Ip")), printed(44.85));
        // The duct's last run, to ЯВЗ-5, feeds one welding converter of 11 kW:
        // Pс = 0,35 × 11 = 3,85, nэ 1, Kp (1; 0,35) = 2,67 − 0,5 × 0,67 =
        // 2,335: Kp·Pс = 8,99 kW, below the machine's own line, 11 / 0,87 =
        // 12,644 kW: the run stands for that line: Pp 12,64 kW, Qp = 12,644
        // × 1,0202 = 12,90 kvar, Sp = 12,644 / 0,7 = 18,06 kVA, and the
        // machine's own current 11 000 / (√3 × 380 × 0,7 × 0,87) = 27,44 A
        // (Sp / 0,66 = 27,37 A is below it).
        const int lastBox = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ЯВЗ-5"), ElementType::Shield);
        QVERIFY(lastBox != 0);
        const int lastRun = inputRow(lastBox, 0);
        QVERIFY(lastRun != 0);
        QCOMPARE(printed(number(lastRun, "Pp")), printed(12.64));
        QCOMPARE(printed(number(lastRun, "Qp")), printed(12.90));
        QCOMPARE(printed(number(lastRun, "Sp")), printed(18.06));
        QCOMPARE(printed(number(lastRun, "Ip")), printed(27.44));
        // The bus of the switchgear, all eighteen machines.
        //   Σ Pн = 44,5 + 61 + 55,5 = 161 kW;
        //   Σ Pн² = 270,25 + 916,5 + 225 + 121 + 56,25 + 2·121 = 1 831;
        //   nэ = ⌊161² / 1 831⌋ = ⌊14,16⌋ = 14;
        //   Pс = 6,23 + 42,05 + 15,12 = 63,40 kW;
        //   the installed power the switchboard rows stand on is their
        //   Pс / Ki as stored (ШР-2: 14,0167 / 0,69 = 20,314 a phase), in all
        //   3 × 53,6473 = 160,942 kW; Ki = 63,40 / 160,942 = 0,39393, between
        //   0,3 (1,05) and 0,4 (1,02) at nэ 14: Kp = 1,05 − 0,9393 × 0,03 =
        //   1,02182; Pp = 1,02182 × 63,40 = 64,78 kW;
        //   Qс = 14,27 + 27,16 + 15,68 = 57,11; Qp = Qс (nэ > 10) = 57,11;
        //   Sp = √(64,783² + 57,11²) = 86,36 kVA (the ТМГ-160 at β = 0,54);
        //   Ip = 86,362 / 0,66 = 130,85 A (59,25 kvar, 87,79 kVA, 133,02 A
        //   with the duct's boxes at their groups' Qp on Pн/η).
        const int main = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит КРУ"));
        QVERIFY(main != 0);
        const int input = inputRow(main, 0);
        QVERIFY(input != 0);
        QCOMPARE(printed(number(input, "Pp")), printed(64.78));
        QCOMPARE(printed(number(input, "Ip")), printed(130.85));
        QCOMPARE(printed(number(input, "Qp")), printed(57.11));
        QCOMPARE(printed(number(input, "Sp")), printed(86.36));
        QCOMPARE(printed(number(input, "Sp") / 160.0), printed(0.54));
        // The transformer's loss at the section's design cos, Pp / Sp =
        // 64,78 / 86,36 = 0,75012 (tg 57,11 / 64,78 = 0,88160), the input's
        // RtmCos: β(ua·cos + ur·sin) = (Pp / Sном)·(ua + ur·tg) = 64,78 / 160
        // × (1,65625 + 4,18412 × 0,88160) = 0,40488 × 5,34498 = 2,16405 %;
        // the lines keep 5 − 2,16405 = 2,84 % (the line to ШР-1). Form
        // F202-90 prints the group's cos Pс / √(Pс² + Qс²) = 63,40 / 85,329
        // = 0,74301 → 0,74, which the loss no longer takes (before: the
        // group's 0,73 beside 59,25 kvar, 2,25659 %, 2,74).
        QCOMPARE(printed(number(input, "RtmCos")), printed(0.75));
        QCOMPARE(printed(number(input, "CosMain")), printed(0.74));
        const int toolsFeeder = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ШР-1"), ElementType::Fider);
        QCOMPARE(printed(number(toolsFeeder, "DisposableLossVoltage")), printed(2.84));
        // Its line carries the transformer's rated 231 A: ВВГнг 4x120 (239 A).
        QCOMPARE(cableName(int(number(input, "idWireTable"))), QStringLiteral("ВВГнг 4x120"));
        // Ik3 at the bus, mΩ: ТМГ-160 Д/Yн-11 r 16,56, x 41,84; 15 m of 4x120
        // (0,153; 0,057): r 2,295, x 0,855; its contact 0,024; the input's
        // knife switch 630 А 0,15. r = 19,029, x = 42,695, z = 46,744;
        // Ik3 = 400 / (√3 × 46,744) = 4,94 kA at ГОСТ 28249-93's 400 V,
        // below every breaker's stated capacity on the bus (25 kA).
        QCOMPARE(shortCircuit3(main, input), printed(4.94));
        // Its peak current √2·K_уд·Ik3: φ = atan(42,695 / 19,029) = 1,15153,
        // t = (φ + π/2)·0,01/π = 0,0086654, Ta = 42,695 / (314 × 19,029) =
        // 0,0071455, K_уд = 1 + sin φ·exp(−t/Ta) = 1 + 0,91339 × 0,29739 =
        // 1,27163; 1,41421 × 1,27163 × 4,9406 = 8,88 kA.
        QCOMPARE(peakCurrent3(main, input), printed(8.88));
        // Voltage loss at the compressor: 25 m of ВВГнг 5x10 (1,83; 0,082; 5x6
        // before, whose single-phase fault fell short of its D32's trip),
        // tg 0,61974, its line carrying what it draws, 15 / 0,9 = 16,67 kW,
        // factor 10⁵/380² = 0,69252:
        // 16,67 × 0,025 × (1,83 + 0,082 × 0,61974) × 0,69252 = 0,54282;
        // the line to ШР-2, 40 m of 5x70 (0,268; 0,059), tg 29,88 / 44,84 =
        // 0,66637: 44,84 × 0,04 × (0,268 + 0,059 × 0,66637) × 0,69252 = 0,38172;
        // the input, tg 57,11 / 64,78 = 0,88160:
        // 64,78 × 0,015 × (0,153 + 0,057 × 0,88160) × 0,69252 = 0,13677;
        // in all 1,06131, printed 1,06 % (1,42 on 5x6).
        const int compressor = BdeClientRows::FirstWhere("Alias", QStringLiteral("Линия 13"));
        QVERIFY(compressor != 0);
        QCOMPARE(printed(number(compressor, "LossVoltage")), printed(1.06));
        // The line КРУ → ШР-2 and ШР-2's input both store the loss at ШР-2's
        // bus, the line's end: the input's 0,13677 and the line's own 0,38172
        // above, 0,51849, printed 0,52 (0,14, the line's start, before: the
        // motors' direct start behind ШР-2 read 0,38 % too little).
        const int pumpsFeeder = BdeClientRows::FirstWhere("Alias", QStringLiteral("Щит ШР-2"), ElementType::Fider);
        QCOMPARE(printed(number(pumpsFeeder, "LossVoltage")), printed(0.52));
        QCOMPARE(printed(number(inputRow(pumps, 0), "LossVoltage")), printed(0.52));

        // The pump's start: I = 22 000 / (√3 × 380 × 0,85 × 0,91) = 43,21 A,
        // Iпуск = 7,5 × I = 324,10 A; its self-start the set-up wizard marks
        // possible (the rules' table checks its direct start).
        const int pump = BdeClientRows::FirstWhere("Alias", QStringLiteral("Линия 12"));
        QVERIFY(pump != 0);
        QCOMPARE(printed(number(pump, "I_StartEngine")), printed(324.10));
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        const int pumpFeeder = int(number(pump, "idConnectionToFider"));
        QVERIFY(BdeClientRows::Get(pumpFeeder, "StartItseftEngine").toBool());
        QVERIFY(BdeClientRows::Get(pumpFeeder, "PossibilityStartItseftEngine").toBool());
        // The single-phase fault at the pump's end, (2·Z1 + Z0)/3, mΩ; each
        // line's zero sequence is its phase's plus 3 × its return
        // conductor's, devices and contacts enter both sequences:
        //   ТМГ-160 Д/Yн-11: r1 = r0 = 16,56, x1 = x0 = 41,84;
        //   the input, 15 m of 4x120: r1 2,295, r0 9,18, x1 0,855, x0 3,42;
        //   contact 0,024, knife switch 0,15;
        //   the line to ШР-2: its ВА 3P 160А r 1,1, x 0,5; 40 m of 5x70
        //   (0,268; 0,059): r1 10,72, r0 42,88, x1 2,36, x0 9,44; contact 0,029;
        //   ШР-2's input ВА 3P 125А r 1,3, x 0,7;
        //   the pump's line, 20 m of 5x16 (1,15; 0,078): r1 23,0, r0 92,0,
        //   x1 1,56, x0 6,24; contact 0,085; its ВА 3P D50 r 7, x 4,5.
        // r1 = 62,263, x1 = 52,315, r0 = 170,308, x0 = 66,64 at 20 °C;
        // Z = √((2·62,263 + 170,308)² + (2·52,315 + 66,64)²) / 3 = 113,657;
        // I = 380 / (√3 × 113,657) = 1,9303 kA, as before.
        // The cables heated to their PVC's 160 °C, 1,56·R on 2,295 + 10,72 + 23,0
        // = 36,015 (r1) and 9,18 + 42,88 + 92,0 = 144,06 (r0): r1 = 82,431,
        // r0 = 250,982; Z = √(415,844² + 171,27²) / 3 = 149,911, I = 1,46349 kA;
        // the arc's factor at that loop, 0,55 − 0,002·Z + 0,1·√Z − 0,12·∛Z
        // (∛Z = 5,3122) = 0,83710; Ik1 = 1,22508 kA ≥ the D50's upper 20 In =
        // 1 000 A, while its start 1,2 × 324,10 = 388,92 A stays below the
        // lower 10 In = 500 A (1,48 before: the factor 0,7692 of z1 = 81,324 at 20 °C).
        QCOMPARE(shortCircuit1(int(number(pump, "Parent")), pumpFeeder), printed(1.23));
        QCOMPARE(cableName(int(number(pumpFeeder, "idWireTable"))), QStringLiteral("ВВГнг 5x16"));
        // The single-phase fault at the end of the drill's "Линия 6" behind
        // ШР-1, mΩ, the line mended for it (5x2,5 before):
        //   ТМГ-160: r1 = r0 = 16,56, x1 = x0 = 41,84;
        //   the input, 15 m of 4x120: r1 2,295, r0 9,18, x1 0,855, x0 3,42;
        //   contact 0,024; knife switch 630 А 0,15;
        //   the line to ШР-1: ВА 3P 100А r 2,15, x 1,2; 30 m of 5x35 (0,524;
        //   0,061): r1 15,72, r0 62,88, x1 1,83, x0 7,32; contact 0,056;
        //   ШР-1's input knife switch 250 А 0,4;
        //   the machine's line: ВА 3P D20 r 11,25, x 4,5 (its drill of 17,87 A
        //   at cos 0,4); 30 m of 5x6 (3,08; 0,087): r1 92,4, r0 369,6,
        //   x1 2,61, x0 10,44.
        // r1 = 141,005, x1 = 52,835, r0 = 472,25, x0 = 68,72 at 20 °C;
        // |2·Z1 + Z0| / 3 = √(754,26² + 174,39²) / 3 = 258,053;
        // I = 380 / (√3 × 258,053) = 0,85018 kA.
        // The cables heated to their PVC's 160 °C, 1,56·R on 2,295 + 15,72 + 92,4
        // = 110,415 (r1) and 9,18 + 62,88 + 369,6 = 441,66 (r0): r1 = 202,837,
        // r0 = 719,580; |2·Z1 + Z0| / 3 = √(1 125,255² + 174,39²) / 3 = 379,563,
        // I = 0,57801 kA; the arc's factor at that loop, 0,55 − 0,002 × 379,563 +
        // 0,1 × √379,563 − 0,12 × ∛379,563 = 0,55 − 0,75913 + 1,94824 − 0,86885
        // = 0,87027: Ik1 = 0,50302 kA, above the D20's upper 20 In = 400 A (0,20
        // on 5x2,5, below it: the line did not disconnect in time).
        const int drill = BdeClientRows::FirstWhere("Alias", QStringLiteral("Линия 6"));
        QVERIFY(drill != 0);
        QCOMPARE(shortCircuit1(int(number(drill, "Parent")), int(number(drill, "idConnectionToFider"))), printed(0.50));
        QCOMPARE(cableName(int(number(drill, "idWireTable"))), QStringLiteral("ВВГнг 5x6"));

        // A workshop of real size: eighteen machines, each on a line of its
        // own, in five utilisation groups; the journal's rows: the input, the
        // three lines of the switchgear, the four runs of the bus duct between
        // its boxes and the eighteen machines' lines.
        int machines = 0;
        QSet<double> factors;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::TechnoGroup) {
                ++machines;
                factors.insert(bde()->FieldByName(QStringLiteral("Ku"))->AsFloat());
            }
        QCOMPARE(machines, 18);
        QCOMPARE(factors.size(), 6);  // 0,14, 0,17, 0,35, 0,4, 0,65, 0,7
        QCOMPARE(FormBase->CableJournalClient->RecordCount(), 26);
        // The journal document the reports window writes has a row for each:
        // a workshop's journal of at least twenty lines, here 26.
        const QStringList journalLines = journalDocumentLines(made[1]);
        qInfo("the cable journal document: %d lines", int(journalLines.size()));
        QVERIFY2(journalLines.size() >= 20, qPrintable(QString::number(journalLines.size())));
        QCOMPARE(journalLines.size(), 26);

        verifyDocuments(made, {64.78, 130.85}, QStringLiteral("4x120"), '1');
        verifyFormAgreesWithLoadTable(Equipment->RtmResults, 2, 15, 16, 17, 1);
        verifyGroupTablesHaveRows();
        verifyPicture();
        verifyDeviceLabels();
        verifySaveAndReopen(QStringLiteral("Exemple3"));
    }
};

QTEST_MAIN(TestExamples)
#include "tst_Examples.moc"
