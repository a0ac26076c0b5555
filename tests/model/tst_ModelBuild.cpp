/*
 * Writes switchboard, feeder and consumer rows through a ModelFixture, turns them into the object
 * tree under NetworkRoot with BuildNetworkModel, and checks the tree's order, numbers, values and
 * links. The row ids the fixture returns serve both to link rows to one another and to find the
 * built objects again. Rows have to be complete before the build, because later writes reach the
 * objects only through a reread, an added switchboard or another build. Other tests put a counting
 * fake catalogue behind the model to see how often a record is asked for, or add and remove
 * switchboards in a model already built.
 */
#include "model/AEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/LineConductors.h"
#include "model/ModelFixture.h"

#include <QtTest>

// The model build from small BDEClient fixtures, the lookups and the upkeep.
// (The method the model takes from the Equipment object: tests/editing.)
class TestModelBuild : public QObject {
    Q_OBJECT

    static QList<int> shieldIds()
    {
        // Gives the ids in list order, unsorted, so a comparison with it checks the order as well
        // as the members. It reads NetworkRoot unguarded and needs a built model.
        QList<int> ids;
        for (TEEShield* s : NetworkRoot->Shields)
            ids.append(s->id);
        return ids;
    }

private slots:
    // The project file's blocks go to switchboards by position, so the order
    // must be the row ids', not the rows' natural order.
    void switchboardsComeInAscendingRowId()
    {
        ModelFixture m;
        QList<int> made;
        // Eleven rows take the ids 1 to 11. Only the third is a switchboard for now; the rest are
        // rows of Type 5, which the model does not list as switchboards.
        for (int i = 1; i <= 11; ++i) {
            if (i == 3)
                made.append(m.Shield(0, 0, {{"X", 30}, {"Y", 40}, {"XConnect", 31}, {"YConnect", -10},
                                             {"isMagistral", true}, {"idWireTable", 9}}));
            else
                made.append(m.Row({{"Type", 5}}));
        }
        const int front = m.RowAtFront({{"Type", 1}});  // id 12, first in natural order
        // Index 6 of the list is id 7. Changing its Type after the fact makes a switchboard whose
        // id lies between the other two.
        const int seven = made[6];
        m.Set(seven, {{"Type", 1}});
        // Pins the id the fixture hands out, since the expected order below depends on it.
        QCOMPARE(front, 12);

        BuildNetworkModel();
        // The rows' natural order would give 12, 3, 7.
        QCOMPARE(shieldIds(), QList<int>({3, 7, 12}));
        TEEShield* s = NetworkRoot->Shields[0];
        QCOMPARE(s->NodeKind, 1);
        QVERIFY(!s->IsKpySubShield);
        QCOMPARE(s->X, 30);
        QCOMPARE(s->Y, 40);
        QCOMPARE(s->XConnect, 31);
        QCOMPARE(s->YConnect, -10);
        QVERIFY(s->isMagistral);
        // The row sets no such field, so the flag must come out false and not follow isMagistral.
        QVERIFY(!s->isMainMagistral);
        QCOMPARE(s->idWireTable, 9);
        // An ordinary switchboard must not turn up among the panels of a complete switchgear.
        QVERIFY(NetworkRoot->KpyShields.IsEmpty());
    }

    // Feeder numbers run on from one switchboard to the next in row-id order. Within a switchboard
    // the inputs come first, then the outgoing feeders, both by position: two inputs and three
    // outputs take 1 to 5, so the next switchboard starts at 6.
    void feedersAreNumberedAcrossTheProject()
    {
        ModelFixture m;
        // The two numbers given to Shield are its counts of input and outgoing feeders.
        const int a = m.Shield(2, 3, {{"Alias", "ЩР-1"}});
        // The feeder rows are written out of position order on purpose, outgoing 2 before 0 and 1.
        // A build that followed the row ids would fail the checks below.
        const int in0 = m.InFider(a, 0, {{"CountCable", 2}, {"LengthRoute", 12.5}, {"XConnect", 7}, {"YConnect", -4}});
        const int out2 = m.OutFider(a, 2);
        const int out0 = m.OutFider(a, 0);
        const int in1 = m.InFider(a, 1);
        const int out1 = m.OutFider(a, 1, {{"CountCable", 3}, {"LengthRoute", 40.25}, {"XConnect", 11}, {"YConnect", 13}});
        const int b = m.Shield(1, 3);
        const int bIn = m.InFider(b, 0);
        const int bOut0 = m.OutFider(b, 0);
        const int bOut2 = m.OutFider(b, 2);  // position 1 has no row

        BuildNetworkModel();
        TEEShield* sa = FindShield(a);
        TEEShield* sb = FindShield(b);
        QVERIFY(sa && sb);
        QCOMPARE(sa->InFiders.Count(), 2);
        QCOMPARE(sa->OutFiders.Count(), 3);
        QCOMPARE(sa->InFiders[0]->RowId, in0);
        QCOMPARE(sa->InFiders[1]->RowId, in1);
        QCOMPARE(sa->InFiders[0]->Number, 1);
        QCOMPARE(sa->InFiders[1]->Number, 2);
        QCOMPARE(sa->OutFiders[0]->RowId, out0);
        QCOMPARE(sa->OutFiders[1]->RowId, out1);
        QCOMPARE(sa->OutFiders[2]->RowId, out2);
        // Number counts from 1 across the project and has the two inputs before it; IndexOutFider
        // is the position in the switchboard and counts from 0.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sa->OutFiders[i]->Number, 3 + i);
            QCOMPARE(sa->OutFiders[i]->IndexOutFider, i);
            QCOMPARE(sa->OutFiders[i]->Shield, sa);
            QCOMPARE(sa->OutFiders[i]->ShieldId, a);
        }
        TEInFider* first = sa->InFiders[0];
        QCOMPARE(first->ShieldAlias, QStringLiteral("ЩР-1"));
        QCOMPARE(first->ShieldId, a);
        QCOMPARE(first->Shield, sa);
        QCOMPARE(first->CountCable, 2);
        QCOMPARE(first->LengthRoute, 12.5);
        QCOMPARE(first->XConnect, 7);
        QCOMPARE(first->YConnect, -4);
        // The line's values copied onto the outgoing feeder from its own row.
        TEOutFider* line = sa->OutFiders[1];
        QCOMPARE(line->CountCable, 3);
        QCOMPARE(line->LengthRoute, 40.25);
        QCOMPARE(line->XConnect, 11);
        QCOMPARE(line->YConnect, 13);

