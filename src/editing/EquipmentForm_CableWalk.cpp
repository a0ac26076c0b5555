// The automatic choice of cables and wires after a consumer group was
// connected or a feeder's device changed: the consumer line first, then every
// line up the supply path to the input a transformer feeds. Each line gets
// the smallest cable of its mark that meets what it needs (calc/LineNeeds.h:
// its design current and what its device asks, shared by its parallel
// cables, and the conductors the earthing rules give it), smaller than the
// present one too (calc/CableChoice.h). A chosen cable is written at once by
// the one writer of a chosen cable (calc/LineCableWriter.h: the rows of both
// ends of its line, the network model, the bill of materials, the cable
// journal, the fed board's copies); the walk draws its labels. The cable and wire twins are one
// template each, parameterised by the cable class.
//
// A cable chosen by hand in the set-up wizard stays, unless the device asks
// more than it carries: then it is chosen anew and the walk names the line
// with its old and new cable. A line above the consumer for which the
// catalogue has no cable keeps the cable it has, with its rows, quantity and
// labels; the walk names such lines. Inputs own cable objects of their own,
// made from their rows, so replacing a feeder's object leaves nothing
// pointing at it.
#include "editing/EquipmentForm.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableChoice.h"
#include "calc/LineCableWriter.h"
#include "calc/LineNeeds.h"
#include "data/OpenProject.h"
#include "editing/CableLabels.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/FiderWires.h"
#include "model/ModelRows.h"
#include "model/AEquipment_Lookups.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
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
using ModelRows::memberBelow;
using ModelRows::textOf;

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


// --- One line ---

// What a walk gathers for its messages at the end.
struct TWalkNotes {
    QStringList KeptLines;     // no cable of the mark fits: the line kept its own
    QStringList ReplacedLines; // a cable chosen by hand that missed the line's need, and why
    QStringList RefusedLines;  // a line whose need reads an empty catalogue number: left as it was
    // Consumer groups whose line changed its cable: each group is drawn anew
    // in place (its labels name the cable), not the whole scheme. The lines
    // between switchboards get their labels in place as they are chosen.
    QList<int> RedrawnGroups;

    // The messages, then the groups drawn anew; called once, at the end of an entry.
    void Tell() const
    {
        if (!KeptLines.isEmpty())
            Dialogs::MessageBox(QStringLiteral("В базе данных нет кабеля на ток этих линий, они оставлены "
                                               "с прежним кабелем:\n")
                                    + KeptLines.join(QLatin1Char('\n')),
                                QString(), Dialogs::mbOK, Dialogs::mtWarning);
        if (!ReplacedLines.isEmpty())
            Dialogs::MessageBox(QStringLiteral("Кабель, выбранный вручную, заменён: он не отвечает тому, что "
                                               "требует линия.\n")
                                    + ReplacedLines.join(QLatin1Char('\n')),
                                QString(), Dialogs::mbOK, Dialogs::mtWarning);
        if (!RefusedLines.isEmpty())
            Dialogs::MessageBox(QStringLiteral("Кабель этих линий не выбран: в базе не задано то, что требует "
                                               "линия, они оставлены с прежним кабелем:\n")
                                    + RefusedLines.join(QLatin1Char('\n')),
                                QString(), Dialogs::mbOK, Dialogs::mtWarning);
        RedrawConsumers(RedrawnGroups);
    }
};

// A line whose need reads a catalogue number its record leaves empty (a
// device's rated or setting current) is left as it is and named: a cable
// chosen without that number might not carry what the device lets through.
bool refusedLine(const LineNeeds::TLineNeed& need, int shieldId, int rowId, TWalkNotes& notes)
{
    if (need.Missing.isEmpty())
        return false;
    notes.RefusedLines.append(lineCaption(shieldId, rowId) + QStringLiteral(" — ") + need.Missing);
    return true;
}

// What becomes of a line's cable: chosen automatically, kept as the user
// chose it, or chosen anew because it misses what the line needs.
enum class THandChoice { None, Keep, Replace };

struct THand {
    THandChoice Choice = THandChoice::None;
    QString Reason;  // what a replaced choice missed
};

