// The schematic table of a switchboard and its document (kind 5), over a
// project base made from the template and element rows written by id.
#include "loads/PeportCableJournal.h"
#include "platform/DataSet.h"
#include "reports/ReportLibrary.h"
#include "scheme/drawingSh.h"
#include "support/BdeClientRows.h"
#include "support/CatalogueBases.h"
#include "support/DocxReader.h"

#include <QLocale>
#include <QtTest>

namespace {

// A number as the user's locale writes it.
QString num(QString text) { return text.replace('.', QLocale().decimalPoint()); }

}  // namespace

class TestShieldScheme : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    int main_ = 0;
    int second_ = 0;
    int input_ = 0;

    static int feeder(int parent, int in, int out, const QVariantMap& values)
    {
        QVariantMap row = values;
        row.insert("Type", 2);
        row.insert("Parent", parent);
        row.insert("IndexInFider", in);
        row.insert("IndexOutFider", out);
        return BdeClientRows::Append(row);
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        bases_->Project(R"(
            INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice") VALUES (3, 'ВА 25', 25, 20.456);
            INSERT INTO "ElUzo" ("id", "Name", "NominalCurrent", "CurrentChoice") VALUES (4, 'УЗО 40', 40, 0.03);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo") VALUES (9, 'Ф', 3, 4);
            INSERT INTO "ElWireMark" ("id", "markName") VALUES (1, 'АВВГ');
            INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark")
                VALUES (1, 'АВВГ 1x95', 1, '1x95', 1), (2, 'АВВГ 4x16', 4, '4x16', 1);
            INSERT INTO "MdbLighting" ("id", "Name") VALUES (5, 'ЛПО 2x36');
            INSERT INTO "TechnoEquipment" ("id", "idText", "Name") VALUES (6, 'Н-1', 'Насос');
        )");
        BdeClientRows::CreateEmptyDatasets();
        const int t1 = BdeClientRows::Append({{"Type", 0}, {"Name", "ТМ-400"}});
        const int t2 = BdeClientRows::Append({{"Type", 0}, {"Name", "ТМ-250"}});
        main_ = BdeClientRows::Append({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"},
                                       {"Name", "Главный щит"}, {"CountOutFider", 3}});
        second_ = BdeClientRows::Append({{"Type", 1}, {"Alias", "ЩР-2"}, {"Name", "Щит цеха"}, {"CountOutFider", 0}});
        const int pump = BdeClientRows::Append({{"Type", 4}, {"idConsumerTable", 6}});
        const int lamps = BdeClientRows::Append({{"Type", 5}, {"idConsumerTable", 5}});

        input_ = feeder(main_, 0, -1, {{"dcComutation", 0}, {"idFiderTable", 9}, {"NameFider1", "ВА 25"},
                              {"MarkingCable", "К-1"}, {"TableName", "ElWire"}, {"idWireTable", 1},
                              {"CountPhase", 3}, {"LengthRoute", 12.346}, {"idConnectionToFider", t1}});
        feeder(main_, 1, -1, {{"dcComutation", 4}, {"idFiderTable", 9}, {"NameFider1", "ВА 25"},
                              {"NameFider2", "УЗО 40"}, {"idConnectionToFider", t2}});
        feeder(main_, -1, 0, {{"dcComutation", 0}, {"idFiderTable", 9}, {"NameFider1", "ВА 25"},
                              {"Alias", "Гр. 1"}, {"MarkingCable", "К-2"}, {"TableName", "ElWire"},
                              {"idWireTable", 2}, {"LengthRoute", 30.0}, {"Pp", 5.5}, {"Ip", 10.123},
                              {"I_StartEngine", 61.0}, {"idConnectionToFider", pump}});
        feeder(main_, -1, 1, {{"dcComutation", 7}, {"Alias", "Гр. 2"}, {"idConnectionToFider", lamps}});
        const int toSecond = feeder(main_, -1, 2, {{"dcComutation", 7}, {"Alias", "ЩР-2"}});
        const int secondInput = feeder(second_, 0, -1, {{"dcComutation", 7}, {"idConnectionToFider", toSecond}});
        BdeClientRows::Set(toSecond, {{"idConnectionToFider", secondInput}});
    }
    void cleanup()
    {
        bases_.reset();
        ReportLibrary::Instance().Unload();
    }

    void cellsOfTheMainSwitchboard()
    {
        QStringList cells;
        TReportJournalForm::BuildShieldSchemeRows(FormBase->BDEClient, main_, cells);
        QCOMPARE(cells.size(), 80);
        auto row = [&](int r) { return cells.mid(16 * r, 16); };
        // Input 1: the switchboard's alias, the breaker with its setting
        // rounded, the single-core cable as the scheme labels it, 5 (1x95)
        // (one run per conductor: its record gives no section a PEN could
        // have, so L1–L3, N and PE), the transformer it comes from.
        QCOMPARE(row(0), (QStringList{"ГРЩ", num("ВА 25\n25 / 20.46"), "", "", "", "", "К-1", "АВВГ", "5 (1x95)",
                                      num("12.35"), "", "", "", "0", "0", "Ввод от трансформатора\nТМ-400"}));
        // Input 2 with two devices rounds both settings.
        QCOMPARE(row(1), (QStringList{"", num("ВА 25\n25 / 20.46\nУЗО 40\n40 / 0.03"), "", "", "", "", "", "", "",
                                      "0", "", "", "", "0", "0", "Ввод от трансформатора\nТМ-250"}));
        // An outgoing feeder writes its setting as stored and the start current under its current.
        QCOMPARE(row(2), (QStringList{"", num("ВА 25\n25 / 20.456"), "", "", "", "", "К-2", "АВВГ", "4x16", "30",
                                      "", "", "Гр. 1", num("5.5"), num("10.12\n---\n61"), "Н-1\nНасос"}));
        // All values 0: length, power and current stay empty; no device gives 0.
        QCOMPARE(row(3), (QStringList{"", "\n0", "", "", "", "", "", "", "", "", "", "", "Гр. 2", "", "",
                                      "Освещение\nЛПО 2x36"}));
        QCOMPARE(row(4).last(), QStringLiteral("Распределительное устройство\nЩит цеха"));
    }

    // Guards the document writing a line's cable by a rule of its own
    // («5(1x95)», no parallel count) where the scheme's label reads another.
    void cableCellReadsAsTheSchemeLabel_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("cables");
        QTest::addColumn<QString>("section");
        // АВВГ 1x95 after the transformer: L1–L3, N and PE, 5 runs a cable.
        QTest::newRow("single-core, one cable") << 1 << 1 << "5 (1x95)";
        QTest::newRow("single-core, two cables") << 1 << 2 << "2(5(1x95))";
        QTest::newRow("four-core, one cable") << 2 << 1 << "4x16";
        QTest::newRow("four-core, three cables") << 2 << 3 << "3(4x16)";
    }
    void cableCellReadsAsTheSchemeLabel()
    {
        QFETCH(int, wire);
        QFETCH(int, cables);
        QFETCH(QString, section);
        BdeClientRows::Set(input_, {{"idWireTable", wire}, {"CountCable", cables}});
        QStringList cells;
        TReportJournalForm::BuildShieldSchemeRows(FormBase->BDEClient, main_, cells);
        QCOMPARE(cells.value(8), section);
        QCOMPARE(cells.value(8),
                 TDrawingShield::LineSizeText("ElWire", wire, input_, wire == 1 ? "1x95" : "4x16", wire == 1));
    }

    void inputFromAnUpstreamSwitchboard()
    {
        QStringList cells;
        TReportJournalForm::BuildShieldSchemeRows(FormBase->BDEClient, second_, cells);
        QCOMPARE(cells.size(), 16);
        QCOMPARE(cells[0], QStringLiteral("ЩР-2"));
        QCOMPARE(cells[15], QStringLiteral("Ввод от\nГРЩ\nГлавный щит"));
        cells.clear();
        TReportJournalForm::BuildShieldSchemeRows(FormBase->BDEClient, 4242, cells);  // no such switchboard
        QVERIFY(cells.isEmpty());
    }

    void documentOfTheMainSwitchboard()
    {
        ReportLibrary& library = ReportLibrary::Instance();
        library.CallLog.clear();
        const QString path = bases_->Runtime.Path("ГРЩ.docx");
        bases_->Dialog().AnswerPath(path);
        QVERIFY(ExportShieldSchemeDocument(main_));
        const QStringList& log = library.CallLog;
        QCOMPARE(log.first(), QStringLiteral("_CreateJournal(5, 5)"));
        QCOMPARE(log.filter(QRegularExpression("^_Report\\(")).size(), 80);
        QVERIFY(log.filter(QRegularExpression("^_Report\\(")).first().endsWith(QStringLiteral(", \"\", 3, 1)")));
        QVERIFY(log.filter(QRegularExpression("^_Report\\(")).last().endsWith(QStringLiteral(", 7, 16)")));
        QVERIFY(log.filter(QRegularExpression("^_MergeColumnsShield\\(")).first().endsWith(QStringLiteral(", 5)")));
        QVERIFY(log.filter(QRegularExpression("^_AddNameShield\\(")).first().endsWith(QStringLiteral(", \"ГРЩ\")")));
        // The project's stamp goes to the title block of form 5, then the document is saved and opened.
        QVERIFY(log.filter(QRegularExpression("^_Footers\\(")).first().endsWith(QStringLiteral(", 5)")));
        const QList<Dialogs::Request>& asked = bases_->Dialog().Asked();
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[0].initial.endsWith(QStringLiteral("/ГРЩ.docx")));
        QCOMPARE(asked[1].kind, Dialogs::Kind::OpenDocument);
        QCOMPARE(asked[1].text, path);

        const DocxDocument d = DocxDocument::Read(path);
        QVERIFY(d.ok);
        QCOMPARE(d.tables[0].text(3, 16), QStringLiteral("Ввод от трансформатора\nТМ-400"));
        QCOMPARE(d.tables[0].text(3, 1), QString());
        QVERIFY(d.paragraphs.contains(QStringLiteral("ГРЩ")));
        // Fault guarded: columns 3 to 6, 11 and 12 stood without headings.
        // Every column is headed; the hand-filled ones stay empty below.
        const QStringList headed = {"Пускатель: тип", "Тепловое реле: уставка, А", "Трансформатор тока", "Счетчик",
                                    "Способ прокладки", "Труба: диаметр, мм"};
        const QList<int> handFilled = {3, 4, 5, 6, 11, 12};
        for (int col = 1; col <= 16; ++col)
            QVERIFY2(!d.tables[0].text(1, col).isEmpty(), qPrintable(QString::number(col)));
        for (int k = 0; k < handFilled.size(); ++k) {
            QCOMPARE(d.tables[0].text(1, handFilled[k]), headed[k]);
            QCOMPARE(d.tables[0].text(2, handFilled[k]), QString::number(handFilled[k]));
            for (int row = 3; row <= 7; ++row)
                QCOMPARE(d.tables[0].text(row, handFilled[k]), QString());
        }
    }
};

QTEST_MAIN(TestShieldScheme)
#include "tst_ShieldScheme.moc"
