// The passes over a freshly opened project: cable copies and trunk counts,
// the cable journal and the cable rows of the bill of materials written anew,
// the journal record itself, the fuse counts and the feeder-phase snapshot.
// BDEClient comes from packets under fixtures/; the project base is a copy
// of the program's empty project base filled here.
#include "support/TestFixtures.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"
#include "shell/MainForm.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QLocale>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const char* const kBaseContents = R"(
    INSERT INTO "ElWireMark" ("id", "markName", "Voltage", "materialId") VALUES
        (1, 'АВВГ', 1, 2), (2, 'ПВ1', 0.45, 1), (3, 'АПВ', 0.45, 2);
    INSERT INTO "ElWire" ("id", "Name", "SpecDescription", "Manufacturer", "Mass", "AmountVeins",
                          "CountAndSection", "wireMark", "SectionVein") VALUES
        (1, 'АВВГ 1x95', 'Кабель силовой', 'Кабельный завод', '1,1', 1, '1x95', 1, 95),
        (2, 'АВВГ 4x16', 'Кабель силовой', 'Кабельный завод', '0,7', 4, '4x16', 1, 16),
        (3, 'АВВГ 4x25', 'Кабель силовой', 'Кабельный завод', '0,9', 4, '4x25', 1, 25),
        (4, 'АВВГ 4x95', 'Кабель силовой', 'Кабельный завод', '2,3', 4, '4x95', 1, 95);
    INSERT INTO "PWire" ("id", "Name", "SpecDescription", "Manufacturer", "AmountVeins", "CountAndSection",
                         "wireMark", "SectionVein") VALUES (1, 'ПВ1 1x6', 'Провод', 'Кабельный завод', 1, '1x6', 2, 6),
        (2, 'АПВ 1x25', 'Провод', 'Кабельный завод', 1, '1x25', 3, 25),
        (3, 'ПВ1 1x10', 'Провод', 'Кабельный завод', 1, '1x10', 2, 10),
        (4, 'АПВ 1x10', 'Провод', 'Кабельный завод', 1, '1x10', 3, 10),
        (5, 'ABBГ 4x16', 'Провод', 'Кабельный завод', 4, '4x16', 1, 16);
    INSERT INTO "EBus" ("id", "Name", "SpecDescription", "Manufacturer", "AmountVeins")
        VALUES (1, 'ШМА 1600', 'Шинопровод', 'Завод шинопроводов', 5);
    INSERT INTO "EBusWire" ("id", "Name", "SpecDescription", "Manufacturer", "Code")
        VALUES (1, 'ШРА 250', 'Шинопровод', 'Завод шинопроводов', 'ШРА-250-У3');
    INSERT INTO "ElFider" ("id", "Name", "PoleCount", "ConnectionToPhase", "IsSafeFuse", "SafeFuse") VALUES
        (1, 'Ф1', 3, 123, 1, 1), (2, 'Ф2', 3, 123, 1, 1), (3, 'Ф3', 1, 1, 1, 1), (4, 'Ф4', 3, 123, 0, 1),
        (5, 'Ф5', 3, 123, 1, 3), (6, 'Ф6', 1, 2, 1, 4), (7, 'Ф7', 3, 123, 1, 5);
    INSERT INTO "ElFuze" ("id", "Name", "SpecDescription", "Manufacturer") VALUES
        (1, 'ПН2-100', 'Предохранитель', 'Завод'), (2, 'ПН2-160', 'Предохранитель', 'Завод'),
        (3, 'ПН2-250', 'Предохранитель', 'Завод'), (4, 'НПН2-63', 'Предохранитель', 'Завод'),
        (5, 'НПН2-63', 'Предохранитель', 'Завод');
)";

TClientDataSet* bde() { return FormBase->BDEClient; }
TClientDataSet* journal() { return FormBase->CableJournalClient; }
TClientDataSet* bomRows() { return FormBase->SpecificationClient; }

QVariant rowValue(TClientDataSet* dataset, int id, const char* field)
{
    dataset->SetIndexFieldNames(QStringLiteral("id"));
    if (!dataset->FindKey({id}))
        return QStringLiteral("<no row %1>").arg(id);
    return dataset->FieldByName(QString::fromLatin1(field))->Value();
}

int bdeInt(int id, const char* field) { return rowValue(bde(), id, field).toInt(); }

void setBde(int id, const char* field, const QVariant& value)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({id}));
    bde()->Edit();
    bde()->FieldByName(QString::fromLatin1(field))->SetValue(value);
    bde()->Post();
}

QString journalText(int id, const char* field)
{
    journal()->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal()->FindKey({id}))
        return QStringLiteral("<no row %1>").arg(id);
    return journal()->FieldByName(QString::fromLatin1(field))->AsString();
}

QList<int> journalIds()
{
    QList<int> ids;
    journal()->SetIndexFieldNames(QStringLiteral("id"));
    for (journal()->First(); !journal()->Eof(); journal()->Next())
        ids << journal()->FieldByName(QStringLiteral("id"))->AsInteger();
    return ids;
}

// The rows as the packet stores them (natural order): each row's fields
// joined, the id first.
QStringList storedRows(TClientDataSet* rows, const QList<const char*>& fields)
{
    QStringList stored;
    rows->SetIndexFieldNames(QString());
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList values;
        for (const char* field : fields)
            values << rows->FieldByName(QString::fromLatin1(field))->AsString();
        stored << values.join(QLatin1Char(' '));
    }
    return stored;
}