// A hand choice stays while it meets the line's whole need, by the check the
// set-up wizard's row shows (LineNeeds::CheckLineCable).
THand handChoice(TEFider* fider, int rowId)
{
    // A line without a cable has nothing to keep.
    if (!LineNeeds::ChosenByHand(rowId) || ModelRows::intOfRow(rowId, "idWireTable", 0) == 0)
        return {};
    const LineNeeds::TCableCheck check = LineNeeds::CheckLineCable(fider);
    if (check.Met())
        return {THandChoice::Keep, QString()};
    return {THandChoice::Replace, check.Reason};
}

// The message where no cable of the mark fits the consumer line: the line,
// and whether its device or its load asks more than any cable carries.
QString noCableMessage(TEOutFider* fider)
{
    const CableChoice::TChoice refusal = CableChoice::NoCable(LineNeeds::OfLine(fider));
    const QString line = fider != nullptr ? lineCaption(fider->ShieldId, fider->RowId) : QString();
    const bool device = refusal.Refusal == CableChoice::TRefusal::Device;
    return QStringLiteral("В базе данных отсутствует кабель для линии «%1»%2%3.")
        .arg(line, device ? QStringLiteral(": ") : QStringLiteral(" "), refusal.Reason);
}

// The line of a replaced hand choice, its old and its new cable and why;
// both ends' rows no longer hold a hand choice.
void noteReplaced(TWalkNotes& notes, const QString& caption, const QString& before, const QString& after,
                  const QString& reason, int rowId, int farRowId)
{
    notes.ReplacedLines.append(QStringLiteral("%1: %2 заменён на %3 — %4").arg(caption, before, after, reason));
    LineNeeds::SetChosenByHand(rowId, false);
    LineNeeds::SetChosenByHand(farRowId, false);
}

// The outcome of re-choosing one line.
template <class W>
struct LineChoice {
    W* Wire = nullptr;      // the line's object of the kind, chosen
    bool HadCable = false;  // the line carried a catalogue cable before
    bool NoFit = false;     // no catalogue cable fits: the line kept its own
    QString PreviousName;
};

// Re-chooses a feeder's line for the current per cable. A present object of
// the kind is chosen anew in place when inPlace allows; any other is
// replaced by a new object from makeNew. The bill of materials loses the
// old quantity only once the new cable is certain; without a fit
// everything stays as it was.
template <class W, class F, class MakeNew>
LineChoice<W> rechooseLine(F* fider, double current, const LineNeeds::TConductors& conductors, int mark, bool inPlace,
                           MakeNew makeNew)
{
    LineChoice<W> choice;
    choice.HadCable = fider->idWireTable != 0;
    const QString word = Kind<W>::Word();
    if (inPlace && choice.HadCable && fider->TableName == word) {
        W* wire = Kind<W>::Slot(fider).get();
        if (wire == nullptr)
            return choice;
        Kind<W>::Subtract(wire, fider->CountCable, fider->idWireTable, fider->LengthRoute);
        const QString before = wire->Name;
        const int id = CableChoice::Select(wire, conductors, mark, word, current);
        if (id == 0) {
            // The object was not touched: its quantity goes back as counted.
            Kind<W>::Add(wire, fider->RowId);
            choice.NoFit = true;
            return choice;
        }
        choice.PreviousName = before;
        wire->idWireTable = id;
        choice.Wire = wire;
        return choice;
    }
    std::unique_ptr<TECustomWire> previous;
    if (choice.HadCable)
        previous = FiderWires::Take(fider, fider->TableName);
    std::unique_ptr<W> stale = std::move(Kind<W>::Slot(fider));
    const QString tableBefore = fider->TableName;
    W* wire = makeNew();
    if (wire->idWireTable == 0) {
        Kind<W>::Slot(fider) = std::move(stale);
        fider->TableName = tableBefore;
        if (previous)
            FiderWires::PutBack(fider, std::move(previous));
        choice.NoFit = true;
        return choice;
    }
    if (previous) {
        subtractObject(previous.get(), fider->CountCable, fider->idWireTable, fider->LengthRoute);
        choice.PreviousName = FiderWires::Name(previous.get());
    }
    choice.Wire = wire;
    return choice;
}

