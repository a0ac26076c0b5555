/*
 * Builds small record tables with ModelFixture and checks what switchboard and feeder objects read
 * back from them: numbers, flags and the Russian texts shown for connections, routes and phases.
 * Each test makes its own fixture, writes rows, then makes bare objects that hold little more than
 * a row id, so the values come from the rows and not from the objects. Rows point at one another
 * through Parent and idConnectionToFider, and many expected texts are put together across two or
 * three rows. The id 999 stands for a row that does not exist, which pins down the fallback of the
 * reader under test.
 */
#include "model/AEquipment.h"
#include "model/AEquipment_Records.h"
#include "model/ModelFixture.h"

#include <QtTest>

// The record accessors of switchboards and feeders and the feeders' texts,
// read from small BDEClient fixtures.
class TestFiderRecords : public QObject {
    Q_OBJECT

    static int currentId(ModelFixture& m) { return m.Table.FieldByName(QStringLiteral("id"))->AsInteger(); }

    // Only the two ids are set, so whatever a test reads through the object has to be looked up.
    // The calls here leave shieldId at 0, yet texts naming the board still come out right, so
    // those readers find the board through the feeder's row. The caller owns the object; a raw
    // pointer from get() on a temporary lasts to the end of the full statement, which is enough
    // for the one-line checks.
    template <class Fider>
    static std::unique_ptr<Fider> fider(int rowId, int shieldId = 0)
    {
        auto f = std::make_unique<Fider>();
        f->RowId = rowId;
        f->ShieldId = shieldId;
        return f;
    }

    // No row has to exist for the id: the object can be made for 999 as well, and the accessors
    // then show their fallbacks.
    static std::unique_ptr<TEEShield> shieldObject(int id)
    {
        auto s = std::make_unique<TEEShield>();
        s->id = id;
        return s;
    }

private slots:
    void switchboardAccessors()
    {
        ModelFixture m;
        const int main = m.Shield(1, 0, {{"MainShield", true}, {"IndexFiderMainShield", 5}, {"Alias", "ГРЩ"},
                                         {"Name", "ВРУ-1"}, {"isSection", true}});
        const int other = m.Shield(0, 0, {{"IndexFiderMainShield", 0}, {"MarkingCable", "К-7"},
                                          {"LengthRoute", 42.5}});
        // Type is overwritten after creation because a board from the fixture reads as type 1, as
        // the check on main shows. A stored 0 must come back as 0 and stay distinct from the -1 of
        // a missing row.
        m.Set(other, {{"Type", 0}});
        const int blank = m.Shield(0, 0);
        m.InFider(main, 0, {{"MarkingCable", "К-1"}, {"LengthRoute", 12.0}});
        m.InFider(main, 1, {{"MarkingCable", "К-2"}, {"LengthRoute", 15.0}});

        auto s = shieldObject(main);
        // The row stores 5, yet -1 comes back, while the second board's stored 0 is returned as 0.
        // So -1 does not by itself prove that the row is missing.
        QCOMPARE(s->GetIndexFiderMainShield(), -1);
        // The caption is the alias followed by the name in brackets.
        QCOMPARE(s->GetCaption(), QStringLiteral("ГРЩ (ВРУ-1)"));
        QCOMPARE(s->GetAlias(), QStringLiteral("ГРЩ"));
        QCOMPARE(s->GetName(), QStringLiteral("ВРУ-1"));
        QVERIFY(s->IsSection() && s->IsMainShield());
        QCOMPARE(s->GetType(), 1);
        QCOMPARE(s->GetInput1MarkingCable(), QStringLiteral("К-1"));
        QCOMPARE(s->GetInput2MarkingCable(), QStringLiteral("К-2"));
        QCOMPARE(s->GetInput1LengthRoute(), 12.0);
        QCOMPARE(s->GetInput2LengthRoute(), 15.0);

        // Without inputs the first input's values come from the board's own row.
        auto o = shieldObject(other);
        QCOMPARE(o->GetIndexFiderMainShield(), 0);
        QCOMPARE(o->GetType(), 0);
        QCOMPARE(o->GetInput1MarkingCable(), QStringLiteral("К-7"));
        // The fallback to the board's own row covers the first input only. The second input gives
        // an empty marking and a length of -1, although the board row holds К-7 and 42.5.
        QCOMPARE(o->GetInput2MarkingCable(), QString());
        QCOMPARE(o->GetInput1LengthRoute(), 42.5);
        QCOMPARE(o->GetInput2LengthRoute(), -1.0);

        QCOMPARE(shieldObject(blank)->GetCaption(), QString());  // no empty brackets

        // For a missing row the numeric accessors give -1, the texts are empty and the main-board
        // flag is false, so callers can tell an absent length (-1) from a real one.
        auto gone = shieldObject(999);
        QCOMPARE(gone->GetIndexFiderMainShield(), -1);
        QCOMPARE(gone->GetCaption(), QString());
        QCOMPARE(gone->GetType(), -1);
        QVERIFY(!gone->IsMainShield());
        QCOMPARE(gone->GetInput1LengthRoute(), -1.0);
        QCOMPARE(gone->GetInput1MarkingCable(), QString());
    }

