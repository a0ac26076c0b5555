// The automatic choice of cables and wires after a consumer group was
// connected: the consumer line first, then every line up the supply path to
// the input a transformer feeds, each chosen for at least the current carried
// from below. A chosen cable is written at once into the project rows of both
// ends of its line, the network model, the bill of materials, the cable
// journal and the scheme labels. The cable and wire twins are one template
// each, parameterised by the cable class.
//
// Every line is chosen for at least what the device on its feeder asks of
// its cable (ПУЭ 3.1.11, calc/LineNeeds.cpp), and a consumer group's line
// with N and PE cores.
//
// A line above the consumer for which the catalogue has no cable keeps the
// cable it has, with its rows, quantity and labels; the walk names such lines
// in one message at its end. Inputs own cable objects of their own, made from
// their rows, so replacing a feeder's object leaves nothing pointing at it.
#include "editing/EquipmentForm.h"

#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/LineNeeds.h"
#include "data/OpenProject.h"
#include "editing/InputCable.h"
#include "editing/CableLabels.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "setup/dbConsumer.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;
using ModelRows::textOf;

const QString kNoCableMessage = QStringLiteral("В базе данных отсуствует кабель для данной нагрузки.");

// What one walk keeps while it runs: the lines that kept their cable for want
// of a fitting one, and the feeders whose step is under way (the trunk
// re-selection and the feeder step call each other; a damaged project whose
// chains loop must not recurse without end).
struct CableWalk {
    QStringList KeptLines;
    QSet<int> FidersInProgress;
};
CableWalk* activeWalk = nullptr;