// The consumer line of kind W: chosen for what it needs, its rows, bill of
// materials and journal row written; false when no cable fits (nothing is
// then written). A cable chosen by hand that meets its device stays.
template <class W>
bool consumerLine(TEOutFider* fider, int consumerMark, int shieldMark, TWalkNotes& notes)
{
    const QString word = Kind<W>::Word();
    if (fider == nullptr || !locateRow(fider->RowId))
        return false;
    const int groupRow = intOf("idConnectionToFider");
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    if (refusedLine(need, fider->ShieldId, fider->RowId, notes))
        return true;  // named, its cable kept: no message of a missing cable
    const THand hand = handChoice(fider, fider->RowId);
    if (hand.Choice == THandChoice::Keep)
        return true;
    if (!TELWire::CatalogueHasWire(fider, word, consumerMark))
        return false;
    LineChoice<W> choice = rechooseLine<W>(fider, need.PerCable(), need.Conductors, consumerMark, false,
                                           [&] { return W::SelectForOutFider(fider, 0.0, shieldMark, consumerMark); });
    W* wire = choice.Wire;
    if (wire == nullptr)
        return false;
    LineCableWriter::Put(wire, fider, false);
    // The labels of the line's previous cable stand on the scheme.
    if (choice.HadCable && choice.PreviousName != wire->Name && !notes.RedrawnGroups.contains(groupRow))
        notes.RedrawnGroups.append(groupRow);
    if (hand.Choice == THandChoice::Replace)
        noteReplaced(notes, lineCaption(fider->ShieldId, fider->RowId), choice.PreviousName, wire->Name,
                     hand.Reason, fider->RowId, groupRow);
    return true;
}

// The consumer line of the kind the project setting gives.
bool consumerLineOfSetting(TEOutFider* fider, int consumerMark, int shieldMark, TWalkNotes& notes)
{
    return OpenProject().ConsumerWire ? consumerLine<TEPWire>(fider, consumerMark, shieldMark, notes)
                                      : consumerLine<TELWire>(fider, consumerMark, shieldMark, notes);
}

// Whether the switchboard heads a trunk or is a member of one, by its row:
// a board becomes a head when a member is placed below it, which its model
// object does not learn until the next build. A head's input is chained to
// the member's, so the walk reaches the feeder above only by the trunk step.
bool isTrunkBoard(int shieldId)
{
    return locateRow(shieldId) && (boolOf("isMainMagistral") || boolOf("isMagistral"));
}

bool findMagistralFider(int shieldId, int& fiderRowId, int& fiderShieldId)
{
    QSet<int> passed;
    while (!passed.contains(shieldId)) {
        passed.insert(shieldId);
        if (!locateRow(shieldId) || intOf("Type") != ElementType::Shield)
            return false;
        if (!boolOf("isMagistral"))
            break;
        shieldId = intOf("ParentShield");
    }
    if (!locateRow(shieldId) || intOf("Type") != ElementType::Shield || !boolOf("isMainMagistral")
        || !locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing}))
        return false;
    fiderRowId = intOf("id");
    fiderShieldId = intOf("Parent");
    return true;
}

// --- The walk ---

// What a trunk re-selection hands to the trunk application.
template <class W>
struct TrunkChoice {
    W* Wire = nullptr;   // the feeding feeder's object of the kind
    bool Chosen = false; // its line was chosen anew
    QString PreviousName;
    int PreviousVeins = 0;
    int Head = 0;        // the chain's head, the switchboard the feeder feeds
};

// One walk of kind W (the kind of the lines between switchboards): its marks,
// its minimum current and what it gathers for the messages. Every step is a
// plain loop over the rows; a damaged project whose chains loop stops at the
// first repeat.
template <class W>
class TCableWalk {
public:
    TCableWalk(double minCurrent, int consumerMark, int shieldMark)
        : minCurrent_(minCurrent)
        , consumerMark_(consumerMark)
        , shieldMark_(shieldMark)
    {
    }

    TWalkNotes& Notes() { return notes_; }

    // From the outgoing feeder a group hangs on (or whose device changed) up
    // to the transformer.
    void FromFider(int shieldId, int fiderRowId);

    // The outgoing-feeder step on the feeder row BDEClient stands on: its
    // line, then the trunks above its switchboard. Answers the switchboard.
    int FiderStep();