    // The callers walk BDEClient and rely on these few to give their row back.
    void readersThatGiveTheCallersRowBack()
    {
        ModelFixture m;
        const int a = m.Shield(1, 0);
        const int in = m.InFider(a, 0, {{"LengthRoute", 3.0}, {"CountPhase", 3}, {"ParentInFiderIndex", 1}});
        const int third = m.Row({{"Type", 5}, {"Name", "третья"}});
        auto s = shieldObject(a);
        auto f = fider<TEOutFider>(in);

        // The cursor is parked on an unrelated row, under an index on Name instead of id. FindKey
        // searches the fields of the current index, so the index must be chosen first. A reader
        // that looks up its own row must then bring the cursor back to the third row.
        m.Table.SetIndexFieldNames(QStringLiteral("Name"));
        m.Table.FindKey({QStringLiteral("третья")});
        QCOMPARE(s->GetInput1LengthRoute(), 3.0);
        QCOMPARE(currentId(m), third);
        QCOMPARE(GetRowCountPhaseKeepPosition(f.get()), 3);
        QCOMPARE(currentId(m), third);
        QCOMPARE(GetParentInFiderIndex(f.get()), 1);
        QCOMPARE(currentId(m), third);
        QCOMPARE(f->GetCountPhaseText(), QStringLiteral("3"));
        QCOMPARE(currentId(m), third);
        // This reader gives the same 3 but leaves the cursor on the feeder's row. It has to come
        // after the position-keeping readers, since it moves the cursor they are checked against.
        QCOMPARE(GetRowCountPhase(f.get()), 3);
        QCOMPARE(currentId(m), in);
        QCOMPARE(GetRowCountPhase(fider<TEOutFider>(999).get()), -1);
    }

