// The wizard's edit handler: an edited row, once its value changed, goes
// into the pending consumer of the selected feeder by its caption. A count
// or factor that is no number above zero gives way to the stated default,
// which the row shows and the consumer then holds; a cable length never
// does: it is refused with a message and the row keeps its value.
#include "equipment/MasterEquipment.h"

#include "normbase/RecDataFider.h"
#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "platform/DataSet.h"
#include "platform/Messages.h"
#include "platform/TypedNumber.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"

using namespace MasterCaptions;

namespace {

template <class T>
T* As(TLEquipment* consumer, const char* className)
{
    return IsExactClass(consumer, QString::fromLatin1(className)) ? static_cast<T*>(consumer) : nullptr;
}

TERozetka* SocketGroup(TLEquipment* c) { return As<TERozetka>(c, "TERozetka"); }
TELamp* LampGroup(TLEquipment* c) { return As<TELamp>(c, "TELamp"); }
TETechno* TechnoGroup(TLEquipment* c) { return As<TETechno>(c, "TETechno"); }

// A typed number above zero (and at most the limit, when one is given); a
// text that is no number is told.
std::optional<double> Accepted(const QString& text, double limit = 0.0)
{
    const std::optional<double> value = TAMasterEquipment::ReadTypedNumber(text);
    if (!value || *value <= 0.0 || (limit > 0.0 && *value > limit))
        return std::nullopt;
    return value;
}

const QString kOne = QStringLiteral("1");

}  // namespace

void TAMasterEquipment::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    TTreeNode* node = TreeView1->Selected();
    if (row == nullptr || node == nullptr || node->Data<RecDataFider>() == nullptr)
        return;
    TEOutFider* fider = SelectedFider();
    if (fider == nullptr)
        return;
    TLEquipment* consumer = PendingGroup();
    const QString caption = row->Caption();
    if (caption == LampChoice || caption == LampConnection || caption == TechnoChoice || caption == TechnoConnection)
        row->EditProperties()->ReadOnly = true;
    if (!isValueChanged)
        return;
    isValueChanged = false;

    ApplyGroupName(row, consumer);
    ApplyCountsAndLength(row, consumer);
    ApplySocketCount(row, consumer);
    if (auto* building = As<TEShieldPower>(consumer, "TEShieldPower"))
        if (!ApplyBuildingRow(row, building))
            return;
    ApplySocketUnitPower(row, consumer);
    ApplyCoefficient(row, consumer);
}

void TAMasterEquipment::ApplyGroupName(TcxEditorRow* row, TLEquipment* consumer)
{
    if (row->Caption() != GroupName || !row->HasValue())
        return;
    const QString name = TProjectBS::WithNamePrefix(QStringLiteral("Гр. "), row->Value());
    if (TERozetka* s = SocketGroup(consumer))
        s->Caption = name;
    else if (TELamp* l = LampGroup(consumer))
        l->Caption = name;
    else if (TETechno* t = TechnoGroup(consumer))
        t->Caption = name;
}

void TAMasterEquipment::ApplyCountsAndLength(TcxEditorRow* row, TLEquipment* consumer)
{
    const QString caption = row->Caption();
    if (caption == CableLength) {
        ApplyCableLength(row, consumer);
        return;
    }
    const QStringList lampRows = {LampsA, LampsB, LampsC};
    const QStringList socketRows = {SocketsA, SocketsB, SocketsC};
    const int lampPhase = lampRows.indexOf(caption);
    const int socketPhase = socketRows.indexOf(caption);
    if (lampPhase < 0 && socketPhase < 0)
        return;
    TERozetka* sockets = SocketGroup(consumer);
    TELamp* lamps = LampGroup(consumer);
    auto phaseCount = [](auto* group, int phase) -> int& {
        return phase == 0 ? group->CountLampA : phase == 1 ? group->CountLampB : group->CountLampC;
    };

    if (const std::optional<int> count = ReadTypedCount(row->Value()); count && *count > 0) {
        if (lampPhase >= 0 && lamps)
            phaseCount(lamps, lampPhase) = *count;
        if (socketPhase >= 0 && sockets)
            phaseCount(sockets, socketPhase) = *count;
        return;
    }
    // Every count starts again from 1, rows and group alike; the length is
    // no count and keeps what was given.
    for (int phase = 0; phase < 3; ++phase) {
        if (TcxEditorRow* r = EditorRow(lampRows[phase])) {
            r->SetValue(kOne);
            if (lamps)
                phaseCount(lamps, phase) = 1;
        }
        if (TcxEditorRow* r = EditorRow(socketRows[phase])) {
            r->SetValue(kOne);
            if (sockets)
                phaseCount(sockets, phase) = 1;
        }
    }
}

std::optional<double> TAMasterEquipment::GivenCableLength(const TcxEditorRow* row)
{
    // An empty text is no length either: it is told, never taken for 1 m.
    return TakeTypedNumber(row->Caption(), row->HasValue() ? row->Value() : QString(), RowNumber(row));
}

void TAMasterEquipment::ApplyCableLength(TcxEditorRow* row, TLEquipment* consumer)
{
    double* length = nullptr;
    if (TERozetka* sockets = SocketGroup(consumer))
        length = &sockets->LengthRoute;
    else if (TELamp* lamps = LampGroup(consumer))
        length = &lamps->LengthRoute;
    else if (TETechno* techno = TechnoGroup(consumer))
        length = &techno->LengthRoute;
    else if (auto* building = As<TEShieldPower>(consumer, "TEShieldPower"))
        length = &building->LengthRoute;
    if (length == nullptr)
        return;
    if (const std::optional<double> given = GivenCableLength(row)) {
        *length = *given;
        return;
    }
    if (LengthBeforeEdit)
        row->SetValue(*LengthBeforeEdit);
    else
        row->ClearValue();
}

void TAMasterEquipment::ApplySocketCount(TcxEditorRow* row, TLEquipment* consumer)
{
    TERozetka* sockets = SocketGroup(consumer);
    if (row->Caption() != MasterCaptions::Sockets || sockets == nullptr)
        return;
    const std::optional<int> count = ReadTypedCount(row->Value());
    const int n = count && *count > 0 ? *count : 1;
    sockets->CountLampA = sockets->CountLampB = sockets->CountLampC = n;
}

void TAMasterEquipment::ApplySocketUnitPower(TcxEditorRow* row, TLEquipment* consumer)
{
    TERozetka* sockets = SocketGroup(consumer);
    if (row->Caption() != SocketUnitPower || sockets == nullptr)
        return;
    std::optional<double> power = Accepted(row->Value());
    if (!power) {
        power = 0.1;
        row->SetValue(FormatReal(0.1));
    }
    // A three-phase socket carries the typed power on its three phases.
    sockets->UnitPower = sockets->GetPhaseCount() == 3 ? *power * (1.0 / 3.0) : *power;
}

void TAMasterEquipment::ApplyCoefficient(TcxEditorRow* row, TLEquipment* consumer)
{
    double* factor = nullptr;
    if (row->Caption() == SocketKo) {
        if (TERozetka* sockets = SocketGroup(consumer))
            factor = &sockets->Kc;
    } else if (row->Caption() == TechnoKc) {
        if (TETechno* techno = TechnoGroup(consumer))
            factor = &techno->Kc;
    }
    if (factor == nullptr)
        return;
    if (const std::optional<double> value = Accepted(row->Value(), 1.0)) {
        *factor = *value;
        return;
    }
    *factor = 1.0;
    row->SetValue(kOne);
}
