// The cable objects of the automatic cable choice: a catalogue row chosen
// for what the line needs (calc/LineNeeds.h: its design current and its
// device's requirement shared by its cables, its conductors) is copied into
// the project base and put on the feeder whose line it is. The "carried"
// current of the model's choosers is a least current per cable (the walk's
// minimum). The cable and wire twins are one implementation each,
// parameterised by the object class and its kind word.
#include "calc/CableChoice.h"

#include "calc/CableCatalogue.h"
#include "calc/LineCableWriter_Bill.h"
#include "calc/LineNeeds.h"
#include "data/ApplicationBases.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/FiderWires.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <algorithm>
#include <memory>

namespace {

using FiderWires::LineKind;

void ScaleField(TTable* row, const QString& name, double factor, double& value)
{
    if (TField* f = row->FindField(name))
        value = f->AsFloat() * factor;
}

// Fills a cable or wire object from the project-base row the table stands
// on and from its mark row.
template <class W>
void FillWire(W* wire, TTable* row, const LineNeeds::TConductors& conductors, bool cable)
{
    TTable* marks = ApplicationData->ElWireMarkTable;
    marks->OpenIfClosed();
    marks->SetIndexFieldNames(QStringLiteral("id"));
    const bool hasMark = marks->FindKey({row->FieldByName(QStringLiteral("wireMark"))->AsInteger()});
    wire->Voltage = hasMark ? marks->FieldByName(QStringLiteral("Voltage"))->AsFloat() : 0.0;
    wire->markName = hasMark ? marks->FieldByName(QStringLiteral("markName"))->AsString() : QString();
    TField* material = hasMark ? marks->FindField(QStringLiteral("materialId")) : nullptr;
    const bool copper = material != nullptr && material->AsInteger() == 1;
    wire->Name = row->FieldByName(QStringLiteral("Name"))->AsString();
    wire->CountAndSection = row->FieldByName(QStringLiteral("CountAndSection"))->AsString();
    const LineNeeds::TCableCores cores = LineNeeds::RecordCores(cable ? QStringLiteral("ElWire") : QString(), row);
    wire->AmountVeins = cores.Main;
    // Counted as the bill of materials and the journal count them.
    wire->ConductorCount = cores.ConductorCount([&conductors] { return conductors; },
                                                row->FieldByName(QStringLiteral("SectionVein"))->AsFloat(), copper);
    wire->PossibleLongCurrent = row->FieldByName(QStringLiteral("PossibleLongCurrent"))->AsFloat();
    // A table without one of the fields leaves that value as it was.
    const double length = wire->LengthRoute;
    ScaleField(row, QStringLiteral("ActiveResistanceMain"), length, wire->ActiveResistanceMain);
    ScaleField(row, QStringLiteral("ReactiveResistanceMain"), length, wire->ReactiveResistanceMain);
    if (cable) {
        ScaleField(row, QStringLiteral("ActiveResistancePEN"), length, wire->ActiveResistancePEN);
        ScaleField(row, QStringLiteral("ReactiveResistancePEN"), length, wire->ReactiveResistancePEN);
    }
    ScaleField(row, QStringLiteral("ContactResistanceKZ"), 1.0, wire->ContactResistanceKZ);
}

template <class W>
W* SelectForInFiderOf(TEInFider* fider, int mark, double carried)
{
    auto wire = std::make_unique<W>();
    wire->Fider = fider;
    wire->FiderRowId = fider->RowId;
    wire->SourceRowId = IsExactClass(fider->Transformer.get(), QStringLiteral("TETransformer"))
                            ? fider->Transformer->RowId
                            : 0;
    W* object = wire.get();
    LineKind<W>::Slot(fider) = std::move(wire);
    fider->TableName = LineKind<W>::Word();
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    object->idWireTable = CableChoice::Select(object, need.Conductors, mark, LineKind<W>::Word(),
                                              std::max(need.PerCable(), carried));
    return object;
}

// The mark and the far-end row id of an outgoing feeder's line.
void OutLineMark(TEOutFider* fider, int shieldMark, int consumerMark, int& mark, int& otherEnd)
{
    TLEquipment* consumer = fider->Consumer.get();
    mark = 0;
    otherEnd = 0;
    if (!consumer) {
        mark = shieldMark;
        return;
    }
    const QString cls = consumer->ClassName();
    if (cls == QLatin1String("TELamp") || cls == QLatin1String("TERozetka") || cls == QLatin1String("TEShieldPower")) {
        mark = consumerMark;
        otherEnd = consumer->GetId();
    } else if (cls == QLatin1String("TETechno")) {
        mark = consumerMark;
        auto* techno = static_cast<TETechno*>(consumer);
        if (techno->Engine)
            otherEnd = techno->Engine->GroupRowId;
        else if (techno->Heater)
            otherEnd = techno->Heater->GroupRowId;
        else if (techno->Complex)
            otherEnd = techno->Complex->GroupRowId;
    }
}

template <class W>
W* SelectForOutFiderOf(TEOutFider* fider, double carried, int shieldMark, int consumerMark)
{
    int mark = 0, otherEnd = 0;
    OutLineMark(fider, shieldMark, consumerMark, mark, otherEnd);
    auto wire = std::make_unique<W>();
    wire->Fider = fider;
    wire->FiderRowId = fider->RowId;
    wire->SourceRowId = otherEnd;
    wire->CountCable = fider->CountCable;
    wire->LengthRoute = fider->LengthRoute;
    W* object = wire.get();
    LineKind<W>::Slot(fider) = std::move(wire);
    const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    object->idWireTable = CableChoice::Select(object, need.Conductors, mark, LineKind<W>::Word(),
                                              std::max(need.PerCable(), carried));
    return object;
}

}  // namespace

