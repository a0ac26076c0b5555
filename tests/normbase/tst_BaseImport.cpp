// "Импорт оборудования": a foreign base chosen through the scripted file
// dialog, checked and bound read-only, shown in the import window (driven
// while it is modal), and "Экспорт" into the normative base.
#include "normbase/NormBaseFixture.h"
#include "platform/AppPaths.h"
#include "widgets/VerticalGrid.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <functional>

// Every test prepares a foreign file, queues the dialog answers, starts the import command and
// then inspects the normative base. Steps that need the import window go into the lambda given to
// import, because the window exists only inside that call. A failed QVERIFY or QCOMPARE in a
// lambda or helper returns from that function alone, so the rest of the test still runs.
class TestBaseImport : public QObject {
    Q_OBJECT

    std::unique_ptr<NormBaseFixture> f_;
    QString foreign_;

    // Returns the single number a query yields. Most callers count rows, but a plain column works
    // too, as with wireMark of the only PWire row.
    qint64 norm(const QString& sql) { return f_->NormCount(sql); }
    // The SQL runs on the copy before the path is returned, so a hash taken afterwards already
    // covers the prepared content. The default empty SQL leaves the copy as the template made it.
    QString makeForeign(const QString& name, const char* sql = "")
    {
        const QString path = CopyNewProjectBase(f_->Runtime, name);
        ExecuteOnBase(path, sql);
        return path;
    }
    // Runs the command on the file; the handler acts while the window is shown.
    void import(const QString& path, const std::function<void()>& whileShown)
    {
        // Both answers must be queued before the click and in this order: the file dialog asks
        // first, the modal window second. The lambda holds whileShown by reference, so it is valid
        // only while import runs.
        f_->Dialog().AnswerPath(path).AnswerModal([&](QWidget*) {
            whileShown();
            // Ends the modal window once the steps are done. Code after import therefore sees the
            // state left by a closed window.
            return int(mrCancel);
        });
        FormBase->N5Click();
    }
    // Looks the node up by id and table together, since an id is unique only within its table:
    // ElBox 1 and ElAutomat 1 can stand in the same tree.
    static void selectForeign(int id, const QString& table)
    {
        TTreeNode* node = NormBaseFixture::RecordNode(ImportBaseForm->TreeView1, id, table);
        QVERIFY(node);
        node->Select();
    }
    // click() runs the handler before it returns, so the next line can already check messages,
    // flags and rows.
    static void exportSelected() { ImportBaseForm->Button1->click(); }

private slots:
    void init()
    {
        // Runs before every test and every data row, so none sees rows of another. Rows that a
        // test adds later with f_->Norm are not in this tree, which is why such tests call
        // BuildTree again.
        f_ = std::make_unique<NormBaseFixture>();
        f_->BuildTree();
    }
    void cleanup() { f_.reset(); }

    // TechnoEquipment is the one table a foreign base may lack here; the second row drops it and
    // expects the import to go on.
    void aBaseOpensUnderItsNameAndClosesWithTheWindow_data()
    {
        QTest::addColumn<bool>("withTechno");
        QTest::newRow("with TechnoEquipment") << true;
        QTest::newRow("without TechnoEquipment") << false;
    }
    void aBaseOpensUnderItsNameAndClosesWithTheWindow()
    {
        QFETCH(bool, withTechno);
        const QString path = makeForeign("Old.mdb", withTechno ? "" : "DROP TABLE TechnoEquipment;");
        // The checks in the lambda run only if the window opens. Without this flag a refused file
        // would skip them all and the test would still pass.
        bool shown = false;
        import(path, [&] {
            shown = true;
            QCOMPARE(ImportBaseForm->Caption(), QString("База Данных оборудования (Old)"));
            QVERIFY(ImportBaseData->Database1->Connected());
            // The table's state must follow the row: open when the file has it, closed when it was
            // dropped, while EKpy opens in both cases.
            QCOMPARE(ImportBaseData->TechnoTable->Active(), withTechno);
            QVERIFY(ImportBaseData->EKpy->Active());
            QVERIFY(NormBaseFixture::NodeByText(ImportBaseForm->TreeView1, "Комутационные устройства"));
        });
        QVERIFY(shown);
        const Dialogs::Request& asked = f_->Dialog().Asked().first();
        QCOMPARE(asked.initial, AppPaths::ProgramFolder() + "Base");
        QCOMPARE(asked.filter, QString("Access (.*mdb)|*mdb|All (*.*)|*.*"));
        // Closing the window must release the foreign file and clear the name it was bound under,
        // not merely hide the form.
        QVERIFY(!ImportBaseData->Database1->Connected());
        QCOMPARE(ImportBaseData->Database1->DatabaseName(), QString());
        // The normative-base window goes on with its own base.
        f_->Norm("INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА', 'S');");
        // The tree has to be rebuilt after the insert, or RecordNode finds no node for the new
        // breaker to select.
        f_->BuildTree();
        NormBaseFixture::RecordNode(FormBase->TreeView1, 1, "ElAutomat")->Select();
        QCOMPARE(FormBase->CurrentId, 1);
        QVERIFY(FormBase->cxVerticalG->RowCount() > 0);
    }

