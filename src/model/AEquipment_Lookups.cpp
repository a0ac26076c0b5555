/*
 * Answers questions about a feeder by walking the model table: from the feeder's own row through
 * idConnectionToFider to the connected row, and from there by idConsumerTable to the
 * TechnoEquipment record. The helpers share one current row, and each step moves it, so a value
 * needed from the feeder's row has to be read before the step to the connected one. Lookups that
 * find nothing answer nullptr, 0 or false.
 */
#include "model/AEquipment_Lookups.h"

#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <cmath>

namespace {
using namespace ModelRows;

// The first conductor set wins, in the order ElWire, PWire, EBusWire, EBus. The feeder keeps
// ownership of the object returned.
template <class Fider>
TECustomWire* firstWire(Fider* f)
{
    if (f->ElWire)
        return f->ElWire.get();
    if (f->PWire)
        return f->PWire.get();
    if (f->EBusWire)
        return f->EBusWire.get();
    if (f->EBus)
        return f->EBus.get();
    return nullptr;
}

// The feeder's device object for the row's dcComutation, as the model holds
// it: the build and the reread write its ids from the feeder's ElFider
// record, so asking writes nothing.
template <class Fider>
TECustomSwitch* deviceOf(Fider* f, int kind)
{
    switch (kind) {
    case 0: return f->Automat.get();
    case 1: return f->Uzo.get();
    case 2: return f->KnifeSwitch.get();
    case 3: return f->Fuze.get();
    case 4: return f->AutomatUzo.get();
    case 5: return f->KnifeSwitchAutomat.get();
    case 6: return f->KnifeSwitchFuse.get();
    default: return nullptr;
    }
}

// The row the feeder's row is connected to (idConnectionToFider), located.
bool locateConnectedRow(TEFider* fider)
{
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return false;
    // The argument is read from the feeder's row before the table moves; on success the current
    // row is the connected one, which the callers read next.
    return locateRow(intOf("idConnectionToFider"));
}

// The TechnoEquipment record of the located connected row, located.
TTable* technoRecord()
{
    // Taken from the current row, so locateConnectedRow must have succeeded just before.
    const int consumerId = intOf("idConsumerTable");
    TTable* t = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    if (t == nullptr)
        return nullptr;
    t->OpenIfClosed();
    // FindKey searches on the active index, so the index has to be id before the key is looked up.
    t->SetIndexFieldNames(QStringLiteral("id"));
    return t->FindKey({consumerId}) ? t : nullptr;
}

// The record behind a technological group's feeder (connected row Type 4
// when `typed`), or nullptr.
TTable* technoOfFider(TEFider* fider, bool typed)
{
    if (!locateConnectedRow(fider))
        return nullptr;
    if (typed && intOf("Type") != 4)
        return nullptr;
    return technoRecord();
}

int typeEquipment(TTable* t) { return t->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger(); }
// Types 1 and 3 are the ones whose motor fields are read below; type 2 answers 0 there.
bool isMotorLike(TTable* t) { return typeEquipment(t) == 1 || typeEquipment(t) == 3; }

bool ownFlag(TEFider* fider, const char* name)
{
    return fider != nullptr && locateRow(fider->GetRowId()) && boolOf(name);
}
}  // namespace

TECustomWire* GetFiderWire(TEFider* fider)
{
    // The exact class decides the static_cast, so a feeder of any other class gets nullptr.
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return firstWire(static_cast<TEInFider*>(fider));
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        return firstWire(static_cast<TEOutFider*>(fider));
    return nullptr;
}

TECustomSwitch* GetFiderSwitchDevice(TEFider* fider)
{
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return nullptr;
    const int kind = intOf("dcComutation");
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        return deviceOf(static_cast<TEOutFider*>(fider), kind);
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return deviceOf(static_cast<TEInFider*>(fider), kind);
    return nullptr;
}

std::unique_ptr<TETransformer> GetFiderTransformer(TEFider* fider)
{
    // IndexInFider belongs to the feeder's row and must be read before locateConnectedRow leaves
    // it.
    const int indexInFider = fider && locateRow(fider->GetRowId()) ? intOf("IndexInFider") : 0;
    if (!locateConnectedRow(fider) || intOf("Type") != 3)
        return nullptr;
    // A new object on each call, owned by the caller and filled from the connected row; changing
    // it does not change the model.
    auto transformer = std::make_unique<TETransformer>();
    transformer->RowId = intOf("id");
    transformer->idTransformerTable = intOf("idTransformerTable");
    transformer->Text = TETransformer::TextForInput(indexInFider);
    return transformer;
}

bool IsFiderEngineConsumer(TEFider* fider)
{
    TTable* t = technoOfFider(fider, true);
    return t != nullptr && typeEquipment(t) == 1;
}

int GetFiderTechnoType(TEFider* fider)
{
    TTable* t = technoOfFider(fider, true);
    return t != nullptr ? typeEquipment(t) : 0;
}

double GetFiderKEngineMechanism(TEFider* fider)
{
    TTable* t = technoOfFider(fider, false);
    return t != nullptr && isMotorLike(t) ? t->FieldByName(QStringLiteral("KEngineMechanism"))->AsFloat() : 0.0;
}

int GetFiderStateWorkingEngine(TEFider* fider)
{
    TTable* t = technoOfFider(fider, false);
    return t != nullptr && isMotorLike(t) ? t->FieldByName(QStringLiteral("StateWorkingEngine"))->AsInteger() : 0;
}

// The motor's KIpyckEngine times its rated current, at 220 V for one phase or 380 V for three.
double GetFiderTechnoData(TEFider* fider)
{
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return 0.0;
    // Read while the feeder's row is current, since technoOfFider moves to the connected row. Any
    // other phase count leaves the voltage 0, and CalcRatedCurrent then answers 0.
    const int countPhase = intOf("CountPhase");
    const double voltage = countPhase == 1 ? 220.0 : countPhase == 3 ? 380.0 : 0.0;
    TTable* t = technoOfFider(fider, false);
    if (t == nullptr || !isMotorLike(t))
        return 0.0;
    auto value = [t](const char* name) { return t->FieldByName(QLatin1String(name))->AsFloat(); };
    const float rated = CalcRatedCurrent(countPhase, value("Kpd"), value("CosConsumer"), value("Power"), voltage);
    return value("KIpyckEngine") * double(rated);
}

bool GetFiderStartItself(TEFider* fider) { return ownFlag(fider, "StartItseftEngine"); }
bool GetFiderPossibilityStartItself(TEFider* fider) { return ownFlag(fider, "PossibilityStartItseftEngine"); }

// Current in A from power in kW. For 11 kW at 380 V, three phases, kpd 0.9 and cos 0.85, the
// denominator is about 503.5 and the current about 21.8 A.
float CalcRatedCurrent(int countPhase, double kpd, double cos, double power, double voltage)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if ((countPhase != 1 && countPhase != 3) || !(kpd > 0.0) || !(cos > 0.0) || !(voltage > 0.0))
        return 0.0f;
    const float denominator = float(voltage) * float(kpd) * float(cos) * (countPhase == 3 ? std::sqrt(3.0f) : 1.0f);
    const float current = float(power) * 1000.0f / denominator;
    // Float arithmetic can still overflow on extreme input; such a result becomes 0.
    return std::isfinite(current) ? current : 0.0f;
}
