#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/GroupCatalog.h"
#include "model/ModelFixture.h"
#include "model/NetworkModel.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ModelCopies.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// The model's copies of the element rows have one writer, RereadNetworkModel:
// whatever changed in the rows behind a built model (a route, a count, a
// cable, a riser's flags and links, a transformer, a feed, a board row
// gone), the model after it reads as a model built afresh from the same
// rows, and the objects a window may hold (the boards and feeders, a cable
// object that still agrees) stay the same objects.
//
//   main board M, input MI from transformer T
//   → M's feeder F (ElWire 5, 12 m) → riser head H (input HI), member A below H (input AI)
//   → M's feeder G (ElWire 5) → lighting group L
namespace {
// A generated project's rows by role.
struct Generated {
    QList<int> Boards, Inputs, Lines, Groups, Technos, Transformers;
};

// A main board fed from a transformer, boards fed from its lines (every
// fourth a riser member below the one before), each board with two
// inputs and outgoing lines to lighting, socket and technological groups;
// lines on cables and devices of the catalogue and some the catalogue
// lacks.
Generated generate(ModelFixture& f, QRandomGenerator& random)
{
    for (int id = 1; id <= 3; ++id) {
        TWireCatalogRecord w;
        w.Name = QStringLiteral("ВВГ 5x%1").arg(id * 10);
        w.AmountVeins = id == 3 ? 1 : 5;
        w.PossibleLongCurrent = 40.0 * id;
        w.wireMark = 1;
        w.SectionVein = 10.0 * id;
        f.Catalog.Wires.insert({QStringLiteral("ElWire"), id}, w);
    }
    f.Catalog.Marks.insert(1, TWireMarkRecord{0.66, QStringLiteral("ВВГ"), true});
    f.Catalog.Fiders.insert(1, TFiderSwitchIds{1, 0, 0, 0});
    f.Catalog.Fiders.insert(2, TFiderSwitchIds{1, 1, 0, 0});
    f.Catalog.Fiders.insert(3, TFiderSwitchIds{0, 0, 1, 1});
    Generated p;
    const int boards = 12, lines = 6;
    const int main = f.Shield(1, boards, {{"MainShield", true}, {"Alias", QStringLiteral("ГРЩ")}});
    p.Boards << main;
    const int t = f.Row({{"Type", ElementType::Transformer}, {"Parent", main}, {"idTransformerTable", 2}});
    p.Transformers << t;
    p.Inputs << f.InFider(main, 0, {{"idConnectionToFider", t}, {"idFiderTable", 3}, {"dcComutation", 6}});
    for (int b = 0; b < boards; ++b) {
        const bool member = b % 4 != 0;
        QVariantMap flags{{"Alias", QStringLiteral("ЩР-%1").arg(b)}, {"X", b * 10}, {"Y", 5}, {"CountCable", 1}};
        flags.insert(member ? "isMagistral" : "isMainMagistral", true);
        if (member)
            flags.insert("ParentShield", p.Boards.last());
        const int board = f.Shield(2, lines, flags);
        const int feed = f.OutFider(main, b, {{"TableName", "ElWire"}, {"idWireTable", 1 + b % 3}, {"CountCable", 1},
                                              {"LengthRoute", 20.0 + b}, {"CountPhase", 3}});
        const int input = f.InFider(board, 0, {{"idConnectionToFider", feed}, {"idFiderTable", 1 + b % 3},
                                              {"dcComutation", b % 3 == 2 ? 6 : b % 3 == 1 ? 4 : 0}});
        f.InFider(board, 1, {});
        f.Set(feed, {{"idConnectionToFider", input}, {"idChild", board}});
        p.Boards << board;
        p.Lines << feed;
        p.Inputs << input;
        for (int i = 0; i < lines; ++i) {
            static const int kinds[] = {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup};
            const int kind = kinds[random.bounded(3)];
            const int line = f.OutFider(board, i, {{"TableName", "ElWire"}, {"idWireTable", 1 + random.bounded(4)},
                                                  {"CountCable", 1 + random.bounded(2)},
                                                  {"LengthRoute", double(random.bounded(100))},
                                                  {"CountPhase", random.bounded(2) == 0 ? 1 : 3},
                                                  {"idFiderTable", 1 + random.bounded(4)},
                                                  {"dcComutation", random.bounded(8)}});
            const int group = f.Row({{"Type", kind}, {"Parent", board}, {"idConnectionToFider", line},
                                     {"Alias", QStringLiteral("М%1").arg(i)}, {"Name", QStringLiteral("Насос")},
                                     {"idConsumerTable", 1 + random.bounded(3)}});
            f.Set(line, {{"idConnectionToFider", group}, {"idChild", group}});
            p.Lines << line;
            p.Groups << group;
            if (kind == ElementType::TechnoGroup)
                p.Technos << group;
        }
    }
    return p;
}

// One random edit of the rows (now and then a change of structure, a row
// added or a catalogue change), told as text.
// A catalogue record changed as the base's write log tells it: a cable
// record's current or mark, a mark's voltage, a feeder set's devices, a
// record added; now and then nothing at all.
QString randomToldWrite(ModelFixture& f, QRandomGenerator& random)
{
    using Table = TModelCatalog::TTableRead;
    const int id = 1 + random.bounded(4);
    switch (random.bounded(6)) {
    case 0: {
        TWireCatalogRecord& w = f.Catalog.Wires[{QStringLiteral("ElWire"), id}];
        w.PossibleLongCurrent += 5;
        w.wireMark = 1 + random.bounded(2);
        f.Catalog.Write(Table::ElWire, id);
        return QStringLiteral("cable record %1, told").arg(id);
    }
    case 1:
        f.Catalog.Marks[1 + random.bounded(2)].Voltage += 0.1;
        f.Catalog.Write(Table::WireMark, 1);
        f.Catalog.Write(Table::WireMark, 2);
        return QStringLiteral("marks, told");
    case 2: {
        TFiderSwitchIds& set = f.Catalog.Fiders[id];
        set.SafeAutomat = random.bounded(5);
        set.Uzo = random.bounded(3);
        f.Catalog.Write(Table::Fider, id);
        return QStringLiteral("feeder set %1, told").arg(id);
    }
    case 3:
        f.Catalog.Fiders.remove(id);
        f.Catalog.Write(Table::Fider, id);
        return QStringLiteral("feeder set %1 gone, told").arg(id);
    case 4:
        f.Catalog.Write(Table::PWire, id);
        return QStringLiteral("a wire record written again, told");
    default:
        return QStringLiteral("nothing");
    }
}

QString randomEdit(ModelFixture& f, const Generated& p, QRandomGenerator& random)
{
    const auto any = [&random](const QList<int>& rows) { return rows.at(random.bounded(rows.size())); };
    const int line = any(p.Lines);
    if (p.Technos.isEmpty() || p.Transformers.isEmpty() || p.Boards.size() < 2 || p.Inputs.isEmpty()) {
        f.Set(line, {{"LengthRoute", double(random.bounded(200))}});
        return QStringLiteral("route of %1").arg(line);
    }
    switch (random.bounded(16)) {
    case 0:
        f.Set(line, {{"LengthRoute", double(random.bounded(200))}});
        return QStringLiteral("route of %1").arg(line);
    case 1:
        f.Set(random.bounded(3) == 0 ? any(p.Boards) : line, {{"CountCable", random.bounded(4)}});
        return QStringLiteral("count");
    case 2: {
        static const char* tables[] = {"ElWire", "PWire", "EBus", "EBusWire", ""};
        f.Set(line, {{"TableName", tables[random.bounded(5)]}, {"idWireTable", random.bounded(5)}});
        return QStringLiteral("cable of %1").arg(line);
    }
    case 3:
        f.Set(random.bounded(2) == 0 ? any(p.Inputs) : line,
              {{"idFiderTable", random.bounded(5)}, {"dcComutation", random.bounded(8)}});
        return QStringLiteral("device");
    case 4:
        f.Set(line, {{"CountPhase", random.bounded(2) == 0 ? 1 : 3}});
        return QStringLiteral("phases of %1").arg(line);
    case 5:
        f.Set(any(p.Boards), {{"Alias", QStringLiteral("Щ%1").arg(random.bounded(100))}});
        return QStringLiteral("board alias");
    case 6: {
        // An empty alias names the line by the machine's name.
        const int techno = any(p.Technos);
        const QString name = random.bounded(3) == 0 ? QString() : QStringLiteral("Н%1").arg(random.bounded(9));
        f.Set(techno, {{random.bounded(2) == 0 ? "Alias" : "Name", name}});
        return QStringLiteral("machine name of %1").arg(techno);
    }
    case 7:
        f.Set(any(p.Groups), {{"Pp", random.bounded(50) / 10.0}, {"Ip", random.bounded(90) / 10.0}});
        return QStringLiteral("group load");
    case 8:
        f.Set(line, {{"Pp", random.bounded(50) / 10.0}, {"Name", QStringLiteral("Гр.%1").arg(random.bounded(9))}});
        return QStringLiteral("line load and name");
    case 9:
        f.Set(any(p.Boards), {{"X", random.bounded(500)}, {"Y", random.bounded(500)}, {"XConnect", random.bounded(9)}});
        return QStringLiteral("board place");
    case 10:
        f.Set(any(p.Boards), {{"isMagistral", random.bounded(2) == 0}});
        return QStringLiteral("trunk flag");
    case 11:
        f.Set(any(p.Technos), {{"idConsumerTable", 1 + random.bounded(3)}});
        return QStringLiteral("machine");
    case 12:
        if (random.bounded(3) == 0) {
            f.Set(any(p.Transformers), {{"idTransformerTable", 1 + random.bounded(3)}});
            return QStringLiteral("transformer");
        }
        f.Set(line, {{"LengthRoute", double(random.bounded(200))}, {"CountCable", 1 + random.bounded(2)}});
        return QStringLiteral("route and count of %1").arg(line);
    case 13:
        if (random.bounded(4) == 0) {
            f.Set(any(p.Boards.mid(1)), {{"ParentShield", any(p.Boards)}});
            return QStringLiteral("parent");
        }
        f.Set(line, {{"idWireTable", 1 + random.bounded(3)}});
        return QStringLiteral("cable id of %1").arg(line);
    case 14:
        if (random.bounded(4) == 0) {
            f.Set(line, {{"idConnectionToFider", any(p.Groups)}});
            return QStringLiteral("connection of %1").arg(line);
        }
        if (random.bounded(4) == 0) {
            f.Row({{"Type", ElementType::LightingGroup}});
            return QStringLiteral("row added");
        }
        f.Set(line, {{"LengthRoute", 5.0}});
        return QStringLiteral("route of %1").arg(line);
    default:
        if (random.bounded(5) == 0) {
            const int id = 1 + random.bounded(3);
            f.Catalog.Wires[{QStringLiteral("ElWire"), id}].PossibleLongCurrent += 5;
            ++f.Catalog.BaseGeneration;
            return QStringLiteral("catalogue");
        }
        return randomToldWrite(f, random);
    }
}
// The rows of a loaded project by role.
Generated rolesOf(TClientDataSet& t)
{
    Generated p;
    t.SetIndexFieldNames(QStringLiteral("id"));
    for (t.First(); !t.Eof(); t.Next()) {
        const int id = t.FieldByName(QStringLiteral("id"))->AsInteger();
        const int type = t.FieldByName(QStringLiteral("Type"))->AsInteger();
        const bool placed = !t.FieldByName(QStringLiteral("Parent"))->IsNull();
        if (type == ElementType::Shield)
            p.Boards << id;
        else if (type == ElementType::Fider && placed && !t.FieldByName(QStringLiteral("IndexOutFider"))->IsNull())
            p.Lines << id;
        else if (type == ElementType::Fider && placed)
            p.Inputs << id;
        else if (type == ElementType::Transformer)
            p.Transformers << id;
        else if (ElementType::IsConsumerGroup(type))
            p.Groups << id;
        if (type == ElementType::TechnoGroup)
            p.Technos << id;
    }
    return p;
}

// A record of a project base's feeder sets, cables or marks written through
// the program's own table on that base, as a cable or device choice writes
// it (the base's write log tells it): a set's breaker, a cable's current
// and mark, a mark's voltage; the record is picked among the table's first.
QString randomBaseWrite(TBaseFileTables& tables, QRandomGenerator& random)
{
    struct Write {
        const char* Table;
        const char* Field;
    };
    static const Write writes[] = {{"ElFider", "SafeAutomat"}, {"ElWire", "PossibleLongCurrent"},
                                   {"ElWire", "wireMark"},     {"ElWireMark", "Voltage"}};
    const Write& w = writes[random.bounded(4)];
    TTable* t = tables.Table(QLatin1String(w.Table));
    if (t == nullptr)
        return QStringLiteral("no table %1").arg(QLatin1String(w.Table));
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    t->First();
    for (int skip = random.bounded(8); skip > 0 && !t->Eof(); --skip)
        t->Next();
    if (t->Eof())
        return QStringLiteral("no record");
    const int id = t->FieldByName(QStringLiteral("id"))->AsInteger();
    TField* field = t->FieldByName(QLatin1String(w.Field));
    t->Edit();
    if (QLatin1String(w.Field) == QLatin1String("wireMark") || QLatin1String(w.Field) == QLatin1String("SafeAutomat"))
        field->SetAsInteger(1 + random.bounded(3));
    else
        field->SetAsFloat(field->AsFloat() + 1.0);
    t->Post();
    return QStringLiteral("%1 %2 of %3, told").arg(QLatin1String(w.Table), QLatin1String(w.Field)).arg(id);
}

// Runs of random edits of the project's rows, each read again and compared
// with a fresh build; what each run read is counted in `taken`.
void editAndCompare(ModelFixture& f, const Generated& p, QRandomGenerator& random, int runs,
                    QMap<TModelReread, int>& taken, TBaseFileTables* base = nullptr)
{
    for (int run = 0; run < runs; ++run) {
        const int mark = f.Table.SavePoint();
        const int count = 1 + random.bounded(4);
        QStringList done;
        for (int i = 0; i < count; ++i)
            done << (base != nullptr && random.bounded(4) == 0 ? randomBaseWrite(*base, random)
                                                               : randomEdit(f, p, random));
        if (random.bounded(25) == 0) {
            f.Table.SetSavePoint(mark);
            done << QStringLiteral("back to the save point");
        }
        const TModelReread reread = RereadNetworkModel();
        ++taken[reread];
        const QStringList left = ModelCopies::DifferencesFromFreshBuild(&f.Table, ModelCatalog());
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("after %1 (read %2):\n%3")
                                                 .arg(done.join(", "))
                                                 .arg(int(reread))
                                                 .arg(left.join('\n'))));
    }
}
}  // namespace

