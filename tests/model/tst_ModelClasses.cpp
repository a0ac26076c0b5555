/*
 * Checks the equipment model without a window: default field values, exact class names, list
 * ownership, conductor counts and the cable slots of a feeder. Qt Test runs the private slots as
 * separate tests. A slot whose name ends in _data fills a table first, and its namesake then runs
 * once per row, reading the columns back with QFETCH under the same names and types. The tests
 * build their own objects and share no state, so they can run singly or in a different order.
 * Tagged and tagsOf make destruction and list order visible to the ownership test.
 */
#include "model/AEquipment.h"
#include "model/AEquipment_Network.h"
#include "model/FiderWires.h"
#include "model/LineConductors.h"
#include "platform/Exceptions.h"

#include <QtTest>

#include <memory>
#include <vector>

// Lets the pointer type travel inside a QVariant, which QTest::addColumn and QFETCH need for the
// "object" column of classNamesAreExact. The macro has to stand at global scope and before the
// first use of the type in a table.
Q_DECLARE_METATYPE(QSharedPointer<TLEquipment>)

namespace {

// An entry that writes its tag into a log when it is destroyed.
struct Tagged {
    // The log is held by reference, so it must outlive the entry: the destructor still writes to
    // it. A test therefore declares its log before the list that owns the entries, because locals
    // are destroyed in reverse order.
    Tagged(int tag, std::vector<int>& log) : Tag(tag), Log(log) {}
    ~Tagged() { Log.push_back(Tag); }
    int Tag;
    std::vector<int>& Log;
};

// Walks the list with begin() and end(), so it checks the iteration order as well as the contents.
// The pointers it sees stay owned by the list.
std::vector<int> tagsOf(const TOwnedList<Tagged>& list)
{
    std::vector<int> tags;
    for (Tagged* t : list)
        tags.push_back(t->Tag);
    return tags;
}

}  // namespace

// Defaults, kind tests and ownership of the element classes. (The state of
// the Equipment object after construction is a window's: tests/editing.)
class TestModelClasses : public QObject {
    Q_OBJECT
private slots:
    // Both sections are read before anything is written, so this pins what a reader gets from a
    // board whose parameter sets were never stored.
    void newSwitchboardHasItsDefaults()
    {
        TEEShield s;
        QCOMPARE(s.NodeKind, 0);
        QVERIFY(!s.IsKpySubShield);
        QCOMPARE(s.CountCable, 1);
        QVERIFY(s.KpyOutFiders.IsEmpty() && s.InFiders.IsEmpty() && s.KpyInFiders.IsEmpty()
                && s.OutFiders.IsEmpty());
        QVERIFY(s.ParentShield == nullptr);
        for (int section : {0, 1}) {
            const SpGroupParameters p = s.GetSpGroupParameters(section);
            // Equality with a default-constructed set alone would still pass if the defaults
            // themselves changed. The literal checks that follow fix the actual values.
            QCOMPARE(p, SpGroupParameters());
            QVERIFY(p.LightingByTable && p.SocketsByTable);
            for (double v : {p.LightingSpCos, p.SocketsSpCos, p.SocketsKc, p.LightingKc, p.LightingRtmCos,
                             p.SocketsRtmCos, p.SocketsKu, p.LightingKu})
                QCOMPARE(v, 1.0);
            // The stored name starts with a single backslash; the second one in the literal is the
            // C++ escape. Code that joins this name to a directory must not add another separator.
            QCOMPARE(p.LightingTable, QStringLiteral("\\Lighting_7k.xml"));
            QCOMPARE(p.SocketsTable, QStringLiteral("\\WallPlug.xml"));
            QCOMPARE(p.LightingCategory, QStringLiteral("Общежитии коридорного типа"));
        }
        QCOMPARE(s.GetSpGroupParameters(1).LightingCategory, QStringLiteral("Общежитии коридорного типа"));
        TEShields root;
        QCOMPARE(root.CalcMethod(), 1);
    }