    // The line feeding the trunk chain of switchboard shieldId chosen anew;
    // shieldId becomes the feeding switchboard.
    TrunkChoice<W> ReselectTrunk(int& shieldId);

    // The trunk cable written to switchboard shieldId and every member above
    // it up to the chain's head.
    void ApplyTrunk(int shieldId, W* wire, int previousVeins, const QString& previousName);

private:
    bool chooseOutLine(TEOutFider* fider, int parent, int rowId);
    void followTrunks(int shieldId);
    void trunkStep(int& f);
    void transformerInput(int f);
    void applyToMember(TEEShield* shield, W* wire, int previousVeins, const QString& previousName);
    void cableBareRuns(const TrunkChoice<W>& trunk);

    double minCurrent_;
    int consumerMark_;
    int shieldMark_;
    TWalkNotes notes_;
};

// The line of an outgoing feeder between switchboards; true when a cable was
// chosen and written.
template <class W>
bool TCableWalk<W>::chooseOutLine(TEOutFider* fider, int parent, int rowId)
{
    const QString word = Kind<W>::Word();
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    if (refusedLine(need, parent, rowId, notes_))
        return false;
    const THand hand = handChoice(fider, rowId);
    if (hand.Choice == THandChoice::Keep)
        return false;
    // Objects made by the model build carry no line data of their own;
    // R and X are taken × the line's length.
    if (fider->idWireTable != 0 && fider->TableName == word)
        if (W* present = Kind<W>::Slot(fider).get()) {
            present->CountCable = fider->CountCable;
            present->LengthRoute = fider->LengthRoute;
        }
    const double current = std::max(need.PerCable(), minCurrent_);
    LineChoice<W> choice = rechooseLine<W>(fider, current, need.Conductors, shieldMark_, true, [&] {
        return W::SelectForOutFider(fider, minCurrent_, shieldMark_, consumerMark_);
    });
    if (choice.NoFit)
        notes_.KeptLines.append(lineCaption(parent, rowId));
    W* wire = choice.Wire;
    if (wire == nullptr)
        return false;
    W::DrawOutFiderLabels(fider, wire, choice.PreviousName);
    const int farRow = LineCableWriter::Put(wire, fider, choice.HadCable);
    if (hand.Choice == THandChoice::Replace)
        noteReplaced(notes_, lineCaption(parent, rowId), choice.PreviousName, wire->Name, hand.Reason, rowId, farRow);
    return true;
}

template <class W>
int TCableWalk<W>::FiderStep()
{
    const int parent = intOf("Parent");
    const int rowId = intOf("id");
    TEEShield* shield = FindShield(parent);
    auto* fider = shield != nullptr ? dynamic_cast<TEOutFider*>(FindFider(shield, rowId)) : nullptr;
    if (fider == nullptr)
        return parent;
    chooseOutLine(fider, parent, rowId);
    followTrunks(parent);
    return parent;
}

// A line chosen on a trunk member changes the chain's load: the line feeding
// the chain is chosen anew, and so on while the feeding switchboard is a
// member of a trunk itself.
template <class W>
void TCableWalk<W>::followTrunks(int shieldId)
{
    QSet<int> passed;
    for (TEEShield* shield = FindShield(shieldId); shield != nullptr && shield->isMagistral;
         shield = FindShield(shieldId)) {
        if (passed.contains(shieldId))
            return;
        passed.insert(shieldId);
        const int member = shieldId;
        const TrunkChoice<W> trunk = ReselectTrunk(shieldId);
        if (trunk.Wire != nullptr && trunk.Chosen)
            ApplyTrunk(member, trunk.Wire, trunk.PreviousVeins, trunk.PreviousName);
        if (shieldId == member)
            return;
    }
}