// Sets up a walk for the duration of an entry; steps called on their own get
// one of their own.
class WalkScope {
public:
    WalkScope()
        : outer_(activeWalk)
    {
        if (activeWalk == nullptr)
            activeWalk = &walk_;
    }
    ~WalkScope()
    {
        if (activeWalk == &walk_)
            activeWalk = outer_;
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    bool Owns() const { return activeWalk == &walk_; }
    CableWalk& Walk() { return *activeWalk; }

private:
    CableWalk* outer_;
    CableWalk walk_;
};

// Marks a feeder's step as under way; false when it already is.
class FiderInProgress {
public:
    explicit FiderInProgress(int rowId)
        : rowId_(rowId)
        , entered_(!activeWalk->FidersInProgress.contains(rowId))
    {
        if (entered_)
            activeWalk->FidersInProgress.insert(rowId);
    }
    ~FiderInProgress()
    {
        if (entered_)
            activeWalk->FidersInProgress.remove(rowId_);
    }
    FiderInProgress(const FiderInProgress&) = delete;
    FiderInProgress& operator=(const FiderInProgress&) = delete;
    explicit operator bool() const { return entered_; }

private:
    int rowId_;
    bool entered_;
};

void setRowFields(const QVariantMap& values)
{
    table()->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table()->FieldByName(it.key())->SetValue(it.value());
    table()->Post();
}

bool isConsumerGroupType(int type)
{
    return type == ElementType::LightingGroup || type == ElementType::SocketGroup
           || type == ElementType::TechnoGroup || type == ElementType::PowerShield;
}

// --- The two kinds ---

template <class W>
struct Kind;

// What tells the kinds apart; everything else both classes name alike.
template <>
struct Kind<TELWire> {
    static QString Word() { return QStringLiteral("ElWire"); }
    template <class F>
    static std::unique_ptr<TELWire>& Slot(F* fider)
    {
        return fider->ElWire;
    }
    static void Subtract(TELWire* w, int count, int id, double length)
    {
        SubtractEWireFromSpecification(w, count, id, length);
    }
    static void Add(TELWire* w, int lineRowId) { AddEWireToSpecification(w, lineRowId); }
};

template <>
struct Kind<TEPWire> {
    static QString Word() { return QStringLiteral("PWire"); }
    template <class F>
    static std::unique_ptr<TEPWire>& Slot(F* fider)
    {
        return fider->PWire;
    }
    static void Subtract(TEPWire* w, int count, int id, double length)
    {
        SubtractPWireFromSpecification(w, count, id, length);
    }
    static void Add(TEPWire* w, int lineRowId) { AddPWireToSpecification(w, lineRowId); }
};

// --- A feeder's cable objects of the four kinds ---

// Takes the object of the kind a table name names out of the feeder; none
// for another name or an empty slot.
template <class F>
std::unique_ptr<TECustomWire> takeObject(F* fider, const QString& tableName)
{
    if (tableName == QLatin1String("ElWire"))
        return std::move(fider->ElWire);
    if (tableName == QLatin1String("PWire"))
        return std::move(fider->PWire);
    if (tableName == QLatin1String("EBusWire"))
        return std::move(fider->EBusWire);
    if (tableName == QLatin1String("EBus"))
        return std::move(fider->EBus);
    return nullptr;
}

// Puts an object taken out by takeObject back into its slot.
template <class F>
void putBack(F* fider, std::unique_ptr<TECustomWire> object)
{
    TECustomWire* raw = object.release();
    if (auto* c = dynamic_cast<TELWire*>(raw))
        fider->ElWire.reset(c);
    else if (auto* p = dynamic_cast<TEPWire*>(raw))
        fider->PWire.reset(p);
    else if (auto* d = dynamic_cast<TEEBusWire*>(raw))
        fider->EBusWire.reset(d);
    else if (auto* b = dynamic_cast<TEBus*>(raw))
        fider->EBus.reset(b);
    else
        delete raw;
}

QString objectName(TECustomWire* object)
{
    if (auto* c = dynamic_cast<TELWire*>(object))
        return c->Name;
    if (auto* p = dynamic_cast<TEPWire*>(object))
        return p->Name;
    if (auto* d = dynamic_cast<TEEBusWire*>(object))
        return d->Name;
    if (auto* b = dynamic_cast<TEBus*>(object))
        return b->Name;
    return QString();
}

// Takes the line's quantity of a replaced object off the bill of materials
// by the operation of its kind.
void subtractObject(TECustomWire* object, int count, int id, double length)
{
    if (auto* c = dynamic_cast<TELWire*>(object))
        SubtractEWireFromSpecification(c, count, id, length);
    else if (auto* p = dynamic_cast<TEPWire*>(object))
        SubtractPWireFromSpecification(p, count, id, length);
    else if (dynamic_cast<TEEBusWire*>(object) != nullptr)
        SubtractBusWireFromSpecification(id, length);
    else if (auto* b = dynamic_cast<TEBus*>(object))
        SubtractBusFromSpecification(b, id, length);
}

// The switchboard's alias and the feeder row's name, for the message.
QString lineCaption(int shieldId, int rowId)
{
    QString alias;
    if (TEEShield* shield = FindShield(shieldId))
        alias = shield->GetAlias();
    const QString name = locateRow(rowId) ? textOf("Name") : QString();
    if (name.isEmpty())
        return alias;
    return alias.isEmpty() ? name : alias + QStringLiteral(": ") + name;
}

// The outcome of re-choosing one line.
template <class W>
struct LineChoice {
    W* Wire = nullptr;      // the line's object of the kind, chosen
    bool HadCable = false;  // the line carried a catalogue cable before
    bool NoFit = false;     // no catalogue cable fits: the line kept its own
    QString PreviousName;
};

// Re-chooses a feeder's line for the current. A present object of the kind
// is chosen anew in place (its present cable's current is one of the
// bounds); one of another kind is replaced by a new object from makeNew. The
// bill of materials loses the old quantity only once the new cable is
// certain; without a fit everything stays as it was.
template <class W, class F, class MakeNew>
LineChoice<W> rechooseLine(F* fider, double current, int phaseCount, bool groupLine, int mark, MakeNew makeNew)
{
    LineChoice<W> choice;
    choice.HadCable = fider->idWireTable != 0;
    const QString word = Kind<W>::Word();
    if (choice.HadCable && fider->TableName == word) {
        W* wire = Kind<W>::Slot(fider).get();
        if (wire == nullptr)
            return choice;
        Kind<W>::Subtract(wire, fider->CountCable, fider->idWireTable, fider->LengthRoute);
        const double bound = std::max(current, wire->PossibleLongCurrent);
        const int id = TECustomWire::SelectFromCatalogue(wire, phaseCount, mark, word, bound, groupLine);
        if (id == 0) {
            // The object was not touched: its quantity goes back as counted.
            Kind<W>::Add(wire, fider->RowId);
            choice.NoFit = true;
            return choice;
        }
        choice.PreviousName = wire->Name;
        wire->idWireTable = id;
        choice.Wire = wire;
        return choice;
    }
    std::unique_ptr<TECustomWire> previous;
    if (choice.HadCable) {
        previous = takeObject(fider, fider->TableName);
        if (!previous)
            return choice;  // a table name of no cable kind, or no object: nothing to replace
    }
    std::unique_ptr<W> stale = std::move(Kind<W>::Slot(fider));
    const QString tableBefore = fider->TableName;
    W* wire = makeNew();
    if (wire->idWireTable == 0) {
        Kind<W>::Slot(fider) = std::move(stale);
        fider->TableName = tableBefore;
        if (previous)
            putBack(fider, std::move(previous));
        choice.NoFit = true;
        return choice;
    }
    if (previous) {
        subtractObject(previous.get(), fider->CountCable, fider->idWireTable, fider->LengthRoute);
        choice.PreviousName = objectName(previous.get());
    }
    choice.Wire = wire;
    return choice;
}

// --- The steps ---

template <class W>
W* reselectMagistral(TEquipment* e, int& shieldId, int shieldMark, int consumerMark, double& carried,
                     QString& previousName, int& previousVeins, bool* chosen);
template <class W>
void applyMagistral(TEquipment* e, int shieldId, W* wire, int previousVeins, const QString& previousName,
                    const QString& word);

// The outgoing-feeder step on the feeder row BDEClient stands on.
template <class W>
int reselectFider(TEquipment* e, double& carried, int consumerMark, double minCurrent, int shieldMark,
                  bool* chosen = nullptr)
{
    if (chosen != nullptr)
        *chosen = false;
    WalkScope scope;
    const int parent = intOf("Parent");
    const int rowId = intOf("id");
    TEEShield* shield = FindShield(parent);
    auto* fider = shield != nullptr ? dynamic_cast<TEOutFider*>(FindFider(shield, rowId)) : nullptr;
    if (fider == nullptr)
        return parent;
    FiderInProgress inProgress(rowId);
    if (!inProgress)
        return parent;

    const QString word = Kind<W>::Word();
    const bool sameKind = fider->idWireTable != 0 && fider->TableName == word;
    if (sameKind) {
        carried = std::max(carried, minCurrent);
        // Objects made by the model build carry no line data of their own;
        // R and X are taken × the line's length.
        if (W* present = Kind<W>::Slot(fider).get()) {
            present->CountCable = fider->CountCable;
            present->LengthRoute = fider->LengthRoute;
        }
    }
    const double current =
        std::max({fider->GetIp(), carried, minCurrent, LineNeeds::CableCurrentForDevices(fider)});
    LineChoice<W> choice = rechooseLine<W>(fider, current, GetRowCountPhaseKeepPosition(fider),
                                           LineNeeds::IsGroupLine(fider), shieldMark, [&] {
                                               return W::SelectForOutFider(fider, carried, shieldMark, consumerMark);
                                           });
    W* wire = choice.Wire;
    if (choice.NoFit)
        activeWalk->KeptLines.append(lineCaption(parent, rowId));
    if (wire != nullptr) {
        W::DrawOutFiderLabels(fider, wire, choice.PreviousName);
        fider->TableName = word;
        locateRow(rowId);
        setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
        const int farRow = intOf("idConnectionToFider");
        Kind<W>::Add(wire, rowId);
        if (choice.HadCable)
            wire->UpdateJournalRow(fider);
        else
            wire->AppendJournalRow(fider);
        if (locateRow(farRow)) {
            const int type = intOf("Type");
            if (type == ElementType::Fider)
                setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
            else if (type == ElementType::Shield)
                setRowFields({{"idWireTable", wire->idWireTable}});
        }
        fider->idWireTable = wire->idWireTable;
        GiveInputCable(fider->DownInFider, wire->idWireTable, word);
        if (chosen != nullptr)
            *chosen = true;
    }
    if (shield->isMagistral) {
        int chain = parent;
        QString previousName;
        int previousVeins = 0;
        bool trunkChosen = false;
        W* trunk = reselectMagistral<W>(e, chain, shieldMark, consumerMark, carried, previousName, previousVeins,
                                        &trunkChosen);
        if (trunk != nullptr && trunkChosen)
            applyMagistral<W>(e, parent, trunk, previousVeins, previousName, word);
    }
    return parent;
}

bool findMagistralFider(int shieldId, int& fiderRowId, int& fiderShieldId, QSet<int>& passed)
{
    if (passed.contains(shieldId))
        return false;
    passed.insert(shieldId);
    if (!locateRow(shieldId) || intOf("Type") != ElementType::Shield)
        return false;
    if (boolOf("isMagistral"))
        return findMagistralFider(intOf("ParentShield"), fiderRowId, fiderShieldId, passed);
    if (!boolOf("isMainMagistral") || !locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing}))
        return false;
    fiderRowId = intOf("id");
    fiderShieldId = intOf("Parent");
    return true;
}

