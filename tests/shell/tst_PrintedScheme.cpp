// The printed scheme of an example project holds what the window shows:
// Exemple1 opened through File > Open, printed to a PDF through the print
// dialog after the edits that rewrite labels in place (a consumer deleted,
// a switchboard renamed) and after a whole redraw, the text of its pages
// read back with pdftotext.
#include "boards/Shields.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "scheme/drawingSh.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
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
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    QStringList words;
    for (auto it = word.globalMatch(html); it.hasNext();)
        words << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return words;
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
            QVERIFY(tool.waitForFinished(60000) && tool.exitCode() == 0);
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
