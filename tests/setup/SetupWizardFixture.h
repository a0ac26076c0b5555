#pragma once
// The set-up wizard's test project: a small catalogue, a main board fed by a
// transformer with three outgoing feeders (a spare, a line to a board, a
// motor group) and the helpers that drive the wizard's grid as a user does.
#include "calc/EquipmentElectrics.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "support/LoadProjectFixture.h"
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "equipment/Transformer.h"
#include "normbase/ImportForm.h"
#include "model/AEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "scheme/ProjectBase.h"
#include "shell/RasSxema12.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QtTest>



using namespace LoadProject;
namespace Caption = AdjustmentCaption;

namespace SetupWizardTest {

// ElTransformer 1 "ТМГ-400": 100 kV·A, ΔPк 1.5 kW, uк 5 %, R1 10, X1 20,
// R0 30, X0 60 mΩ; 2 "ТМ-0" without resistances; 3 "ТМ-25" of 25 kV·A.
// ElWire 1 (input, laid 0 m), 2 and the single-core 3; ElAutomat 1 (rated 100 A, setting
// 80 A, release 10 × the setting: 800 A; 3 poles) and the 2-, 4- and 1-pole 2, 3, 4, the
// 3-pole 5 whose release is 500 A whatever its setting, 6 released at its setting; ElUzo 1 (rated 40 A, 4 poles),
// the 2- and 4-pole 2, 3; ElFuze 1 (rated 100 A), 2.
// TechnoEquipment 1: a motor of 7.5 kW that starts easily on a short line.
inline const char* const kBase = R"(
    INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                 "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
        VALUES (1, 'ТМГ-400', 100, 1.5, 5, 10, 20, 30, 60), (2, 'ТМ-0', 100, 1.5, 5, 0, 0, 0, 0),
               (3, 'ТМ-25', 25, 0.6, 4.5, 120, 250, 350, 700);
    INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                          "ReactiveResistancePEN", "ContactResistanceKZ", "PossibleLongCurrent", "AmountVeins",
                          "CountAndSection", "SectionVein", "SectionVeinPEN")
        VALUES (1, 'ВВГ 4x95', 0.32, 0.06, 1.28, 0.24, -1, 240, 4, '4x95', 95, 95),
               (2, 'ВВГ 4x16', 1.0, 0.08, 2.0, 0.16, -1, 75, 4, '4x16', 16, 16),
               (3, 'ПВ1 1x95', 0.32, 0.06, 1.28, 0.24, -1, 240, 1, '1x95', 95, 95);
    INSERT INTO "EBusWire" ("id", "Name") VALUES (1, 'ШРА 250');
    INSERT INTO "EBus" ("id", "Name") VALUES (1, 'ШМТ 60x6');
    INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 10);
    INSERT INTO "CurrentScaleKz" ("id", "Scale") VALUES (1, 500);
    INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (2, 1);
    INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice", "ChoiceType", "CurrentReleaseScale",
                             "K_Pic", "DbPoleCountEnum")
        VALUES (1, 'ВА-100', 100, 80, 0, 1, 0, 3), (2, 'ВА-2П', 50, 40, 0, 1, 0, 2), (3, 'ВА-4П', 63, 50, 0, 1, 0, 4),
               (4, 'ВА-1П', 25, 20, 0, 1, 0, 1), (5, 'ВА-500', 100, 80, 1, 1, 0, 3), (6, 'ВА-1x', 100, 80, 0, 2, 0, 3);
    INSERT INTO "ElUzo" ("id", "Name", "NominalCurrent", "CurrentChoice", "DbPoleCountEnum")
        VALUES (1, 'ВД1-63', 40, 40, 4), (2, 'ВД1-63 2П', 40, 40, 2), (3, 'ВД1-63 4П', 63, 63, 4);
    INSERT INTO "ElFuze" ("id", "Name", "NominalCurrent", "CurrentChoice", "K_Pic")
        VALUES (1, 'ПН2-100', 100, 80, 0), (2, 'ПН2-250', 250, 200, 0);
    -- The devices' contact resistances are given as none: the path sums hold none of them.
    UPDATE "ElAutomat" SET "ActiveResistance" = 0, "InductiveResistance" = 0;
    UPDATE "ElUzo" SET "ActiveResistance" = 0, "InductiveResistance" = 0;
    UPDATE "ElFuze" SET "ActiveResistance" = 0;
    -- Idle losses, which the load calculation's section totals read: ΔPхх 0.27 kW, Iхх 2.6 %.
    UPDATE "ElTransformer" SET "LossCastratedMove" = 0.27, "CurrentCastratedMove" = 2.6;
    INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "SafeFuse")
        VALUES (1, 'Линия', 1, 0, 0), (2, 'Линия УЗО', 1, 1, 0), (3, 'Линия ПН', 0, 0, 1), (4, 'УЗО', 0, 1, 0),
               (5, 'Линия 1Ф УЗО', 4, 2, 0), (6, 'Линия 1Ф', 4, 0, 0), (7, 'Линия 1x', 6, 0, 0);
    INSERT INTO "TechnoEquipment" ("id", "Name", "TypeEquipment", "StateWorkingEngine", "KEngineMechanism",
                                   "Power", "Cos", "Kpd", "KIpyckEngine", "Voltage", "CountPhase",
                                   "ActivateMomenToNominalMoment", "SynchronousRotationEngine",
                                   "NominalRotationEngine")
        VALUES (1, 'АИР132', 1, 1, 0.5, 7.5, 0.85, 0.88, 7, 380, 3, 2, 1500, 1450);
)";

