// The wizard's feeder tree and grid events: the kind combo of a selected
// feeder, the choice of the consumer kind with its first rows, the value and
// key events of the grid and the socket and luminaire catalogue buttons.
#include "equipment/MasterEquipment.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"

#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "equipment/Lighting.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/Rozetka.h"
#include "model/AEquipment_Groups.h"
#include "normbase/ImportForm.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

using namespace MasterCaptions;

void TAMasterEquipment::TreeView1Change(TTreeNode*)
{
    TTreeNode* node = TreeView1->Selected();
    if (node == nullptr)
        return;
    cxVerticalGrid1->ClearRows();
    if (node->Data<RecDataFider>() == nullptr)
        return;
    TcxCategoryRow* general = FormBase->AddCategoryRow(cxVerticalGrid1, General);
    TcxEditorRow* kind = AddComboRow(cxVerticalGrid1, general, ConsumerKind, QString(), ConsumerKinds, true);
    kind->EditProperties()->OnChange = KnownComboTextOnly([this](const TcxEditSender& sender, int index) {
        ConsumerKindChange(sender, index);
    });
}

TcxEditorRow* TAMasterEquipment::AddButtonRow(TcxCustomRow* parent, const QString& caption,
                                              std::function<void()> click)
{
    TcxEditorRow* row = AddTextRow(cxVerticalGrid1, parent, caption, QString(), true);
    TcxEditProperties* button = row->SetEditorKind(TcxEditorKind::Button);
    // The row only shows the choice; its button makes it.
    button->ReadOnly = true;
    button->OnButtonClick = [click = std::move(click)](const TcxEditSender&, int) { click(); };
    return row;
}

void TAMasterEquipment::ConsumerKindChange(const TcxEditSender&, int index)
{
    // The combo stays editable so that another kind can be chosen later; the
    // value-changed event that follows ends the in-place edit.
    cxVerticalGrid1->setFocus();
    const auto* data = TreeView1->Selected() ? TreeView1->Selected()->Data<RecDataFider>() : nullptr;
    TEOutFider* fider = SelectedFider();
    if (fider == nullptr || data == nullptr || index < 0 || index >= ConsumerKinds.size())
        return;
    // The window keeps the size the user gave it (maximised included).

    std::unique_ptr<TLEquipment> consumer;
    auto place = [&](auto group) {
        group->idFiderTable = data->idFiderTable;
        group->ShieldId = data->idProjectShield;
        group->FiderRowId = data->idProjectRow;
        return group;
    };
    switch (index) {
    case 0: {
        auto sockets = place(std::make_unique<TERozetka>());
        sockets->UnitPower = 0.1;
        consumer = std::move(sockets);
        break;
    }
    case 1: consumer = place(std::make_unique<TELamp>()); break;
    case 2: consumer = place(std::make_unique<TETechno>()); break;
    default: consumer = place(std::make_unique<TEShieldPower>()); break;
    }
    PlacePendingGroup(data->idProjectRow, std::move(consumer));
    // A group waits for its catalogue choice; a building is complete at once.
    PendingKind = index == 3 ? 8 : -1;

    // The rows of an earlier choice go: everything after the kind combo.
    if (cxVerticalGrid1->RowByCaption(ConsumerKind) != nullptr) {
        while (cxVerticalGrid1->RowCount() > 0) {
            TcxCustomRow* last = cxVerticalGrid1->RowAt(cxVerticalGrid1->RowCount() - 1);
            if (last->Caption() == ConsumerKind)
                break;
            cxVerticalGrid1->RemoveRow(last);
        }
    }
    TcxCustomRow* general = cxVerticalGrid1->RowByCaption(General);
    if (general == nullptr)
        return;
    switch (index) {
    case 0:
        AddTextRow(cxVerticalGrid1, general, SocketUnitPower, QStringLiteral("0,1"), false);
        AddButtonRow(general, SocketChoice, [this] { SocketChoiceButtonClick(); });
        break;
    case 1: AddButtonRow(general, LampChoice, [this] { LampChoiceButtonClick(); }); break;
    case 2: AddButtonRow(general, TechnoChoice, [this] { ShowTechnoEquipmentList(); }); break;
    default: {
        TcxEditorRow* loads =
            AddComboRow(cxVerticalGrid1, general, BuildingLoads, BuildingKinds[0], BuildingKinds, true);
        loads->EditProperties()->OnChange =
            KnownComboTextOnly([this](const TcxEditSender& s, int i) { BuildingKindChange(s, i); });
        AddCommonConsumerRows();
        AddResidentialPage(loads);
        break;
    }
    }
}

