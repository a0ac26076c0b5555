// The model's host in the program: the model's questions answered from the
// Equipment object, the equipment wizard, the project settings, the project
// tree and the set-up wizard, each read at the call and skipped while its
// window does not exist.
#include "shell/ModelHost.h"

#include "data/OpenProject.h"
#include "editing/CableLabels.h"
#include "editing/EquipmentForm.h"
#include "equipment/MasterEquipment.h"
#include "model/ModelHost.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "setup/dbConsumer.h"
#include "shell/AdjustmentProject.h"

#include <QCheckBox>
#include <QRadioButton>

#include <memory>

namespace {

class TWindowsModelHost : public TModelHost {
public:
    std::optional<TCalcMethodSwitches> CalcMethod() override
    {
        if (Equipment == nullptr)
            return std::nullopt;
        return OpenProject().Method;
    }

    // Every group load calculation ends with the project's own method; RTM
    // wins when both switches are on.
    void RunLoadCalculation() override
    {
        if (Equipment == nullptr)
            return;
        if (OpenProject().IsRtm())
            Equipment->CalcLoadsRtm();
        else if (OpenProject().IsSp())
            Equipment->CalcLoadsSp();
    }

    void AdditionStarting() override
    {
        if (AMasterEquipment != nullptr)
            AMasterEquipment->PendingKind = -1;
    }

    // A cable or a wire by the project settings' switch, of the settings' marks.
    void ChooseGroupCable(int shieldId, int fiderRowId) override
    {
        if (AdjustmentProjectForm == nullptr || Equipment == nullptr || AdjustmentProjectForm->CheckBox1 == nullptr
            || !AdjustmentProjectForm->CheckBox1->isChecked())
            return;
        const int consumerMark = AdjustmentProjectForm->ConsumerWireMark;
        const int shieldMark = AdjustmentProjectForm->ShieldWireMark;
        if (AdjustmentProjectForm->RadioButton1 != nullptr && AdjustmentProjectForm->RadioButton1->isChecked())
            Equipment->SelectCableForFider(shieldId, fiderRowId, 0.0, consumerMark, shieldMark);
        else
            Equipment->SelectWireForFider(shieldId, fiderRowId, 0.0, consumerMark, shieldMark);
    }

    bool KeepsSpecification() override { return Equipment != nullptr; }

    void AddToSpecification(TTable* catalogue, const QString& name, int kind) override
    {
        if (Equipment != nullptr)
            Equipment->AddToSpecification(catalogue, name, kind);
    }

    // The node holds a record of the group's table, kind, row and feeder row
    // and becomes the tree's current node; the tree counts the consumer.
    void AddGroupNode(const TGroupTreeNode& n, QString& text, const QString& defaultText) override
    {
        if (ProjectBS == nullptr)
            return;
        auto record = std::make_unique<RecDataProject>();
        record->idTable = n.CatalogueId;
        record->idConnectionToFider = n.FiderRowId;
        record->CountPhase = n.PoleCount;
        record->TableName = n.TableName;
        record->Type = n.Type;
        record->idConsumer = n.RowId;
        if (text.isEmpty())
            text = defaultText;
        if (ProjectBS->AddElementNode(text, std::move(record)) == nullptr)
            return;
        ProjectBS->ConsumerAdded = true;
        ++ProjectBS->ConsumerCounter;
    }

    void ShieldObjectsRemoved(const std::function<bool(const TEEShield*)>& goes) override
    {
        if (AdjustmentParameter != nullptr)
            AdjustmentParameter->RemoveTreeNodesOf(goes);
    }

    void DrawOutFiderLabels(TEOutFider* fider, TECustomWire* wire, const QString& previousName) override
    {
        ::DrawOutFiderLabels(fider, wire, previousName);
    }

    void DrawInFiderLabels(TEInFider* fider, TECustomWire* wire, const QString& previousName) override
    {
        ::DrawInFiderLabels(fider, wire, previousName);
    }

    void NetworkModelCleared() override
    {
        if (AdjustmentParameter != nullptr)
            AdjustmentParameter->ClearNetworkTree();
    }
};

}  // namespace

void InstallModelHost()
{
    // Never freed: the model may ask while the windows are freed at exit.
    static TWindowsModelHost* const host = new TWindowsModelHost;
    SetModelHost(host);
}