template <class W>
TrunkChoice<W> TCableWalk<W>::ReselectTrunk(int& shieldId)
{
    TrunkChoice<W> choice;
    int fiderRow = 0;
    int fiderShield = 0;
    if (!findMagistralFider(shieldId, fiderRow, fiderShield))
        return choice;
    shieldId = fiderShield;
    choice.Head = ModelRows::trunkHeadFedBy(fiderRow);
    TEEShield* shield = FindShield(fiderShield);
    auto* fider = shield != nullptr ? dynamic_cast<TEOutFider*>(FindFider(shield, fiderRow)) : nullptr;
    if (fider == nullptr)
        return choice;
    if (TECustomWire* present = GetFiderWire(fider))
        choice.PreviousName = FiderWires::Name(present);
    choice.PreviousVeins = fider->PWire    ? fider->PWire->AmountVeins
                           : fider->ElWire ? fider->ElWire->AmountVeins
                                           : 0;
    // The trunk's feeding line carries the chain's own load: it is chosen for
    // what it needs itself.
    choice.Chosen = chooseOutLine(fider, fiderShield, fiderRow);
    choice.Wire = Kind<W>::Slot(fider).get();
    return choice;
}

// The lengths of its record one cable of a trunk member's previous
// single-core cable took: the member's input row still names that record.
int previousMemberRuns(int shieldId)
{
    ModelRows::KeepPosition keep;
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        return LineNeeds::RowRunsPerCable(intOf("id"));
    return LineNeeds::RowConductors(shieldId).Separate();
}

template <class W>
void TCableWalk<W>::applyToMember(TEEShield* shield, W* wire, int previousVeins, const QString& previousName)
{
    const int shieldId = intOf("id");
    const double length = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const int previousRuns = previousVeins == 1 ? previousMemberRuns(shieldId) : 1;
    const int count = intOf("CountCable");
    // The run's own cable, read before its input takes the new one: the bill
    // counted the run with it (as every open's rebuild does).
    const TEquipment::TRunCable run = TEquipment::RunCableInto(shieldId, QString(), 0);
    const bool ownRun = run.WireId != 0;
    const bool runChanges = ownRun ? run.Table != Kind<W>::Word() || run.WireId != wire->idWireTable
                                   : shield->idWireTable != wire->idWireTable;
    setRowFields({{"idWireTable", wire->idWireTable}});
    int x = intOf("XConnect");
    int y = intOf("YConnect");
    wire->WriteMagistralJournalRow(shield);
    if (shield->idWireTable == 0) {
        Kind<W>::Add(wire, shieldId);
    } else if (runChanges) {
        if (!ownRun) {
            // What the previous trunk cable counted for this member, as it was counted.
            SubtractNamedFromSpecification(previousName, LineMetres(length, qint64(count) * previousRuns));
        } else if (TTable* old = BillOfMaterials::PositionedCable(run.Table, run.WireId)) {
            // One occurrence of the run's cable, counted on the member's row as it was added.
            const QString oldName = textOf(old, "Name");
            locateRow(shieldId);
            SubtractNamedFromSpecification(oldName, TEquipment::OccurrenceQuantity(old));
        }
        Kind<W>::Add(wire, shieldId);
    }
    shield->idWireTable = wire->idWireTable;
    int labelRow = shieldId;
    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int inputRow = intOf("id");
        labelRow = inputRow;
        x = intOf("XConnect");
        y = intOf("YConnect");
        FiderWires::Give(dynamic_cast<TEInFider*>(FindFider(shield, inputRow)), wire->idWireTable, Kind<W>::Word());
        locateRow(inputRow);
        setRowFields({{"idWireTable", wire->idWireTable}, {"TableName", Kind<W>::Word()}});
    }
    DrawMagistralLabels(wire->Name, Kind<W>::Word(), wire->idWireTable, labelRow, x, y);
}

template <class W>
void TCableWalk<W>::ApplyTrunk(int shieldId, W* wire, int previousVeins, const QString& previousName)
{
    if (wire == nullptr)
        return;
    QSet<int> passed;
    while (!passed.contains(shieldId)) {
        passed.insert(shieldId);
        TEEShield* shield = FindShield(shieldId);
        if (!locateRow(shieldId))
            return;
        const int parent = intOf("ParentShield");
        if (intOf("Type") != ElementType::Shield || !boolOf("isMagistral") || shield == nullptr)
            return;
        applyToMember(shield, wire, previousVeins, previousName);
        if (AdjustmentParameter != nullptr)
            AdjustmentParameter->LastMagistralWireName = wire->Name;
        shieldId = parent;
    }
}