template <class W>
W* reselectMagistral(TEquipment* e, int& shieldId, int shieldMark, int consumerMark, double& carried,
                     QString& previousName, int& previousVeins, bool* chosen)
{
    if (chosen != nullptr)
        *chosen = false;
    int fiderRow = 0;
    int fiderShield = 0;
    if (!e->FindMagistralFider(shieldId, fiderRow, fiderShield))
        return nullptr;
    locateRow(fiderRow);
    shieldId = fiderShield;
    TEEShield* shield = FindShield(fiderShield);
    auto* fider = shield != nullptr ? dynamic_cast<TEOutFider*>(FindFider(shield, fiderRow)) : nullptr;
    if (fider == nullptr)
        return nullptr;
    if (fider->ElWire)
        previousName = fider->ElWire->Name;
    if (fider->PWire)
        previousName = fider->PWire->Name;
    if (fider->EBusWire)
        previousName = fider->EBusWire->Name;
    if (fider->EBus)
        previousName = fider->EBus->Name;
    previousVeins = fider->PWire ? fider->PWire->AmountVeins : fider->ElWire ? fider->ElWire->AmountVeins : 0;
    // The trunk's feeding line carries the chain's own load: it is chosen for
    // its own design current, not for what came from below.
    double own = 0.0;
    locateRow(fiderRow);
    reselectFider<W>(e, own, consumerMark, 0.0, shieldMark, chosen);
    carried = own;
    return Kind<W>::Slot(fider).get();
}