    void aFileThatIsNoBaseOfTheProgramIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a text file") << "text";
        QTest::newRow("an SQLite file of another program") << "sqlite";
        QTest::newRow("a base without ElFider") << "noFider";
        QTest::newRow("a base missing a field") << "noField";
    }
    void aFileThatIsNoBaseOfTheProgramIsRefused()
    {
        QFETCH(QString, kind);
        // The first two kinds create their file at this path themselves; the last two replace it
        // with the path makeForeign returns.
        QString path = f_->Runtime.Path("Other.mdb");
        if (kind == "text") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("не база\n");
        } else if (kind == "sqlite") {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            // The table has a name the program knows but only an id column, so a check that looked
            // merely for ElFider would accept this file.
            sqlite3_exec(db, "CREATE TABLE ElFider (id INTEGER PRIMARY KEY);", nullptr, nullptr, nullptr);
            // Closing the handle before the hash is taken ensures that nothing of the set-up is
            // written to the file later.
            sqlite3_close(db);
        } else {
            // One kind lacks a whole table, the other keeps all tables and lacks a single column,
            // so both levels of the structure check are exercised.
            path = makeForeign("Other.mdb", kind == "noFider" ? "DROP TABLE ElFider;"
                                                               : "ALTER TABLE ElUzo DROP COLUMN MultiplicityScale;");
        }
        // Taken after the set-up and before the command, so a difference at the end can come only
        // from the refused import.
        const QByteArray foreignHash = NormBaseFixture::FileHash(path);
        const QByteArray normHash = NormBaseFixture::FileHash(f_->NormPath);
        // No modal answer is queued, only the OK for the message: the import window must not
        // appear, which the loop over Asked() confirms.
        f_->Dialog().AnswerPath(path).Answer(mrOk);
        FormBase->N5Click();
        // Comparing the whole list also proves that the user is told once and not again for a
        // further defect of the same file.
        QCOMPARE(f_->Dialog().Messages(),
                 QStringList{"|Невозможно подключить базу данных.\nДанная база не является базой приложения."});
        for (const Dialogs::Request& r : f_->Dialog().Asked())
            QVERIFY(r.kind != Dialogs::Kind::Modal);
        QVERIFY(!ImportBaseData->Database1->Connected());
        QCOMPARE(NormBaseFixture::FileHash(path), foreignHash);
        QCOMPARE(NormBaseFixture::FileHash(f_->NormPath), normHash);
    }

    void theOpenNormativeBaseIsRefused()
    {
        // The chosen file is the one MainData already has open. Refusing it must leave that
        // connection alive, hence the opposite checks on the two databases below.
        f_->Dialog().AnswerPath(f_->NormPath).Answer(mrOk);
        FormBase->N5Click();
        QVERIFY(f_->Dialog().Messages().last().startsWith("|Невозможно подключить базу данных.\n"));
        QVERIFY(!ImportBaseData->Database1->Connected());
        QVERIFY(MainData->Database1->Connected());
    }

    // Guards: the export copied a device's links into existing records and
    // building the tree created a table in the foreign file.
    void aBreakerExportedTwiceGetsItsOwnCopies()
    {
        // All four links of breaker 4 have the value 1, and the other rows they name are unique by
        // content. With TWallPlug dropped, anything that creates it in the foreign file changes
        // the hash.
        const QString path = makeForeign("Old.mdb", R"(
            DROP TABLE TWallPlug;
            INSERT INTO CurrentScale (id, Scale) VALUES (1, '16/25');
            INSERT INTO CurrentKratnostScaleKz (id, Scale) VALUES (1, 5);
            INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3');
            INSERT INTO SafeDegree (id, Degree) VALUES (1, 'IP20');
            INSERT INTO ElAutomat (id, Name, Series, ChoiceType, CurrentReleaseScale, CurScale, Climate, SafeDegree)
              VALUES (4, 'ВА47', 'S', 0, 1, 1, 1, 1);)");
        // Occupies breaker 1 and climate 1 in the normative base. A link copied unchanged would
        // then point to 'УХЛ4' instead of 'У3', and the copies must take the ids 2 and 3.
        f_->Norm(R"(INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'Свой', 'S');
                    INSERT INTO ClimateTable (id, Climate) VALUES (1, 'УХЛ4');)");
        f_->BuildTree();
        const QByteArray hash = NormBaseFixture::FileHash(path);
        import(path, [&] {
            selectForeign(4, "ElAutomat");
            QVERIFY(ImportBaseForm->cxVerticalGrid1->RowCount() > 0);
            exportSelected();
            exportSelected();
        });
        QCOMPARE(norm("SELECT COUNT(*) FROM ElAutomat WHERE Name = 'ВА47' AND id IN (2, 3)"), 2);
        // Two distinct values for two records mean that each export made its own linked rows.
        // COUNT(DISTINCT) skips NULL, so a lost link would lower the count as well.
        for (const char* field : {"Climate", "SafeDegree", "CurScale", "CurrentReleaseScale"})
            QCOMPARE(norm(QString("SELECT COUNT(DISTINCT %1) FROM ElAutomat WHERE id IN (2, 3)").arg(field)), 2);
        // Different ids alone could still lead to wrong rows, so the joins compare content. A link
        // left at 1 would reach 'УХЛ4' and not be counted.
        QCOMPARE(norm("SELECT COUNT(*) FROM ClimateTable c JOIN ElAutomat a ON a.Climate = c.id "
                      "WHERE a.id IN (2, 3) AND c.Climate = 'У3'"),
                 2);
        // In this record, with ChoiceType 0, CurrentReleaseScale leads to CurrentKratnostScaleKz
        // while CurScale leads to CurrentScale. Searching for 5 here and '16/25' below shows that
        // the two were not mixed up.
        QCOMPARE(norm("SELECT COUNT(*) FROM CurrentKratnostScaleKz k JOIN ElAutomat a ON a.CurrentReleaseScale = k.id "
                      "WHERE a.id IN (2, 3) AND k.Scale = 5"),
                 2);
        QCOMPARE(norm("SELECT COUNT(*) FROM CurrentScale s JOIN ElAutomat a ON a.CurScale = s.id "
                      "WHERE a.id IN (2, 3) AND s.Scale = '16/25'"),
                 2);
        // BuildTree is not called after the import, so these nodes were added by the export
        // itself. Climate 3 is the second copy: 1 was there before and 2 came with the first
        // export.
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 2, "ElAutomat"));
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 3, "ElAutomat"));
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 3, "ClimateTable"));
        // The normative-base window shows the last new record.
        QCOMPARE(FormBase->CurrentId, 3);
        QCOMPARE(FormBase->CurrentTableName, QString("ElAutomat"));
        QVERIFY(!TImportBaseForm::ExportRunning);
        QCOMPARE(NormBaseFixture::FileHash(path), hash);
    }

    void aBoardBringsItsFeedersAndDevices()
    {
        // Feeder 2 claims a starter 77 that does not exist. Feeder 3 holds fuse 9 with its flag
        // off and a BlockParent of 5, although it belongs to a box.
        const QString path = makeForeign("Old.mdb", R"(
            INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Щ', 'S');
            INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'ВА1', 'S'), (2, 'ВА2', 'S'), (3, 'ВА3', 'S');
            INSERT INTO ElUzo (id, Name, Series) VALUES (1, 'У1', 'S'), (2, 'У2', 'S'), (3, 'У3', 'S');
            INSERT INTO ElFider (id, Name, IsSafeAutomat, SafeAutomat, IsUzo, Uzo, IsStarter, Starter, IsSafeFuse,
                                 SafeFuse, BoxParent, BoxParent_index, BlockParent) VALUES
              (1, 'Ф1', 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0),
              (2, 'Ф2', 1, 2, 1, 2, 1, 77, 0, 0, 1, 1, 0),
              (3, 'Ф3', 1, 3, 1, 3, 0, 0, 0, 9, 1, 2, 5);)");
        // Takes id 1 in both tables, so the board must become 2 and the breakers 2 to 4, and every
        // link has to be renumbered.
        f_->Norm(R"(INSERT INTO ElAutomat (id, Name, Series) VALUES (1, 'Свой', 'S');
                    INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Свой', 'S');)");
        f_->BuildTree();
        import(path, [&] {
            selectForeign(1, "ElBox");
            exportSelected();
        });
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider WHERE BoxParent = 2"), 3);
        // The bound of 1 leaves out the breaker that was there before. Three distinct values show
        // that no two feeders share a copy.
        QCOMPARE(norm("SELECT COUNT(DISTINCT SafeAutomat) FROM ElFider WHERE SafeAutomat > 1"), 3);
        QCOMPARE(norm("SELECT COUNT(DISTINCT Uzo) FROM ElFider WHERE Uzo > 0"), 3);
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider f JOIN ElAutomat a ON a.id = f.SafeAutomat WHERE a.Name LIKE 'ВА%'"), 3);
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider f JOIN ElUzo u ON u.id = f.Uzo"), 3);
        // A missing starter is cleared with its flag; a stray fuse link and
        // another board's owner column name nothing of the normative base.
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider WHERE IsStarter <> 0 OR Starter <> 0"), 0);
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider WHERE SafeFuse <> 0 OR BlockParent <> 0"), 0);
        // One breaker of its own plus three copies: none was copied twice, once for the board and
        // once for its feeder.
        QCOMPARE(norm("SELECT COUNT(*) FROM ElAutomat"), 4);
    }

    void aSwitchgearBringsTheFoundPanels()
    {
        // The switchgear declares three panels but has rows only for positions 0 and 2. The gap at
        // 1 must not stop the export before the second panel is reached.
        const QString path = makeForeign("Old.mdb", R"(
            INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3');
            INSERT INTO EKpy (id, Name, Series, CountShields) VALUES (1, 'КРУ', 'S', 3);
            INSERT INTO ElBox (id, Name, Series, Climate) VALUES (1, 'Я1', 'S', 1), (2, 'Я2', 'S', 1);
            INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
              (1, 'П0', 1, 0, 1, 'ElBox'), (2, 'П2', 1, 2, 2, 'ElBox');
            INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ф', 1, 0), (2, 'Ф', 2, 0);)");
        // With box 1 taken, the panels become 2 and 3 while the switchgear itself gets 1. idShield
        // must therefore follow the new box ids and Parent_Kpy the new switchgear id.
        f_->Norm("INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Свой', 'S');");
        f_->BuildTree();
        import(path, [&] {
            selectForeign(1, "EKpy");
            exportSelected();
        });
        QCOMPARE(norm("SELECT COUNT(*) FROM EKpy"), 1);
        QCOMPARE(norm("SELECT COUNT(*) FROM EShields WHERE Parent_Kpy = 1 AND idShield IN (2, 3)"), 2);
        QCOMPARE(norm("SELECT COUNT(*) FROM ElFider WHERE BoxParent IN (2, 3)"), 2);
        // The panel boards' climate is a copy of its own.
        QCOMPARE(norm("SELECT COUNT(*) FROM ElBox b JOIN ClimateTable c ON c.id = b.Climate WHERE c.Climate = 'У3'"), 2);
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 2, "ElBox"));
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 1, "EKpy"));
    }

    void catalogueFlagsAndCableMarks()
    {
        // The cable has a chain of two links, mark and then insulation material. The wire has mark
        // 0, meaning no link to follow.
        const QString path = makeForeign("Old.mdb", R"(
            INSERT INTO ElWireIsolationMaterial (id, Name) VALUES (1, 'ПВХ');
            INSERT INTO ElWireMark (id, markName, isolationMaterialId) VALUES (1, 'ВВГ', 1);
            INSERT INTO ElWire (id, Name, AmountVeins, AmountVeinsPEN, wireMark) VALUES (1, 'ВВГ 3х2,5', 3, 0, 1);
            INSERT INTO PWire (id, Name, AmountVeins, wireMark) VALUES (1, 'ПВ 1х4', 1, 0);)");
        // The flag is static and outlives the fixture, so it is cleared here and again at the end
        // to keep tests independent.
        TImportBaseForm::WiresChanged = false;
        import(path, [&] {
            selectForeign(1, "PWire");
            exportSelected();
            // Exporting a PWire record must leave the flag down; the ElWire export that follows
            // raises it.
            QVERIFY(!TImportBaseForm::WiresChanged);
            selectForeign(1, "ElWire");
            exportSelected();
        });
        QVERIFY(TImportBaseForm::WiresChanged);
        QCOMPARE(norm("SELECT wireMark FROM PWire"), 0);
        QCOMPARE(norm("SELECT COUNT(*) FROM ElWire w JOIN ElWireMark m ON m.id = w.wireMark "
                      "JOIN ElWireIsolationMaterial i ON i.id = m.isolationMaterialId WHERE i.Name = 'ПВХ'"),
                 1);
        QVERIFY(NormBaseFixture::RecordNode(FormBase->TreeView1, 1, "ElWire"));
        TImportBaseForm::WiresChanged = false;
    }

    void nothingIsWrittenWhenTheExportCannotBeMade()
    {
        const QString path = makeForeign("Old.mdb", R"(
            INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Щ', 'S'), (2, 'Пропал', 'S');
            INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ф', 1, 0);)");
        // The trigger refuses only feeder rows, so the board row on its own could be written. The
        // dump compared at the end shows that it does not stay behind.
        f_->Norm("CREATE TRIGGER refuse BEFORE INSERT ON ElFider BEGIN SELECT RAISE(ABORT, 'отказ'); END;");
        // Taken after the trigger is created, so that the set-up does not count as a change.
        const QString before = NormBaseFixture::Dump(MainData->Database1);
        const int nodes = FormBase->TreeView1->Count();
        import(path, [&] {
            // A section node: nothing happens, nothing is asked.
            NormBaseFixture::NodeByText(ImportBaseForm->TreeView1, "Щиты")->Select();
            exportSelected();
            QVERIFY(f_->Dialog().Messages().isEmpty());
            // A refused write takes the whole export back.
            f_->Dialog().Answer(mrOk);
            selectForeign(1, "ElBox");
            exportSelected();
            QVERIFY(f_->Dialog().Messages().last().startsWith("|Запись «Щ» не скопирована"));
            // A record gone from the foreign base writes nothing and says so.
            ExecuteOnBase(path, "DELETE FROM ElBox WHERE id = 2;");
            f_->Dialog().Answer(mrOk);
            // The row was deleted after the tree was built, so its node can still be selected and
            // the export has to discover the loss itself.
            selectForeign(2, "ElBox");
            exportSelected();
            QVERIFY(f_->Dialog().Messages().last().contains("не найдена"));
        });
        QCOMPARE(NormBaseFixture::Dump(MainData->Database1), before);
        QCOMPARE(FormBase->TreeView1->Count(), nodes);
        QVERIFY(!TImportBaseForm::ExportRunning);
        // A lock left on after a failed export would make the form ignore selections; the last
        // steps confirm this by selecting a new box.
        QVERIFY(!FormBase->TreeChangeLocked);
        // The normative-base window still follows its tree.
        f_->Norm("DROP TRIGGER refuse; INSERT INTO ElBox (id, Name, Series) VALUES (5, 'Свой', 'S');");
        f_->BuildTree();
        NormBaseFixture::RecordNode(FormBase->TreeView1, 5, "ElBox")->Select();
        QCOMPARE(FormBase->CurrentId, 5);
    }

    // An export that meets a full disk says so, naming the base, and leaves
    // the base's file byte for byte with no journal beside it.
    void aFullDiskLeavesTheBaseAsItWas()
    {
        SmallDisk disk(1024);
        // Where the small volume cannot be mounted the test is skipped with the reason, not
        // failed.
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.WhyNot()));
        const QString path = makeForeign("Old.mdb", R"(
            INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Щ', 'S');
            INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES (1, 'Ф', 1, 0);)");
        // This local hides the norm() helper for the rest of the test.
        const QString norm = disk.Path(QStringLiteral("Norm.mdb"));
        TDatabase* db = MainData->Database1;
        // The base is closed before copying, so the copy is made from a file at rest, and the
        // connection is then moved to the small disk.
        db->Close();
        QVERIFY(QFile::copy(f_->NormPath, norm));
        db->SetFileName(norm);
        db->Open();
        auto bytes = [&] {
            QFile file(norm);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        // Filled only now, because copying and opening the base still needed room.
        disk.Fill();
        import(path, [&] {
            f_->Dialog().Answer(mrOk);
            selectForeign(1, "ElBox");
            exportSelected();
        });
        QCOMPARE(f_->Dialog().Messages().size(), 1);
        const QString message = f_->Dialog().Messages().first();
        QVERIFY2(message.startsWith(QStringLiteral("|Запись «Щ» не скопирована в нормативную базу данных «%1», база "
                                                   "осталась прежней.")
                                        .arg(norm)),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("На диске недостаточно места.")), qPrintable(message));
        // Closed before the bytes are read, so anything written on closing is included in the
        // comparison.
        db->Close();
        QCOMPARE(bytes(), before);
        // QDir::Hidden is needed to list .filler, whose name starts with a dot. Comparing the full
        // list means a leftover journal fails the test.
        QCOMPARE(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".filler", "Norm.mdb"}));
    }
};

QTEST_MAIN(TestBaseImport)
#include "tst_BaseImport.moc"
