// "Удалить дубликаты" of the normative-base window, driven through N4Click
// with the tree's node selected and the questions answered by script, over
// small fixture bases.
#include "normbase/NormBaseFixture.h"

#include <QProgressBar>
#include <QtTest>

// Each test seeds f_ with rows, builds the tree, runs the command on a node chosen by its text and
// then reads the result back through count or the tree. The selected node decides the scope, from
// one table to the whole base. Answers must be queued before the command starts, as runOn does,
// because N4Click asks while it runs.
class TestDuplicates : public QObject {
    Q_OBJECT

    std::unique_ptr<NormBaseFixture> f_;

    // Selects the node with that text and runs the command with the answer.
    void runOn(const QString& nodeText, int answer)
    {
        TTreeNode* node = NormBaseFixture::NodeByText(FormBase->TreeView1, nodeText);
        QVERIFY2(node, qPrintable(nodeText));
        node->Select();
        f_->Dialog().Answer(answer);
        FormBase->N4Click();
    }
    qint64 count(const QString& sql) { return f_->NormCount(sql); }

private slots:
    void init() { f_ = std::make_unique<NormBaseFixture>(); }
    void cleanup() { f_.reset(); }

    void equalRecordsLeaveTheLowestIdAndTheirNodesGo()
    {
        // The rows are inserted out of id order so that keeping the lowest id differs from keeping
        // the first row: of 5, 2 and 9, record 2 stays. Record 3 has another name and is no
        // duplicate.
        f_->Norm(R"(INSERT INTO ElAutomat (id, Name, Series, NominalCurrent) VALUES
                    (5, 'ВА47', 'S', 16), (2, 'ВА47', 'S', 16), (9, 'ВА47', 'S', 16), (3, 'ВА88', 'S', 16);)");
        TTreeView* tree = f_->BuildTree();
        runOn("Автоматические выключатели", mrYes);
        QCOMPARE(f_->Dialog().Messages().last(), QString("|Удалить дубликаты раздела <Автоматические выключатели>?"));
        QCOMPARE(count("SELECT COUNT(*) FROM ElAutomat"), 2);
        // Together with the count of 2 above, this proves that 2 and 3 are the very rows left.
        QCOMPARE(count("SELECT COUNT(*) FROM ElAutomat WHERE id IN (2, 3)"), 2);
        QVERIFY(NormBaseFixture::RecordNode(tree, 2, "ElAutomat"));
        QVERIFY(!NormBaseFixture::RecordNode(tree, 5, "ElAutomat"));
        QVERIFY(!NormBaseFixture::RecordNode(tree, 9, "ElAutomat"));
        QVERIFY(!ProgressForm->isVisible());
        QVERIFY(!FormBase->TreeChangeLocked);
    }