CableChoice::TChoice CableChoice::ChooseFor(const QString& kindWord, double current,
                                            const LineNeeds::TConductors& conductors, int mark)
{
    TChoice choice;
    choice.Cable.Table = kindWord;
    if (!CableCatalogue::IsLineKind(kindWord)) {
        choice.Refusal = TRefusal::Kind;
        choice.Reason = QStringLiteral("«%1» не кабель и не провод").arg(kindWord);
        return choice;
    }
    const int id = CableCatalogue::Scan(kindWord, current, conductors, mark);
    if (id == 0) {
        choice.Refusal = TRefusal::Current;
        choice.Reason = QStringLiteral("на расчётный ток %1").arg(LineNeeds::CurrentText(current));
        return choice;
    }
    // Scan leaves the table on the record it chose.
    TTable* row = CableCatalogue::NormativeTable(kindWord);
    const LineNeeds::TCableCores cores = LineNeeds::RecordCores(kindWord, row);
    const double section = row->FieldByName(QStringLiteral("SectionVein"))->AsFloat();
    const bool copper = CableCatalogue::IsCopperMark(mark);
    choice.Cable.Record = id;
    choice.Cable.Conductors = cores.ConductorCount([&conductors] { return conductors; }, section, copper);
    choice.Cable.Runs = cores.SingleCore() ? choice.Cable.Conductors : 1;
    return choice;
}

CableChoice::TChoice CableChoice::Choose(const LineNeeds::TLineNeed& need, const QString& kindWord, int mark,
                                         double leastCurrent)
{
    if (!need.Missing.isEmpty() && CableCatalogue::IsLineKind(kindWord)) {
        TChoice choice;
        choice.Cable.Table = kindWord;
        choice.Refusal = TRefusal::Missing;
        choice.Reason = need.Missing;
        return choice;
    }
    TChoice choice = ChooseFor(kindWord, std::max(need.PerCable(), leastCurrent), need.Conductors, mark);
    if (choice.Refusal == TRefusal::Current) {
        choice = NoCable(need);
        choice.Cable.Table = kindWord;
    }
    return choice;
}

CableChoice::TChoice CableChoice::NoCable(const LineNeeds::TLineNeed& need)
{
    // Whichever asks more decides: the device or the load.
    TChoice choice;
    if (need.DeviceCurrent > need.DesignCurrent) {
        choice.Refusal = TRefusal::Device;
        choice.Reason = QStringLiteral("аппарат защиты требует длительно допустимого тока не менее %1 (ПУЭ 3.1.11)")
                            .arg(LineNeeds::CurrentText(need.DeviceCurrent));
    } else {
        choice.Refusal = TRefusal::Current;
        choice.Reason = QStringLiteral("на расчётный ток %1").arg(LineNeeds::CurrentText(need.DesignCurrent));
    }
    return choice;
}

int CableChoice::Select(TECustomWire* wire, const LineNeeds::TConductors& conductors, int mark,
                        const QString& kindWord, double current)
{
    const TChoice choice = ChooseFor(kindWord, current, conductors, mark);
    if (!choice.Chosen())
        return 0;
    const int id = CableCatalogue::CopyToProject(kindWord, choice.Cable.Record);
    if (id == 0)
        return 0;
    TTable* row = ProjectBaseTable(kindWord);
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (!row->FindKey({id}))
        return id;
    if (TELWire* cable = FiderWires::AsCable(wire))
        FillWire(cable, row, conductors, true);
    else if (TEPWire* pwire = FiderWires::AsWire(wire))
        FillWire(pwire, row, conductors, false);
    return id;
}