    // The two sets map onto the sections (1 = set 2, any other value set 1),
    // writing one set leaves the other alone, and a set written back to the
    // defaults reads as the defaults again.
    void groupParameterSetsMapOntoTheirSection_data()
    {
        // otherSection is a section that reads the set the row does not write, which lets the test
        // prove that it stayed untouched.
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("otherSection");
        QTest::newRow("section 1: set 2") << 1 << 0;
        QTest::newRow("section 0: set 1") << 0 << 1;
        // Sections 2 and -1 fall to set 1 just as 0 does, so the untouched set 2 is read through
        // section 1. Passing 0 here would read back the very set that was written.
        QTest::newRow("section 2: set 1") << 2 << 1;
        QTest::newRow("section -1: set 1") << -1 << 1;
    }
    void groupParameterSetsMapOntoTheirSection()
    {
        QFETCH(int, section);
        QFETCH(int, otherSection);
        TEEShield s;
        SpGroupParameters p;
        // The eight factors differ from the default 1.0 and from one another, 0.9 down to 0.2, so
        // a getter or setter that swaps two fields or drops one fails. SocketsByTable and
        // SocketsTable keep their defaults, to show that a write does not disturb fields the
        // caller left alone.
        p.LightingByTable = false;
        p.LightingSpCos = 0.9;
        p.SocketsSpCos = 0.8;
        p.SocketsKc = 0.7;
        p.LightingKc = 0.6;
        p.LightingRtmCos = 0.5;
        p.SocketsRtmCos = 0.4;
        p.SocketsKu = 0.3;
        p.LightingKu = 0.2;
        p.LightingTable = QStringLiteral("\\Lighting_3.xml");
        p.LightingCategory = QStringLiteral("x");
        s.SetSpGroupParameters(section, p);
        const SpGroupParameters read = s.GetSpGroupParameters(section);
        QVERIFY(!read.LightingByTable && read.SocketsByTable);
        QCOMPARE(read.LightingSpCos, 0.9);
        QCOMPARE(read.SocketsSpCos, 0.8);
        QCOMPARE(read.SocketsKc, 0.7);
        QCOMPARE(read.LightingKc, 0.6);
        QCOMPARE(read.LightingRtmCos, 0.5);
        QCOMPARE(read.SocketsRtmCos, 0.4);
        QCOMPARE(read.SocketsKu, 0.3);
        QCOMPARE(read.LightingKu, 0.2);
        QCOMPARE(read.LightingTable, QStringLiteral("\\Lighting_3.xml"));
        QCOMPARE(read.SocketsTable, QStringLiteral("\\WallPlug.xml"));
        // Compares the whole set, including the category, which has no check of its own above.
        QCOMPARE(read, p);
        // Nothing has been written to the other set yet, so it must still read as the defaults.
        QCOMPARE(s.GetSpGroupParameters(otherSection), SpGroupParameters());

        // Once both sets exist, writing one still leaves the other alone.
        SpGroupParameters other;
        // Differs from both the defaults and p in SocketsKc, so the checks below can tell the
        // three sets apart.
        other.SocketsKc = 0.1;
        s.SetSpGroupParameters(otherSection, other);
        QCOMPARE(s.GetSpGroupParameters(section), p);
        // Writing the defaults over p must replace the stored values, not merge with them, while
        // the other set keeps its 0.1.
        s.SetSpGroupParameters(section, SpGroupParameters());
        QCOMPARE(s.GetSpGroupParameters(section), SpGroupParameters());
        QCOMPARE(s.GetSpGroupParameters(otherSection), other);
    }

    // Calls the getters on a bare TEFider. The text getters answer the string "0", not an empty
    // string, so a caller that tests for emptiness would take the default for real text.
    void plainFiderAnswersTheDefaults()
    {
        TEFider f;
        QCOMPARE(f.GetCommutationKind(), 7);
        QCOMPARE(f.GetPp(), 0.0);
        QCOMPARE(f.GetIp(), 0.0);
        QCOMPARE(f.GetRowId(), 0);
        QVERIFY(!f.HasConsumers());
        for (const QString& text : {f.GetCommutationText(), f.GetNameText(), f.GetCountPhaseText(), f.GetPhaseText(),
                                    f.GetConnectionText(), f.GetEquipmentText(), f.GetRouteText()})
            QCOMPARE(text, QStringLiteral("0"));
        TEInFiderShieldKpy kpyIn;
        // A row id of 5 must not leak into the number: GetNumber still answers 0.
        kpyIn.RowId = 5;
        QCOMPARE(kpyIn.GetNumber(), 0);
        TEInFider in;
        TEOutFider out;
        QCOMPARE(in.CountCable, 1);
        QCOMPARE(out.CountCable, 1);
        TETransformer t;
        // SetRowId and GetRowId are not a pair on a transformer. The setter stores into
        // idTransformerTable and the getter reads RowId, so after RowId = 7 and SetRowId(42) the
        // getter still answers 7. Making them symmetrical would overwrite the row's own id with
        // the catalogue's.
        t.RowId = 7;
        t.SetRowId(42);  // the catalogue id of a chosen transformer
        QCOMPARE(t.idTransformerTable, 42);
        QCOMPARE(t.GetRowId(), 7);
        QCOMPARE(t.GetPower(), 0.0);
    }