// The trunk step of the walk for switchboard f: the chain's feeding line
// chosen anew, then written to the members from f up to the head. f becomes
// the feeding switchboard.
template <class W>
void TCableWalk<W>::trunkStep(int& f)
{
    const int from = f;
    const TrunkChoice<W> trunk = ReselectTrunk(f);
    if (trunk.Wire != nullptr && trunk.Chosen)
        ApplyTrunk(from, trunk.Wire, trunk.PreviousVeins, trunk.PreviousName);
    cableBareRuns(trunk);
}

// The runs of the chain that hold no cable at all (a riser whose groups hang
// on its head or on a member above them: the application above writes only
// from the walk's member up) take the trunk cable; a run with a cable of its
// own keeps it.
template <class W>
void TCableWalk<W>::cableBareRuns(const TrunkChoice<W>& trunk)
{
    if (trunk.Wire == nullptr || trunk.Wire->idWireTable == 0 || trunk.Head == 0)
        return;
    QSet<int> passed;
    for (int member = memberBelow(trunk.Head, passed); member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            return;
        if (intOf("idWireTable") != 0)
            continue;
        TEEShield* shield = FindShield(member);
        if (shield == nullptr)
            return;
        applyToMember(shield, trunk.Wire, trunk.PreviousVeins, trunk.PreviousName);
        if (AdjustmentParameter != nullptr)
            AdjustmentParameter->LastMagistralWireName = trunk.Wire->Name;
    }
}

// The transformer-input step; BDEClient stands on the transformer row.
template <class W>
void TCableWalk<W>::transformerInput(int f)
{
    const int inputRow = intOf("idConnectionToFider");
    if (!locateRow(inputRow))
        return;
    TEEShield* shield = FindShield(f);
    auto* input = shield != nullptr ? dynamic_cast<TEInFider*>(FindFider(shield, inputRow)) : nullptr;
    if (input == nullptr)
        return;
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(input);
    if (refusedLine(need, f, inputRow, notes_))
        return;
    const THand hand = handChoice(input, inputRow);
    if (hand.Choice == THandChoice::Keep)
        return;
    const double current = std::max(need.PerCable(), minCurrent_);
    LineChoice<W> choice = rechooseLine<W>(input, current, need.Conductors, shieldMark_, true,
                                           [&] { return W::SelectForInFider(input, shieldMark_, minCurrent_); });
    if (choice.NoFit)
        notes_.KeptLines.append(lineCaption(f, inputRow));
    W* wire = choice.Wire;
    if (wire == nullptr)
        return;
    W::DrawInFiderLabels(input, wire, choice.PreviousName);
    const int transformerRow = LineCableWriter::Put(wire, input, choice.HadCable);
    if (hand.Choice == THandChoice::Replace)
        noteReplaced(notes_, lineCaption(f, inputRow), choice.PreviousName, wire->Name, hand.Reason, inputRow,
                     transformerRow);
}

template <class W>
void TCableWalk<W>::FromFider(int shieldId, int fiderRowId)
{
    TEEShield* shield = FindShield(shieldId);
    TEFider* fider = shield != nullptr ? FindFider(shield, fiderRowId) : nullptr;
    if (fider == nullptr)
        return;
    if (!locateRow(fiderRowId) || intOf("TypeFider") != FiderPurpose::Outgoing)
        return;
    int f = intOf("Parent");
    int k = intOf("ParentInFiderIndex");
    if (locateRow(intOf("idConnectionToFider"))) {
        if (isConsumerGroupType(intOf("Type"))) {
            auto* out = dynamic_cast<TEOutFider*>(fider);
            if (!consumerLineOfSetting(out, consumerMark_, shieldMark_, notes_)) {
                Dialogs::MessageBox(noCableMessage(out), QString(), Dialogs::mbOK);
                return;
            }
        } else if (locateRow(fiderRowId) && intOf("TypeFider") == FiderPurpose::Outgoing) {
            f = FiderStep();
        }
    }
    // Above a trunk the walk goes on from the section that feeds the trunk's feeder.
    auto trunkAt = [this, &f, &k] {
        int fiderRow = 0;
        int fiderShield = 0;
        if (findMagistralFider(f, fiderRow, fiderShield) && locateRow(fiderRow))
            k = intOf("ParentInFiderIndex");
        trunkStep(f);
    };
    if (isTrunkBoard(shieldId))
        trunkAt();

    QSet<int> passed;
    while (!passed.contains(f)) {
        passed.insert(f);
        if (FindShield(f) == nullptr)
            break;
        if (isTrunkBoard(f))
            trunkAt();
        if (!locate("Parent;IndexInFider", {f, k}) && !locateRow(f))
            break;
        if (!locateRow(intOf("idConnectionToFider")))
            break;
        if (intOf("Type") == ElementType::Fider && intOf("TypeFider") == FiderPurpose::Outgoing) {
            k = intOf("ParentInFiderIndex");
            f = FiderStep();
            continue;
        }
        if (intOf("Type") == ElementType::Transformer)
            transformerInput(f);
        break;
    }
}

}  // namespace