    void feederAccessors()
    {
        ModelFixture m;
        const int main = m.Shield(1, 2, {{"MainShield", true}, {"Alias", "ГРЩ"}, {"isMainMagistral", true}});
        const int lamp = m.Row({{"Type", 5}, {"LengthRoute", 33.0}, {"Alias", "Гр.1"}});
        // LengthRoute 1.0 and Alias "own" are decoys: if a reader took them from the feeder's row
        // instead of the lamp's, the checks below would see 1.0 and "own" in place of 33.0 and
        // Гр.1.
        const int out = m.OutFider(main, 0, {{"idConnectionToFider", lamp}, {"Sp", 3.14159}, {"LossVoltage", 0.125},
                                             {"PlannedLossVoltage", 0.375}, {"SystemEarth", 3},
                                             {"LengthRoute", 1.0}, {"Alias", "own"}});
        const int spare = m.OutFider(main, 1, {{"SystemEarth", 6}});
        const int transformer = m.Row({{"Type", 3}, {"Name", "ТМ-400"}});
        const int in = m.InFider(main, 0, {{"idConnectionToFider", transformer}, {"LengthRoute", 7.0},
                                           {"Alias", "ввод"}, {"Name", "Ввод 1"}});

        auto o = fider<TEOutFider>(out);
        QCOMPARE(GetFiderSp(o.get()), 3.14);
        // Two decimals go to the even neighbour on an exact tie: 12.5 -> 12, 37.5 -> 38.
        QCOMPARE(GetFiderLossVoltage(o.get()), std::optional<double>(0.12));
        // 0.125 and 0.375 are exact in binary, so scaling by 100 gives true ties. Rounding half
        // away from zero would still pass here with 0.38 but would turn the 0.12 above into 0.13,
        // so both values are needed to fix the rule.
        QCOMPARE(GetFiderPlannedLossVoltage(o.get()), 0.38);
        QCOMPARE(GetFiderConnectionId(o.get()), lamp);
        QCOMPARE(GetFiderSystemEarthText(o.get()), QStringLiteral("TN_C_S"));
        QCOMPARE(GetFiderSystemEarthText(fider<TEOutFider>(spare).get()), QString());
        // An outgoing line keeps its route length and alias on the row it feeds.
        QCOMPARE(GetFiderLengthRoute(o.get()), 33.0);
        QCOMPARE(GetFiderAlias(o.get()), QStringLiteral("Гр.1"));
        QVERIFY(HasFiderConnection(o.get()));
        // The flag is set on the board's row, not on the feeder's, so the answer has to come
        // through the board. Main trunk and plain trunk are separate answers: the first being true
        // does not make the second true.
        QVERIFY(IsMainMagistralFider(o.get()));
        QVERIFY(!IsMagistralFider(o.get()));
        QVERIFY(!IsMainShieldInputFider(o.get()));

        auto s = fider<TEOutFider>(spare);
        // With no connected row an outgoing feeder reports length 0.0 and an empty alias, not the
        // -1 that a board gives for a missing input length.
        QCOMPARE(GetFiderLengthRoute(s.get()), 0.0);
        QCOMPARE(GetFiderAlias(s.get()), QString());
        QVERIFY(!HasFiderConnection(s.get()));

        auto i = fider<TEInFider>(in);
        // An input is read the other way round from an outgoing line: length and alias come from
        // its own row, even though it is connected to the transformer.
        QCOMPARE(GetFiderLengthRoute(i.get()), 7.0);
        QCOMPARE(GetFiderAlias(i.get()), QStringLiteral("ввод"));
        QVERIFY(IsMainShieldInputFider(i.get()));
        QCOMPARE(i->GetRowName(), QStringLiteral("Ввод 1"));
        QCOMPARE(i->GetSourceName(), QStringLiteral("ТМ-400"));
        // The source is a transformer, not a feeder of another board, so there is no board alias
        // to give, while the source name is still found.
        QCOMPARE(i->GetSourceShieldAlias(), QString());

        auto gone = fider<TEOutFider>(999);
        QCOMPARE(GetFiderSp(gone.get()), 0.0);
        // A missing row gives connection id 0, so an outgoing feeder with no row looks the same as
        // one that is not connected.
        QCOMPARE(GetFiderConnectionId(gone.get()), 0);
        QVERIFY(!HasFiderConnection(gone.get()));
        // An input counts as connected without looking.
        QVERIFY(HasFiderConnection(fider<TEInFider>(999).get()));
    }