inline TcxVerticalGrid* grid() { return AdjustmentParameter->cxVerticalGrid1; }
inline TTreeView* tree() { return AdjustmentParameter->TreeView1; }

inline TcxEditorRow* rowOf(const QString& caption)
{
    TcxCustomRow* row = grid()->RowByCaption(caption);
    return row != nullptr && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

inline QString valueOf(const QString& caption)
{
    TcxEditorRow* row = rowOf(caption);
    return row == nullptr ? QStringLiteral("<no row>") : row->HasValue() ? row->Value() : QStringLiteral("<empty>");
}

// The captions of the page in grid order.
inline QStringList captions()
{
    QStringList out;
    for (int i = 0; i < grid()->RowCount(); ++i)
        out << grid()->RowAt(i)->Caption();
    return out;
}

// Selects the tree node of the model object (the page is built on the way).
inline void select(const TEEShield* object)
{
    for (TTreeNode* n = tree()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Object<TEEShield>() == object) {
            tree()->SetSelected(n);
            return;
        }
    QFAIL("no node of the object");
}

inline void selectRow(int rowId)
{
    TEEShield* object = FindFiderInModel(rowId);
    if (object == nullptr)
        object = FindShield(rowId);
    select(object);
}

inline int bomCount(const QString& name)
{
    TClientDataSet* bom = FormBase->SpecificationClient;
    bom->SetIndexFieldNames(QStringLiteral("Name"));
    return bom->FindKey({name}) ? bom->FieldByName(QStringLiteral("Count"))->AsInteger() : 0;
}

// Types a whole new text over a row's value and ends the edit with Enter.
inline void type(const QString& caption, const QString& text)
{
    TcxEditorRow* r = rowOf(caption);
    QVERIFY2(r != nullptr, qPrintable(caption));
    grid()->SetFocusedRow(r);
    QVERIFY(grid()->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    editor->insert(text);  // key clicks carry Latin text only
    QTest::keyClick(editor, Qt::Key_Return);
}

// An empty cable journal with the rows given as (id, idShieldBegin,
// idShieldEnd, Begin, End).
inline void journalRows(const QList<std::tuple<int, int, int, QString, QString>>& rows)
{
    TClientDataSet* j = FormBase->CableJournalClient;
    j->Close();
    j->SetFieldDefs(ProjectDatasets::CableJournalFields());
    j->CreateDataSet();
    for (const auto& [id, begin, end, beginText, endText] : rows) {
        j->Append();
        j->FieldByName("id")->SetAsInteger(id);
        j->FieldByName("idShieldBegin")->SetAsInteger(begin);
        j->FieldByName("idShieldEnd")->SetAsInteger(end);
        j->FieldByName("Begin")->SetAsString(beginText);
        j->FieldByName("End")->SetAsString(endText);
        j->Post();
    }
}

inline QString journal(int id, const char* field)
{
    TClientDataSet* j = FormBase->CableJournalClient;
    j->SetIndexFieldNames("id");
    return j->FindKey({id}) ? j->FieldByName(field)->AsString() : QStringLiteral("<no row>");
}

inline void bomRow(const QString& name, int count)
{
    TClientDataSet* bom = FormBase->SpecificationClient;
    bom->Append();
    bom->FieldByName("id")->SetAsInteger(bom->RecordCount() + 1);
    bom->FieldByName("Type")->SetAsInteger(6);
    bom->FieldByName("Name")->SetAsString(name);
    bom->FieldByName("Count")->SetAsInteger(count);
    bom->Post();
}

inline QString nodeText(int rowId)
{
    TEEShield* object = FindFiderInModel(rowId);
    if (object == nullptr)
        object = FindShield(rowId);
    for (TTreeNode* n = tree()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Object<TEEShield>() == object)
            return n->Text();
    return QStringLiteral("<no node>");
}

inline void markSaved()
{
    OpenProject().SetModified(false);
    OpenProject().SetSaved(true);
}

// The motor of TechnoEquipment 1 gets its cos, and with it a start current.
inline void giveMotorACos()
{
    TTable* techno = ApplicationData->TechnoTable;
    techno->OpenIfClosed();
    techno->SetIndexFieldNames("id");
    QVERIFY(techno->FindKey({1}));
    techno->Edit();
    techno->FieldByName("CosConsumer")->SetAsFloat(0.85);
    techno->Post();
}

}  // namespace SetupWizardTest

// The project rows and the wizard opened over them; a test class derives
// from it and calls setUp()/tearDown() from its init()/cleanup().
class SetupWizardProject : public QObject {
protected:

    std::unique_ptr<Fixture> project_;
    int M = 0, T = 0, MI = 0, MO0 = 0, MO1 = 0, MO2 = 0, G = 0, B = 0, BI = 0;

    // The project: main board M fed by transformer T through input MI;
    // M's feeders MO0 (no cable), MO1 (cable, feeds board B) and MO2 (a
    // motor group G on a breaker).
    void buildProject()
    {
        bde()->SetIndexFieldNames(QString());
        M = row({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"}, {"Name", "ВРУ-1"}, {"Skz_Max", 200.0},
                 {"Skz_Min", 100.0}, {"CountInFider", 1}, {"CountOutFider", 3}, {"CountPhase", 3}, {"Y", 400}});
        T = row({{"Type", 3}, {"Parent", M}, {"IndexTransformer", 0}, {"idTransformerTable", 1},
                 {"Name", "ТМГ-400"}});
        MI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", M}, {"IndexInFider", 0}, {"idConnectionToFider", T},
                  {"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 0.0}, {"CountCable", 1},
                  {"dcComutation", 7}, {"CountPhase", 3}, {"Pp", 100.0}, {"Sp", 100.0}, {"CosMain", 1.0}, {"SpCos", 1.0},
                  {"isConsumer", true}, {"Name", "Ввод 1"}, {"XConnect", 320}});
        MO0 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 0}, {"ParentInFiderIndex", 0},
                   {"dcComutation", 7}, {"CountPhase", 3}, {"Name", "Резерв"}});
        B = row({{"Type", 1}, {"Alias", "ЩР-1"}, {"Name", "ПР11"}, {"CountInFider", 1}, {"CountOutFider", 0},
                 {"ParentShield", M}, {"IndexFiderMainShield", 1}, {"CountPhase", 3}});
        MO1 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 1}, {"ParentInFiderIndex", 0},
                   {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 10.0}, {"CountCable", 1},
                   {"dcComutation", 0}, {"idFiderTable", 1}, {"CountPhase", 3}, {"Name", "Линия ЩР-1"}, {"SpCos", 1.0},
                   {"isConnectionFider", true}, {"idChild", B}});
        BI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", B}, {"IndexInFider", 0}, {"idConnectionToFider", MO1},
                  {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 10.0}, {"CountCable", 1},
                  {"dcComutation", 7}, {"CountPhase", 3}, {"MarkingCable", "1-1"}});
        set(MO1, {{"idConnectionToFider", BI}});
        MO2 = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 2}, {"ParentInFiderIndex", 0},
                   {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 20.0}, {"CountCable", 1},
                   {"dcComutation", 0}, {"idFiderTable", 1}, {"CountPhase", 3}, {"Name", "Двигатель"},
                   {"PlannedLossVoltage", 5.0}, {"Ip", 100.0}, {"SpCos", 1.0}});
        G = row({{"Type", 4}, {"Parent", M}, {"idConnectionToFider", MO2}, {"idConsumerTable", 1},
                 {"isConsumer", true}, {"Name", "Насос"}});
        set(MO2, {{"isConnectionFider", true}, {"idChild", G}, {"idConnectionToFider", G}});
        BuildNetworkModel();
    }

    // The project's calculation, as the wizard's «ОК» runs it (what it
    // refuses is not shown): a page shows what it stored.
    static void calculate()
    {
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
    }

    void openWizard()
    {
        Form2->show();
        Form1->N10Click();
    }


    void setUp()
    {
        project_ = std::make_unique<Fixture>(SetupWizardTest::kBase);
        TClientDataSet* bom = FormBase->SpecificationClient;
        bom->Close();
        bom->SetFieldDefs(ProjectDatasets::SpecificationFields());
        bom->CreateDataSet();
        buildProject();
    }

    void tearDown()
    {
        AdjustmentParameter->hide();
        Form2->hide();
        project_.reset();
    }
};