template <class W>
void applyMagistralFrom(TEquipment* e, int shieldId, W* wire, int previousVeins, const QString& previousName,
                        const QString& word, QSet<int>& passed)
{
    if (passed.contains(shieldId))
        return;
    passed.insert(shieldId);
    TEEShield* shield = FindShield(shieldId);
    if (!locateRow(shieldId))
        return;
    const int parent = intOf("ParentShield");
    if (intOf("Type") != ElementType::Shield || !boolOf("isMagistral"))
        return;
    const double length = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const int conductors = intOf("CountPhase") + 1;
    const int count = intOf("CountCable");
    setRowFields({{"idWireTable", wire->idWireTable}});
    int x = intOf("XConnect");
    int y = intOf("YConnect");
    if (shield == nullptr)
        return;
    wire->WriteMagistralJournalRow(shield);
    if (shield->idWireTable == 0) {
        Kind<W>::Add(wire, shieldId);
    } else if (shield->idWireTable != wire->idWireTable) {
        // What the previous trunk cable counted for this member, as it was counted.
        const qint64 runs = qint64(count) * (previousVeins == 1 ? conductors : 1);
        SubtractNamedFromSpecification(previousName, LineMetres(length, runs));
        Kind<W>::Add(wire, shieldId);
    }
    shield->idWireTable = wire->idWireTable;
    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int inputRow = intOf("id");
        x = intOf("XConnect");
        y = intOf("YConnect");
        GiveInputCable(dynamic_cast<TEInFider*>(FindFider(shield, inputRow)), wire->idWireTable, word);
        locateRow(inputRow);
        setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
    }
    DrawMagistralLabels(wire->Name, wire->markName, wire->CountAndSection, x, y);
    applyMagistralFrom<W>(e, parent, wire, previousVeins, previousName, word, passed);
    if (AdjustmentParameter != nullptr)
        AdjustmentParameter->LastMagistralWireName = wire->Name;
}

template <class W>
void applyMagistral(TEquipment* e, int shieldId, W* wire, int previousVeins, const QString& previousName,
                    const QString& word)
{
    if (wire == nullptr)
        return;
    QSet<int> passed;
    applyMagistralFrom<W>(e, shieldId, wire, previousVeins, previousName, word, passed);
}