    void classNamesAreExact_data()
    {
        QTest::addColumn<QSharedPointer<TLEquipment>>("object");
        QTest::addColumn<QString>("name");
        // Takes ownership of the raw pointer, and the test table then keeps the object alive until
        // the row has run. Deletion goes through TLEquipment, so that base needs a virtual
        // destructor. The class name serves both as the row's title and as the expected value.
        auto row = [](TLEquipment* o, const char* name) {
            QTest::newRow(name) << QSharedPointer<TLEquipment>(o) << QString::fromLatin1(name);
        };
        row(new TEShields, "TEShields");
        row(new TEEShield, "TEEShield");
        row(new TEFider, "TEFider");
        row(new TEInFider, "TEInFider");
        row(new TEOutFider, "TEOutFider");
        row(new TEInFiderShieldKpy, "TEInFiderShieldKpy");
        row(new TEOutFiderShieldKpy, "TEOutFiderShieldKpy");
        row(new TELWire, "TELWire");
        row(new TEPWire, "TEPWire");
        row(new TEEBusWire, "TEEBusWire");
        row(new TEBus, "TEBus");
        row(new TEAutomat, "TEAutomat");
        row(new TEUzo, "TEUzo");
        row(new TEKnifeSwitch, "TEKnifeSwitch");
        row(new TEFuze, "TEFuze");
        row(new TEAutomatUzo, "TEAutomatUzo");
        row(new TEKnifeSwitchAutomat, "TEKnifeSwitchAutomat");
        row(new TEKnifeSwitchFuse, "TEKnifeSwitchFuse");
        row(new TETransformer, "TETransformer");
        row(new TERozetka, "TERozetka");
        row(new TELamp, "TELamp");
        row(new TETechno, "TETechno");
        row(new TETechnoEngine, "TETechnoEngine");
        row(new TETechnoHeater, "TETechnoHeater");
        row(new TETechnoComplex, "TETechnoComplex");
        row(new TEShieldPower, "TEShieldPower");
        row(new TEHouse, "TEHouse");
        row(new TEEliteHouse, "TEEliteHouse");
        row(new TEPublicBuildings, "TEPublicBuildings");
        row(new TEWallPlugNetwork, "TEWallPlugNetwork");
        row(new TELightingNetwork, "TELightingNetwork");
        row(new TESanitaryEquipment, "TESanitaryEquipment");
        row(new TELfts12, "TELfts12");
        row(new TELfts13, "TELfts13");
        row(new TELinesPower1, "TELinesPower1");
        row(new TELinesPower3, "TELinesPower3");
        row(new TELinesPower4, "TELinesPower4");
        row(new TELinesPower17, "TELinesPower17");
    }

    // A kind test compares the exact class, never a base's name; and a
    // device, cable or source is never taken for a switchboard.
    void classNamesAreExact()
    {
        QFETCH(QSharedPointer<TLEquipment>, object);
        QFETCH(QString, name);
        QCOMPARE(object->ClassName(), name);
        QVERIFY(IsExactClass(object.data(), name));
        // The TEFider row is left out because there the name does match. For the other rows this
        // catches a class that reports its base's name, for example a TEInFider answering as
        // TEFider.
        if (name != QLatin1String("TEFider"))
            QVERIFY(!IsExactClass(object.data(), QStringLiteral("TEFider")));
        // Applies to rows whose object is a TEEShield or derives from it; for the others the cast
        // gives null and the check is skipped.
        if (auto* s = dynamic_cast<TEEShield*>(object.data()))
            QCOMPARE(s->NodeKind, 0);
    }

    // The name is that of a table, not of the C++ class: TELWire answers "ElWire" and TEBus
    // answers "EBus". These are the same four strings that FiderWires::Take accepts in
    // fiderWiresByKind. The common base answers "0", which names none of them.
    void wireClassesNameTheirTable()
    {
        QCOMPARE(TELWire().GetWireClass(), QStringLiteral("ElWire"));
        QCOMPARE(TEPWire().GetWireClass(), QStringLiteral("PWire"));
        QCOMPARE(TEEBusWire().GetWireClass(), QStringLiteral("EBusWire"));
        QCOMPARE(TEBus().GetWireClass(), QStringLiteral("EBus"));
        QCOMPARE(TECustomWire().GetWireClass(), QStringLiteral("0"));
    }