void TEquipment::SelectCableForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark,
                                     int shieldMark)
{
    TCableWalk<TELWire> walk(minCurrent, consumerMark, shieldMark);
    walk.FromFider(shieldId, fiderRowId);
    walk.Notes().Tell();
}

void TEquipment::SelectWireForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark,
                                    int shieldMark)
{
    TCableWalk<TEPWire> walk(minCurrent, consumerMark, shieldMark);
    walk.FromFider(shieldId, fiderRowId);
    walk.Notes().Tell();
}

double TEquipment::SelectConsumerLine(TEOutFider* fider, int consumerMark, int shieldMark)
{
    TWalkNotes notes;
    const bool chosen = consumerLineOfSetting(fider, consumerMark, shieldMark, notes);
    notes.Tell();
    return chosen ? GetLineWirePermissibleCurrent(fider) : 0.0;
}

// The carried current of the steps below is the least current per cable,
// as the minimum current is; the line's own need decides.
int TEquipment::ReselectFiderCable(double& carried, int consumerMark, double minCurrent, int shieldMark)
{
    TCableWalk<TELWire> walk(std::max(carried, minCurrent), consumerMark, shieldMark);
    const int parent = walk.FiderStep();
    walk.Notes().Tell();
    return parent;
}

int TEquipment::ReselectFiderWire(double& carried, int consumerMark, double minCurrent, int shieldMark)
{
    TCableWalk<TEPWire> walk(std::max(carried, minCurrent), consumerMark, shieldMark);
    const int parent = walk.FiderStep();
    walk.Notes().Tell();
    return parent;
}

TELWire* TEquipment::ReselectMagistralCable(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                            QString& previousName, int& previousVeins)
{
    TCableWalk<TELWire> walk(0.0, consumerMark, shieldMark);
    const TrunkChoice<TELWire> trunk = walk.ReselectTrunk(shieldId);
    carried = 0.0;
    previousName = trunk.PreviousName;
    previousVeins = trunk.PreviousVeins;
    walk.Notes().Tell();
    return trunk.Wire;
}

TEPWire* TEquipment::ReselectMagistralWire(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                           QString& previousName, int& previousVeins)
{
    TCableWalk<TEPWire> walk(0.0, consumerMark, shieldMark);
    const TrunkChoice<TEPWire> trunk = walk.ReselectTrunk(shieldId);
    carried = 0.0;
    previousName = trunk.PreviousName;
    previousVeins = trunk.PreviousVeins;
    walk.Notes().Tell();
    return trunk.Wire;
}

void TEquipment::ApplyMagistralCable(int shieldId, TELWire* wire, int previousVeins, const QString& previousName,
                                     const QString& kindWord)
{
    if (CableCatalogue::IsLineKind(kindWord))
        TCableWalk<TELWire>(0.0, 0, 0).ApplyTrunk(shieldId, wire, previousVeins, previousName);
}

void TEquipment::ApplyMagistralWire(int shieldId, TEPWire* wire, int previousVeins, const QString& previousName,
                                    const QString& kindWord)
{
    if (CableCatalogue::IsLineKind(kindWord))
        TCableWalk<TEPWire>(0.0, 0, 0).ApplyTrunk(shieldId, wire, previousVeins, previousName);
}

bool TEquipment::FindMagistralFider(int shieldId, int& fiderRowId, int& fiderShieldId)
{
    return findMagistralFider(shieldId, fiderRowId, fiderShieldId);
}