// The trunk step of the walk for switchboard f: the chain's feeding line
// re-chosen, then written to the members from f up to the head. f becomes
// the feeding switchboard and k the input that feeds its feeder.
template <class W>
void trunkStep(TEquipment* e, int& f, int& k, int shieldMark, int consumerMark, double& carried)
{
    int fiderRow = 0;
    int fiderShield = 0;
    if (e->FindMagistralFider(f, fiderRow, fiderShield) && locateRow(fiderRow))
        k = intOf("ParentInFiderIndex");
    const int from = f;
    QString previousName;
    int previousVeins = 0;
    bool chosen = false;
    W* trunk = reselectMagistral<W>(e, f, shieldMark, consumerMark, carried, previousName, previousVeins, &chosen);
    if (trunk != nullptr && chosen)
        applyMagistral<W>(e, from, trunk, previousVeins, previousName, Kind<W>::Word());
}

// The transformer-input step; BDEClient stands on the transformer row.
template <class W>
void transformerInputStep(int f, double carried, double minCurrent, int shieldMark)
{
    const int inputRow = intOf("idConnectionToFider");
    if (!locateRow(inputRow))
        return;
    TEEShield* shield = FindShield(f);
    auto* input = shield != nullptr ? dynamic_cast<TEInFider*>(FindFider(shield, inputRow)) : nullptr;
    if (input == nullptr)
        return;
    const QString word = Kind<W>::Word();
    const double current =
        std::max({input->GetIp(), carried, minCurrent, LineNeeds::CableCurrentForDevices(input)});
    LineChoice<W> choice = rechooseLine<W>(input, current, GetRowCountPhase(input), false, shieldMark,
                                           [&] { return W::SelectForInFider(input, shieldMark, carried); });
    if (choice.NoFit)
        activeWalk->KeptLines.append(lineCaption(f, inputRow));
    W* wire = choice.Wire;
    if (wire == nullptr)
        return;
    W::DrawInFiderLabels(input, wire, choice.PreviousName);
    locateRow(inputRow);
    setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
    const int transformerRow = intOf("idConnectionToFider");
    Kind<W>::Add(wire, inputRow);
    if (choice.HadCable)
        wire->UpdateJournalRow(input);
    else
        wire->AppendJournalRow(input);
    if (locateRow(transformerRow))
        setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
    input->idWireTable = wire->idWireTable;
    input->TableName = word;
}

// The consumer line of kind W.
template <class W>
double consumerLine(TEOutFider* fider, int consumerMark, int shieldMark)
{
    const QString word = Kind<W>::Word();
    if (fider == nullptr || !locateRow(fider->RowId))
        return 0.0;
    const int groupRow = intOf("idConnectionToFider");
    if (!TELWire::CatalogueHasWire(fider, word, consumerMark))
        return 0.0;
    std::unique_ptr<W> before = std::move(Kind<W>::Slot(fider));
    W* wire = W::SelectForOutFider(fider, 0.0, shieldMark, consumerMark);
    if (wire->idWireTable == 0) {
        Kind<W>::Slot(fider) = std::move(before);
        return 0.0;
    }
    fider->idWireTable = wire->idWireTable;
    fider->TableName = word;
    // The line has one cable: objects of the other kinds no longer stand for it.
    if (!std::is_same_v<W, TELWire>)
        fider->ElWire.reset();
    if (!std::is_same_v<W, TEPWire>)
        fider->PWire.reset();
    fider->EBusWire.reset();
    fider->EBus.reset();
    if (locateRow(groupRow))
        setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
    locateRow(fider->RowId);
    setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", word}});
    Kind<W>::Add(wire, fider->RowId);
    wire->AppendJournalRow(fider);
    return wire->PossibleLongCurrent;
}