class TestModelFollowsRows : public QObject {
    Q_OBJECT

    std::unique_ptr<ModelFixture> f_;
    int M = 0, T = 0, MI = 0, F = 0, G = 0, L = 0, H = 0, HI = 0, A = 0, AI = 0;

    QStringList differences() { return ModelCopies::DifferencesFromFreshBuild(&f_->Table, f_->Catalog); }

    void removeRow(int rowId)
    {
        f_->Table.SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(f_->Table.FindKey({rowId}));
        f_->Table.Delete();
    }

private slots:
    void init()
    {
        f_ = std::make_unique<ModelFixture>();
        TWireCatalogRecord five;
        five.Name = QStringLiteral("ВВГ 5x16");
        five.AmountVeins = 5;
        five.PossibleLongCurrent = 75;
        five.wireMark = 70;  // a mark the catalogue lacks until a row of the cases adds it
        TWireCatalogRecord six = five;
        six.Name = QStringLiteral("ВВГ 5x25");
        six.PossibleLongCurrent = 95;
        f_->Catalog.Wires.insert({QStringLiteral("ElWire"), 5}, five);
        f_->Catalog.Wires.insert({QStringLiteral("ElWire"), 6}, six);
        const QVariantMap cable{{"TableName", "ElWire"}, {"idWireTable", 5}, {"CountCable", 1}, {"LengthRoute", 12.0}};
        M = f_->Shield(1, 2, {{"MainShield", true}});
        T = f_->Row({{"Type", ElementType::Transformer}, {"Parent", M}, {"idTransformerTable", 2}});
        MI = f_->InFider(M, 0, {{"idConnectionToFider", T}});
        H = f_->Shield(1, 0, {{"isMainMagistral", true}, {"ParentShield", M}, {"CountCable", 1}});
        A = f_->Shield(1, 0, {{"isMagistral", true}, {"ParentShield", H}, {"CountCable", 1}});
        F = f_->OutFider(M, 0, cable);
        HI = f_->InFider(H, 0, cable);
        AI = f_->InFider(A, 0, {{"CountCable", 1}, {"idConnectionToFider", HI}});
        f_->Set(HI, {{"idConnectionToFider", AI}});
        f_->Set(F, {{"idConnectionToFider", HI}, {"idChild", H}});
        G = f_->OutFider(M, 1, cable);
        L = f_->Row({{"Type", ElementType::LightingGroup}, {"Parent", M}, {"idConnectionToFider", G}});
        f_->Set(G, {{"idConnectionToFider", L}, {"idChild", L}, {"idFiderTable", 3}, {"dcComutation", 0}});
        f_->Catalog.Fiders[3] = TFiderSwitchIds{1, 0, 0, 0};
        BuildNetworkModel();
    }
    void cleanup() { f_.reset(); }

    void theModelReadsWhatChangedInTheRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a line's route") << "route";
        QTest::newRow("a line's count") << "count";
        QTest::newRow("a riser's count on its head's row") << "board count";
        QTest::newRow("another cable") << "cable";
        QTest::newRow("the cable taken off") << "no cable";
        QTest::newRow("a riser's head flag") << "head";
        QTest::newRow("a member's parent") << "parent";
        QTest::newRow("the transformer") << "transformer";
        QTest::newRow("a feed let go") << "feed";
        QTest::newRow("a group's row gone") << "group gone";
        QTest::newRow("a member's rows gone") << "member gone";
    }
    void theModelReadsWhatChangedInTheRows()
    {
        QFETCH(QString, change);
        QVERIFY(differences().isEmpty());
        TEEShield* const head = FindShield(H);
        TEFider* const feeder = FindFiderInModel(F);
        TELWire* const groupCable = static_cast<TEOutFider*>(FindFiderInModel(G))->ElWire.get();
        QVERIFY(groupCable != nullptr);
        if (change == QLatin1String("route"))
            f_->Set(F, {{"LengthRoute", 30.0}});
        else if (change == QLatin1String("count"))
            f_->Set(F, {{"CountCable", 2}});
        else if (change == QLatin1String("board count"))
            f_->Set(H, {{"CountCable", 2}});
        else if (change == QLatin1String("cable"))
            f_->Set(F, {{"idWireTable", 6}});
        else if (change == QLatin1String("no cable"))
            f_->Set(F, {{"TableName", QString()}, {"idWireTable", 0}});
        else if (change == QLatin1String("head"))
            f_->Set(H, {{"isMainMagistral", false}});
        else if (change == QLatin1String("parent"))
            f_->Set(A, {{"ParentShield", M}});
        else if (change == QLatin1String("transformer"))
            f_->Set(T, {{"idTransformerTable", 3}});
        else if (change == QLatin1String("feed"))
            f_->Set(F, {{"idConnectionToFider", 0}, {"idChild", 0}});
        else if (change == QLatin1String("group gone")) {
            removeRow(L);
        } else {
            removeRow(AI);
            removeRow(A);
        }
        QVERIFY2(!differences().isEmpty(), "the change is no change of the model's copies");
        RereadNetworkModel();
        const QStringList left = differences();
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        // What stays is the same object; a cable that agrees too.
        QCOMPARE(FindShield(H), head);
        QCOMPARE(FindFiderInModel(F), feeder);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(G))->ElWire.get(), groupCable);
        if (change == QLatin1String("member gone"))
            QVERIFY(FindShield(A) == nullptr);
    }

    // The reread compares a cable with what its record gives now: a record
    // changed in the base (its rating) makes the cable again, and a group
    // row of another kind its feeder's consumer; an unchanged one stays.
    void theRereadFollowsTheRecordAndTheGroupsKind()
    {
        TEOutFider* const group = static_cast<TEOutFider*>(FindFiderInModel(G));
        TELWire* const cable = group->ElWire.get();
        TLEquipment* const lamp = group->Consumer.get();
        QCOMPARE(lamp->ClassName(), QStringLiteral("TELamp"));
        RereadNetworkModel();
        QCOMPARE(group->ElWire.get(), cable);
        QCOMPARE(group->Consumer.get(), lamp);
        f_->Catalog.Wires[{QStringLiteral("ElWire"), 5}].PossibleLongCurrent = 80;
        f_->Set(L, {{"Type", ElementType::SocketGroup}});
        RereadNetworkModel();
        QVERIFY(group->ElWire != nullptr);
        QCOMPARE(group->ElWire->PossibleLongCurrent, 80.0);
        QCOMPARE(group->Consumer->ClassName(), QStringLiteral("TERozetka"));
    }

    // What a reread reads is what moved since the model was read last: an
    // edit of columns a row's own objects copy reads that row alone, an edit
    // the model copies nothing of reads nothing, and a change of structure,
    // of a column another row's objects copy, of the row set, a return to a
    // save point or a catalogue that changed reads the whole model. Each
    // ends where a fresh build of the rows is.
    void aRereadReadsWhatMovedSinceTheLastRead_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("reach");
        const int nothing = int(TModelReread::Nothing), rows = int(TModelReread::EditedRows),
                  whole = int(TModelReread::Whole);
        QTest::newRow("nothing moved") << "none" << nothing;
        QTest::newRow("a value written again") << "same" << nothing;
        QTest::newRow("a line's load (no copy)") << "load" << nothing;
        QTest::newRow("a line's route") << "route" << rows;
        QTest::newRow("a line's count and cable") << "count and cable" << rows;
        QTest::newRow("a line's device") << "device" << rows;
        QTest::newRow("a board's alias (its inputs' copy)") << "alias" << rows;
        QTest::newRow("a riser's head flag") << "head" << rows;
        QTest::newRow("a member's parent") << "parent" << whole;
        QTest::newRow("a feed let go") << "feed" << whole;
        QTest::newRow("a group's kind") << "group kind" << whole;
        QTest::newRow("the transformer's record") << "transformer" << whole;
        QTest::newRow("a row added") << "added" << whole;
        QTest::newRow("a row gone") << "gone" << whole;
        QTest::newRow("back to a save point") << "save point" << whole;
        QTest::newRow("the catalogue changed") << "catalogue" << whole;
        QTest::newRow("a cable record, told") << "cable record" << rows;
        QTest::newRow("a cable record no line reads, told") << "unread record" << nothing;
        QTest::newRow("a mark, told") << "mark" << rows;
        QTest::newRow("a feeder set, told") << "set" << rows;
        QTest::newRow("a switchgear record, told") << "switchgear" << whole;
    }
    void aRereadReadsWhatMovedSinceTheLastRead()
    {
        using Table = TModelCatalog::TTableRead;
        QFETCH(QString, edit);
        QFETCH(int, reach);
        // Read once more: whatever the fixture's steps left, the model is sealed now.
        RereadNetworkModel();
        const int mark = f_->Table.SavePoint();
        if (edit == QLatin1String("same"))
            f_->Set(F, {{"LengthRoute", 12.0}});
        else if (edit == QLatin1String("load"))
            f_->Set(G, {{"Pp", 4.5}, {"Ip", 7.0}});
        else if (edit == QLatin1String("route"))
            f_->Set(F, {{"LengthRoute", 30.0}});
        else if (edit == QLatin1String("count and cable")) {
            f_->Set(G, {{"CountCable", 2}});
            f_->Set(G, {{"idWireTable", 6}});
        } else if (edit == QLatin1String("device"))
            f_->Set(MI, {{"idFiderTable", 1}, {"dcComutation", Comutation::Fuze}});
        else if (edit == QLatin1String("alias"))
            f_->Set(M, {{"Alias", QStringLiteral("ГРЩ-2")}});
        else if (edit == QLatin1String("head"))
            f_->Set(H, {{"isMainMagistral", false}});
        else if (edit == QLatin1String("parent"))
            f_->Set(A, {{"ParentShield", M}});
        else if (edit == QLatin1String("feed"))
            f_->Set(F, {{"idConnectionToFider", 0}});
        else if (edit == QLatin1String("group kind"))
            f_->Set(L, {{"Type", ElementType::SocketGroup}});
        else if (edit == QLatin1String("transformer"))
            f_->Set(T, {{"idTransformerTable", 3}});
        else if (edit == QLatin1String("added"))
            f_->Row({{"Type", ElementType::LightingGroup}});
        else if (edit == QLatin1String("gone"))
            removeRow(L);
        else if (edit == QLatin1String("save point")) {
            f_->Set(F, {{"LengthRoute", 30.0}});
            QCOMPARE(RereadNetworkModel(), TModelReread::EditedRows);
            f_->Table.SetSavePoint(mark);
        } else if (edit == QLatin1String("catalogue")) {
            f_->Catalog.Wires[{QStringLiteral("ElWire"), 5}].PossibleLongCurrent = 80;
            ++f_->Catalog.BaseGeneration;
        } else if (edit == QLatin1String("cable record")) {
            f_->Catalog.Wires[{QStringLiteral("ElWire"), 5}].PossibleLongCurrent = 80;
            f_->Catalog.Write(Table::ElWire, 5);
        } else if (edit == QLatin1String("unread record")) {
            f_->Catalog.Wires[{QStringLiteral("ElWire"), 7}].PossibleLongCurrent = 80;
            f_->Catalog.Write(Table::ElWire, 7);
        } else if (edit == QLatin1String("mark")) {
            f_->Catalog.Marks[70] = TWireMarkRecord{0.66, QStringLiteral("ВВГнг"), true};
            f_->Catalog.Write(Table::WireMark, 70);
        } else if (edit == QLatin1String("set")) {
            f_->Catalog.Fiders[3] = TFiderSwitchIds{9, 0, 0, 0};
            f_->Catalog.Write(Table::Fider, 3);
        } else if (edit == QLatin1String("switchgear")) {
            f_->Catalog.Kpy[1] = 4;
            f_->Catalog.Write(Table::Kpy, 1);
        }
        QCOMPARE(int(RereadNetworkModel()), reach);
        const QStringList left = differences();
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        // Read again with nothing moved: nothing to read.
        QCOMPARE(RereadNetworkModel(), TModelReread::Nothing);
    }

    // The property behind the partial reread: on a generated project, any
    // run of random edits of rows (routes, counts, cables, devices, phases,
    // names, places, trunk flags, loads, now and then a change of structure,
    // a row added, a return to a save point or a catalogue change) read
    // again leaves the model as a fresh build of the same rows, each way of
    // reading taken many times.
    void randomEditsReadAgainAreAFreshBuild()
    {
        // The fixture's project gives way (its scope first) to a generated one.
        f_.reset();
        f_ = std::make_unique<ModelFixture>();
        QRandomGenerator random(20261217);
        const Generated p = generate(*f_, random);
        BuildNetworkModel();
        QMap<TModelReread, int> taken;
        editAndCompare(*f_, p, random, 400, taken);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(taken.value(TModelReread::Nothing) > 10 && taken.value(TModelReread::EditedRows) > 100
                     && taken.value(TModelReread::Whole) > 10,
                 "a way of reading was hardly taken");
    }

    // The same on the shipped examples' rows, with their project bases'
    // records (cables, devices, machines), now and then one of those
    // records written through the base (a copy of it), its write log telling
    // the reread what moved.
    void randomEditsOfAnExampleReadAgainAreAFreshBuild_data()
    {
        QTest::addColumn<QString>("example");
        for (const char* name : {"Exemple1", "Exemple2", "Exemple3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void randomEditsOfAnExampleReadAgainAreAFreshBuild()
    {
        QFETCH(QString, example);
        TestRuntime runtime;
        const QString folder = runtime.Path(QStringLiteral("Projects/%1/").arg(example));
        QTemporaryDir copy;
        const QString baseFile = copy.filePath(example + QStringLiteral(".mdb"));
        QVERIFY(QFile::copy(folder + example + QStringLiteral(".mdb"), baseFile));
        TDatabase base;
        base.SetFileName(baseFile);
        base.Open();
        TBaseFileTables writer(&base);
        const std::unique_ptr<TModelCatalog> catalog = BaseFileCatalog(&base);
        const std::unique_ptr<TGroupCatalog> groups = BaseFileGroupCatalog(&base);
        const TGroupCatalogScope groupsFromBase(groups.get());
        f_.reset();
        f_ = std::make_unique<ModelFixture>();
        f_->Table.LoadFromFile(folder + example + QStringLiteral(".xml"));
        SetModelCatalog(catalog.get());
        const Generated p = rolesOf(f_->Table);
        QVERIFY(p.Boards.size() > 1 && !p.Lines.isEmpty());
        BuildNetworkModel();
        QMap<TModelReread, int> taken;
        QRandomGenerator random(qHash(example));
        editAndCompare(*f_, p, random, 150, taken, &writer);
        f_.reset();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(taken.value(TModelReread::EditedRows) > 30, "the edited rows were hardly read alone");
    }

    // The build writes no row: a lighting feeder whose cos differs from its
    // group's keeps it (the open's feeder pass gives it the group's, see
    // tests/shell/tst_Passes.cpp), and a fresh build of the rows leaves them
    // as they were.
    void theBuildWritesNoRow()
    {
        f_->Set(L, {{"CosMain", 0.95}});
        f_->Set(G, {{"SpCos", 0.8}, {"RtmCos", QVariant()}});
        const quint64 version = f_->Table.DataVersion();
        BuildNetworkModel();
        QCOMPARE(f_->Table.DataVersion(), version);
        QCOMPARE(f_->Get(G, "SpCos").toDouble(), 0.8);
        QVERIFY(f_->Get(G, "RtmCos").isNull());
    }
};

QTEST_MAIN(TestModelFollowsRows)
#include "tst_ModelFollowsRows.moc"
