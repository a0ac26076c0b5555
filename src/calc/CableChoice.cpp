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

CableChoice::TChosen CableChoice::Take(const QString& kindWord, const LineNeeds::TConductors& conductors, int mark,
                                      double current)
{
    TChosen chosen;
    chosen.Table = kindWord;
    const TChoice choice = ChooseFor(kindWord, current, conductors, mark);
    if (!choice.Chosen())
        return chosen;
    chosen.Id = CableCatalogue::CopyToProject(kindWord, choice.Cable.Record);
    if (chosen.Id == 0)
        return chosen;
    TTable* row = ProjectBaseTable(kindWord);
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (row->FindKey({chosen.Id}))
        chosen.Name = row->FieldByName(QStringLiteral("Name"))->AsString();
    return chosen;
}

int CableChoice::Select(TECustomWire* wire, const LineNeeds::TConductors& conductors, int mark,
                        const QString& kindWord, double current)
{
    const TChosen chosen = Take(kindWord, conductors, mark, current);
    if (chosen.Id == 0)
        return 0;
    TTable* row = ProjectBaseTable(kindWord);
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (!row->FindKey({chosen.Id}))
        return chosen.Id;
    if (TELWire* cable = FiderWires::AsCable(wire))
        FillWire(cable, row, conductors, true);
    else if (TEPWire* pwire = FiderWires::AsWire(wire))
        FillWire(pwire, row, conductors, false);
    return chosen.Id;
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

// The object of the kind the table names in the feeder's slot; none for
// another name or an empty slot.
template <class F>
TECustomWire* chosenLineObject(F* fider, const QString& tableName)
{
    switch (FiderWires::KindOfTable(tableName)) {
    case FiderWires::TConductor::Cable: return fider->ElWire.get();
    case FiderWires::TConductor::Wire: return fider->PWire.get();
    case FiderWires::TConductor::BusDuct: return fider->EBusWire.get();
    case FiderWires::TConductor::Busbar: return fider->EBus.get();
    case FiderWires::TConductor::None: break;
    }
    return nullptr;
}

}  // namespace

template <class F>
CableChoice::TRechoice CableChoice::Rechoose(F* fider, const QString& kindWord, double current,
                                             const LineNeeds::TConductors& conductors, int mark)
{
    TRechoice choice;
    choice.HadCable = fider->idWireTable != 0;
    choice.Cable = Take(kindWord, conductors, mark, current);
    if (choice.Cable.Id == 0) {
        choice.NoFit = true;
        return choice;
    }
    if (TECustomWire* present = choice.HadCable ? chosenLineObject(fider, fider->TableName) : nullptr) {
        LineCableBill::TakeOff(present, fider->CountCable, fider->idWireTable, fider->LengthRoute);
        choice.PreviousName = FiderWires::Name(present);
    }
    return choice;
}

template CableChoice::TRechoice CableChoice::Rechoose<TEInFider>(TEInFider*, const QString&, double,
                                                                 const LineNeeds::TConductors&, int);
template CableChoice::TRechoice CableChoice::Rechoose<TEOutFider>(TEOutFider*, const QString&, double,
                                                                  const LineNeeds::TConductors&, int);

bool TELWire::CatalogueHasWire(TEOutFider* fider, const QString& kindWord, int mark)
{
    // The question asked without the device's missing number: whether the
    // catalogue holds a cable for the current.
    LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
    need.Missing.clear();
    return CableChoice::Choose(need, kindWord, mark).Chosen();
}