// The entry of kind W (the kind of the lines between switchboards).
template <class W>
void selectForFider(TEquipment* e, int shieldId, int fiderRowId, double minCurrent, int consumerMark,
                    int shieldMark)
{
    TEEShield* shield = FindShield(shieldId);
    TEFider* fider = shield != nullptr ? FindFider(shield, fiderRowId) : nullptr;
    if (fider == nullptr)
        return;
    if (!locateRow(fiderRowId) || intOf("TypeFider") != FiderPurpose::Outgoing)
        return;
    WalkScope scope;
    double carried = 0.0;
    int f = intOf("Parent");
    int k = intOf("ParentInFiderIndex");
    if (locateRow(intOf("idConnectionToFider"))) {
        if (isConsumerGroupType(intOf("Type"))) {
            carried = e->SelectConsumerLine(dynamic_cast<TEOutFider*>(fider), consumerMark, shieldMark);
            if (carried == 0.0) {
                Dialogs::MessageBox(kNoCableMessage, QString(), Dialogs::mbOK);
                return;
            }
        } else if (locateRow(fiderRowId) && intOf("TypeFider") == FiderPurpose::Outgoing) {
            f = reselectFider<W>(e, carried, consumerMark, minCurrent, shieldMark);
        }
    }
    if (shield->isMainMagistral || shield->isMagistral)
        trunkStep<W>(e, f, k, shieldMark, consumerMark, carried);

    QSet<int> passed;
    while (!passed.contains(f)) {
        passed.insert(f);
        TEEShield* current = FindShield(f);
        if (current == nullptr)
            break;
        if (current->isMainMagistral || current->isMagistral)
            trunkStep<W>(e, f, k, shieldMark, consumerMark, carried);
        if (!locate("Parent;IndexInFider", {f, k}) && !locateRow(f))
            break;
        if (!locateRow(intOf("idConnectionToFider")))
            break;
        if (intOf("Type") == ElementType::Fider && intOf("TypeFider") == FiderPurpose::Outgoing) {
            k = intOf("ParentInFiderIndex");
            f = reselectFider<W>(e, carried, consumerMark, minCurrent, shieldMark);
            continue;
        }
        if (intOf("Type") == ElementType::Transformer)
            transformerInputStep<W>(f, carried, minCurrent, shieldMark);
        break;
    }
    if (!scope.Walk().KeptLines.isEmpty())
        Dialogs::MessageBox(QStringLiteral("В базе данных нет кабеля на ток этих линий, они оставлены "
                                           "с прежним кабелем:\n")
                                + scope.Walk().KeptLines.join(QLatin1Char('\n')),
                            QString(), Dialogs::mbOK, Dialogs::mtWarning);
}

}  // namespace

void TEquipment::SelectCableForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark,
                                     int shieldMark)
{
    selectForFider<TELWire>(this, shieldId, fiderRowId, minCurrent, consumerMark, shieldMark);
}

void TEquipment::SelectWireForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark,
                                    int shieldMark)
{
    selectForFider<TEPWire>(this, shieldId, fiderRowId, minCurrent, consumerMark, shieldMark);
}

double TEquipment::SelectConsumerLine(TEOutFider* fider, int consumerMark, int shieldMark)
{
    const bool wires = OpenProject().ConsumerWire;
    return wires ? consumerLine<TEPWire>(fider, consumerMark, shieldMark)
                 : consumerLine<TELWire>(fider, consumerMark, shieldMark);
}

int TEquipment::ReselectFiderCable(double& carried, int consumerMark, double minCurrent, int shieldMark)
{
    return reselectFider<TELWire>(this, carried, consumerMark, minCurrent, shieldMark);
}

int TEquipment::ReselectFiderWire(double& carried, int consumerMark, double minCurrent, int shieldMark)
{
    return reselectFider<TEPWire>(this, carried, consumerMark, minCurrent, shieldMark);
}

TELWire* TEquipment::ReselectMagistralCable(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                            QString& previousName, int& previousVeins)
{
    WalkScope scope;
    return reselectMagistral<TELWire>(this, shieldId, shieldMark, consumerMark, carried, previousName,
                                      previousVeins, nullptr);
}

TEPWire* TEquipment::ReselectMagistralWire(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                           QString& previousName, int& previousVeins)
{
    WalkScope scope;
    return reselectMagistral<TEPWire>(this, shieldId, shieldMark, consumerMark, carried, previousName,
                                      previousVeins, nullptr);
}

void TEquipment::ApplyMagistralCable(int shieldId, TELWire* wire, int previousVeins, const QString& previousName,
                                     const QString& kindWord)
{
    if (CableCatalogue::IsLineKind(kindWord))
        applyMagistral<TELWire>(this, shieldId, wire, previousVeins, previousName, kindWord);
}

void TEquipment::ApplyMagistralWire(int shieldId, TEPWire* wire, int previousVeins, const QString& previousName,
                                    const QString& kindWord)
{
    if (CableCatalogue::IsLineKind(kindWord))
        applyMagistral<TEPWire>(this, shieldId, wire, previousVeins, previousName, kindWord);
}

bool TEquipment::FindMagistralFider(int shieldId, int& fiderRowId, int& fiderShieldId)
{
    QSet<int> passed;
    return findMagistralFider(shieldId, fiderRowId, fiderShieldId, passed);
}
