/*
 * Supplies the neutral answers the equipment classes inherit, so a caller can ask an object any
 * virtual question and get zero, false, the text "0" or an untouched list where its class has
 * nothing to say. Switchboards also keep their group parameter sets here, created only when a
 * value differs from the defaults. The calculation method and the drawing of line labels are
 * passed to the model host at each call, so the host must be available by then.
 */
#include "model/AEquipment_Network.h"
#include "model/ModelHost.h"

#include <optional>

TLEquipment::~TLEquipment() = default;

// Base classes do not match: a TEInFider tested against "TEFider" gives false, where dynamic_cast
// would succeed.
bool IsExactClass(const TLEquipment* object, const QString& className)
{
    return object != nullptr && object->ClassName() == className;
}

// --- TEShields: defaults of slots 0-4 ---

TEShields::TEShields() = default;
TEShields::~TEShields() = default;

bool TEShields::AddToProject() { return false; }
void TEShields::AddTreeNode() {}
int TEShields::GetId() { return 0; }
bool TEShields::ConnectToFider(int) { return false; }
void TEShields::CalcLoads() {}

int TEShields::CalcMethod() const
{
    // With an answer from the host, Sp alone decides: Sp on gives 1 even if another switch is on
    // too, and Sp off gives 0 even if no switch is on.
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    return (!method || method->Sp) ? 1 : 0;
}

// --- TEEShield ---

TEEShield::TEEShield() = default;
TEEShield::~TEEShield() = default;

namespace {

// Section 1 is the second input's set; every other value means the first.
std::size_t SpGroupSetIndex(int section) { return section == 1 ? 1 : 0; }

}  // namespace

// Returns a copy, so edits to it reach the switchboard only through SetSpGroupParameters. Sections
// 0, 2 and -1 all read element 0; only section 1 reads element 1.
SpGroupParameters TEEShield::GetSpGroupParameters(int section) const
{
    if (!spGroupSets_)
        return SpGroupParameters();
    return (*spGroupSets_)[SpGroupSetIndex(section)];
}

void TEEShield::SetSpGroupParameters(int section, const SpGroupParameters& parameters)
{
    if (!spGroupSets_) {
        // Storing defaults where no sets exist changes no later answer, so nothing is allocated.
        // Once the sets exist, defaults must be written like other values, or the old ones would
        // remain.
        if (parameters == SpGroupParameters())
            return;
        // Both elements start at the defaults, so a first write to section 1 leaves section 0
        // answering as before.
        spGroupSets_ = std::make_unique<std::array<SpGroupParameters, 2>>();
    }
    (*spGroupSets_)[SpGroupSetIndex(section)] = parameters;
}

// --- TEFider: defaults of slots 5-19 ---

TEFider::TEFider() = default;
TEFider::~TEFider() = default;

int TEFider::GetRowId() { return 0; }
int TEFider::GetShieldId() { return 0; }
int TEFider::GetNumber() { return 0; }
double TEFider::GetPp() { return 0.0; }
double TEFider::GetIp() { return 0.0; }
bool TEFider::HasConsumers() { return false; }
// The text defaults are "0", not empty, so an isEmpty() test does not detect a class without an
// answer.
QString TEFider::GetCommutationText() { return QStringLiteral("0"); }
QString TEFider::GetNameText() { return QStringLiteral("0"); }
QString TEFider::GetCountPhaseText() { return QStringLiteral("0"); }
QString TEFider::GetPhaseText() { return QStringLiteral("0"); }
QString TEFider::GetConnectionText() { return QStringLiteral("0"); }
QString TEFider::GetEquipmentText() { return QStringLiteral("0"); }
QString TEFider::GetRouteText() { return QStringLiteral("0"); }
void TEFider::FillPhaseChoices(QStringList&) {}
int TEFider::GetCommutationKind() { return 7; }

// Constructor and destructor are defined here because the header only forward-declares the device
// and cable classes at that point, and unique_ptr needs the complete type to delete its object.
TEInFider::TEInFider() = default;
TEInFider::~TEInFider() = default;
TEOutFider::TEOutFider() = default;
TEOutFider::~TEOutFider() = default;

// --- Cables ---

QString TECustomWire::GetWireClass() { return QStringLiteral("0"); }
QString TELWire::GetWireClass() { return QStringLiteral("ElWire"); }
QString TEPWire::GetWireClass() { return QStringLiteral("PWire"); }
QString TEEBusWire::GetWireClass() { return QStringLiteral("EBusWire"); }
QString TEBus::GetWireClass() { return QStringLiteral("EBus"); }
// A cable object answers its catalogue record; only bus lines carry a number.
int TELWire::GetRowId() { return idWireTable; }
// This is a catalogue id, not an element table row: passing a cable to a lookup that locates
// GetRowId() would search for the wrong row.
int TEPWire::GetRowId() { return idWireTable; }
int TEEBusWire::GetRowId() { return idWireTable; }
int TEBus::GetRowId() { return idWireTable; }
int TELWire::GetNumber() { return 0; }
int TEPWire::GetNumber() { return 0; }
int TEEBusWire::GetNumber() { return FiderRowId; }
int TEBus::GetNumber() { return FiderRowId; }

// --- Switching devices ---

double TECustomSwitch::GetNominalCurrent() { return 0.0; }
// A knife switch overrides only the nominal current and the scale, so its other currents come from
// these zeros.
double TECustomSwitch::GetCurrentChoice() { return 0.0; }
double TECustomSwitch::GetKPic() { return 0.0; }
double TECustomSwitch::GetReleaseCurrent() { return 0.0; }
void TECustomSwitch::FillCurrentScale(QStringList&) {}

TEAutomatUzo::TEAutomatUzo() = default;
TEAutomatUzo::~TEAutomatUzo() = default;
TEKnifeSwitchAutomat::TEKnifeSwitchAutomat() = default;
TEKnifeSwitchAutomat::~TEKnifeSwitchAutomat() = default;
TEKnifeSwitchFuse::TEKnifeSwitchFuse() = default;
TEKnifeSwitchFuse::~TEKnifeSwitchFuse() = default;

// --- Power sources ---

double TEPowerSource::GetPower() { return 0.0; }
double TEPowerSource::GetSkzMax() { return 0.0; }
double TEPowerSource::GetSkzMin() { return 0.0; }
// The base drops the id; TETransformer overrides this to take it.
void TEPowerSource::SetRowId(int) {}


// The line labels are the scheme's: the windows draw them.
void TELWire::DrawOutFiderLabels(TEOutFider* fider, TELWire* wire, const QString& previousName)
{
    // The wire's type selects the host overload, and the pointers are passed on without a null
    // test.
    ModelHost().DrawOutFiderLabels(fider, wire, previousName);
}
void TEPWire::DrawOutFiderLabels(TEOutFider* fider, TEPWire* wire, const QString& previousName)
{
    ModelHost().DrawOutFiderLabels(fider, wire, previousName);
}
void TELWire::DrawInFiderLabels(TEInFider* fider, TELWire* wire, const QString& previousName)
{
    ModelHost().DrawInFiderLabels(fider, wire, previousName);
}
void TEPWire::DrawInFiderLabels(TEInFider* fider, TEPWire* wire, const QString& previousName)
{
    ModelHost().DrawInFiderLabels(fider, wire, previousName);
}