    // Covers defaults that differ between similar classes, above all the table file names, where a
    // copied constructor would easily keep its neighbour's name.
    void groupsHaveTheirDefaults()
    {
        TERozetka r;
        QVERIFY(r.UseSpTable);
        QCOMPARE(r.SpTableName, QStringLiteral("\\WallPlug.xml"));
        for (double v : {r.Kc, r.Ku, r.SpCos, r.RtmCos, r.CosMain})
            QCOMPARE(v, 1.0);
        // GetId has to follow the public field when it is assigned directly, with no setter in
        // between.
        r.id = 17;
        QCOMPARE(r.GetId(), 17);

        TEWallPlugNetwork w;
        QCOMPARE(w.Count, 1);
        // Unlike most groups here, this one starts with a non-zero unit power and a Kc below one,
        // so a fresh object already stands for a small load.
        QCOMPARE(w.UnitPower, 0.06);
        QCOMPARE(w.Cos, 1.0);
        QCOMPARE(w.Kc, 0.2);

        TELinesPower4 l4;
        QCOMPARE(l4.SharePercent, 100.0);
        QVERIFY(l4.UseSpTable);
        QCOMPARE(TELinesPower3().SpTableName, QStringLiteral("\\PowerEquipment_3_xv.xml"));

        TEShieldPower p;
        QCOMPARE(p.Name, QStringLiteral("Щит"));
        QCOMPARE(p.KoTableName, QStringLiteral("\\KOdnovremGaz.xml"));
        // These switches start on, so a caller that wants one of them off has to clear it
        // explicitly.
        QVERIFY(p.IsResidential && p.HasEliteFlats && p.HasFlats && p.UseSpecificLoadTable && p.UseKoTable);
        QCOMPARE(p.LengthRoute, 1.0);
        QCOMPARE(p.EliteFlatsCos, 1.0);
        QCOMPARE(p.FlatsCos, 1.0);

        QCOMPARE(TELfts12().SpTableName, QStringLiteral("\\PowerEquipment_6_L_1_12.xml"));
        QCOMPARE(TELfts13().SpTableName, QStringLiteral("\\PowerEquipment_6_L_12_Next.xml"));
        QCOMPARE(TEHouse().SpTableName, QStringLiteral("\\ApartmentsNaturalGaze.xml"));
        QCOMPARE(TEEliteHouse().SpTableName, QStringLiteral("\\Lighting_7kpk.xml"));
        QCOMPARE(TESanitaryEquipment().SpTableName, QStringLiteral("\\SanitaryKc.xml"));
        QCOMPARE(TEPublicBuildings().LightingSpTableName, QStringLiteral("\\Lighting_1.xml"));
        // A fresh line has to give exactly zero. A formula that divided by an unset value would
        // produce NaN or infinity and fail the comparison.
        QCOMPARE(TELinesPower7().GetFullPower(), 0.0);
        QCOMPARE(TELinesPower17().GetFullPower(), 0.0);
    }