void TAMasterEquipment::cxVerticalGrid1EditValueChanged(TcxEditorRow*)
{
    isValueChanged = true;
    if (TcxCustomRow* general = cxVerticalGrid1->RowByCaption(General))
        cxVerticalGrid1->SetFocusedRow(general);
}

void TAMasterEquipment::cxVerticalGrid1Editing(TcxEditorRow* row, bool&)
{
    if (row == nullptr)
        return;
    const QString caption = row->Caption();
    if (caption == LampChoice || caption == LampConnection || caption == TechnoChoice || caption == TechnoConnection)
        row->EditProperties()->ReadOnly = true;
    if (caption == CableLength)
        LengthBeforeEdit = row->HasValue() ? std::optional<QString>(row->Value()) : std::nullopt;
}

TcxNumber TAMasterEquipment::RowNumber(const TcxEditorRow* row)
{
    // Every text row the user may type into holds a number but the names.
    if (row->EditProperties()->Kind != TcxEditorKind::Text)
        return TcxNumber::None;
    const QString caption = row->Caption();
    if (caption == GroupName || caption == PlanName || caption == ShieldName)
        return TcxNumber::None;
    static const QStringList counts = {LampsA,     LampsB,       LampsC,        SocketsA,  SocketsB,
                                       SocketsC,   Sockets,      FlatCount,     Lifts12Count, Lifts13Count,
                                       SanitaryCount, LineCount, PublicSocketCount};
    static const QStringList powers = {SocketUnitPower, EliteFlatPower,     LiftsPower, SanitaryPower,
                                       PublicLightingPower, PublicSocketPower, LinePower};
    static const QStringList factors = {SocketKo,         TechnoKc,       EliteKo,         EliteKc,
                                        PowerFactor,      SanitaryCos,    SanitaryKc,      PublicLightingCos,
                                        PublicLightingKc, PublicSocketKc, PublicSocketCos, LineCos,
                                        LineKc};
    if (caption == CableLength)
        return NumberRules::Length;
    if (counts.contains(caption))
        return NumberRules::Count;
    if (powers.contains(caption))
        return NumberRules::Power;
    if (factors.contains(caption))
        return NumberRules::Factor;
    // The share of motors over 30 kW is a percentage of the line's power.
    if (caption == SharePower4Caption)
        return TNumberRule::RealIn(0.0, false, 100.0);
    // A specific load, an area: above zero.
    return NumberRules::Positive;
}

// --- Catalogue buttons ---

namespace {

// Collapses a chooser's tree and opens its category node.
void OpenCategory(TTreeView* tree, const QString& category)
{
    tree->FullCollapse();
    if (TTreeNode* node = TShieldsForm::FindNodeByText(tree, category)) {
        node->Select();
        node->Expand(false);
    }
}

void RebuildChooser(TTreeView* tree, TcxVerticalGrid* grid, const QString& tableName)
{
    tree->Clear();
    grid->ClearRows();
    FormBase->BuildTablePickerTree(MainData->Table1, tree, tableName);
}

}  // namespace

void TAMasterEquipment::SocketChoiceButtonClick()
{
    if (RowValue(SocketChoice) && RowValue(SocketConnection))
        return;
    OpenCategory(RozetkaForm->TreeView1, QStringLiteral("Розетки"));
    if (TImportBaseForm::SocketsChanged || TBaseData::BaseChanged) {
        RebuildChooser(RozetkaForm->TreeView1, RozetkaForm->cxVerticalGrid1, QStringLiteral("TWallPlug"));
        TImportBaseForm::SocketsChanged = false;
        TBaseData::BaseChanged = false;
    }
    RozetkaForm->ShowModal();
}

void TAMasterEquipment::LampChoiceButtonClick()
{
    if (RowValue(LampChoice))
        return;
    OpenCategory(LightingForm->TreeView1, QStringLiteral("Светильники"));
    if (TImportBaseForm::LightingChanged || TBaseData::BaseChanged) {
        RebuildChooser(LightingForm->TreeView1, LightingForm->cxVerticalGrid1, QStringLiteral("MdbLighting"));
        // The base change stays raised until the socket button has rebuilt too.
        TImportBaseForm::LightingChanged = false;
    }
    LightingForm->ShowModal();
}