    // Records are duplicates only when every field but id is equal, links by
    // the value of the record they name.
    void keptOrRemoved_data()
    {
        // rows is the SQL to seed, node the section to clean, table the one counted and left its
        // expected row count. Every case seeds that table with ids 1 and 2, so left is 2 when both
        // are kept and 1 when they are merged.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("left");
        QTest::newRow("transformers of one name, other scheme")
            << "INSERT INTO ElTransformer (id, Name, Series, ConnectingScheme) VALUES (1, 'ТМ', 'S', 1), (2, 'ТМ', 'S', 0);"
            << "Трансформаторы" << "ElTransformer" << 2;
        QTest::newRow("names differing in case")
            << "INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА', 'S'), (2, 'ва', 'S');"
            << "Автоматические выключатели" << "ElAutomat" << 2;
        QTest::newRow("names differing in a trailing blank")
            << "INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА', 'S'), (2, 'ВА ', 'S');"
            << "Автоматические выключатели" << "ElAutomat" << 2;
        // Guards: the name alone merged breakers of different ratings.
        QTest::newRow("breakers of one name, other rated current")
            << "INSERT INTO ElAutomat (id, Name, Series, NominalCurrent) VALUES (1, 'ВА', 'S', 16), (2, 'ВА', 'S', 25);"
            << "Автоматические выключатели" << "ElAutomat" << 2;
        // The climate links differ, 1 against 2, but both name a record with the value У3, so the
        // devices count as equal and one is left.
        QTest::newRow("two copies of one climate match")
            << "INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3'), (2, 'У3');"
               "INSERT INTO ElAutomat (id, Name, Series, Climate) VALUES (1, 'ВА', 'S', 1), (2, 'ВА', 'S', 2);"
            << "Автоматические выключатели" << "ElAutomat" << 1;
        QTest::newRow("different climates do not")
            << "INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3'), (2, 'УХЛ4');"
               "INSERT INTO ElAutomat (id, Name, Series, Climate) VALUES (1, 'ВА', 'S', 1), (2, 'ВА', 'S', 2);"
            << "Автоматические выключатели" << "ElAutomat" << 2;
        QTest::newRow("a null and an empty name form one group")
            << "INSERT INTO ElDbEngine (id, Name, Series) VALUES (1, NULL, 'S'), (2, '', 'S');"
            << "Асинхронные двигатели" << "ElDbEngine" << 1;
        // The two boxes have equal fields; only the feeders they own differ, Ф1 against Ф2, and
        // that is enough to keep both.
        QTest::newRow("boards of one name, other feeders")
            << "INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я', 'S'), (2, 'Я', 'S');"
               "INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ф1', 1, 0), (2, 'Ф2', 2, 0);"
            << "Ящик" << "ElBox" << 2;
    }
    void keptOrRemoved()
    {
        QFETCH(QString, rows);
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(int, left);
        f_->Norm(rows);
        f_->BuildTree();
        runOn(node, mrYes);
        QCOMPARE(count("SELECT COUNT(*) FROM " + table), left);
        // When two records are merged, this shows that id 2 went and id 1 stayed.
        QCOMPARE(count("SELECT MIN(id) FROM " + table), 1);
    }

    void equalClimatesRepointEveryReference()
    {
        static const char* const tables[] = {"ElAutomat", "ElUzo", "ElKnifeSwitch", "ElFuze", "ElStarter",
                                             "ElBlockBoard", "ElBox", "ElCasing", "ElDistPanel", "ElInputAprBoard",
                                             "ElInputBusBoard", "ElStandartDistrBoard", "ElDbEngine", "ElHeater",
                                             "MdbComplex", "MdbLighting", "TWallPlug"};
        // Climates 3 and 7 are equal and 3 has the lower id, so 7 goes. In each table device 1
        // moves from 7 to 3, device 2 already has 3 and device 3 keeps 8, which gives two rows
        // with climate 3.
        f_->Norm("INSERT INTO ClimateTable (id, Climate) VALUES (3, 'УХЛ4'), (7, 'УХЛ4'), (8, 'У1');");
        for (const char* t : tables)
            f_->Norm(QString("INSERT INTO %1 (id, Name, Climate) VALUES (1, 'a', 7), (2, 'b', 3), (3, 'c', 8);").arg(t));
        TTreeView* tree = f_->BuildTree();
        runOn("Климатические исполнения оборудования", mrYes);
        QCOMPARE(count("SELECT COUNT(*) FROM ClimateTable WHERE id IN (3, 8)"), 2);
        // Both kept rows were counted above, so a total of 2 means that no third row is left.
        QCOMPARE(count("SELECT COUNT(*) FROM ClimateTable"), 2);
        for (const char* t : tables) {
            QCOMPARE(count(QString("SELECT COUNT(*) FROM %1 WHERE Climate = 3").arg(t)), 2);
            QCOMPARE(count(QString("SELECT Climate FROM %1 WHERE id = 3").arg(t)), 8);
        }
        QVERIFY(!NormBaseFixture::RecordNode(tree, 7, "ClimateTable"));
        QVERIFY(NormBaseFixture::RecordNode(tree, 3, "ClimateTable"));
    }