// Count of the bill of materials row of that name; -1 when there is none.
int specCount(const QString& name)
{
    bomRows()->SetIndexFieldNames(QStringLiteral("Name"));
    if (!bomRows()->FindKey({name}))
        return -1;
    return bomRows()->FieldByName(QStringLiteral("Count"))->AsInteger();
}

QString specText(const QString& name, const char* field)
{
    bomRows()->SetIndexFieldNames(QStringLiteral("Name"));
    if (!bomRows()->FindKey({name}))
        return QStringLiteral("<no row>");
    return bomRows()->FieldByName(QString::fromLatin1(field))->AsString();
}

void addSpecRow(int id, int type, const QString& name, int count)
{
    bomRows()->Append();
    bomRows()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
    bomRows()->FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
    bomRows()->FieldByName(QStringLiteral("Name"))->SetAsString(name);
    bomRows()->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
    bomRows()->Post();
}

struct FiderRow {
    int ConnectionToPhase;
    int PoleCount;
    QString Name;
    bool operator==(const FiderRow&) const = default;
};

std::optional<FiderRow> fiderRow(int id)
{
    TTable* t = ApplicationData->ElFiderTable;
    if (!t->Active())
        t->Open();
    t->SetIndexFieldNames(QStringLiteral("id"));
    if (!t->FindKey({id}))
        return std::nullopt;
    return FiderRow{t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger(),
                    t->FieldByName(QStringLiteral("PoleCount"))->AsInteger(),
                    t->FieldByName(QStringLiteral("Name"))->AsString()};
}

}  // namespace

