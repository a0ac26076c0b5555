// The automatic choice of cables and wires after a consumer group was
// connected or a feeder's device changed: the consumer line first, then every
// line up the supply path to the input a transformer feeds. This unit keeps
// the walk's order and its messages only. Each line's cable is chosen by
// calc/CableChoice.h (the smallest of its mark that meets what the line needs,
// calc/LineNeeds.h; a hand choice kept while it meets it, HandChoice; the
// line chosen anew, Rechoose) and written by the one writer of a chosen cable
// (calc/LineCableWriter.h: Put for a feeder's line, PutChoiceOnRun for a trunk
// member's run); the walk draws the labels, which it alone knows the place
// of. The cable and wire twins are one template each, parameterised by the
// cable class.
//
// A cable chosen by hand that misses the line's need is chosen anew and the
// walk names the line with its old and new cable. A line for which the
// catalogue has no cable keeps the cable it has, with its rows, quantity and
// labels; the walk names such lines.
#include "editing/EquipmentForm.h"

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

namespace {

using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;
using ModelRows::memberBelow;
using ModelRows::textOf;

using FiderWires::LineKind;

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
                  const QString& reason, int rowId)
{
    notes.ReplacedLines.append(QStringLiteral("%1: %2 заменён на %3 — %4").arg(caption, before, after, reason));
    LineCableWriter::TakeOff({rowId}, LineCableWriter::TTakeOff::HandMark);
}

// The automatic choice rewrites the journal row of a line that had a cable
// and adds one for a line without.
LineCableWriter::TPutBy putBy(const CableChoice::TRechoice& choice)
{
    return choice.HadCable ? LineCableWriter::TPutBy::Rechoice : LineCableWriter::TPutBy::Choice;
}

// The chosen record put on the feeder's line by the writer, which makes the
// feeder's object from the rows it writes: that object, none when nothing
// was put.
template <class W, class F>
W* putChosenLine(F* fider, const CableChoice::TRechoice& choice, LineCableWriter::TPutBy by)
{
    if (choice.Cable.Id == 0)
        return nullptr;
    const LineCableWriter::TLinePut put =
        LineCableWriter::Put({fider->RowId, fider}, {choice.Cable.Table, choice.Cable.Id}, by);
    return put.Put ? LineKind<W>::Slot(fider).get() : nullptr;
}

// The consumer line of kind W: chosen for what it needs, its rows, bill of
// materials and journal row written; false when no cable fits (nothing is
// then written). A cable chosen by hand that meets its device stays.
template <class W>
bool consumerLine(TEOutFider* fider, int consumerMark, TWalkNotes& notes)
{
    const QString word = LineKind<W>::Word();
    if (fider == nullptr || !locateRow(fider->RowId))
        return false;
    const int groupRow = intOf("idConnectionToFider");
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    if (refusedLine(need, fider->ShieldId, fider->RowId, notes))
        return true;  // named, its cable kept: no message of a missing cable
    const CableChoice::THand hand = CableChoice::HandChoice(fider, fider->RowId);
    if (hand.Choice == CableChoice::THandChoice::Keep)
        return true;
    if (!TELWire::CatalogueHasWire(fider, word, consumerMark))
        return false;
    const CableChoice::TRechoice choice =
        CableChoice::Rechoose(fider, word, need.PerCable(), need.Conductors, consumerMark);
    if (putChosenLine<W>(fider, choice, LineCableWriter::TPutBy::Choice) == nullptr)
        return false;
    const QString name = choice.Cable.Name;
    // The labels of the line's previous cable stand on the scheme.
    if (choice.HadCable && choice.PreviousName != name && !notes.RedrawnGroups.contains(groupRow))
        notes.RedrawnGroups.append(groupRow);
    if (hand.Choice == CableChoice::THandChoice::Replace)
        noteReplaced(notes, lineCaption(fider->ShieldId, fider->RowId), choice.PreviousName, name, hand.Reason,
                     fider->RowId);
    return true;
}

// The consumer line of the kind the project setting gives.
bool consumerLineOfSetting(TEOutFider* fider, int consumerMark, TWalkNotes& notes)
{
    return OpenProject().ConsumerWire ? consumerLine<TEPWire>(fider, consumerMark, notes)
                                      : consumerLine<TELWire>(fider, consumerMark, notes);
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
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    if (refusedLine(need, parent, rowId, notes_))
        return false;
    const CableChoice::THand hand = CableChoice::HandChoice(fider, rowId);
    if (hand.Choice == CableChoice::THandChoice::Keep)
        return false;
    const double current = std::max(need.PerCable(), minCurrent_);
    const CableChoice::TRechoice choice =
        CableChoice::Rechoose(fider, LineKind<W>::Word(), current, need.Conductors, shieldMark_);
    if (choice.NoFit)
        notes_.KeptLines.append(lineCaption(parent, rowId));
    W* wire = putChosenLine<W>(fider, choice, putBy(choice));
    if (wire == nullptr)
        return false;
    W::DrawOutFiderLabels(fider, wire, choice.PreviousName);
    if (hand.Choice == CableChoice::THandChoice::Replace)
        noteReplaced(notes_, lineCaption(parent, rowId), choice.PreviousName, wire->Name, hand.Reason, rowId);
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
    choice.Wire = LineKind<W>::Slot(fider).get();
    return choice;
}

template <class W>
void TCableWalk<W>::applyToMember(TEEShield* shield, W* wire, int previousVeins, const QString& previousName)
{
    const LineCableWriter::TRunChoice place = LineCableWriter::PutChoiceOnRun(
        shield, {LineKind<W>::Word(), wire->idWireTable, wire}, {previousName, previousVeins});
    DrawMagistralLabels(wire->Name, LineKind<W>::Word(), wire->idWireTable, place.Row, place.X, place.Y);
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
    const CableChoice::THand hand = CableChoice::HandChoice(input, inputRow);
    if (hand.Choice == CableChoice::THandChoice::Keep)
        return;
    const double current = std::max(need.PerCable(), minCurrent_);
    const CableChoice::TRechoice choice =
        CableChoice::Rechoose(input, LineKind<W>::Word(), current, need.Conductors, shieldMark_);
    if (choice.NoFit)
        notes_.KeptLines.append(lineCaption(f, inputRow));
    W* wire = putChosenLine<W>(input, choice, putBy(choice));
    if (wire == nullptr)
        return;
    W::DrawInFiderLabels(input, wire, choice.PreviousName);
    if (hand.Choice == CableChoice::THandChoice::Replace)
        noteReplaced(notes_, lineCaption(f, inputRow), choice.PreviousName, wire->Name, hand.Reason, inputRow);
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
        if (ElementType::IsConsumerGroup(intOf("Type"))) {
            auto* out = dynamic_cast<TEOutFider*>(fider);
            if (!consumerLineOfSetting(out, consumerMark_, notes_)) {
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

double TEquipment::SelectConsumerLine(TEOutFider* fider, int consumerMark, int /*shieldMark: a consumer line is of the consumer mark*/)
{
    TWalkNotes notes;
    const bool chosen = consumerLineOfSetting(fider, consumerMark, notes);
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