    // Qt Test pairs this with rowFunctions by the _data suffix and runs that slot once for each
    // row. The column names must match the QFETCH names and the columns must be added before the
    // first row. Codes 0 and 6 sit just outside the known range 1 to 5 and must give an empty
    // text.
    void rowFunctions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "TN_C";
        QTest::newRow("2") << 2 << "TN_S";
        QTest::newRow("3") << 3 << "TN_C_S";
        QTest::newRow("4") << 4 << "TT";
        QTest::newRow("5") << 5 << "IT";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("6") << 6 << "";
    }

    void rowFunctions()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(SystemEarthText(code), text);
    }

    void fiderTypeAndConnectedType()
    {
        ModelFixture m;
        const int a = m.Shield(1, 2);
        const int in = m.InFider(a, 0);
        const int out = m.OutFider(a, 0, {{"idConnectionToFider", a}});
        const int dangling = m.OutFider(a, 1, {{"idConnectionToFider", 999}});
        // Section and untyped feeders are written as plain rows with no board, so the type text
        // can depend on TypeFider alone.
        const int section = m.Row({{"Type", 2}, {"TypeFider", 3}});
        const int none = m.Row({{"Type", 2}, {"TypeFider", 0}});
        QCOMPARE(GetFiderTypeText(in), QStringLiteral("Вводной"));
        QCOMPARE(GetFiderTypeText(out), QStringLiteral("Отходящий"));
        QCOMPARE(GetFiderTypeText(section), QStringLiteral("Секционный"));
        QCOMPARE(GetFiderTypeText(none), QString());
        QCOMPARE(GetFiderType(999), -1);
        QCOMPARE(GetConnectedObjectType(out), 1);
        // A connection to a row that does not exist and a feeder that does not exist both give -2,
        // whereas GetFiderType gives -1 for a missing feeder. Callers must not test the two
        // functions for the same value.
        QCOMPARE(GetConnectedObjectType(dangling), -2);
        QCOMPARE(GetConnectedObjectType(999), -2);
    }

    // Codes 0 to 6 map to themselves and carry a text; 7 means no device. Code 9 lies outside the
    // list and is folded into 7, so callers need to test for one value only.
    void commutationKindAndText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 0 << "Автомат";
        QTest::newRow("1") << 1 << 1 << "УЗО";
        QTest::newRow("2") << 2 << 2 << "Рубильник";
        QTest::newRow("3") << 3 << 3 << "Предохранитель";
        QTest::newRow("4") << 4 << 4 << "Автомат+УЗО";
        QTest::newRow("5") << 5 << 5 << "Рубильник+Автомат";
        QTest::newRow("6") << 6 << 6 << "Рубильник+Предохранитель";
        QTest::newRow("7") << 7 << 7 << "";
        QTest::newRow("9 is no device") << 9 << 7 << "";
    }

    void commutationKindAndText()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, text);
        ModelFixture m;
        const int a = m.Shield(1, 1);
        const int row = m.OutFider(a, 0, {{"dcComutation", code}});
        // The same outgoing row is read through four feeder classes, inputs included, so the
        // device must be taken from dcComutation whatever class or direction the object has.
        std::vector<std::unique_ptr<TEFider>> fiders;
        fiders.push_back(fider<TEInFider>(row));
        fiders.push_back(fider<TEOutFider>(row));
        fiders.push_back(fider<TEInFiderShieldKpy>(row));
        fiders.push_back(fider<TEOutFiderShieldKpy>(row));
        for (auto& f : fiders) {
            QCOMPARE(f->GetCommutationKind(), kind);
            QCOMPARE(f->GetCommutationText(), text);
        }
        QCOMPARE(fider<TEInFider>(row)->ReadCommutationKind(), kind);
        // A missing row also reads as 7, the no-device kind, and not as -1.
        QCOMPARE(fider<TEOutFider>(999)->GetCommutationKind(), 7);
    }

    void outgoingFeederTexts()
    {
        ModelFixture m;
        const int a = m.Shield(0, 4, {{"Alias", "ЩР-1"}});
        const int lamp = m.Row({{"Type", 5}, {"Name", "Светильники"}});
        const int b = m.Shield(1, 0, {{"Alias", "ЩР-2"}});
        const int bIn = m.InFider(b, 0, {{"Name", "Ввод ЩР-2"}});
        const int load = m.Row({{"Type", 8}, {"Alias", "Дом 5"}, {"Name", "Щит дома"}});
        const int toLamp = m.OutFider(a, 0, {{"Name", "Гр.1"}, {"idConnectionToFider", lamp}, {"idChild", lamp}});
        // The connection id is set but names no row. The texts must treat this as a spare feeder,
        // so a non-zero idConnectionToFider alone is not enough to call it connected.
        const int spare = m.OutFider(a, 1, {{"Name", "Гр.2"}, {"idConnectionToFider", 999}});
        const int toB = m.OutFider(a, 2, {{"Name", "Гр.3"}, {"idConnectionToFider", bIn}});
        const int toLoad = m.OutFider(a, 3, {{"Name", "Гр.4"}, {"idConnectionToFider", load}});

        auto l = fider<TEOutFider>(toLamp);
        // The chain runs from the load back to the board: kind of load (from Type 5), feeder name,
        // board alias. Spaces and arrows are compared literally, and this separator differs from
        // the one in the route text.
        QCOMPARE(l->GetConnectionText(), QStringLiteral("Осветительная арматура - > Гр.1 - > ЩР-1"));
        QCOMPARE(l->GetEquipmentText(), QStringLiteral("Светильники"));
        QCOMPARE(l->GetRouteText(), QStringLiteral("Гр.1  ->  (Светильники)"));

        auto s = fider<TEOutFider>(spare);
        QCOMPARE(s->GetConnectionText(), QStringLiteral("Нет подключения."));
        QCOMPARE(s->GetEquipmentText(), QStringLiteral("Нет оборудования"));
        QCOMPARE(s->RouteText(), QStringLiteral("Гр.2  ->  (Резерв)"));

        auto d = fider<TEOutFider>(toB);
        // When the line feeds another board's input, the chain names the far end: the input, then
        // the board it belongs to. The feeder's own name Гр.3 is left out here and appears only in
        // the route text.
        QCOMPARE(d->GetConnectionText(), QStringLiteral("Ввод ЩР-2 - > ЩР-2"));
        QCOMPARE(d->GetRouteText(), QStringLiteral("Гр.3  ->  ЩР-2(Ввод ЩР-2)"));

        auto p = fider<TEOutFider>(toLoad);
        QCOMPARE(p->GetEquipmentText(), QStringLiteral("Щит с нагрузкой"));
        // For a load of type 8 the route shows the alias and a fixed wording in nested brackets.
        // The row's Name, Щит дома, is not used here.
        QCOMPARE(p->GetRouteText(), QStringLiteral("Гр.4  ->  (Дом 5 (Щит с нагрузкой))"));
        QCOMPARE(p->GetConnectionText(), QStringLiteral("Щит с подключенной нагрузкой - > Гр.4 - > ЩР-1"));
        // A switchgear panel's feeder names the load by its name.
        QCOMPARE(fider<TEOutFiderShieldKpy>(toLoad)->GetEquipmentText(), QStringLiteral("Щит дома"));
        // A missing feeder row gives an empty text, while an existing feeder with a dangling
        // connection gives Нет оборудования.
        QCOMPARE(fider<TEOutFider>(999)->GetEquipmentText(), QString());
    }

    void inputFeederTexts()
    {
        ModelFixture m;
        const int up = m.Shield(0, 1, {{"Alias", "ГРЩ"}});
        const int upOut = m.OutFider(up, 0, {{"Name", "Гр.7"}});
        const int b = m.Shield(2, 0, {{"Alias", "ЩР-2"}});
        const int transformer = m.Row({{"Type", 3}, {"Name", "ТМ-400"}, {"Parent", 999}});
        const int fed = m.InFider(b, 0, {{"Name", "Ввод 1"}, {"idConnectionToFider", upOut}});
        const int fromTransformer = m.InFider(b, 1, {{"Name", "Ввод 2"}, {"idConnectionToFider", transformer}});

        auto f = fider<TEInFider>(fed);
        QCOMPARE(f->GetConnectionText(), QStringLiteral("Гр.7 - > ГРЩ"));
        QCOMPARE(f->GetEquipmentText(), QStringLiteral("Гр.7"));
        // The route starts with the input's own name, then gives the source board's alias with the
        // upstream feeder in brackets. The feeder stands in idConnectionToFider and its board is
        // found from there.
        QCOMPARE(f->RouteText(), QStringLiteral("Ввод 1  ->  ГРЩ(Гр.7)"));
        QCOMPARE(f->GetSourceShieldAlias(), QStringLiteral("ГРЩ"));

        // A transformer whose Parent names no row has no connection to tell.
        auto t = fider<TEInFider>(fromTransformer);
        QCOMPARE(t->GetConnectionText(), QStringLiteral("Нет подключения."));
        QCOMPARE(t->RouteText(), QStringLiteral("Ввод 2  ->  (ТМ-400)"));
        // Only the row is changed, and the same object t then gives the new text, so the
        // connection text must be read afresh on each call and not cached.
        m.Set(transformer, {{"Parent", b}});
        QCOMPARE(t->GetConnectionText(), QStringLiteral("Трансформатор - > ЩР-2"));

        // A missing input row gives Нет оборудования, unlike an outgoing feeder, whose equipment
        // text is empty in that case.
        QCOMPARE(fider<TEInFider>(999)->GetEquipmentText(), QStringLiteral("Нет оборудования"));
    }

    void switchgearInputTexts()
    {
        ModelFixture m;
        const int kru = m.Shield(0, 0, {{"Alias", "КРУ-1"}});
        // The row is written by hand with Type 2 and a Parent, and has no idConnectionToFider. The
        // texts need only the row's name and the alias of its parent board, since the source is a
        // fixed wording.
        const int in = m.Row({{"Type", 2}, {"Parent", kru}, {"Name", "Ввод панели"}});
        auto k = fider<TEInFiderShieldKpy>(in);
        QCOMPARE(k->GetEquipmentText(), QStringLiteral("КРУ"));
        QCOMPARE(k->RouteText(), QStringLiteral("Ввод панели  ->  Щины КРУ"));
        QCOMPARE(k->GetConnectionText(), QStringLiteral("Шины КРУ  - > КРУ-1"));
        auto gone = fider<TEInFiderShieldKpy>(999);
        QCOMPARE(gone->GetEquipmentText(), QStringLiteral("КРУ"));
        // Without a row the fixed parts stay and only the looked-up name and alias drop out,
        // leaving the separators in place.
        QCOMPARE(gone->GetRouteText(), QStringLiteral("  ->  Щины КРУ"));
        QCOMPARE(gone->GetConnectionText(), QStringLiteral("Шины КРУ  - > "));
    }

    // The rows show which phase count decides the choices. For device 3 it is the board's: with
    // board 1 and own 3 the list is A, B, C, and with board 2 it is empty. For the others it is
    // the feeder's own: device 6 with board 3 and own 1 also gives A, B, C, without ABC. The phase
    // text depends on the code alone, so a three-phase breaker with code 2 still reads B, and 21
    // is no known code.
    void phaseTextAndChoices_data()
    {
        QTest::addColumn<int>("boardPhases");
        QTest::addColumn<int>("ownPhases");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("phaseCode");
        QTest::addColumn<QString>("phaseText");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("single fuse on three phases") << 3 << 1 << 3 << 1 << "A" << QStringList{"ABC", "A", "B", "C"};
        QTest::newRow("single fuse on one phase") << 1 << 3 << 3 << 123 << "ABC" << QStringList{"A", "B", "C"};
        QTest::newRow("single fuse on two phases") << 2 << 1 << 3 << 12 << "AB" << QStringList{};
        QTest::newRow("knife switch and fuse: own count") << 3 << 1 << 6 << 13 << "AC" << QStringList{"A", "B", "C"};
        QTest::newRow("two-phase breaker") << 3 << 2 << 0 << 23 << "BC" << QStringList{"AB", "AC", "BC"};
        QTest::newRow("three-phase breaker") << 3 << 3 << 0 << 2 << "B" << QStringList{"ABC"};
        QTest::newRow("phase code 21") << 3 << 0 << 0 << 21 << "" << QStringList{};
    }

    void phaseTextAndChoices()
    {
        QFETCH(int, boardPhases);
        QFETCH(int, ownPhases);
        QFETCH(int, device);
        QFETCH(int, phaseCode);
        QFETCH(QString, phaseText);
        QFETCH(QStringList, choices);
        ModelFixture m;
        // The phase code is stored in the catalogue under key 40, not in the feeder's row; the row
        // reaches it through idFiderTable.
        m.Catalog.Phases.insert(40, phaseCode);
        const int a = m.Shield(0, 1, {{"CountPhase", boardPhases}});
        const int row = m.OutFider(a, 0, {{"CountPhase", ownPhases}, {"dcComutation", device}, {"idFiderTable", 40}});
        std::vector<std::unique_ptr<TEFider>> fiders;
        fiders.push_back(fider<TEOutFider>(row));
        fiders.push_back(fider<TEInFider>(row));
        fiders.push_back(fider<TEOutFiderShieldKpy>(row));
        for (auto& f : fiders) {
            // The list starts with an entry of its own to show that FillPhaseChoices appends and
            // does not clear. A caller that reuses a list must empty it first.
            QStringList list{QStringLiteral("kept")};
            f->FillPhaseChoices(list);
            QCOMPARE(list, QStringList{QStringLiteral("kept")} + choices);
            QCOMPARE(f->GetPhaseText(), phaseText);
        }
    }
};

// The guiless main runs the slots under a QCoreApplication, so no display is needed. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFiderRecords)
#include "tst_FiderRecords.moc"