class TestPasses : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;
    QString base_;

    void loadBde(const char* fixture)
    {
        bde()->LoadFromFile(FixturePath("shell", QString::fromLatin1(fixture)));
        bde()->SetIndexFieldNames(QStringLiteral("id"));
    }

    // Line 11 of passes_trunk.xml given its cable count, phases and route,
    // with the catalogue table of that name on the item's row; nullptr when
    // the table or the item is missing.
    // The line of row (11 a group line after the main board, 2 the
    // transformer's line to it) laid with that item of the table.
    TTable* lineWithItem(const QString& table, int item, int countCable, int countPhase, double route, int row = 11)
    {
        loadBde("passes_trunk.xml");
        setBde(row, "CountCable", countCable);
        setBde(row, "CountPhase", countPhase);
        setBde(row, "LengthRoute", route);
        TTable* t = Equipment->TableByName(table);
        if (!t)
            return nullptr;
        t->Open();
        t->SetIndexFieldNames(QStringLiteral("id"));
        return t->FindKey({item}) ? t : nullptr;
    }

    void copyAndRebuild()
    {
        Form1->CopyFiderCablesToShields();
        Form1->RebuildDocuments();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        base_ = CopyNewProjectBase(objects_->Runtime, QStringLiteral("passes.mdb"));
        QVERIFY(!base_.isEmpty());
        ExecuteOnBase(base_, kBaseContents);
        BindProjectBase(base_, QStringLiteral("PassesBase"));
    }

    void cleanup()
    {
        script_.reset();
        objects_.reset();
    }

    // --- Trunk cable counts and cable fields ---

    void copiesFeederCablesAndSpreadsTrunkCount()
    {
        loadBde("passes_trunk.xml");
        Form1->CopyFiderCablesToShields();

        // Trunk A(5) -> B(7) -> C(9) fed by feeder 4 with two cables.
        for (int id : {5, 6, 7, 8, 9, 10})
            QCOMPARE(bdeInt(id, "CountCable"), 2);
        // The head and its first input take the feeder's cable; the input also its table.
        for (int id : {5, 6}) {
            QCOMPARE(rowValue(bde(), id, "LengthRoute").toDouble(), 30.0);
            QCOMPARE(rowValue(bde(), id, "MarkingCable").toString(), QStringLiteral("К-1"));
            QCOMPARE(bdeInt(id, "idWireTable"), 3);
        }
        QCOMPARE(rowValue(bde(), 6, "TableName").toString(), QStringLiteral("ElWire"));
        QVERIFY(rowValue(bde(), 5, "TableName").isNull());
        // Only the count travels along the trunk.
        QCOMPARE(rowValue(bde(), 7, "LengthRoute").toDouble(), 20.0);
        QCOMPARE(rowValue(bde(), 7, "MarkingCable").toString(), QStringLiteral("К-Б"));
        QCOMPARE(rowValue(bde(), 9, "LengthRoute").toDouble(), 15.0);
        QCOMPARE(rowValue(bde(), 9, "MarkingCable").toString(), QStringLiteral("К-В"));
        // The main switchboard takes its input's cable.
        QCOMPARE(bdeInt(1, "CountCable"), 1);
        QCOMPARE(rowValue(bde(), 1, "LengthRoute").toDouble(), 10.0);
        QCOMPARE(bdeInt(1, "idWireTable"), 2);
        // A switchboard without inputs still gets the copy; a fraction of a
        // metre is kept (the journal reads this row's length).
        QCOMPARE(rowValue(bde(), 14, "LengthRoute").toDouble(), 12.5);
        QCOMPARE(rowValue(bde(), 14, "MarkingCable").toString(), QStringLiteral("К-3"));
        // A complete switchgear and a consumer group receive nothing.
        QCOMPARE(bdeInt(20, "CountCable"), 1);
        QCOMPARE(rowValue(bde(), 20, "LengthRoute").toDouble(), 5.0);
        QVERIFY(rowValue(bde(), 12, "CountCable").isNull());
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
    }

    void trunkWalkStopsAtFirstMemberThatIsNoSwitchboard()
    {
        loadBde("passes_trunk.xml");
        setBde(7, "Type", 0);
        copyAndRebuild();
        QCOMPARE(bdeInt(5, "CountCable"), 2);
        for (int id : {7, 8, 9, 10})
            QCOMPARE(bdeInt(id, "CountCable"), 1);
        // The journal's walk goes on past it: no row for the member that is
        // no switchboard, a row for the switchboard after it with its own
        // count, 1 cable x 15 m.
        QVERIFY(!journalIds().contains(7));
        QCOMPARE(journalText(9, "Begin"), QStringLiteral("ЩР-Б"));
        QCOMPARE(journalText(9, "idShieldBegin").toInt(), 7);
        QCOMPARE(journalText(9, "CountAndSectionVoltage"), QStringLiteral("1(4x25) 1"));
        QCOMPARE(journalText(9, "Length"), QStringLiteral("15"));
        // 60 for the head's line and 15 for the last switchboard.
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x25")), 75);
    }

    // Guards the endless walk over a trunk that comes back to its head.
    void cyclicTrunkEnds()
    {
        loadBde("passes_trunk.xml");
        setBde(5, "isMagistral", true);
        setBde(5, "ParentShield", 9);
        copyAndRebuild();
        for (int id : {5, 6, 7, 8, 9, 10})
            QCOMPARE(bdeInt(id, "CountCable"), 2);
        QCOMPARE(journalText(7, "Begin"), QStringLiteral("ЩР-А"));
        QCOMPARE(journalText(9, "Begin"), QStringLiteral("ЩР-Б"));
    }

    // --- Rebuilding the cable journal and bill of materials ---

    void rebuildsJournalAndCableRows()
    {
        loadBde("passes_trunk.xml");
        addSpecRow(1, 6, QStringLiteral("Старый кабель"), 500);
        addSpecRow(2, 2, QStringLiteral("ПН2-100"), 5);
        addSpecRow(3, 6, QStringLiteral("АВВГ 4x16"), 999);
        journal()->Append();
        journal()->FieldByName(QStringLiteral("id"))->SetAsInteger(100);
        journal()->Post();

        // Opening twice in a row gives the same documents.
        for (int pass = 0; pass < 2; ++pass) {
            copyAndRebuild();
            QCOMPARE(journalIds(), (QList<int>{2, 5, 7, 9, 11, 14, 17, 20}));

            struct Line {
                int id;
                QString begin, end;
                int beginId, endId;
                QString marking, mark, text, length;
            };
            const QList<Line> lines = {
                // Every line runs from the end that supplies it to the one it supplies.
                // The main switchboard's input from the transformer, keyed by the input.
                {2, "Трансформатор № 1", "ЩР-0", 0, 1, "К-0", "АВВГ", "1(4x16) 1", "10"},
                // The trunk head's input, keyed by the head; it begins at the supplying switchboard.
                {5, "ЩР-0", "ЩР-А", 1, 5, "К-1", "АВВГ", "2(4x25) 1", "60"},
                // The trunk after the head, one row per member.
                {7, "ЩР-А", "ЩР-Б", 5, 7, "К-Б", "АВВГ", "2(4x25) 1", "40"},
                {9, "ЩР-Б", "ЩР-В", 7, 9, "К-В", "АВВГ", "2(4x25) 1", "30"},
                // A lighting group on single-core cable, three phases, 50 m:
                // L1–L3, N and PE after the main board, 50 x 5.
                {11, "ЩР-0", "Гр. 1", 1, 12, "К-2", "АВВГ", "1(5(1x95)) 1", "250"},
                // A switchboard without inputs, keyed by itself.
                {14, "ЩР-0", "ЩР-Г", 1, 14, "К-3", "АВВГ", "1(4x16) 1", "12,5"},
                // A switchboard with a connected load is a consumer.
                {17, "ЩР-0", "Дом 1", 1, 18, "К-4", "АВВГ", "1(4x16) 1", "25"},
                // A complete switchgear is visited as a switchboard.
                {20, "ЩР-Г", "КРУ-1", 14, 20, "", "АВВГ", "1(4x16) 1", "5"},
            };
            for (const Line& l : lines) {
                QCOMPARE(journalText(l.id, "Begin"), l.begin);
                QCOMPARE(journalText(l.id, "End"), l.end);
                QCOMPARE(journalText(l.id, "idShieldBegin").toInt(), l.beginId);
                QCOMPARE(journalText(l.id, "idShieldEnd").toInt(), l.endId);
                QCOMPARE(journalText(l.id, "MarkingCable"), l.marking);
                QCOMPARE(journalText(l.id, "Mark"), l.mark);
                QCOMPARE(journalText(l.id, "LayMarka"), l.mark);
                QCOMPARE(journalText(l.id, "CountAndSectionVoltage"), l.text);
                QCOMPARE(journalText(l.id, "LayCountAndSectionVoltage"), l.text);
                QCOMPARE(journalText(l.id, "Length"), l.length);
                QCOMPARE(journalText(l.id, "LayLength"), QString());
            }

            // Cable rows: 10 + 25 + 13 (12,5 m rounded up: it counted 12) + 5; 50 x 5; 60 + 40 + 30.
            QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), 53);
            QCOMPARE(specCount(QStringLiteral("АВВГ 1x95")), 250);
            QCOMPARE(specCount(QStringLiteral("АВВГ 4x25")), 130);
            QCOMPARE(specText(QStringLiteral("АВВГ 1x95"), "MeasurementUnit"), QStringLiteral("м"));
            QCOMPARE(specText(QStringLiteral("АВВГ 1x95"), "Type"), QStringLiteral("6"));
            QCOMPARE(specText(QStringLiteral("АВВГ 1x95"), "SpecDescription"), QStringLiteral("Кабель силовой"));
            QCOMPARE(specText(QStringLiteral("АВВГ 1x95"), "Manufacture"), QStringLiteral("Кабельный завод"));
            QCOMPARE(specText(QStringLiteral("АВВГ 1x95"), "Mass"), QStringLiteral("1,1"));
            // Old cable rows are gone, other rows keep their counts; the
            // missing cable (id 99) adds nothing.
            QCOMPARE(specCount(QStringLiteral("Старый кабель")), -1);
            QCOMPARE(specCount(QStringLiteral("ПН2-100")), 5);
            QCOMPARE(bomRows()->RecordCount(), 4);
            QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
        }
    }

    // Guards the rebuild deleting the journal and the bill's cable rows and
    // appending them anew in the order of its walk, under new ids, so that
    // a project opened and saved unchanged was written otherwise than the
    // session had saved it. The rows a line writes again keep their place
    // and id; the journal line that had no row (5) comes last; the cable
    // new to the bill (АВВГ 1x95) goes before the group's first row with
    // the next id (10, the duplicate 9 still there when it is counted); a
    // stale line (100), a cable no line uses and a second row of one key
    // or name go. Counts as rebuildsJournalAndCableRows works them out.
    void rebuildKeepsEachRowsPlaceAndId()
    {
        loadBde("passes_trunk.xml");
        addSpecRow(7, 6, QStringLiteral("АВВГ 4x25"), 1);
        addSpecRow(2, 2, QStringLiteral("ПН2-100"), 5);
        addSpecRow(3, 6, QStringLiteral("АВВГ 4x16"), 999);
        addSpecRow(1, 6, QStringLiteral("Старый кабель"), 500);
        addSpecRow(9, 6, QStringLiteral("АВВГ 4x16"), 4);
        for (int id : {20, 2, 100, 17, 14, 11, 9, 2, 7}) {
            journal()->Append();
            journal()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
            journal()->FieldByName(QStringLiteral("Length"))->SetAsString(QStringLiteral("1"));
            journal()->Post();
        }
        copyAndRebuild();
        QCOMPARE(storedRows(journal(), {"id"}), QStringList({"20", "2", "17", "14", "11", "9", "7", "5"}));
        QCOMPARE(journalText(2, "Length"), QStringLiteral("10"));
        QCOMPARE(storedRows(bomRows(), {"id", "Name", "Count"}),
                 QStringList({"10 АВВГ 1x95 250", "7 АВВГ 4x25 130", "2 ПН2-100 5", "3 АВВГ 4x16 53"}));
    }

    // Guards the rebuild's kept cable records: one kept per table and id,
    // so ElWire 1 and PWire 1 are not taken for each other.
    void cablesOfOneIdInTwoTablesStayApart()
    {
        loadBde("passes_trunk.xml");
        setBde(17, "TableName", QStringLiteral("PWire"));
        setBde(17, "idWireTable", 1);
        copyAndRebuild();
        QCOMPARE(journalText(11, "Mark"), QStringLiteral("АВВГ"));
        // Both single-core lines after the main board: L1–L3, N and PE, 50 x 5 and 25 x 5.
        QCOMPARE(journalText(11, "CountAndSectionVoltage"), QStringLiteral("1(5(1x95)) 1"));
        QCOMPARE(journalText(17, "Mark"), QStringLiteral("ПВ1"));
        QCOMPARE(journalText(17, "CountAndSectionVoltage"), QStringLiteral("1(5(1x6)) 0,45"));
        QCOMPARE(journalText(17, "Length"), QStringLiteral("125"));
        QCOMPARE(specCount(QStringLiteral("АВВГ 1x95")), 250);
        QCOMPARE(specCount(QStringLiteral("ПВ1 1x6")), 125);
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), 10 + 13 + 5);  // 12,5 m rounded up
    }

    // The rebuild counts the lines of one cable name into its bill row in
    // one write (BillOfMaterials::TCableTally); a name typed with Latin
    // look-alike letters (PWire 5, «ABBГ 4x16») counts into the row of
    // «АВВГ 4x16» too, and that row's texts are those of the last line
    // counted into it, as writing line by line leaves them. Guards the
    // tally writing the two names each at once: the row then took the
    // texts of the name written last («Провод»), not of the last line.
    void cableNamesThatFoldAlikeCountIntoOneRowAsLineByLine()
    {
        loadBde("passes_trunk.xml");
        // Lines in the walk's order: 2 (АВВГ, 10 m), 17 (ABBГ, 25 m), 14
        // (АВВГ, 12,5 m counted 13) and 20 (АВВГ, 5 m), the last.
        setBde(17, "TableName", QStringLiteral("PWire"));
        setBde(17, "idWireTable", 5);
        copyAndRebuild();
        // 10 + 25 + 13 + 5 = 53, one row.
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), 53);
        QCOMPARE(specCount(QStringLiteral("ABBГ 4x16")), -1);
        QCOMPARE(specText(QStringLiteral("АВВГ 4x16"), "SpecDescription"), QStringLiteral("Кабель силовой"));
        QCOMPARE(journalText(17, "Mark"), QStringLiteral("АВВГ"));
    }

    void secondTransformerAndSecondInput()
    {
        loadBde("passes_trunk.xml");
        // The main switchboard gets a second input from a second transformer.
        setBde(1, "CountInFider", 2);
        bde()->Append();
        for (auto [f, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"Type", 2}, {"TypeFider", 1}, {"Parent", 1}, {"IndexInFider", 1}, {"idConnectionToFider", 3},
                 {"idWireTable", 4}, {"TableName", "ElWire"}, {"CountCable", 1}, {"LengthRoute", 7.0},
                 {"CountPhase", 3}})
            bde()->FieldByName(QString::fromLatin1(f))->SetValue(v);
        bde()->Post();
        const int second = bde()->FieldByName(QStringLiteral("id"))->AsInteger();
        copyAndRebuild();
        QCOMPARE(journalText(2, "Begin"), QStringLiteral("Трансформатор № 1"));
        QCOMPARE(journalText(second, "Begin"), QStringLiteral("Трансформатор № 2"));
        QCOMPARE(journalText(second, "CountAndSectionVoltage"), QStringLiteral("1(4x95) 1"));
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x95")), 7);
    }

    // A switchboard that is neither the main one nor on a trunk keeps one
    // journal row, its own, and the second input's cable overwrites the first;
    // the bill of materials counts both cables with the switchboard's quantities.
    void switchboardWithTwoInputs()
    {
        loadBde("passes_trunk.xml");
        setBde(1, "CountOutFider", 5);
        auto append = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
            bde()->Append();
            for (const auto& [f, v] : values)
                bde()->FieldByName(QString::fromLatin1(f))->SetValue(v);
            bde()->Post();
            return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
        };
        const int board = append({{"Type", 1}, {"Alias", "ЩР-Д"}, {"ParentShield", 1}, {"CountInFider", 2},
                                  {"CountOutFider", 0}, {"CountPhase", 3}, {"CountCable", 1}});
        const int input0 = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", board}, {"IndexInFider", 0},
                                   {"CountPhase", 3}, {"CountCable", 1}});
        append({{"Type", 2}, {"TypeFider", 1}, {"Parent", board}, {"IndexInFider", 1},
                {"idConnectionToFider", 3}, {"idWireTable", 1}, {"TableName", "ElWire"}, {"CountCable", 1},
                {"LengthRoute", 15.0}, {"MarkingCable", "К-7"}, {"CountPhase", 3}});
        const int feed = append({{"Type", 2}, {"TypeFider", 2}, {"Parent", 1}, {"IndexOutFider", 4},
                                 {"idChild", board}, {"idWireTable", 2}, {"TableName", "ElWire"}, {"CountCable", 2},
                                 {"LengthRoute", 20.0}, {"MarkingCable", "К-6"}, {"CountPhase", 3}});
        setBde(input0, "idConnectionToFider", feed);
        copyAndRebuild();

        // The supplying feeder comes last in id order: the switchboard ends with its cable.
        QCOMPARE(bdeInt(board, "CountCable"), 2);
        QCOMPARE(rowValue(bde(), board, "LengthRoute").toDouble(), 20.0);
        QCOMPARE(bdeInt(board, "idWireTable"), 2);
        QCOMPARE(journalIds(), (QList<int>{2, 5, 7, 9, 11, 14, 17, 20, board}));
        // Second input: single-core 1x95 from the second transformer, on the
        // switchboard's row, which no transformer's row is connected to: N
        // and PE apart, 20 m x 2 cables x 5 runs.
        QCOMPARE(journalText(board, "Begin"), QStringLiteral("Трансформатор № 2"));
        QCOMPARE(journalText(board, "End"), QStringLiteral("ЩР-Д"));
        QCOMPARE(journalText(board, "idShieldBegin").toInt(), 0);
        QCOMPARE(journalText(board, "idShieldEnd").toInt(), board);
        QCOMPARE(journalText(board, "MarkingCable"), QStringLiteral("К-6"));
        QCOMPARE(journalText(board, "CountAndSectionVoltage"), QStringLiteral("2(5(1x95)) 1"));
        QCOMPARE(journalText(board, "Length"), QStringLiteral("200"));
        // 53 as before plus the first input's 20 x 2; 250 as before plus 200.
        QCOMPARE(specCount(QStringLiteral("АВВГ 4x16")), 93);
        QCOMPARE(specCount(QStringLiteral("АВВГ 1x95")), 450);
    }

    void longTextsStayWholeInAnOldNarrowJournal()
    {
        loadBde("passes_trunk.xml");
        journal()->LoadFromFile(FixturePath("shell", QStringLiteral("passes_journal_narrow.xml")));
        QCOMPARE(journal()->FieldByName(QStringLiteral("End"))->Size(), 20);
        const QString longName = QStringLiteral("Группа освещения лестничной клетки №12");
        QVERIFY(longName.size() > 20);
        setBde(12, "Alias", longName);
        copyAndRebuild();
        QCOMPARE(journalText(11, "End"), longName);
        QVERIFY(!journalIds().contains(100));
    }

    // --- The cable journal record ---

    void journalRecord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("cable");
        QTest::addColumn<int>("countCable");
        QTest::addColumn<int>("countPhase");
        QTest::addColumn<double>("route");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("length");

        // The project settings' spare lengths (10 %, 0,8 m and 0,5 m, in force
        // here at their defaults) are only kept with the project: no length
        // below carries them.
        // Single-core: one run per conductor of the line, L1–L3, N and PE
        // apart after the main board: 30 x 2 x 5.
        QTest::newRow("single-core, 2 cables, 3 phases")
            << "ElWire" << 1 << 2 << 3 << 30.0 << "АВВГ" << "2(5(1x95)) 1" << "300";
        QTest::newRow("four-core, 2 cables") << "ElWire" << 4 << 2 << 3 << 30.0 << "АВВГ" << "2(4x95) 1" << "60";
        // L, N and PE: 10 x 3.
        QTest::newRow("single-core wire, one phase, 0,45 kV")
            << "PWire" << 1 << 1 << 1 << 10.0 << "ПВ1" << "1(3(1x6)) 0,45" << "30";
        QTest::newRow("busbar, 3 phases") << "EBus" << 1 << 1 << 3 << 12.5 << "ШМА 1600" << "" << "50";
        QTest::newRow("bus duct") << "EBusWire" << 1 << 1 << 3 << 12.5 << "ШРА 250" << "" << "12,5";
        // Worked by hand: two single-core wires per conductor on one phase,
        // its neutral and its PE, 12,5 x 2 x 3; the journal keeps the half metre.
        QTest::newRow("single-core wire, one phase, 2 wires")
            << "PWire" << 1 << 2 << 1 << 12.5 << "ПВ1" << "2(3(1x6)) 0,45" << "75";
        // 7,3 x 3 with no trace of binary rounding in the text.
        QTest::newRow("four-core, 3 cables, one phase") << "ElWire" << 2 << 3 << 1 << 7.3 << "АВВГ" << "3(4x16) 1" << "21,9";
        // Two phases, the neutral and the PE: four single-core runs.
        QTest::newRow("single-core, two phases") << "ElWire" << 1 << 1 << 2 << 10.0 << "АВВГ" << "1(4(1x95)) 1" << "40";
        QTest::newRow("busbar, one phase") << "EBus" << 1 << 1 << 1 << 12.5 << "ШМА 1600" << "" << "25";
        // A bus duct is one run whatever the cable count says.
        QTest::newRow("bus duct, count 2") << "EBusWire" << 1 << 2 << 3 << 12.5 << "ШРА 250" << "" << "12,5";
    }

    void journalRecord()
    {
        QFETCH(QString, table);
        QFETCH(int, cable);
        QFETCH(int, countCable);
        QFETCH(int, countPhase);
        QFETCH(double, route);
        TTable* t = lineWithItem(table, cable, countCable, countPhase, route);
        QVERIFY(t);
        AdjustmentParameter->WriteCableJournalRecord(t, 1, 12, 11, QStringLiteral("ЩР-0"), QStringLiteral("Гр. 1"));
        QCOMPARE(journalIds(), QList<int>{11});
        QTEST(journalText(11, "Mark"), "mark");
        QTEST(journalText(11, "CountAndSectionVoltage"), "text");
        QTEST(journalText(11, "Length"), "length");
        QCOMPARE(journalText(11, "MarkingCable"), QStringLiteral("К-2"));
        QCOMPARE(journalText(11, "idShieldEnd"), QStringLiteral("12"));
        // The writer leaves BDEClient on the line's row.
        QCOMPARE(bde()->FieldByName(QStringLiteral("id"))->AsInteger(), 11);
    }

    // A line of single-core wires, before and after the main board, as the
    // journal writes it and the bill of materials counts it: one run per
    // conductor of the line (LineNeeds::RowConductors), L1–L3, N and PE
    // after the main board, L, N and PE on one phase, L1–L3 and a PEN on the
    // transformer's line where the core is a PEN's least section, 16 mm²
    // aluminium or 10 mm² copper (ПУЭ 1.7.132), N and PE apart below it.
    // Guards single-core lines counted phases + 1, a conductor short: the
    // АПВ 1x25 line of two runs of 12,5 m was «2(4(1x25))» and 100 m.
    void singleCoreLinesBeforeAndAfterTheMainBoard_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("countCable");
        QTest::addColumn<int>("countPhase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("metres");

        // 5 x 12,5 x 2 = 125.
        QTest::newRow("АПВ 1x25 after the main board") << 11 << 2 << 2 << 3 << "2(5(1x25)) 0,45" << "125" << 125;
        // 3 x 12,5 x 2 = 75.
        QTest::newRow("АПВ 1x25 group on one phase") << 11 << 2 << 2 << 1 << "2(3(1x25)) 0,45" << "75" << 75;
        // 3 x 12,5 x 1 = 37,5, the bill rounds up to 38.
        QTest::newRow("ПВ1 1x6 group on one phase") << 11 << 1 << 1 << 1 << "1(3(1x6)) 0,45" << "37,5" << 38;
        // 25 mm² aluminium carries a PEN: 4 x 12,5 x 2 = 100.
        QTest::newRow("АПВ 1x25 transformer line") << 2 << 2 << 2 << 3 << "2(4(1x25)) 0,45" << "100" << 100;
        // 10 mm² aluminium does not: 5 x 12,5 x 2 = 125; 10 mm² copper does: 4 x 12,5 x 2 = 100.
        QTest::newRow("АПВ 1x10 transformer line") << 2 << 4 << 2 << 3 << "2(5(1x10)) 0,45" << "125" << 125;
        QTest::newRow("ПВ1 1x10 transformer line") << 2 << 3 << 2 << 3 << "2(4(1x10)) 0,45" << "100" << 100;
        // 6 mm² copper does not: 5 x 12,5 x 1 = 62,5, rounded up to 63.
        QTest::newRow("ПВ1 1x6 transformer line") << 2 << 1 << 1 << 3 << "1(5(1x6)) 0,45" << "62,5" << 63;
    }

    void singleCoreLinesBeforeAndAfterTheMainBoard()
    {
        QFETCH(int, row);
        QFETCH(int, wire);
        QFETCH(int, countCable);
        QFETCH(int, countPhase);
        QFETCH(int, metres);
        TTable* t = lineWithItem(QStringLiteral("PWire"), wire, countCable, countPhase, 12.5, row);
        QVERIFY(t);
        AdjustmentParameter->WriteCableJournalRecord(t, 1, 12, row, QStringLiteral("Т-1"), QStringLiteral("ЩР-0"));
        QTEST(journalText(row, "CountAndSectionVoltage"), "text");
        QTEST(journalText(row, "Length"), "length");
        const QString name = t->FieldByName(QStringLiteral("Name"))->AsString();
        QVERIFY(bde()->FindKey({row}));
        Equipment->AddToSpecification(t, name, 6);
        QCOMPARE(specCount(name), metres);
    }

    void journalRecordRewritesItsRow()
    {
        loadBde("passes_trunk.xml");
        TTable* t = ApplicationData->EWireTable;
        t->Open();
        t->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(t->FindKey({1}));
        AdjustmentParameter->WriteCableJournalRecord(t, 1, 12, 11, QStringLiteral("ЩР-0"), QStringLiteral("Гр. 1"));
        journal()->Edit();
        journal()->FieldByName(QStringLiteral("LayLength"))->SetAsString(QStringLiteral("205"));
        journal()->Post();

        QVERIFY(t->FindKey({2}));
        AdjustmentParameter->WriteCableJournalRecord(t, 1, 0, 11, QStringLiteral("ЩР-0"), QString());
        QCOMPARE(journalIds(), QList<int>{11});
        QCOMPARE(journalText(11, "CountAndSectionVoltage"), QStringLiteral("1(4x16) 1"));
        QCOMPARE(journalText(11, "End"), QString());
        QCOMPARE(journalText(11, "LayLength"), QStringLiteral("205"));

        // A row id that BDEClient does not hold writes nothing.
        AdjustmentParameter->WriteCableJournalRecord(t, 1, 0, 777, QStringLiteral("ЩР-0"), QString());
        QCOMPARE(journalIds(), QList<int>{11});
    }

    // --- Quantities of the bill of materials ---

    // One occurrence of an item counted into an empty bill of materials, then a
    // second one: the row keeps its id and the counts add up. Quantities are
    // worked by hand; a line counts its route times its runs, rounded up to
    // the metre (the route was taken to the even metre first: 48, 28, 48).
    void billOfMaterialsQuantity_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("countCable");
        QTest::addColumn<int>("countPhase");
        QTest::addColumn<double>("route");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("quantity");

        // 25 x 2; single-core, L1–L3, N and PE: 25 x 2 x 5.
        QTest::newRow("four-core cable, 2 cables") << "ElWire" << 4 << 2 << 3 << 25.0 << 6 << "м" << 50;
        QTest::newRow("single-core cable, 2 cables") << "ElWire" << 1 << 2 << 3 << 25.0 << 6 << "м" << 250;
        // L, N and PE: 12,5 x 2 x 3 = 75; 13,5 x 1 x 3 = 40,5, rounded up to 41.
        QTest::newRow("single-core wire, one phase, 2 wires") << "PWire" << 1 << 2 << 1 << 12.5 << 6 << "м" << 75;
        QTest::newRow("single-core wire, 13,5 m") << "PWire" << 1 << 1 << 1 << 13.5 << 6 << "м" << 41;
        // A bus duct counts its route once (13,5 → 14); a busbar once per conductor: 12,5 x 4.
        QTest::newRow("bus duct, count 2") << "EBusWire" << 1 << 2 << 3 << 13.5 << 6 << "м" << 14;
        QTest::newRow("busbar, 3 phases") << "EBus" << 1 << 1 << 3 << 12.5 << 6 << "м" << 50;
        // A fuse insert per phase of a three-phase feeder, one otherwise; the
        // group is the feeder row's.
        QTest::newRow("fuse, 3 phases") << "ElFuze" << 1 << 1 << 3 << 0.0 << 2 << "шт" << 3;
        QTest::newRow("fuse, 1 phase") << "ElFuze" << 1 << 1 << 1 << 0.0 << 2 << "шт" << 1;
    }

    void billOfMaterialsQuantity()
    {
        QFETCH(QString, table);
        QFETCH(int, item);
        QFETCH(int, countCable);
        QFETCH(int, countPhase);
        QFETCH(double, route);
        QFETCH(int, quantity);
        TTable* t = lineWithItem(table, item, countCable, countPhase, route);
        QVERIFY(t);
        const QString name = t->FieldByName(QStringLiteral("Name"))->AsString();

        for (int occurrence = 1; occurrence <= 2; ++occurrence) {
            QVERIFY(bde()->FindKey({11}));
            Equipment->AddToSpecification(t, name, table == QLatin1String("ElFuze") ? 2 : 6);
            QCOMPARE(bomRows()->RecordCount(), 1);
            QCOMPARE(specCount(name), occurrence * quantity);
            QCOMPARE(specText(name, "id"), QStringLiteral("1"));
            QTEST(specText(name, "Type").toInt(), "type");
            QTEST(specText(name, "MeasurementUnit"), "unit");
        }
    }

    // --- Recounting fuses ---

    void recountsFusesByName()
    {
        loadBde("passes_fuses.xml");
        addSpecRow(1, 2, QStringLiteral("ПН2-100"), 1);
        addSpecRow(2, 2, QStringLiteral("ПН2-160"), 9);
        addSpecRow(3, 2, QStringLiteral("НПН2-63"), 0);

        QStringList names;
        Form1->CollectFiderFuseNames(names);
        QCOMPARE(names, (QStringList{"ПН2-100", "ПН2-250", "НПН2-63"}));
        QCOMPARE(Form1->CountFiderFuses(QStringLiteral("ПН2-250")), 3);

        Form1->RecountSpecificationFuses();
        // Two three-phase feeders and one single-phase feeder; the feeder
        // whose fuse is switched off is not counted.
        QCOMPARE(specCount(QStringLiteral("ПН2-100")), 7);
        // Not used by any feeder: unchanged.
        QCOMPARE(specCount(QStringLiteral("ПН2-160")), 9);
        // Two fuse records of one name are counted together (1 + 3).
        QCOMPARE(specCount(QStringLiteral("НПН2-63")), 4);
        // A fuse without a bill of materials row adds none.
        QCOMPARE(bomRows()->RecordCount(), 3);
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
    }

    void listHasTextIsExact()
    {
        QVERIFY(TForm1::ListHasText({"ПН2-100"}, QStringLiteral("ПН2-100")));
        QVERIFY(!TForm1::ListHasText({"ПН2-100"}, QStringLiteral("пн2-100")));
        QVERIFY(!TForm1::ListHasText({}, QString()));
    }

    // --- A lighting line's cos ---

    // The open's feeder pass gives a lighting group's line its group's cos
    // for both methods, where the line holds none or another (a file an
    // earlier version wrote); one that holds it already is not edited. A
    // line of any other group keeps its own.
    void aLightingLineTakesItsGroupsCos_data()
    {
        QTest::addColumn<QVariant>("sp");
        QTest::addColumn<QVariant>("rtm");
        QTest::addColumn<bool>("edited");
        QTest::newRow("none held") << QVariant() << QVariant() << true;
        QTest::newRow("another held") << QVariant(0.8) << QVariant(0.8) << true;
        QTest::newRow("another held by one method") << QVariant(0.95) << QVariant(0.8) << true;
        QTest::newRow("the group's held") << QVariant(0.95) << QVariant(0.95) << false;
    }
    void aLightingLineTakesItsGroupsCos()
    {
        QFETCH(QVariant, sp);
        QFETCH(QVariant, rtm);
        QFETCH(bool, edited);
        BdeClientRows::CreateEmptyDatasets();
        const int lighting = BdeClientRows::Append({{"Type", ElementType::LightingGroup}, {"CosMain", 0.95}});
        const int sockets = BdeClientRows::Append({{"Type", ElementType::SocketGroup}, {"CosMain", 0.95}});
        const int lightingLine = BdeClientRows::Append(
            {{"Type", ElementType::Fider}, {"TypeFider", 2}, {"idConnectionToFider", lighting}, {"SpCos", sp},
             {"RtmCos", rtm}});
        const int socketLine = BdeClientRows::Append(
            {{"Type", ElementType::Fider}, {"TypeFider", 2}, {"idConnectionToFider", sockets}, {"SpCos", 0.7}});
        const quint64 version = bde()->DataVersion();
        Form1->FeederPasses();
        QCOMPARE(rowValue(bde(), lightingLine, "SpCos").toDouble(), 0.95);
        QCOMPARE(rowValue(bde(), lightingLine, "RtmCos").toDouble(), 0.95);
        QCOMPARE(rowValue(bde(), socketLine, "SpCos").toDouble(), 0.7);
        QCOMPARE(bde()->DataVersion() != version, edited);
    }

    // --- Feeder-phase snapshot ---

    void snapshotRestoresFeederPhases()
    {
        loadBde("passes_fuses.xml");
        Form1->SnapshotFiderPhases();
        QList<int> ids;
        for (const TypePhaseList& p : Form1->FiderPhases)
            ids << p.id;
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 4}));

        TTable* t = ApplicationData->ElFiderTable;
        t->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(t->FindKey({1}));
        t->Edit();
        t->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(2);
        t->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(1);
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ф1 на фазе B"));
        t->Post();
        QVERIFY(t->FindKey({3}));
        t->Delete();
        t->Append();
        t->FieldByName(QStringLiteral("id"))->SetAsInteger(8);
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ф8"));
        t->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(3);
        t->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(1);
        t->Post();

        for (int pass = 0; pass < 2; ++pass) {
            Form1->RestoreFiderPhases();
            QCOMPARE(fiderRow(1), (FiderRow{123, 3, "Ф1"}));
            QCOMPARE(fiderRow(6), (FiderRow{2, 1, "Ф6"}));
            QCOMPARE(fiderRow(8), (FiderRow{3, 1, "Ф8"}));
            QVERIFY(!fiderRow(3));
        }

        // A project without feeders replaces the snapshot by an empty one.
        bde()->EmptyDataSet();
        Form1->SnapshotFiderPhases();
        QVERIFY(Form1->FiderPhases.isEmpty());
    }
};

QTEST_MAIN(TestPasses)
#include "tst_Passes.moc"
