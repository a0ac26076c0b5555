#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/ModelFixture.h"
#include "model/NetworkModel.h"
#include "support/ModelCopies.h"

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
        f_->Set(G, {{"idConnectionToFider", L}, {"idChild", L}});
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