    // Guards: a device kept pointing at a deleted scale record.
    void removedScalesAreRepointedByTheirKind()
    {
        // Scales 1 and 4 are equal, as are 2 and 5 of the other table, so MultiplicityScale 4
        // becomes 1 and CurrentReleaseScale 5 becomes 2. The release link is followed into
        // CurrentScaleKz for the device with ChoiceType 1; the breaker has ChoiceType 0 and keeps
        // its 5.
        f_->Norm(R"(INSERT INTO CurrentScaleUzo (id, Scale) VALUES (1, 30), (4, 30);
                    INSERT INTO CurrentScaleKz (id, Scale) VALUES (2, 100), (5, 100);
                    INSERT INTO ElUzo (id, Name, MultiplicityScale, ChoiceType, CurrentReleaseScale) VALUES
                      (1, 'УЗО1', 4, 0, 0), (2, 'УЗО2', 1, 1, 5);
                    INSERT INTO ElAutomat (id, Name, ChoiceType, CurrentReleaseScale) VALUES (1, 'ВА', 0, 5);)");
        f_->BuildTree();
        runOn("Параметры", mrYes);
        QCOMPARE(f_->Dialog().Messages().last(), QString("|Удалить дубликаты раздела <Параметры>?"));
        QCOMPARE(ProgressForm->ProgressBar1->maximum(), 8);
        QCOMPARE(count("SELECT MultiplicityScale FROM ElUzo WHERE id = 1"), 1);
        QCOMPARE(count("SELECT CurrentReleaseScale FROM ElUzo WHERE id = 2"), 2);
        // A multiplicity release of the same number is another table's record.
        QCOMPARE(count("SELECT CurrentReleaseScale FROM ElAutomat WHERE id = 1"), 5);
        QCOMPARE(count("SELECT COUNT(*) FROM CurrentScaleUzo"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM CurrentScaleKz"), 1);
    }

    void boardsAndSwitchgearGoWithTheirRows()
    {
        // Boxes 1 and 2 are equal down to their feeders, so box 2 goes with its feeder, and panel
        // 1, which named box 2, has to move to box 1.
        f_->Norm(R"(INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я', 'S'), (2, 'Я', 'S');
                    INSERT INTO ElBlockBoard (id, Name, Series) VALUES (2, 'Б', 'S');
                    INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ф', 1, 0), (2, 'Ф', 2, 0);
                    INSERT INTO EKpy (id, Name, CountShields) VALUES (1, 'КРУ', 2);
                    INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
                      (1, 1, 0, 2, 'ElBox'), (2, 1, 1, 2, 'ElBlockBoard');)");
        f_->BuildTree();
        runOn("Ящик", mrYes);
        QCOMPARE(count("SELECT COUNT(*) FROM ElBox"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ElFider"), 1);
        // No WHERE is needed, as one feeder is left; its parent must be the kept box.
        QCOMPARE(count("SELECT BoxParent FROM ElFider"), 1);
        QCOMPARE(count("SELECT idShield FROM EShields WHERE id = 1"), 1);
        // A panel of another board table keeps its number.
        QCOMPARE(count("SELECT idShield FROM EShields WHERE id = 2"), 2);

        // Cleaning the switchgear alone takes the panels of the removed one.
        f_->Norm(R"(INSERT INTO EKpy (id, Name, CountShields) VALUES (2, 'КРУ', 2);
                    INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
                      (3, 2, 0, 1, 'ElBox'), (4, 2, 1, 2, 'ElBlockBoard');)");
        // The tree is built again because switchgear 2 was added after the first build. Its panels
        // name box 1 and board 2, just as those of switchgear 1 do after the first run, so the two
        // are equal.
        f_->BuildTree();
        runOn("Комплектные распределительные устройства", mrYes);
        QCOMPARE(count("SELECT COUNT(*) FROM EKpy"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM EShields WHERE Parent_Kpy = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM EShields"), 2);
    }

    void wholeBaseAsksOnceAndNoChangesNothing()
    {
        f_->Norm(R"(INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА', 'S'), (2, 'ВА', 'S');
                    INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ничей', 99, 0);)");
        f_->BuildTree();
        // The dump is compared as a whole, so a change that the row counts of this test would miss
        // shows too.
        const QString before = NormBaseFixture::Dump(MainData->Database1);
        runOn("База", mrNo);
        // The message list is compared whole, so a further question for a single section would
        // fail here.
        QCOMPARE(f_->Dialog().Messages(), QStringList{"|Удалить дубликаты всех разделов базы данных?"});
        QCOMPARE(NormBaseFixture::Dump(MainData->Database1), before);

        runOn("База", mrYes);
        QCOMPARE(ProgressForm->ProgressBar1->maximum(), 32);
        // The bar has reached its maximum, which shows that the run went through to its last step.
        QCOMPARE(ProgressForm->ProgressBar1->value(), 32);
        QVERIFY(!ProgressForm->isVisible());
        QCOMPARE(count("SELECT COUNT(*) FROM ElAutomat"), 1);
        // The purge follows: a feeder of a missing board goes.
        QCOMPARE(count("SELECT COUNT(*) FROM ElFider"), 0);
    }

    void noSelectedNodeAsksNothing()
    {
        // The two rows are equal, so a command that ran without a selected node would delete one
        // of them.
        f_->Norm("INSERT INTO ElAutomat (id, Name) VALUES (1, 'ВА'), (2, 'ВА');");
        f_->BuildTree();
        FormBase->TreeView1->SetSelected(nullptr);
        FormBase->N4Click();
        QVERIFY(f_->Dialog().Asked().isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM ElAutomat"), 2);
        // A table node without records asks nothing either.
        NormBaseFixture::NodeByText(FormBase->TreeView1, "Предохранители")->Select();
        FormBase->N4Click();
        QVERIFY(f_->Dialog().Asked().isEmpty());
    }

    // Guards: rows re-pointed or deleted before a failure stayed changed.
    void aFailureMidwayLeavesTheBaseAsItWas()
    {
        // Records 2 and 3 are both due to go, but the trigger refuses record 3 alone. What was
        // changed before the refusal, such as the feeder's link to record 3, has to be undone with
        // it.
        f_->Norm(R"(INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА', 'S'), (2, 'ВА', 'S'), (3, 'ВА', 'S');
                    INSERT INTO ElFider (id, Name, IsSafeAutomat, SafeAutomat) VALUES (1, 'Ф', 1, 3);
                    CREATE TRIGGER refuse BEFORE DELETE ON ElAutomat WHEN old.id = 3
                      BEGIN SELECT RAISE(ABORT, 'отказ'); END;)");
        TTreeView* tree = f_->BuildTree();
        const QString before = NormBaseFixture::Dump(MainData->Database1);
        NormBaseFixture::NodeByText(tree, "Автоматические выключатели")->Select();
        // Yes answers the question, Ok closes the failure message that follows it.
        f_->Dialog().Answer(mrYes).Answer(mrOk);
        FormBase->N4Click();
        // Only the start is compared, so the message may go on with further text.
        QVERIFY(f_->Dialog().Messages().last().startsWith("|Дубликаты не удалены, база данных осталась прежней."));
        QCOMPARE(NormBaseFixture::Dump(MainData->Database1), before);
        // The nodes must stay too: a node removed while its row came back would leave the tree and
        // the base apart.
        QVERIFY(NormBaseFixture::RecordNode(tree, 2, "ElAutomat"));
        QVERIFY(NormBaseFixture::RecordNode(tree, 3, "ElAutomat"));
        QVERIFY(!ProgressForm->isVisible());
    }
};

QTEST_MAIN(TestDuplicates)
#include "tst_Duplicates.moc"
