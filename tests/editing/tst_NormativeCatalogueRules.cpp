// The shipped normative base (Base/NormaBase.mdb) under the rules of the
// windows that show it: the board editor's structure rules and the scheme's
// fitting of a device name under its symbol.
#include "boards/Fider.h"
#include "scheme/drawingSh.h"
#include "support/CatalogueBases.h"

#include <QtTest>

#include <cmath>

class TestNormativeCatalogueRules : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    double norm(const QString& sql) { return CatalogueFiles::Real(MainData->Database1, sql); }

private slots:
    void init() { bases_ = std::make_unique<CatalogueBases>(QStringLiteral("Base/NormaBase.mdb")); }
    void cleanup() { bases_.reset(); }

    // Every board carries the error flags the structure rules give it, so
    // the chooser offers and refuses boards as the rules say and a re-check
    // of the base changes nothing; every switchgear passes the panel order
    // check and the composition check. A failing case lists every board.
    void boardsObeyTheStructureRules()
    {
        static const char* tables[] = {"ElBox", "ElBlockBoard", "ElCasing", "ElDistPanel", "ElStandartDistrBoard",
                                       "ElInputAprBoard", "ElInputBusBoard"};
        auto flagsOf = [](const char* table) {
            QStringList rows;
            TSqlStatement q(MainData->Database1->Handle(),
                            QStringLiteral("SELECT id, Name, isError, isErrorInFider FROM %1 ORDER BY id")
                                .arg(QLatin1String(table)),
                            QStringLiteral("Тест."));
            while (q.Step())
                rows << QStringLiteral("%1 %2 %3: %4/%5")
                            .arg(QLatin1String(table)).arg(q.ColumnInt64(0)).arg(q.Column(1).toString())
                            .arg(q.ColumnInt64(2)).arg(q.ColumnInt64(3));
            return rows;
        };
        QStringList shipped, checked;
        for (const char* table : tables) {
            shipped << flagsOf(table);
            TSqlStatement q(MainData->Database1->Handle(),
                            QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(QLatin1String(table)),
                            QStringLiteral("Тест."));
            QList<int> ids;
            while (q.Step())
                ids << int(q.ColumnInt64(0));
            for (int id : ids)
                PFider->CheckFiderErrors(id, QLatin1String(table));
            checked << flagsOf(table);
        }
        QStringList wrong;
        for (qsizetype i = 0; i < shipped.size() && i < checked.size(); ++i)
            if (shipped[i] != checked[i])
                wrong << shipped[i] + QStringLiteral(", the rules give ") + checked[i].section(' ', -1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QVERIFY(norm("SELECT COUNT(*) FROM EKpy") >= 2);
        PFider->CheckKpySections();
        QCOMPARE(norm("SELECT COUNT(*) FROM EKpy WHERE isError"), 0.0);
        TDrawingShield drawing;
        TSqlStatement q(MainData->Database1->Handle(), QStringLiteral("SELECT id FROM EKpy"), QStringLiteral("Тест."));
        while (q.Step()) {
            const int id = int(q.ColumnInt64(0));
            QVERIFY2(!drawing.CheckKpyShields(id), qPrintable(QStringLiteral("switchgear %1").arg(id)));
        }
        // Panel counts and input numbers as the switchgear editor keeps them.
        QCOMPARE(norm("SELECT COUNT(*) FROM EKpy k WHERE CountShields <> (SELECT COUNT(*) FROM EShields s"
                      " WHERE s.Parent_Kpy = k.id) OR CountInShield <> (SELECT COUNT(*) FROM EShields s"
                      " WHERE s.Parent_Kpy = k.id AND PurposeShield = 1)"),
                 0.0);
        QCOMPARE(norm("SELECT COUNT(*) FROM EShields WHERE (PurposeShield = 1) <> (IndexInShield IN (0, 1))"), 0.0);
    }

    // The scheme writes a switching device's Name under its symbol, fitted
    // to a grid cell (DeviceLabelLength, as the scheme asks): a long name came out as
    // "Выключатель16" or "Рубильник 3 А", and no two devices could be told
    // apart on the drawing. Every name must come through whole; names stay
    // unique over the device tables, since the specification adds a device
    // to the row of the same Name; the specification's "Наименование"
    // (SpecDescription) keeps the full text. A failing case lists every record.
    void deviceNamesReadWholeOnTheScheme()
    {
        TDrawingShield drawing;
        QStringList cut, duplicated, undescribed;
        QSet<QString> seen;
        for (const char* table : {"ElAutomat", "ElUzo", "ElKnifeSwitch", "ElFuze"}) {
            TSqlStatement q(MainData->Database1->Handle(),
                            QStringLiteral("SELECT id, Name, SpecDescription FROM %1 ORDER BY id").arg(QLatin1String(table)),
                            QStringLiteral("Тест."));
            while (q.Step()) {
                const QString name = q.Column(1).toString();
                const QString record = QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(table)).arg(q.ColumnInt64(0)).arg(name);
                QString fitted = name;
                drawing.FitLabel(fitted, TDrawingShield::DeviceLabelLength);
                if (name.isEmpty() || fitted != name)
                    cut << record + QStringLiteral(" -> \"") + fitted + '"';
                if (seen.contains(name))
                    duplicated << record;
                seen.insert(name);
                if (q.Column(2).toString().size() <= name.size())
                    undescribed << record + QStringLiteral(": \"") + q.Column(2).toString() + '"';
            }
        }
        QVERIFY(seen.size() > 100);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QVERIFY2(duplicated.isEmpty(), qPrintable(duplicated.join(QStringLiteral("; "))));
        QVERIFY2(undescribed.isEmpty(), qPrintable(undescribed.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestNormativeCatalogueRules)
#include "tst_NormativeCatalogueRules.moc"
