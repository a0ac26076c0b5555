// The printed scheme of an example project holds what the window shows:
// Exemple1 opened through File > Open, printed to a PDF through the print
// dialog after the edits that rewrite labels in place (a consumer deleted,
// a switchboard renamed) and after a whole redraw, the text of its pages
// read back with pdftotext. A new project put together through the
// program's wizards prints clear of its title block, the same sheets at
// every layout.
#include "ExampleSteps.h"

#include "boards/Shields.h"
#include "data/BaseData.h"
#include "model/AEquipment_Groups.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "scheme/drawingSh.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "platform/Exceptions.h"
#include "support/GlobalObjectsFixture.h"
#include "support/SchemePrimitives.h"
#include "support/SheetTitleBlock.h"
#include "support/TreeLabelEdit.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The words pdftotext reads from every page of the file, in its order.
QStringList PdfWords(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    QStringList words;
    for (auto it = word.globalMatch(html); it.hasNext();)
        words << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return words;
}

// The words of a page with their boxes (points from the page's top left).
struct PlacedWord {
    QString Text;
    QRectF Box;
};
QList<PlacedWord> PdfPageWords(const QString& path, int page)
{
    QProcess tool;
    const QString n = QString::number(page);
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-bbox"),
                                              path, QStringLiteral("-")});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PlacedWord> words;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

const PlacedWord* Find(const QList<PlacedWord>& words, const QString& text)
{
    for (const PlacedWord& w : words)
        if (w.Text == text)
            return &w;
    return nullptr;
}

// How often the label's words stand one after the other among the words.
int Occurrences(const QStringList& words, const QString& label)
{
    const QStringList wanted = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int count = 0;
    for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i)
        if (words.mid(i, wanted.size()) == wanted)
            ++count;
    return count;
}

// The first node of the project tree whose text is the name.
TTreeNode* NodeNamed(const QString& name)
{
    TTreeView* tree = ProjectBS->TreeView1;
    for (TTreeNode* node = tree->GetFirstNode(); node; node = node->GetNext())
        if (node->Text() == name)
            return node;
    return nullptr;
}

// The first switchboard row (in id order) whose field holds the value.
int Row(const char* field, const QVariant& value)
{
    TClientDataSet* rows = BaseData->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int type = rows->FieldByName(QStringLiteral("Type"))->AsInteger();
        if (rows->FieldByName(QLatin1String(field))->Value() == value
            && (type == ElementType::Shield || type == ElementType::Kpy))
            return rows->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    return 0;
}

QString Text(int id, const char* field) { return BdeClientRows::Get(id, field).toString(); }

// The current a switchboard's label shows: its own, or its first input's.
QString OwnCurrent(int board) { return TDrawingShield::CurrentText(BdeClientRows::Get(board, "Ip").toDouble()); }
QString InputCurrent(int board)
{
    TClientDataSet* rows = BaseData->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
    const int input = rows->FindKey({board, 0}) ? rows->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    return OwnCurrent(input);
}

}  // namespace