CableChoice::THand CableChoice::HandChoice(TEFider* fider, int rowId)
{
    if (!LineNeeds::ChosenByHand(rowId) || ModelRows::intOfRow(rowId, "idWireTable", 0) == 0)
        return {};
    const LineNeeds::TCableCheck check = LineNeeds::CheckLineCable(fider);
    if (check.Met())
        return {THandChoice::Keep, QString()};
    return {THandChoice::Replace, check.Reason};
}

namespace {

// An outgoing feeder's object made by the model build carries no line data
// of its own: it takes the line's count and route before it is chosen again
// in place, so its R and X are taken × the line's length.
template <class W>
void takeLineData(W* wire, const TEOutFider* fider)
{
    wire->CountCable = fider->CountCable;
    wire->LengthRoute = fider->LengthRoute;
}
template <class W>
void takeLineData(W*, const TEInFider*)
{
}

}  // namespace

template <class W, class F>
CableChoice::TRechoice<W> CableChoice::Rechoose(F* fider, double current, const LineNeeds::TConductors& conductors,
                                                int mark, bool inPlace, const std::function<W*()>& makeNew)
{
    TRechoice<W> choice;
    choice.HadCable = fider->idWireTable != 0;
    const QString word = LineKind<W>::Word();
    if (inPlace && choice.HadCable && fider->TableName == word) {
        W* wire = LineKind<W>::Slot(fider).get();
        if (wire == nullptr)
            return choice;
        takeLineData(wire, fider);
        LineCableBill::TakeOff(wire, fider->CountCable, fider->idWireTable, fider->LengthRoute);
        const QString before = wire->Name;
        const int id = Select(wire, conductors, mark, word, current);
        if (id == 0) {
            // The object was not touched: its quantity goes back as counted.
            LineCableBill::AddToBill(wire, fider->RowId);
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
    std::unique_ptr<W> stale = std::move(LineKind<W>::Slot(fider));
    const QString tableBefore = fider->TableName;
    W* wire = makeNew();
    if (wire->idWireTable == 0) {
        LineKind<W>::Slot(fider) = std::move(stale);
        fider->TableName = tableBefore;
        if (previous)
            FiderWires::PutBack(fider, std::move(previous));
        choice.NoFit = true;
        return choice;
    }
    if (previous) {
        LineCableBill::TakeOff(previous.get(), fider->CountCable, fider->idWireTable, fider->LengthRoute);
        choice.PreviousName = FiderWires::Name(previous.get());
    }
    choice.Wire = wire;
    return choice;
}

template CableChoice::TRechoice<TELWire> CableChoice::Rechoose<TELWire, TEInFider>(TEInFider*, double, const LineNeeds::TConductors&, int,
                                                               bool, const std::function<TELWire*()>&);
template CableChoice::TRechoice<TEPWire> CableChoice::Rechoose<TEPWire, TEInFider>(TEInFider*, double, const LineNeeds::TConductors&, int,
                                                               bool, const std::function<TEPWire*()>&);
template CableChoice::TRechoice<TELWire> CableChoice::Rechoose<TELWire, TEOutFider>(TEOutFider*, double, const LineNeeds::TConductors&, int,
                                                               bool, const std::function<TELWire*()>&);
template CableChoice::TRechoice<TEPWire> CableChoice::Rechoose<TEPWire, TEOutFider>(TEOutFider*, double, const LineNeeds::TConductors&, int,
                                                               bool, const std::function<TEPWire*()>&);

bool TELWire::CatalogueHasWire(TEOutFider* fider, const QString& kindWord, int mark)
{
    // The question asked without the device's missing number: whether the
    // catalogue holds a cable for the current.
    LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    need.Missing.clear();
    return CableChoice::Choose(need, kindWord, mark).Chosen();
}

TELWire* TELWire::SelectForInFider(TEInFider* fider, int mark, double carried)
{
    return SelectForInFiderOf<TELWire>(fider, mark, carried);
}
TEPWire* TEPWire::SelectForInFider(TEInFider* fider, int mark, double carried)
{
    return SelectForInFiderOf<TEPWire>(fider, mark, carried);
}
TELWire* TELWire::SelectForOutFider(TEOutFider* fider, double carried, int shieldMark, int consumerMark)
{
    return SelectForOutFiderOf<TELWire>(fider, carried, shieldMark, consumerMark);
}
TEPWire* TEPWire::SelectForOutFider(TEOutFider* fider, double carried, int shieldMark, int consumerMark)
{
    return SelectForOutFiderOf<TEPWire>(fider, carried, shieldMark, consumerMark);
}