        QCOMPARE(sb->InFiders[0]->RowId, bIn);
        QCOMPARE(sb->InFiders[0]->Number, 6);
        QCOMPARE(sb->OutFiders.Count(), 2);
        QCOMPARE(sb->OutFiders[0]->RowId, bOut0);
        QCOMPARE(sb->OutFiders[1]->RowId, bOut2);
        // The empty position 1 leaves its mark in the index only: the feeder at position 2 stands
        // second in the list and takes number 8, with no number spent on the gap.
        QCOMPARE(sb->OutFiders[1]->IndexOutFider, 2);
        QCOMPARE(sb->OutFiders[0]->Number, 7);
        QCOMPARE(sb->OutFiders[1]->Number, 8);
    }

    // A damaged count must neither hang the build nor invent feeders.
    void hugeFeederCountsStayBounded()
    {
        ModelFixture m;
        // Each count still fits a 32-bit int, but their sum of 4 000 000 000 does not, and a loop
        // over every position would run for a very long time.
        const int a = m.Shield(2000000000, 2000000000);
        m.InFider(a, 0);
        m.OutFider(a, 0);
        // Position 5000 is far out but within the declared count, so this feeder must be built.
        // The one at -1 has no valid position and is left out, which makes two of the three rows.
        m.OutFider(a, 5000);
        m.OutFider(a, -1);
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QCOMPARE(s->InFiders.Count(), 1);
        QCOMPARE(s->OutFiders.Count(), 2);
        QCOMPARE(s->OutFiders[1]->IndexOutFider, 5000);
    }

    // Codes 0 to 3 stand for a single device and 4 to 6 for a pair held in one object. An empty
    // device name is this table's mark for a code that must build nothing.
    void devicesFollowTheCommutationCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("device");
        QTest::newRow("0") << 0 << "TEAutomat";
        QTest::newRow("1") << 1 << "TEUzo";
        QTest::newRow("2") << 2 << "TEKnifeSwitch";
        QTest::newRow("3") << 3 << "TEFuze";
        QTest::newRow("4") << 4 << "TEAutomatUzo";
        QTest::newRow("5") << 5 << "TEKnifeSwitchAutomat";
        QTest::newRow("6") << 6 << "TEKnifeSwitchFuse";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("9") << 9 << "";
    }

    // The same code goes to an input and to an outgoing feeder, because both kinds carry their own
    // set of device members and both have to be filled.
    void devicesFollowTheCommutationCode()
    {
        QFETCH(int, code);
        QFETCH(QString, device);
        ModelFixture m;
        // Four different ids, for the breaker, the RCD, the knife switch and the fuse in that
        // order, so a value that lands in the wrong device shows.
        m.Catalog.Fiders[40] = TFiderSwitchIds{11, 12, 13, 14};
        const int a = m.Shield(1, 1);
        m.InFider(a, 0, {{"idFiderTable", 40}, {"dcComutation", code}});
        m.OutFider(a, 0, {{"idFiderTable", 40}, {"dcComutation", code}});
        BuildNetworkModel();
        TEInFider* in = FindShield(a)->InFiders[0];
        TEOutFider* out = FindShield(a)->OutFiders[0];

        // A generic lambda, since the two feeder classes merely share the member names. The
        // pointers it returns are borrowed; the feeder's smart pointers keep the ownership.
        auto devices = [](auto* f) {
            QList<TLEquipment*> set;
            // The element type has to be spelled out: the seven pointers have different types, and
            // a bare braced list could not be deduced.
            for (TLEquipment* d : std::initializer_list<TLEquipment*>{
                     f->Automat.get(), f->Uzo.get(), f->KnifeSwitch.get(), f->Fuze.get(), f->AutomatUzo.get(),
                     f->KnifeSwitchAutomat.get(), f->KnifeSwitchFuse.get()})
                if (d)
                    set.append(d);
            return set;
        };
        for (const QList<TLEquipment*>& set : {devices(in), devices(out)}) {
            if (device.isEmpty()) {
                QVERIFY(set.isEmpty());
                continue;
            }
            // Exactly one device: a code must not leave a second member filled beside the right
            // one.
            QCOMPARE(set.size(), 1);
            QCOMPARE(set[0]->ClassName(), device);
            QCOMPARE(static_cast<TEEShield*>(set[0])->NodeKind, 0);
        }
        if (code == 0)
            QCOMPARE(out->Automat->SafeAutomat, 11);
        if (code == 3)
            QCOMPARE(in->Fuze->SafeFuse, 14);
        // A pair takes its two ids from the same catalogue record, one for each part.
        if (code == 4) {
            QCOMPARE(out->AutomatUzo->Automat->SafeAutomat, 11);
            QCOMPARE(out->AutomatUzo->Uzo->Uzo, 12);
        }
        if (code == 5) {
            QCOMPARE(out->KnifeSwitchAutomat->KnifeSwitch->KnifeSwitch, 13);
            QCOMPARE(out->KnifeSwitchAutomat->Automat->SafeAutomat, 11);
            QCOMPARE(in->KnifeSwitchAutomat->KnifeSwitch->KnifeSwitch, 13);
            QCOMPARE(in->KnifeSwitchAutomat->Automat->SafeAutomat, 11);
        }
        if (code == 6) {
            QCOMPARE(in->KnifeSwitchFuse->KnifeSwitch->KnifeSwitch, 13);
            QCOMPARE(in->KnifeSwitchFuse->Fuze->SafeFuse, 14);
        }
    }

    // Code 0 asks for a breaker, but the catalogue has no record 99. The code alone must not make
    // a device with empty values.
    void noCatalogueFeederGivesNoDevice()
    {
        ModelFixture m;
        const int a = m.Shield(0, 1);
        m.OutFider(a, 0, {{"idFiderTable", 99}, {"dcComutation", 0}});
        BuildNetworkModel();
        QVERIFY(!FindShield(a)->OutFiders[0]->Automat);
    }

    // Guards a build that searched the base for the same device and line
    // records at every feeder: each is asked once, every feeder gets its values.
    void buildAsksEachCatalogueRecordOnce()
    {
        ModelFixture m;
        m.Catalog.Fiders[40] = TFiderSwitchIds{11, 12, 13, 14};
        m.Catalog.Wires[{"ElWire", 5}] = TWireCatalogRecord{4, 1, 42.0, "ВВГ 4x10+1x6", "4x10+1x6", 70};
        m.Catalog.Marks[70] = TWireMarkRecord{660.0, "ВВГ"};
        // One input and three outgoing feeders share device record 40 and line record 5; the
        // fourth outgoing feeder names a device record that does not exist.
        const int a = m.Shield(1, 4);
        const QVariantMap feeder{{"idFiderTable", 40}, {"dcComutation", 0}, {"TableName", "ElWire"}, {"idWireTable", 5}};
        m.InFider(a, 0, feeder);
        for (int i = 0; i < 3; ++i)
            m.OutFider(a, i, feeder);
        m.OutFider(a, 3, {{"idFiderTable", 99}, {"dcComutation", 0}});
        BuildNetworkModel();
        QCOMPARE(&ModelCatalog(), static_cast<TModelCatalog*>(&m.Catalog));  // the build's store is gone
        // The line's mark is a record of its own, reached through the 70 in the wire record. A
        // search that finds nothing, as for 99, counts as an ask too.
        const QMap<QString, int> once{{"ElFider 40", 1}, {"ElFider 99", 1}, {"ElWire 5", 1}, {"ElWireMark 70", 1}};
        // Comparing the whole map also catches an ask for a record no row names.
        QCOMPARE(m.Catalog.Asks, once);
        TEEShield* s = FindShield(a);
        QCOMPARE(s->InFiders[0]->Automat->SafeAutomat, 11);
        QCOMPARE(s->InFiders[0]->ElWire->markName, QStringLiteral("ВВГ"));
        for (int i = 0; i < 3; ++i) {
            TEOutFider* f = s->OutFiders[i];
            QCOMPARE(f->Automat->SafeAutomat, 11);
            // Four cores plus the one extra core of the record make 5.
            QCOMPARE(f->ElWire->ConductorCount, 5);
            QCOMPARE(f->ElWire->Voltage, 660.0);
        }
        QVERIFY(!s->OutFiders[3]->Automat);

        // A second build reads the catalogue again: nothing is kept between builds.
        BuildNetworkModel();
        // One ask from each build. If answers outlived a build, this would still be 1.
        QCOMPARE(m.Catalog.Asks.value("ElFider 40"), 2);
    }

    // Guards a stale record: kept answers go when the catalogue's base changes.
    void keptRecordsGoWhenTheBaseChanges()
    {
        // No model is built here. The keeping catalogue reads through to source, so source is
        // declared first and is destroyed last.
        FakeCatalog source;
        source.Fiders[40] = TFiderSwitchIds{11, 12, 13, 14};
        source.Marks[70] = TWireMarkRecord{660.0, "ВВГ"};
        TKeptModelCatalog kept(source);
        QCOMPARE(kept.FiderSwitches(40)->SafeAutomat, 11);
        // Asking for the missing mark now gives the catalogue a "not found" to keep, so the later
        // check shows that such an answer is dropped too.
        QVERIFY(!kept.WireMark(71));
        source.Fiders[40].SafeAutomat = 21;
        source.Marks[71] = TWireMarkRecord{1000.0, "АВВГ"};
        QCOMPARE(kept.FiderSwitches(40)->SafeAutomat, 11);  // the base has not changed for the catalogue
        // The generation is what tells the keeping catalogue that its answers are stale. After it
        // moves, feeder records and marks alike must be read afresh.
        ++source.BaseGeneration;
        QCOMPARE(kept.FiderSwitches(40)->SafeAutomat, 21);
        QCOMPARE(kept.WireMark(71)->Voltage, 1000.0);
        QCOMPARE(kept.WireMark(70)->markName, QStringLiteral("ВВГ"));
        // Three calls before and after the change, two asks: the one in the middle was answered
        // from what was kept.
        QCOMPARE(source.Asks.value("ElFider 40"), 2);
    }

    // Guards a reread of a row or two that read the whole feeder table after
    // every base write (a whole read costs every feeder of the project): the
    // first records are searched one by one, the table is read whole once
    // only past them, and no record is asked twice.
    void keptFeederRecordsAreSearchedUntilManyAreAsked()
    {
        FakeCatalog source;
        source.WholePass = true;
        for (int id = 1; id <= 40; ++id)
            source.Fiders[id] = TFiderSwitchIds{id, 0, 0, 0};
        TKeptModelCatalog kept(source);
        // Sixteen different records is the most that may be searched one by one; none of these may
        // start the read of the whole table.
        for (int id = 1; id <= 16; ++id)
            QCOMPARE(kept.FiderSwitches(id)->SafeAutomat, id);
        // A repeat of a kept record. It causes no search, so the count for 3 stays at 1.
        QCOMPARE(kept.FiderSwitches(3)->SafeAutomat, 3);
        QCOMPARE(source.Asks.value("ElFider whole"), 0);
        QCOMPARE(source.Asks.value("ElFider 3"), 1);
        // The ask for 17 brings the whole read, and the records up to 40 are answered from it.
        // That is why 17 has no search of its own.
        for (int id = 17; id <= 40; ++id)
            QCOMPARE(kept.FiderSwitches(id)->SafeAutomat, id);
        // Absent from the table. Once the table has been read whole, a missing id is known to be
        // missing without another search.
        QVERIFY(!kept.FiderSwitches(41));
        QCOMPARE(source.Asks.value("ElFider whole"), 1);
        QCOMPARE(source.Asks.value("ElFider 17"), 0);
        QCOMPARE(source.Asks.value("ElFider 41"), 0);
    }

    // Guards a feeder set's edit that read every row naming the set again,
    // line records and links included (10 000 rows of one set on a large
    // project), and then the whole model once the base had moved: the set's
    // write, as the base's log tells it, reads every feeder of the set into
    // the objects it holds, the record asked once and nothing else, a
    // feeder of another set keeping its own.
    void aFeederSetsDevicesReachEveryFeederOfTheSet()
    {
        // Feeders of set 40 are an input with a combined device and two outgoing ones with a plain
        // breaker; the third outgoing feeder belongs to set 41.
        ModelFixture m;
        m.Catalog.Fiders[40] = TFiderSwitchIds{11, 12, 13, 14};
        m.Catalog.Fiders[41] = TFiderSwitchIds{21, 0, 0, 0};
        m.Catalog.Wires[{"ElWire", 5}] = TWireCatalogRecord{4, 1, 42.0, "ВВГ 4x10+1x6", "4x10+1x6", 70};
        const int a = m.Shield(1, 3);
        const QVariantMap feeder{{"idFiderTable", 40}, {"dcComutation", 0}, {"TableName", "ElWire"}, {"idWireTable", 5}};
        m.InFider(a, 0, {{"idFiderTable", 40}, {"dcComutation", 4}});  // a breaker with an RCD
        m.OutFider(a, 0, feeder);
        m.OutFider(a, 1, feeder);
        m.OutFider(a, 2, {{"idFiderTable", 41}, {"dcComutation", 0}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        // Kept to show that the reread writes into the existing object. Were the device replaced,
        // pointers held elsewhere would dangle.
        const TEAutomat* held = s->OutFiders[0]->Automat.get();
        m.Catalog.Fiders[40] = TFiderSwitchIds{31, 32, 13, 14};
        // Changing the fake's record is not enough: the write has to be logged for the reread to
        // know which set changed. The asks are cleared afterwards so that those of the build do
        // not count.
        m.Catalog.Write(TModelCatalog::TTableRead::Fider, 40);
        m.Catalog.Asks.clear();
        // EditedRows says that the reread took the path of single rows and did not rebuild the
        // model.
        QCOMPARE(RereadNetworkModel(), TModelReread::EditedRows);
        // One ask serves three feeders, and ElWire 5 is missing from the map although two of them
        // use it: line records are left alone.
        QCOMPARE(m.Catalog.Asks, (QMap<QString, int>{{"ElFider 40", 1}}));
        QCOMPARE(s->OutFiders[0]->Automat.get(), held);
        QCOMPARE(held->SafeAutomat, 31);
        QCOMPARE(s->OutFiders[1]->Automat->SafeAutomat, 31);
        // In a combined device the new ids have to reach the parts inside it, 31 for the breaker
        // and 32 for the RCD.
        QCOMPARE(s->InFiders[0]->AutomatUzo->Automat->SafeAutomat, 31);
        QCOMPARE(s->InFiders[0]->AutomatUzo->Uzo->Uzo, 32);
        QCOMPARE(s->OutFiders[2]->Automat->SafeAutomat, 21);
    }

    // A line of single-core cables or wires is laid one per conductor, as the
    // earthing rules give them (LineNeeds::RowConductors): L1–L3, N and PE
    // after the main board (5), L, N and PE on one phase (3); on the
    // transformer's line L1–L3 and a PEN where the core has a PEN's least
    // section, 16 mm² aluminium or 10 mm² copper (ПУЭ 1.7.132), else N and
    // PE apart. Guards the count of phases + 1 that billed and journalled
    // every wire line a conductor short.
    void singleCoreLinesCountTheirConductors_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("transformerLine");
        QTest::addColumn<double>("section");
        QTest::addColumn<bool>("copper");
        QTest::addColumn<int>("conductors");
        QTest::newRow("three phases after the main board") << 3 << false << 25.0 << false << 5;
        QTest::newRow("one phase after the main board") << 1 << false << 2.5 << true << 3;
        QTest::newRow("transformer line, 25 mm² aluminium") << 3 << true << 25.0 << false << 4;
        QTest::newRow("transformer line, 10 mm² aluminium") << 3 << true << 10.0 << false << 5;
        QTest::newRow("transformer line, 10 mm² copper") << 3 << true << 10.0 << true << 4;
        QTest::newRow("transformer line, 6 mm² copper") << 3 << true << 6.0 << true << 5;
        // With one phase the section makes no difference: 25 mm² aluminium would allow a PEN on
        // three phases, yet L, N and PE are counted here.
        QTest::newRow("transformer line on one phase") << 1 << true << 25.0 << false << 3;
    }
    void singleCoreLinesCountTheirConductors()
    {
        QFETCH(int, phases);
        QFETCH(bool, transformerLine);
        QFETCH(double, section);
        QFETCH(bool, copper);
        QFETCH(int, conductors);
        ModelFixture m;
        // The record has one core and no extra core, so the count must come from the laying rule.
        // The section under test is the last field; the text 1x25 stays the same in all rows and
        // must not be read for it.
        m.Catalog.Wires[{"PWire", 5}] = TWireCatalogRecord{1, 0, 80.0, "АПВ 1x25", "1x25", 70, section};
        m.Catalog.Marks[70] = TWireMarkRecord{450.0, "АПВ", copper};
        const int a = m.Shield(1, 1);
        const int t = m.Row({{"Type", 3}});
        // A link to a row of Type 3 is what makes this a transformer's line. Link 0 means no
        // connection.
        const int in = m.InFider(a, 0, {{"TableName", "PWire"}, {"idWireTable", 5}, {"CountPhase", phases},
                                        {"idConnectionToFider", transformerLine ? t : 0}});
        m.OutFider(a, 0, {{"TableName", "PWire"}, {"idWireTable", 5}, {"CountPhase", phases}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QVERIFY(s && s->InFiders[0]->PWire);
        QCOMPARE(s->InFiders[0]->PWire->FiderRowId, in);
        QCOMPARE(s->InFiders[0]->PWire->ConductorCount, conductors);
        // The helper works from the feeder's row id, table name and record id. It must agree with
        // the built object, or the two users of the count would differ.
        QCOMPARE(LineNeeds::RunsPerCable(in, QStringLiteral("PWire"), 5), conductors);
        // The outgoing line is never a transformer's: N and PE apart.
        QCOMPARE(s->OutFiders[0]->PWire->ConductorCount, phases + 2);
    }

    // TableName chooses the member that is filled and idWireTable the record. Id 6 exists under
    // both ElWire and PWire, so a lookup by id alone would mix them up.
    void cablesFollowTheTableName()
    {
        ModelFixture m;
        m.Catalog.Wires[{"ElWire", 5}] = TWireCatalogRecord{1, 0, 42.0, "ВВГ 1x10", "1x10", 70};
        m.Catalog.Wires[{"ElWire", 6}] = TWireCatalogRecord{4, 1, 55.0, "АВВГ 4x16+1x10", "4x16+1x10", 71};
        m.Catalog.Wires[{"PWire", 6}] = TWireCatalogRecord{3, 1, 30.0, "ПВ 3x4", "3x4", 70};
        m.Catalog.Marks[70] = TWireMarkRecord{660.0, "ВВГ"};
        const int a = m.Shield(1, 7);
        const int in = m.InFider(a, 0, {{"TableName", "ElWire"}, {"idWireTable", 5}, {"CountPhase", 3}});
        m.OutFider(a, 0, {{"TableName", "ElWire"}, {"idWireTable", 6}});
        m.OutFider(a, 1, {{"TableName", "PWire"}, {"idWireTable", 6}});
        m.OutFider(a, 2, {{"TableName", "EBusWire"}, {"idWireTable", 8}});
        m.OutFider(a, 3, {{"TableName", "EBus"}, {"idWireTable", 8}, {"CountPhase", 3}});
        // The last three rows are the odd ones: record 0, a table name in the wrong case, and a
        // record the catalogue does not have.
        m.OutFider(a, 4, {{"TableName", "ElWire"}, {"idWireTable", 0}});
        m.OutFider(a, 5, {{"TableName", "elwire"}, {"idWireTable", 5}});
        m.OutFider(a, 6, {{"TableName", "ElWire"}, {"idWireTable", 77}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);

        TELWire* single = s->InFiders[0]->ElWire.get();
        QVERIFY(single);
        QCOMPARE(single->FiderRowId, in);
        QCOMPARE(single->idWireTable, 5);
        QCOMPARE(single->AmountVeins, 1);
        QCOMPARE(single->ConductorCount, 5);  // single-core, not a transformer's line: L1–L3, N and PE
        QCOMPARE(single->PossibleLongCurrent, 42.0);
        QCOMPARE(single->Name, QStringLiteral("ВВГ 1x10"));
        QCOMPARE(single->CountAndSection, QStringLiteral("1x10"));
        QCOMPARE(single->Voltage, 660.0);
        QCOMPARE(single->markName, QStringLiteral("ВВГ"));

        TEOutFider* o = s->OutFiders[0];
        QCOMPARE(o->ElWire->ConductorCount, 5);  // cores + PEN
        QVERIFY(o->ElWire->markName.isEmpty());  // mark 71 missing
        QCOMPARE(s->OutFiders[1]->PWire->ConductorCount, 3);  // a wire counts no PEN core
        // The line object goes into the member its table names and into no other.
        QVERIFY(!s->OutFiders[1]->ElWire);
        QCOMPARE(s->OutFiders[2]->EBusWire->idWireTable, 8);
        QCOMPARE(s->OutFiders[3]->EBus->idWireTable, 8);
        // A busbar counts its bars as the bill does, L1–L3 and a PEN bar:
        // 3 + 1 = 4. Guards a busbar built from the rows with 0 bars, so a
        // walk that replaced it took 0 m off the bill of materials.
        QCOMPARE(s->OutFiders[3]->EBus->ConductorCount, 4);
        // Record 0 means no line chosen, and table names are compared with case, so neither row
        // builds a line.
        for (int i : {4, 5}) {
            TEOutFider* f = s->OutFiders[i];
            QVERIFY(!f->ElWire && !f->PWire && !f->EBusWire && !f->EBus);
        }
        // A non-zero id with no record still gives an object, unlike a missing device record. It
        // keeps the row's ids, so the choice is not lost, while count and name stay empty.
        TELWire* missing = s->OutFiders[6]->ElWire.get();
        QVERIFY(missing);
        QCOMPARE(missing->idWireTable, 77);
        QCOMPARE(missing->FiderRowId, s->OutFiders[6]->RowId);
        QCOMPARE(missing->ConductorCount, 0);
        QVERIFY(missing->Name.isEmpty());
    }

    // The Type of the connected row decides the consumer's class: 5 lamp, 7 socket, 4
    // technological load, 8 power board.
    void consumersMarkTheKindOfLoad()
    {
        ModelFixture m;
        const int a = m.Shield(1, 6);
        // The lamp's cos of 0.85 differs from the 1.0 on its feeder, so a build that copied it
        // into the feeder's row would be noticed.
        const int lamp = m.Row({{"Type", 5}, {"CosMain", 0.85}});
        const int socket = m.Row({{"Type", 7}});
        const int techno = m.Row({{"Type", 4}});
        const int power = m.Row({{"Type", 8}});
        const int transformer = m.Row({{"Type", 3}, {"idTransformerTable", 33}});
        const int lampFider = m.OutFider(a, 0, {{"idConnectionToFider", lamp}, {"SpCos", 1.0}, {"RtmCos", 1.0}});
        m.OutFider(a, 1, {{"idConnectionToFider", socket}});
        m.OutFider(a, 2, {{"idConnectionToFider", techno}});
        m.OutFider(a, 3, {{"idConnectionToFider", power}});
        m.OutFider(a, 4, {{"idConnectionToFider", transformer}});
        m.OutFider(a, 5, {{"idConnectionToFider", 999}});
        m.InFider(a, 0, {{"idConnectionToFider", transformer}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QCOMPARE(s->OutFiders[0]->Consumer->ClassName(), QStringLiteral("TELamp"));
        QCOMPARE(s->OutFiders[1]->Consumer->ClassName(), QStringLiteral("TERozetka"));
        QCOMPARE(s->OutFiders[2]->Consumer->ClassName(), QStringLiteral("TETechno"));
        QCOMPARE(s->OutFiders[3]->Consumer->ClassName(), QStringLiteral("TEShieldPower"));
        // A transformer is no consumer, even when an outgoing feeder names it, and row 999 does
        // not exist.
        QVERIFY(!s->OutFiders[4]->Consumer);
        QVERIFY(!s->OutFiders[5]->Consumer);
        // The build writes no row: the lighting feeder's cos stays as it was.
        QCOMPARE(m.Get(lampFider, "SpCos").toDouble(), 1.0);
        QCOMPARE(m.Get(lampFider, "RtmCos").toDouble(), 1.0);

        // The same transformer row, named by an input, does give an object. It belongs to the
        // input feeder.
        TETransformer* t = s->InFiders[0]->Transformer.get();
        QVERIFY(t);
        QCOMPARE(t->RowId, transformer);
        QCOMPARE(t->GetRowId(), transformer);
        QCOMPARE(t->idTransformerTable, 33);
    }

    // Fault guarded: the built transformer objects had no text (the text
    // getters answered "0"); the input's IndexInFider names it.
    void transformerTextFromTheInput_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("first input") << 0 << "Трансформатор № 1";
        QTest::newRow("second input") << 1 << "Трансформатор № 2";
        // Only index 0 gives № 1; the text does not count on past 2.
        QTest::newRow("any other index") << 2 << "Трансформатор № 2";
    }
    void transformerTextFromTheInput()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        ModelFixture m;
        // The count is index + 1 so that the position lies inside it. The positions before it have
        // no rows, which leaves one input in the list.
        const int a = m.Shield(index + 1, 0);
        const int transformer = m.Row({{"Type", 3}, {"idTransformerTable", 33}});
        m.InFider(a, index, {{"idConnectionToFider", transformer}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QVERIFY(s && s->InFiders.Count() > 0);
        // Last() and not [index]: the single input stands at place 0 of the list whatever its
        // position.
        TETransformer* t = s->InFiders.Last()->Transformer.get();
        QVERIFY(t);
        QCOMPARE(t->Text, text);
        QCOMPARE(t->GetNameText(), text);
        QCOMPARE(t->GetRouteText(), text);
        // This lookup hands the caller a transformer object of its own, and it must carry the same
        // text as the one in the model.
        std::unique_ptr<TETransformer> looked = GetFiderTransformer(s->InFiders.Last());
        QVERIFY(looked);
        QCOMPARE(looked->Text, text);
    }

    // A feeder's link may name either an input feeder or a switchboard. An input sets both
    // DownShield and DownInFider, a switchboard sets DownShield alone.
    void feedersLinkToTheSwitchboardsTheyFeed()
    {
        ModelFixture m;
        const int a = m.Shield(1, 3);
        const int b = m.Shield(2, 0);
        const int c = m.Shield(0, 0);
        m.InFider(a, 0);
        m.InFider(b, 0);
        const int bIn1 = m.InFider(b, 1);
        const int toInput = m.OutFider(a, 0, {{"idConnectionToFider", bIn1}});
        const int toShield = m.OutFider(a, 1, {{"idConnectionToFider", c}});
        // The parent is a separate field of the row and sets ParentShield; it creates no feeder
        // link.
        m.Set(b, {{"ParentShield", a}});
        const int fromB = m.OutFider(a, 2);
        m.Set(fromB, {{"idConnectionToFider", toInput}});  // an outgoing feeder is not an input
        BuildNetworkModel();

        TEEShield* sa = FindShield(a);
        TEEShield* sb = FindShield(b);
        TEEShield* sc = FindShield(c);
        TEOutFider* f0 = sa->OutFiders[0];
        QCOMPARE(f0->DownShield, sb);
        QCOMPARE(f0->DownInFider, sb->InFiders[1]);
        QCOMPARE(sa->OutFiders[1]->DownShield, sc);
        QVERIFY(sa->OutFiders[1]->DownInFider == nullptr);
        // The link names an outgoing feeder of the same switchboard, so DownShield is that
        // feeder's own switchboard and there is no input to point at.
        QCOMPARE(sa->OutFiders[2]->DownShield, sa);
        QVERIFY(sa->OutFiders[2]->DownInFider == nullptr);
        QCOMPARE(sb->ParentShield, sa);
        QVERIFY(sa->ParentShield == nullptr);

        // The lookups in the other direction, from the fed input or switchboard to the feeder. The
        // first input of the second switchboard is named by no row, so nothing is found for it.
        QCOMPARE(FindOutFiderToInFider(sb->InFiders[1]), f0);
        QVERIFY(FindOutFiderToInFider(sb->InFiders[0]) == nullptr);
        QCOMPARE(FindOutFiderToShield(sc), sa->OutFiders[1]);
        QCOMPARE(FindFiderInModel(bIn1), sb->InFiders[1]);
        QCOMPARE(FindFiderInModel(toShield), sa->OutFiders[1]);
        // The id of a switchboard row must not pass for a feeder.
        QVERIFY(FindFiderInModel(a) == nullptr);
    }

    void completeSwitchgearBuildsItsPanels_data()
    {
        QTest::addColumn<bool>("middlePanelHasOutgoing");
        QTest::newRow("three panels") << true;
        QTest::newRow("a panel without outgoing feeders") << false;
    }

    // A complete switchgear is a row of Type 0 whose catalogue record gives the number of panels,
    // three here. The panels are rows of Type -1, and their feeders hang on them by ParentShield,
    // with TypeFider 1 for an input and 2 for an outgoing feeder.
    void completeSwitchgearBuildsItsPanels()
    {
        QFETCH(bool, middlePanelHasOutgoing);
        ModelFixture m;
        m.Catalog.Kpy[50] = 3;
        const int kru = m.Row({{"Type", 0}, {"MainShield", true}, {"idShieldTable", 50}, {"CountInFider", 1},
                               {"CountOutFider", 2}});
        m.InFider(kru, 0);
        const int kruKpyIn = m.Row({{"Type", 2}, {"ParentShield", kru}, {"TypeFider", 1}});
        QList<int> panels;
        QList<int> kpyOut;
        for (int i = 0; i < 3; ++i) {
            panels.append(m.Row({{"Type", -1}, {"IndexShield", i}}));
            m.Row({{"Type", 2}, {"ParentShield", panels[i]}, {"TypeFider", 1}});
            // Without its outgoing feeder the middle panel still has a row and an input, which is
            // not enough for it to be built.
            if (i != 1 || middlePanelHasOutgoing)
                kpyOut.append(m.Row({{"Type", 2}, {"ParentShield", panels[i]}, {"TypeFider", 2}}));
        }
        m.OutFider(kru, 0);
        m.OutFider(kru, 1);
        const int other = m.Shield(1, 0);
        m.InFider(other, 0);
        BuildNetworkModel();

        // The panels have their own list and must not appear among the switchboards.
        QCOMPARE(shieldIds(), QList<int>({kru, other}));
        TEEShield* s = FindShield(kru);
        QCOMPARE(s->KpyInFiders.Count(), 1);
        QCOMPARE(s->KpyInFiders[0]->RowId, kruKpyIn);
        const int expected = middlePanelHasOutgoing ? 3 : 2;
        QCOMPARE(NetworkRoot->KpyShields.Count(), expected);
        // The switchgear's input is 1, the panels' outgoing feeders follow, then its own outgoing
        // feeders, then the next switchboard: with three panels 2 to 4, then 5 and 6, then 7. The
        // panel inputs take no number, or the first outgoing feeder could not be 2.
        int number = 2;  // after the switchgear's input
        for (int i = 0; i < expected; ++i) {
            TEEShield* k = NetworkRoot->KpyShields[i];
            // When the middle panel is dropped, the second object is the third row: i = 1 maps to
            // panels[2].
            QCOMPARE(k->id, panels[middlePanelHasOutgoing || i == 0 ? i : i + 1]);
            QVERIFY(k->IsKpySubShield);
            QCOMPARE(k->NodeKind, 1);
            QCOMPARE(k->KpyInFiders.Count(), 1);
            QCOMPARE(k->KpyInFiders[0]->ShieldId, k->id);
            QCOMPARE(k->KpyOutFiders.Count(), 1);
            QCOMPARE(k->KpyOutFiders[0]->RowId, kpyOut[i]);
            QCOMPARE(k->KpyOutFiders[0]->ShieldId, k->id);
            QCOMPARE(k->KpyOutFiders[0]->Number, number++);
            QVERIFY(FindShield(k->id) == nullptr);
        }
        QCOMPARE(s->OutFiders[0]->Number, number);
        QCOMPARE(s->OutFiders[1]->Number, number + 1);
        QCOMPARE(FindShield(other)->InFiders[0]->Number, number + 2);

        TEEShield* k0 = NetworkRoot->KpyShields[0];
        // Within a panel FindFider sees the outgoing feeders but not the inputs, and the search
        // through the whole model does not look into panels.
        QCOMPARE(FindFider(k0, kpyOut[0]), k0->KpyOutFiders[0]);
        QVERIFY(FindFider(k0, k0->KpyInFiders[0]->RowId) == nullptr);
        QVERIFY(FindFiderInModel(kpyOut[0]) == nullptr);

        // Removing the switchgear has to take its panels along, since they stand in a separate
        // list under NetworkRoot.
        RemoveShieldFromModel(kru);
        QVERIFY(NetworkRoot->KpyShields.IsEmpty());
        QCOMPARE(shieldIds(), QList<int>({other}));
    }

    void lookupsByPosition()
    {
        ModelFixture m;
        const int a = m.Shield(0, 3);
        const int b = m.Shield(0, 0);
        for (int i = 0; i < 3; ++i)
            m.OutFider(a, i);
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QCOMPARE(OutFiderAt(s, 1), s->OutFiders[1]);
        // A position outside the list gives the last feeder, whether it is too large or negative.
        // Callers get null only from an empty list.
        QCOMPARE(OutFiderAt(s, 5), s->OutFiders[2]);
        QCOMPARE(OutFiderAt(s, -1), s->OutFiders[2]);
        QVERIFY(OutFiderAt(FindShield(b), 0) == nullptr);
        QVERIFY(InFiderAt(s, 0) == nullptr);
        QVERIFY(FindShield(999) == nullptr);
    }

    // Guards the halving search of FindShield: every board is found whether
    // the model's list is in row-id order or not (a board taken out and put
    // back stands last), and an id no board has finds none.
    void everySwitchboardIsFoundInAnyListOrder()
    {
        ModelFixture m;
        QList<int> boards;
        for (int i = 0; i < 7; ++i)
            boards.append(m.Shield(0, 0));
        BuildNetworkModel();
        // Taking the third board out and adding it again puts it at the end, so the ids no longer
        // ascend and a halving search alone would miss boards.
        RemoveShieldFromModel(boards[2]);
        AddShieldToModel(boards[2]);
        // Makes sure the list really is out of order; otherwise the loop below would prove
        // nothing.
        QCOMPARE(shieldIds().last(), boards[2]);
        for (int id : boards) {
            TEEShield* found = FindShield(id);
            QVERIFY2(found != nullptr && found->id == id, qPrintable(QString::number(id)));
        }
        QVERIFY(FindShield(0) == nullptr);
        QVERIFY(FindShield(boards.last() + 100) == nullptr);
        QVERIFY(FindShield(boards[0] - 1) == nullptr);
    }

    void addingASwitchboardNumbersItsOwnFeeders()
    {
        ModelFixture m;
        const int a = m.Shield(1, 1);
        m.InFider(a, 0);
        const int aOut = m.OutFider(a, 0);
        BuildNetworkModel();
        // These rows are written after the build, so the model does not know the switchboard until
        // it is added.
        const int b = m.Shield(1, 1, {{"ParentShield", a}});
        const int bIn = m.InFider(b, 0);
        m.OutFider(b, 0);
        m.Set(aOut, {{"idConnectionToFider", bIn}});
        AddShieldToModel(b);
        // An id without a row, a repeated id and a feeder's id must all leave the list unchanged.
        AddShieldToModel(12345);
        AddShieldToModel(b);    // already in the model
        AddShieldToModel(bIn);  // a feeder row is no switchboard
        QCOMPARE(shieldIds(), QList<int>({a, b}));
        TEEShield* sb = FindShield(b);
        // An added switchboard numbers its feeders from 1 and does not go on from the 2 reached by
        // the build.
        QCOMPARE(sb->InFiders[0]->Number, 1);
        QCOMPARE(sb->OutFiders[0]->Number, 2);
        // The rows name both links, yet adding a switchboard sets neither. They appear with the
        // next full build.
        QVERIFY(sb->ParentShield == nullptr);
        QVERIFY(FindShield(a)->OutFiders[0]->DownShield == nullptr);
    }

    // Removing a switchboard must leave no object pointing at it or its feeders.
    void removingTheMiddleSwitchboardLeavesNoDanglingLink()
    {
        // A chain of three, linked by feeders and by ParentShield, so that the middle one is
        // pointed at from both sides.
        ModelFixture m;
        const int a = m.Shield(1, 1);
        const int b = m.Shield(1, 1);
        const int c = m.Shield(1, 0);
        m.InFider(a, 0);
        const int bIn = m.InFider(b, 0);
        const int cIn = m.InFider(c, 0);
        m.OutFider(a, 0, {{"idConnectionToFider", bIn}});
        m.OutFider(b, 0, {{"idConnectionToFider", cIn}});
        m.Set(b, {{"ParentShield", a}});
        m.Set(c, {{"ParentShield", b}});
        BuildNetworkModel();
        // Taken before the removal and used after it: the objects of the other switchboards must
        // stay in place.
        TEEShield* sa = FindShield(a);
        TEEShield* sc = FindShield(c);
        QCOMPARE(sc->ParentShield, FindShield(b));

        RemoveShieldFromModel(b);
        QCOMPARE(shieldIds(), QList<int>({a, c}));
        QVERIFY(sa->OutFiders[0]->DownShield == nullptr);
        QVERIFY(sa->OutFiders[0]->DownInFider == nullptr);
        QVERIFY(sc->ParentShield == nullptr);
        // The removed switchboard's feeders leave the model with it.
        QVERIFY(FindFiderInModel(bIn) == nullptr);
        RemoveShieldFromModel(b);  // no longer in the model: nothing happens
        QCOMPARE(shieldIds(), QList<int>({a, c}));
    }

    void clearingTwiceIsHarmless()
    {
        ModelFixture m;
        // Gives the switchboard id 1 and its input id 2, the ids asked for below. The rows are
        // still there after the clearing, so finding nothing shows that the lookups go by the
        // model.
        m.InFider(m.Shield(1, 0), 0);
        BuildNetworkModel();
        ClearNetworkModel();
        QVERIFY(NetworkRoot == nullptr);
        ClearNetworkModel();
        QVERIFY(NetworkRoot == nullptr);
        QVERIFY(FindShield(1) == nullptr);
        QVERIFY(FindFiderInModel(2) == nullptr);
        // Without a model both calls must return quietly, and adding must not create a new root.
        RemoveShieldFromModel(1);
        AddShieldToModel(1);
        QVERIFY(NetworkRoot == nullptr);
    }

    // Links to rows that are missing or of the wrong kind are skipped.
    void danglingLinksAreSkipped()
    {
        ModelFixture m;
        // Three inputs are declared and two written, so the count of 2 further down also covers a
        // missing row.
        const int a = m.Shield(3, 4, {{"ParentShield", 555}});
        // A feeder row that exists but whose switchboard 777 does not: a link to it finds a row
        // and still leads nowhere.
        const int orphanFider = m.Row({{"Type", 2}, {"Parent", 777}});
        const int lamp = m.Row({{"Type", 5}});
        m.InFider(a, 0, {{"idConnectionToFider", 999}});
        m.InFider(a, 1, {{"idConnectionToFider", lamp}});  // not a transformer
        m.OutFider(a, 0, {{"idConnectionToFider", 999}});
        m.OutFider(a, 1, {{"idConnectionToFider", orphanFider}});
        m.OutFider(a, 2, {{"idConnectionToFider", lamp}});
        m.OutFider(a, 3, {{"idFiderTable", 404}, {"dcComutation", 5}, {"TableName", "PWire"}, {"idWireTable", 3}});
        BuildNetworkModel();
        TEEShield* s = FindShield(a);
        QVERIFY(s->ParentShield == nullptr);
        QCOMPARE(s->InFiders.Count(), 2);
        for (TEInFider* f : s->InFiders)
            QVERIFY(!f->Transformer);
        QCOMPARE(s->OutFiders.Count(), 4);
        for (TEOutFider* f : s->OutFiders)
            QVERIFY(f->DownShield == nullptr && f->DownInFider == nullptr);
        // Code 5 would need a device from record 404, which is missing, so none is built. The line
        // with the equally missing record 3 keeps its object and its id.
        QVERIFY(!s->OutFiders[3]->KnifeSwitchAutomat);
        QCOMPARE(s->OutFiders[3]->PWire->idWireTable, 3);
    }

    // A row without a Type must not read as Type 0: adding it would make a
    // complete switchgear of it, removing it would drop the real one's panels.
    void rowsWithoutTypeAreNoSwitchgear()
    {
        ModelFixture m;
        m.Catalog.Kpy[50] = 1;
        const int kru = m.Row({{"Type", 0}, {"MainShield", true}, {"idShieldTable", 50}});
        const int panel = m.Row({{"Type", -1}, {"IndexShield", 0}});
        m.Row({{"Type", 2}, {"ParentShield", panel}, {"TypeFider", 2}});
        // Apart from the Type this row looks like a switchboard, with an input count and an input
        // feeder.
        const int untyped = m.Row({{"CountInFider", 1}});
        m.InFider(untyped, 0);
        const int b = m.Shield(0, 0);
        BuildNetworkModel();
        QCOMPARE(shieldIds(), QList<int>({kru, b}));

        AddShieldToModel(untyped);
        QCOMPARE(shieldIds(), QList<int>({kru, b}));

        // An empty QVariant takes the Type away from a switchboard already in the model. It must
        // still be removable, and the real switchgear's panel must survive, since a missing value
        // read as a number would be 0.
        m.Set(b, {{"Type", QVariant()}});
        RemoveShieldFromModel(b);
        QCOMPARE(shieldIds(), QList<int>({kru}));
        QCOMPARE(NetworkRoot->KpyShields.Count(), 1);
    }

    // Switchboards feeding each other in a ring, and a feeder connected to
    // itself: the build ends and the links are those the rows name.
    void cyclesOfConnectionsBuild()
    {
        ModelFixture m;
        const int a = m.Shield(1, 2);
        const int b = m.Shield(1, 1);
        const int aIn = m.InFider(a, 0);
        const int bIn = m.InFider(b, 0);
        const int aOut = m.OutFider(a, 0, {{"idConnectionToFider", bIn}});
        const int bOut = m.OutFider(b, 0, {{"idConnectionToFider", aIn}});
        // The ring can be closed only now, because each link needs the id of a row that had to
        // exist first. The inputs point back at the outgoing feeders that feed them.
        m.Set(aIn, {{"idConnectionToFider", bOut}});
        m.Set(bIn, {{"idConnectionToFider", aOut}});
        m.Set(a, {{"ParentShield", b}});
        m.Set(b, {{"ParentShield", a}});
        const int self = m.OutFider(a, 1);
        m.Set(self, {{"idConnectionToFider", self}});
        BuildNetworkModel();
        TEEShield* sa = FindShield(a);
        TEEShield* sb = FindShield(b);
        QCOMPARE(sa->OutFiders[0]->DownInFider, sb->InFiders[0]);
        QCOMPARE(sb->OutFiders[0]->DownInFider, sa->InFiders[0]);
        QCOMPARE(sa->ParentShield, sb);
        QCOMPARE(sb->ParentShield, sa);
        // A feeder linked to itself leads back to its own switchboard. As it is no input,
        // DownInFider stays null.
        QCOMPARE(sa->OutFiders[1]->DownShield, sa);
        QVERIFY(sa->OutFiders[1]->DownInFider == nullptr);
        // Breaking the ring must clear the other switchboard's parent and feeder links, or they
        // would point at deleted objects.
        RemoveShieldFromModel(a);
        QVERIFY(sb->ParentShield == nullptr);
        QVERIFY(sb->OutFiders[0]->DownShield == nullptr);
        QVERIFY(sb->OutFiders[0]->DownInFider == nullptr);
    }
};

// Runs without a display under a QCoreApplication. The .moc include below holds the meta-object
// code for the class above, which is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestModelBuild)
#include "tst_ModelBuild.moc"