class TestPrintedScheme : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    QTemporaryDir dir_;
    int prints_ = 0;

    void open(const QString& name)
    {
        Dialogs::Script script;
        script.AnswerPath(objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name)));
        Form1->Open1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(Form1->ProjectOpen());
    }

    // Every sheet printed through the print dialog into a PDF file of its own.
    QString print()
    {
        const QString path = dir_.filePath(QStringLiteral("print%1.pdf").arg(++prints_));
        Form1->Printer()->setOutputFormat(QPrinter::PdfFormat);
        Form1->Printer()->setOutputFileName(path);
        Dialogs::Script script;
        script.AnswerModal([](QWidget* window) { return qobject_cast<QPrintDialog*>(window) ? int(mrOk) : int(mrCancel); });
        Form1->ToolButton29->click();
        return path;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir_.isValid());
    }
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        objects_ = std::make_unique<MainWindowFixture>();
    }
    void cleanup() { objects_.reset(); }

    // Fault guarded: after «Освещение 1» was deleted the section input's
    // label was written again over a box one pixel lower than its text, so
    // the old text stayed in the picture and the printed page held both
    // currents (89,14 A over 92,99 A). Each label the deletion rewrote
    // prints its new value once and its old value nowhere; so does the label
    // a rename rewrote, and a whole redraw prints the same.
    void rewrittenLabelsPrintTheirNewTextOnly()
    {
        open(QStringLiteral("Exemple1"));
        const int vru = Row("MainShield", true);
        const int board = Row("Alias", QStringLiteral("Щит ЩО"));
        QVERIFY(vru != 0 && board != 0);
        const QString vruBefore = InputCurrent(vru);
        const QString boardBefore = OwnCurrent(board);
        QCOMPARE(Occurrences(PdfWords(print()), TDrawingShield::SectionCurrentLabel(0, vruBefore)), 1);

        TTreeNode* node = NodeNamed(QStringLiteral("Освещение 1"));
        QVERIFY(node);
        ProjectBS->TreeView1->SetSelected(node);
        {
            Dialogs::Script script;
            script.Answer(mrYes);
            ProjectBS->DeleteEquipmentClick();
        }
        const QString vruAfter = InputCurrent(vru);
        const QString boardAfter = OwnCurrent(board);
        QVERIFY2(vruAfter != vruBefore && boardAfter != boardBefore, qPrintable(vruAfter + ' ' + boardAfter));
        const QString alias = Text(board, "Alias");
        const QString name = Text(board, "Name");
        QStringList words = PdfWords(print());
        QCOMPARE(Occurrences(words, TDrawingShield::SectionCurrentLabel(0, vruAfter)), 1);
        QCOMPARE(Occurrences(words, TDrawingShield::ShieldCurrentLabel(alias, name, boardAfter)), 1);
        QCOMPARE(words.count(vruBefore), 0);
        QCOMPARE(words.count(boardBefore), 0);

        EditTreeLabel(NodeNamed(alias), QStringLiteral("ЩО-2"));
        const QString renamed = Text(board, "Alias");
        QVERIFY2(renamed != alias, qPrintable(renamed));
        words = PdfWords(print());
        QCOMPARE(Occurrences(words, TDrawingShield::ShieldCurrentLabel(renamed, name, boardAfter)), 1);
        QCOMPARE(Occurrences(words, TDrawingShield::ShieldCurrentLabel(alias, name, boardAfter)), 0);

        ShieldsForm->RedrawScheme(100, 5, QString());
        words = PdfWords(print());
        QCOMPARE(Occurrences(words, TDrawingShield::SectionCurrentLabel(0, vruAfter)), 1);
        QCOMPARE(Occurrences(words, TDrawingShield::ShieldCurrentLabel(renamed, name, boardAfter)), 1);
        QCOMPARE(words.count(vruBefore), 0);
    }

    // Fault guarded: a new project as a user makes it (a switchgear ВРУ, a
    // board ЩО with its lighting, a riser of three boards with a flat each,
    // calculated) printed on one sheet with «Кв. 3», its cable, its bus and
    // «Ррас 10 кВт / Iрас 46,382 A» drawn over the title block's «№
    // Документа» and «Подпись», in the preview too: the sheets were counted
    // against the whole sheet, not the room above the block. Now the
    // scheme is drawn a little smaller onto its one sheet: no item of it
    // meets the block on the sheet that carries it, and in the PDF the
    // words inside the block are the block's own.
    // Fault guarded too: each layout grew the picture the next measured,
    // so the same scheme gave other sheets at another print; five layouts
    // in a row give the same.
    void newProjectPrintsClearOfTheTitleBlock()
    {
        using namespace ExampleSteps;
        try {
            NewProject(QStringLiteral("Стояк"), false);
            const int vru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 1,
                                                           .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("20"),
                                                           .Transformer1 = 10});
            const QList<int> out = OutFeeders(vru);
            ExpectKeptCableWarning(true);
            const int lighting = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                               .Name = QStringLiteral("ЩО"), .Length = QStringLiteral("15"),
                                                               .Feeder1 = out.value(8)});
            InstallConsumer(lighting, OutFeeders(lighting).value(0), Kind::Lighting, 1, [](TLEquipment* c) {
                auto* group = dynamic_cast<TELamp*>(c);
                group->Caption = QStringLiteral("Освещение 1");
                group->LengthRoute = 30.0;
                group->CountLampA = 12;
            });
            QList<int> riser;
            riser << InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                   .Name = QStringLiteral("С1"), .Length = QStringLiteral("40"),
                                                   .Feeder1 = out.value(4)});
            for (int k = 2; k <= 3; ++k)
                riser << InstallBoard(BoardNode(riser.last()), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                                .Name = QStringLiteral("С%1").arg(k),
                                                                .Length = QStringLiteral("3"), .Trunk = true});
            for (int k = 0; k < riser.size(); ++k)
                InstallConsumer(riser[k], OutFeeders(riser[k]).value(0), Kind::Building, 0, [k](TLEquipment* c) {
                    ElectricStoveFlats(c, QStringLiteral("Кв. %1").arg(k + 1), 1, 8.0);
                });
            ExpectKeptCableWarning(false);
            CalculateAll();
        } catch (const Exception& e) {
            QFAIL(qPrintable(e.Message()));
        }
        QList<QRect> first;
        QStringList block;
        for (int layout = 0; layout < 5; ++layout) {
            const int sheets = Form1->DrawSheetFrame(1200);
            QList<QRect> areas;
            for (const TForm1::TSheet& sheet : Form1->Sheets)
                areas << sheet.Area;
            if (layout == 0)
                first = areas;
            QCOMPARE(areas, first);
            QCOMPARE(SheetTitleBlock::ItemsOver(), QStringList());
            QVERIFY(SheetTitleBlock::Carries(sheets - 1));
            for (const auto& [at, text] : SchemePrimitives::texts(Form1->SheetDrawings().last()))
                block << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        QCOMPARE(first.size(), 1);
        Form1->ReleaseSheets();

        const QString path = print();
        QCOMPARE(Form1->PrintedPages.size(), first.size());
        const QList<PlacedWord> words = PdfPageWords(path, int(first.size()));
        // The sheet lies on the page at one scale both ways: taken from the
        // block's «Разработал» (x L + u = 280, row 5: y 1537 − 5 × 29 + 5 =
        // 1397) and «Листов» (x L + 169u = 1120, row 5 too).
        const PlacedWord* left = Find(words, QStringLiteral("Разработал"));
        const PlacedWord* right = Find(words, QStringLiteral("Листов"));
        QVERIFY2(left && right, qPrintable(path));
        const double scale = (right->Box.left() - left->Box.left()) / (1120 - 280);
        const QPointF origin = left->Box.topLeft() - QPointF(280, 1397) * scale;
        const QRectF inPdf(origin + QPointF(SheetTitleBlock::OnSheet().topLeft()) * scale,
                           QSizeF(SheetTitleBlock::OnSheet().size()) * scale);
        QStringList foreign;
        for (const PlacedWord& w : words)
            if (inPdf.contains(w.Box.center()) && !block.contains(w.Text))
                foreign << w.Text;
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(' ')));
        // The scheme's own words are there, outside the block.
        for (const QString& text : {QStringLiteral("Кв."), QStringLiteral("Iрас")}) {
            bool outside = false;
            for (int page = 1; page <= first.size() && !outside; ++page)
                for (const PlacedWord& w : PdfPageWords(path, page))
                    outside = outside || (w.Text == text && (page < first.size() || !inPdf.contains(w.Box.center())));
            QVERIFY2(outside, qPrintable(text));
        }
    }

    // Fault guarded: Exemple3 printed on four pages, the second with the
    // main switchboard's last feeder alone and the fourth with the title
    // block alone, for its canvas (1370 × 2450) was paged whole, white
    // margin and all. Now its drawing (1206 across) is drawn a little smaller
    // onto one column, two pages: the switchboards and every feeder of the
    // main one on the first, the rest and the title block on the second.
    void exemple3PrintsOnTwoFilledPages()
    {
        open(QStringLiteral("Exemple3"));
        const QString path = print();
        QCOMPARE(Form1->PrintedPages, (QList<int>{1, 2}));
        QStringList pages;
        for (int page = 1; page <= 2; ++page) {
            QProcess tool;
            tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                      QString::number(page), path, QStringLiteral("-")});
            QVERIFY(tool.waitForFinished(-1) && tool.exitCode() == 0);
            pages << QString::fromUtf8(tool.readAllStandardOutput()).simplified();
        }
        QVERIFY2(pages[0].contains(QStringLiteral("ТМГ-160")), qPrintable(pages[0]));
        QVERIFY2(!pages[0].contains(QStringLiteral("Разработал")), qPrintable(pages[0]));
        // The title block stands under drawing: the second page carries lines.
        QVERIFY2(pages[1].contains(QStringLiteral("Разработал")) && pages[1].contains(QStringLiteral("Линия 1")),
                 qPrintable(pages[1]));
    }
};

QTEST_MAIN(TestPrintedScheme)
#include "tst_PrintedScheme.moc"
