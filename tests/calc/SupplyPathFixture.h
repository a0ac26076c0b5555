#pragma once
// A small project for the short-circuit and voltage-loss calculations: a
// project base with the catalogue records of its cables, devices and
// transformer, and a BDEClient with one supply path
//
//   transformer T → main board M, input MI (20 m, two parallel cables, breaker)
//   → M's outgoing feeder MO (100 m cable, breaker) → board B, input BI (knife switch)
//   → B's group feeder G (50 m cable, breaker) → socket group L.
//
// Catalogue values (ohms per km = milliohms per m; devices and contacts in milliohms);
// each cable's PEN core is of its phases' section, so its zero sequence is
// R0 = R + 3·R_PEN = 4·R, X0 = 4·X:
//   ElWire 1 (MI): R 0.32, X 0.06, PEN 0.32/0.06 (R0 1.28, X0 0.24), contact 0.1
//   ElWire 2 (MO): R 1.0,  X 0.08, PEN 1.0/0.08 (R0 4.0, X0 0.32), contact −1 (not given)
//   ElWire 3 (G):  R 3.0,  X 0.1,  PEN 3.0/0.1 (R0 12.0, X0 0.4),  contact 0.5
//   ElWire 4:      R 1.0,  X 0.08, PEN 1.0/0.08, contact −1
//   ElAutomat 1: R 0.12, X 0.13; ElAutomat 2: R 1.1, X 0.5; ElKnifeSwitch 1: R 0.05
//   ElFuze 1: R 0.4, X 0.2; ElTransformer 1: 400 kVA, ΔPk 5.5 kW, uk 4.5 %,
//   R1 5.5, X1 17.1, R0 55.6, X0 148.7. Skz_Max 200, Skz_Min 100 MVA.
//
// No window is created: the project's calculation method, which the
// Equipment object would answer, comes from the fixture's own model host
// (SP, as a new Equipment object has it).
#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "model/ModelHost.h"
#include "support/ProjectBaseData.h"

// The model host of a calculation test: the method switches the test sets.
class CalcMethodHost : public TModelHost {
public:
    CalcMethodHost() { SetModelHost(this); }
    ~CalcMethodHost() override { SetModelHost(nullptr); }
    CalcMethodHost(const CalcMethodHost&) = delete;
    CalcMethodHost& operator=(const CalcMethodHost&) = delete;

    std::optional<TCalcMethodSwitches> CalcMethod() override { return Method; }

    TCalcMethodSwitches Method{true, false};
};

// What a run's refusal list (TCalcFailures::Message) names on `board`
// ("щит «ЩР-1»") under `reason`: the feeders as it lists them («Розетки»,
// «Освещение»), without the line's end mark; empty when the reason or the
// board under it is missing.
inline QString RefusedOn(const QString& message, const QString& reason, const QString& board)
{
    const QStringList lines = message.split(QLatin1Char('\n'));
    const qsizetype cause = lines.indexOf(reason + QLatin1Char(':'));
    if (cause < 0)
        return QString();
    const QString head = QStringLiteral("— ") + board + QStringLiteral(": ");
    for (qsizetype i = cause + 1; i < lines.size() && lines[i].startsWith(QStringLiteral("— ")); ++i)
        if (lines[i].startsWith(head))
            return lines[i].mid(head.size()).chopped(1);
    return QString();
}

class SupplyPathFixture {
public:
    SupplyPathFixture()
    {
        base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (1, 'ВВГ 4x95', 0.32, 0.06, 0.32, 0.06, 0.1), (2, 'ВВГ 4x25', 1.0, 0.08, 1.0, 0.08, -1),
                       (3, 'ВВГ 3x6', 3.0, 0.1, 3.0, 0.1, 0.5), (4, 'ВВГ 4x16', 1.0, 0.08, 1.0, 0.08, -1);
            INSERT INTO "ElAutomat" ("id", "Name", "ActiveResistance", "InductiveResistance")
                VALUES (1, 'ВА-630', 0.12, 0.13), (2, 'ВА-100', 1.1, 0.5);
            INSERT INTO "ElUzo" ("id", "Name", "ActiveResistance", "InductiveResistance") VALUES (1, 'ВД', 0.3, 0.1);
            INSERT INTO "ElKnifeSwitch" ("id", "Name", "ActiveResistance", "InductiveResistance")
                VALUES (1, 'ВР', 0.05, 0.9);
            INSERT INTO "ElFuze" ("id", "Name", "ActiveResistance", "InductiveResistance") VALUES (1, 'ПН', 0.4, 0.2);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (1, 'Ввод', 1, 0, 0, 0), (2, 'Линия', 2, 0, 0, 0), (3, 'Ввод щита', 0, 0, 1, 0),
                       (4, 'Рубильник+автомат', 2, 0, 1, 0), (5, 'Предохранитель', 0, 0, 0, 1),
                       (6, 'Рубильник+предохранитель', 0, 0, 1, 1), (7, 'Автомат+УЗО', 2, 1, 0, 0);
            INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower",
                                         "ActiveResistanceDirect", "ReactiveResistanceDirect",
                                         "ActiveResistanceNull", "ReactiveResistanceNull")
                VALUES (1, 'ТМГ-400', 400, 5.5, 4.5, 5.5, 17.1, 55.6, 148.7);
        )");
        M = m.Shield(1, 1, {{"MainShield", true}, {"Alias", "ГРЩ"}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                            {"CountPhase", 3}});
        T = m.Row({{"Type", 3}, {"Parent", M}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
        MI = m.InFider(M, 0, {{"idConnectionToFider", T}, {"TableName", "ElWire"}, {"idWireTable", 1},
                              {"LengthRoute", 20.0}, {"CountCable", 2}, {"idFiderTable", 1}, {"dcComutation", 0},
                              {"CountPhase", 3}, {"Name", "Ввод 1"}});
        B = m.Shield(1, 1, {{"Alias", "ЩР-1"}, {"IndexFiderMainShield", 0}, {"CountPhase", 3}});
        MO = m.OutFider(M, 0, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                               {"LengthRoute", 100.0}, {"CountCable", 1}, {"idFiderTable", 2}, {"dcComutation", 0},
                               {"isConnectionFider", true}, {"CountPhase", 3}, {"Name", "Линия ЩР-1"}});
        BI = m.InFider(B, 0, {{"idConnectionToFider", MO}, {"idFiderTable", 3}, {"dcComutation", 2},
                              {"CountPhase", 3}});
        m.Set(MO, {{"idConnectionToFider", BI}});
        G = m.OutFider(B, 0, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 3},
                              {"LengthRoute", 50.0}, {"CountCable", 1}, {"idFiderTable", 2}, {"dcComutation", 0},
                              {"isConnectionFider", true}, {"CountPhase", 3}, {"Name", "Розетки"}});
        L = m.Row({{"Type", 7}, {"Parent", B}, {"idConnectionToFider", G}});
        m.Set(G, {{"idConnectionToFider", L}});
        SetModelCatalog(nullptr);  // the project base's own records
    }

    // The feeder object of a row, after the model is built.
    TEFider* Fider(int rowId) { return FindFiderInModel(rowId); }
    double Value(int rowId, const char* field) { return m.Get(rowId, QLatin1String(field)).toDouble(); }
    bool IsNull(int rowId, const char* field) { return m.Get(rowId, QLatin1String(field)).isNull(); }

    ProjectBaseData base;
    CalcMethodHost host;
    ModelFixture m;
    int M = 0, T = 0, MI = 0, B = 0, MO = 0, BI = 0, G = 0, L = 0;
};