    // The defaults the load formulas start from, one row per field.
    void classDefaults_data()
    {
        // QVariant columns let one table hold int, double, bool and string defaults, so a new
        // default needs a row and no new test function.
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");
        // The fields are read from temporaries that die at the end of the row's statement. That is
        // fine because the value is copied into a QVariant, and from there into the table.
        auto row = [](const char* name, const QVariant& actual, const QVariant& expected) {
            QTest::newRow(name) << actual << expected;
        };
        row("flats FlatCount", TEHouse().FlatCount, 1);
        row("flats StoveKind", TEHouse().StoveKind, 1);
        row("flats FlatArea", TEHouse().FlatArea, 0.0);
        row("flats Kc", TEHouse().Kc, 1.0);
        row("flats Tag", TEHouse().Tag, 0);
        row("comfort flats FlatCount", TEEliteHouse().FlatCount, 1);
        row("comfort flats FlatPower", TEEliteHouse().FlatPower, 0.0);
        row("comfort flats Kc", TEEliteHouse().Kc, 1.0);
        // Comfort flats start with the table switched off, whereas the sanitary, line, lighting
        // and technological loads below start with it on.
        row("comfort flats UseSpTable", TEEliteHouse().UseSpTable, false);
        row("lifts to 12 Count", TELfts12().Count, 1);
        row("lifts to 12 UnitPower", TELfts12().UnitPower, 0.0);
        row("lifts to 12 Cos", TELfts12().Cos, 1.0);
        row("lifts from 12 Count", TELfts13().Count, 1);
        row("lifts from 12 UnitPower", TELfts13().UnitPower, 0.0);
        row("lifts from 12 Cos", TELfts13().Cos, 1.0);
        row("sanitary Count", TESanitaryEquipment().Count, 1);
        row("sanitary InstalledPower", TESanitaryEquipment().InstalledPower, 0.0);
        row("sanitary Cos", TESanitaryEquipment().Cos, 1.0);
        row("sanitary Kc", TESanitaryEquipment().Kc, 1.0);
        row("sanitary UseSpTable", TESanitaryEquipment().UseSpTable, true);
        row("line 1 Count", TELinesPower1().Count, 1);
        row("line 1 InstalledPower", TELinesPower1().InstalledPower, 0.0);
        row("line 1 Cos", TELinesPower1().Cos, 1.0);
        row("line 1 Kc", TELinesPower1().Kc, 1.0);
        row("line 1 UseSpTable", TELinesPower1().UseSpTable, true);
        row("line 3 Count", TELinesPower3().Count, 1);
        row("line 3 Kc", TELinesPower3().Kc, 1.0);
        row("line 4 Count", TELinesPower4().Count, 1);
        row("line 4 InstalledPower", TELinesPower4().InstalledPower, 0.0);
        row("line 4 Cos", TELinesPower4().Cos, 1.0);
        row("line 4 Kc", TELinesPower4().Kc, 1.0);
        row("line 4 HasMotorsOver30kW", TELinesPower4().HasMotorsOver30kW, false);
        row("line 17 Count", TELinesPower17().Count, 1);
        row("line 17 InstalledPower", TELinesPower17().InstalledPower, 0.0);
        row("line 17 Cos", TELinesPower17().Cos, 1.0);
        row("line 17 UseSpTable", TELinesPower17().UseSpTable, true);
        row("lighting network InstalledPower", TELightingNetwork().InstalledPower, 0.0);
        row("lighting network Cos", TELightingNetwork().Cos, 1.0);
        row("lighting network Kc", TELightingNetwork().Kc, 1.0);
        row("lighting network UseSpTable", TELightingNetwork().UseSpTable, true);
        row("lighting group Kc", TELamp().Kc, 1.0);
        row("lighting group Ku", TELamp().Ku, 1.0);
        row("lighting group SpCos", TELamp().SpCos, 1.0);
        row("lighting group RtmCos", TELamp().RtmCos, 1.0);
        row("lighting group CosMain", TELamp().CosMain, 1.0);
        row("lighting group UseSpTable", TELamp().UseSpTable, true);
        row("lighting group UnitPower", TELamp().UnitPower, 0.0);
        row("lighting group ParentInFiderIndex", TELamp().ParentInFiderIndex, 0);
        row("lighting group SpTableName", TELamp().SpTableName, QString());
        row("technological group Kc", TETechno().Kc, 1.0);
        row("technological group UseSpTable", TETechno().UseSpTable, true);
        row("technological group LengthRoute", TETechno().LengthRoute, 0.0);
        row("technological group SpTableName", TETechno().SpTableName, QString());
        // Three null checks folded into one bool: a new group has no engine, heater or complex
        // until its creator attaches one.
        row("technological group has no sub-object", TETechno().Engine == nullptr && TETechno().Heater == nullptr
                                                         && TETechno().Complex == nullptr, true);
        row("building load Ko", TEShieldPower().Ko, 0.0);
        row("building load SpecificLoad", TEShieldPower().SpecificLoad, 0.0);
    }
    void classDefaults()
    {
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        QCOMPARE(actual, expected);
    }

    // Lifts and sanitary equipment are told by membership, so a derived class still counts.
    void buildingLoadsAreTestedByMembership()
    {
        // The pointer's static type is the base, so the casts below really ask the object for its
        // dynamic type. The two lift classes must remain siblings: if one derived from the other,
        // a lift could count as both kinds.
        std::unique_ptr<TEShieldPower> lift = std::make_unique<TELfts12>();
        QVERIFY(dynamic_cast<TELfts12*>(lift.get()) != nullptr);
        QVERIFY(dynamic_cast<TELfts13*>(lift.get()) == nullptr);
        QVERIFY(dynamic_cast<TEPowerEquipment*>(lift.get()) != nullptr);
        // The counterpart of the casts: an exact test against the base refuses a derived object.
        // Code that means "this kind or a derived one" has to use dynamic_cast, not IsExactClass.
        QVERIFY(!IsExactClass(lift.get(), QStringLiteral("TEShieldPower")));
    }

    // The rows sit on the edges of the mapping. Up to 5 the index is the category minus one (5
    // gives 4); from 7 on it is the category minus two (7 gives 5, 17 gives 15), since 6 takes no
    // slot. Values without a line give -1, which a caller must check before using the result as an
    // index.
    void categoryLinesSkipCategorySix_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("5") << 5 << 4;
        QTest::newRow("6 has no line") << 6 << -1;
        QTest::newRow("7") << 7 << 5;
        QTest::newRow("17") << 17 << 15;
        QTest::newRow("18") << 18 << -1;
        QTest::newRow("0") << 0 << -1;
    }

    void categoryLinesSkipCategorySix()
    {
        QFETCH(int, category);
        QFETCH(int, index);
        QCOMPARE(TEPublicBuildings::LineIndex(category), index);
    }

    // A list's array is made at its first Add and freed by Clear: a list
    // never filled, and one cleared and filled again, answers as any other.
    void ownedListAnswersBeforeAndAfterItsEntries()
    {
        // Declared before the list so that it is destroyed after it; entries still in the list at
        // scope end write their tags here.
        std::vector<int> destroyed;
        TOwnedList<Tagged> list;
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.IsEmpty());
        // Reading an empty list answers null instead of failing, so callers may test the result
        // without asking Count first.
        QVERIFY(list.At(0) == nullptr && list.First() == nullptr && list.Last() == nullptr);
        QVERIFY(list.begin() == list.end());
        QVERIFY(list.Extract(0) == nullptr);
        QCOMPARE(list.IndexOf(nullptr), -1);
        // Clearing a list that was never filled must be harmless, as there is no array to free
        // yet.
        list.Clear();
        QVERIFY(list.IsEmpty());

        // The second round repeats the same steps on the cleared list, which proves that Add can
        // build the array again after Clear.
        for (int round = 0; round < 2; ++round) {
            for (int tag : {1, 2, 3, 4})
                list.Add(std::make_unique<Tagged>(tag, destroyed));
            QCOMPARE(list.end() - list.begin(), 4);
            // Indices count from zero, so position 2 holds tag 3, and IndexOf finds an entry by
            // its address.
            QCOMPARE(list.IndexOf(list.At(2)), 2);
            // Extract hands the entry over without destroying it. Tag 2 leaves the list, the later
            // entries close up to 1, 3, 4, and nothing is logged.
            std::unique_ptr<Tagged> taken = list.Extract(1);
            QCOMPARE(taken->Tag, 2);
            // Delete, unlike Extract, destroys the entry: tag 1 goes into the log and 3, 4 remain.
            list.Delete(0);
            QCOMPARE(tagsOf(list), (std::vector<int>{3, 4}));
            QCOMPARE(list.Last()->Tag, 4);
            list.Clear();
            QVERIFY(list.IsEmpty() && list.begin() == list.end() && list.At(0) == nullptr);
            // The taken entry is the caller's; Clear destroys the last first.
            QCOMPARE(destroyed, (std::vector<int>{1, 4, 3}));
            // Tag 2 is logged now, when its new owner lets go, and not earlier when the list was
            // cleared.
            taken.reset();
            QCOMPARE(destroyed.back(), 2);
            // Empties the log so that the second round can expect the same exact sequence.
            destroyed.clear();
        }
    }

    // Destroying an owner destroys what it owns (checked under AddressSanitizer
    // and valgrind for leaks): a feeder with every kind of owned object, a
    // building with its loads, a group with its sub-object.
    void ownersFreeWhatTheyOwn()
    {
        auto shield = std::make_unique<TEEShield>();
        auto in = std::make_unique<TEInFider>();
        in->Transformer = std::make_unique<TETransformer>();
        in->ElWire = std::make_unique<TELWire>();
        // A plain back pointer to the feeder that owns the wire. It is taken before in is moved
        // into the list, because in.get() gives null afterwards.
        in->ElWire->Fider = in.get();
        in->KnifeSwitchFuse = std::make_unique<TEKnifeSwitchFuse>();
        in->KnifeSwitchFuse->KnifeSwitch = std::make_unique<TEKnifeSwitch>();
        in->KnifeSwitchFuse->Fuze = std::make_unique<TEFuze>();
        // Moving a unique_ptr changes the owner, not the object's address, so this pointer stays
        // valid when the shield is later moved into root.
        in->Shield = shield.get();
        shield->InFiders.Add(std::move(in));

        auto out = std::make_unique<TEOutFider>();
        auto power = std::make_unique<TEShieldPower>();
        power->Lfts12 = std::make_unique<TELfts12>();
        power->Sanitary = std::make_unique<TESanitaryEquipment>();
        power->PublicBuildings = std::make_unique<TEPublicBuildings>();
        power->PublicBuildings->LightingNetwork = std::make_unique<TELightingNetwork>();
        power->PublicBuildings->WallPlugNetwork = std::make_unique<TEWallPlugNetwork>();
        // Category 4 lies before the gap at 6, so LineIndex gives slot 3. Going through LineIndex
        // keeps the slot right for categories after the gap too.
        power->PublicBuildings->Lines[TEPublicBuildings::LineIndex(4)] = std::make_unique<TELinesPower4>();
        power->Houses.Add(std::make_unique<TEHouse>());
        power->EliteHouses.Add(std::make_unique<TEEliteHouse>());
        // The loads are attached first because power is null after the move; from here on they are
        // reached through the feeder's Consumer.
        out->Consumer = std::move(power);
        out->AutomatUzo = std::make_unique<TEAutomatUzo>();
        out->AutomatUzo->Automat = std::make_unique<TEAutomat>();
        out->AutomatUzo->Uzo = std::make_unique<TEUzo>();
        out->EBus = std::make_unique<TEBus>();
        out->Shield = shield.get();
        // Shield and DownShield both point at the board that owns this feeder. They must stay
        // non-owning: were either to delete its target, destroying the board would free it a
        // second time.
        out->DownShield = shield.get();
        shield->OutFiders.Add(std::move(out));

        auto techno = std::make_unique<TEOutFider>();
        auto group = std::make_unique<TETechno>();
        group->Engine = std::make_unique<TETechnoEngine>();
        techno->Consumer = std::move(group);
        shield->OutFiders.Add(std::move(techno));
        shield->KpyOutFiders.Add(std::make_unique<TEOutFiderShieldKpy>());
        shield->KpyInFiders.Add(std::make_unique<TEInFiderShieldKpy>());

        TEShields root;
        root.Shields.Add(std::move(shield));
        // This board is not deleted by hand, so it covers the other path, where the lists are
        // freed as root goes out of scope.
        root.KpyShields.Add(std::make_unique<TEEShield>());
        QCOMPARE(root.Shields.First()->OutFiders.Count(), 2);
        // Destroys the board together with the three feeders and two Kpy entries hung on it, which
        // is the cascade this test exists to exercise.
        root.Shields.Delete(0);
        QVERIFY(root.Shields.IsEmpty());
    }

    // A record's cores and what one cable of a line counts of them: a cable
    // (ElWire) its main and thin cores, a wire (PWire) its main cores only
    // (a stray thin count is no core of it); a single-core record one length
    // per conductor the line is laid with.
    void recordCores_data()
    {
        // main and thin describe the record; phases, transformerLine and section describe the
        // line. cores is the expected All(), conductors the expected ConductorCount().
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("thin");
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("transformerLine");
        QTest::addColumn<double>("section");
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("conductors");
        QTest::newRow("five-core cable") << "ElWire" << 5 << 0 << 3 << false << 16.0 << 5 << 5;
        // Three main cores and one thin one make 4, and the count for the line is the same 4: a
        // multi-core record ignores the phases and the section.
        QTest::newRow("3x50+1x25: four cores") << "ElWire" << 3 << 1 << 3 << true << 50.0 << 4 << 4;
        // Adding the thin count here would give 5; the table name is what makes RecordCores drop
        // it.
        QTest::newRow("wire's thin count is none") << "PWire" << 3 << 2 << 3 << false << 16.0 << 3 << 3;
        // L1–L3 and a PEN of 95 mm² copper: 4 lengths.
        QTest::newRow("single-core, transformer line") << "PWire" << 1 << 0 << 3 << true << 95.0 << 1 << 4;
        // A PEN below 10 mm² copper is not allowed: L1–L3, N, PE apart, 5.
        QTest::newRow("single-core, PEN too thin") << "ElWire" << 1 << 0 << 3 << true << 6.0 << 1 << 5;
        // One phase after the main board: L, N, PE.
        QTest::newRow("single-core, one phase") << "ElWire" << 1 << 0 << 1 << false << 95.0 << 1 << 3;
    }
    void recordCores()
    {
        QFETCH(QString, table);
        QFETCH(int, main);
        QFETCH(int, thin);
        QFETCH(int, phases);
        QFETCH(bool, transformerLine);
        QFETCH(double, section);
        QFETCH(int, cores);
        QFETCH(int, conductors);
        const LineNeeds::TCableCores record = LineNeeds::RecordCores(table, main, thin);
        QCOMPARE(record.All(), cores);
        // Counts how often the callable runs. ConductorCount receives a function instead of a
        // ready value, so the line's conductors can be worked out on demand; with one main core it
        // must ask exactly once.
        int asked = 0;
        const int count = record.ConductorCount(
            [&] {
                ++asked;
                return LineNeeds::Conductors(phases, transformerLine, false);
            },
            section, true);
        QCOMPARE(count, conductors);
        // The line's conductors are read only for a single-core record.
        QCOMPARE(asked, main == 1 ? 1 : 0);
    }

    // A feeder's cable object taken out by its table's name and put back into
    // the slot of its kind, with its name; another name takes nothing.
    void fiderWiresByKind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("cable") << "ElWire";
        QTest::newRow("wire") << "PWire";
        QTest::newRow("bus duct") << "EBusWire";
        QTest::newRow("busbar") << "EBus";
    }
    void fiderWiresByKind()
    {
        QFETCH(QString, table);
        TEOutFider fider;
        // The four slots are filled with differently named objects, so taking from the wrong slot
        // shows up as a wrong name and not merely as a null.
        fider.ElWire = std::make_unique<TELWire>();
        fider.ElWire->Name = QStringLiteral("ВВГ 5x16");
        fider.PWire = std::make_unique<TEPWire>();
        fider.PWire->Name = QStringLiteral("ПВ1 1x50");
        fider.EBusWire = std::make_unique<TEEBusWire>();
        fider.EBusWire->Name = QStringLiteral("ШРА 250");
        fider.EBus = std::make_unique<TEBus>();
        fider.EBus->Name = QStringLiteral("ШМТ 60x6");
        const QMap<QString, QString> names{{"ElWire", "ВВГ 5x16"}, {"PWire", "ПВ1 1x50"},
                                           {"EBusWire", "ШРА 250"}, {"EBus", "ШМТ 60x6"}};
        // The object comes back as its base type and the caller now owns it; dropping it without
        // PutBack would destroy the cable.
        std::unique_ptr<TECustomWire> taken = FiderWires::Take(&fider, table);
        QCOMPARE(FiderWires::Name(taken.get()), names.value(table));
        // The slot is empty; the other three hold theirs.
        QCOMPARE(FiderWires::Take(&fider, table), nullptr);
        // Each empty slot adds 1, so a sum of 1 means that exactly one object was removed.
        QCOMPARE(int(!fider.ElWire) + int(!fider.PWire) + int(!fider.EBusWire) + int(!fider.EBus), 1);
        // No table name is passed: PutBack has to work out the slot from the object itself,
        // although it arrives as a base pointer.
        FiderWires::PutBack(&fider, std::move(taken));
        QVERIFY(fider.ElWire && fider.PWire && fider.EBusWire && fider.EBus);
        // Taking it again proves that it returned to its own slot. The temporary owner then
        // destroys the object, so the slot stays empty from here on.
        QCOMPARE(FiderWires::Name(FiderWires::Take(&fider, table).get()), names.value(table));
        // Three slots are still filled, so null here means that the name matched none of them, not
        // that the feeder had nothing to give.
        QCOMPARE(FiderWires::Take(&fider, QStringLiteral("None")), nullptr);
        // A null wire gives an empty name, so the result of Take can be passed straight to Name.
        QCOMPARE(FiderWires::Name(nullptr), QString());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed; a test that creates widgets
// would not work here. Because the Q_OBJECT class is defined in a .cpp, the generated .moc has to
// be included after it, or the link fails for want of its meta-object.
QTEST_GUILESS_MAIN(TestModelClasses)
#include "tst_ModelClasses.moc"
