#pragma once
// The open project against what a fresh open of its rows shows: the network
// model in place against one built afresh from the element rows (every
// switchboard's trunk place, line count and cable, every feeder's route,
// count, cable and feeds), and the run's results as text, to be compared
// with the same run after a save and File > Open.
#include "calc/EquipmentElectrics.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/FiderWires.h"
#include "model/ModelHost.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"

#include <QStringList>

namespace FreshModel {

// A cable object: its kind, record and the conductors it counts.
inline QString wireText(TECustomWire* wire)
{
    if (wire == nullptr)
        return QStringLiteral("-");
    int conductors = 0;
    if (TELWire* c = FiderWires::AsCable(wire))
        conductors = c->ConductorCount;
    else if (TEPWire* w = FiderWires::AsWire(wire))
        conductors = w->ConductorCount;
    return QStringLiteral("%1:%2:%3").arg(wire->GetWireClass()).arg(FiderWires::Record(wire)).arg(conductors);
}

template <class Fider>
QString lineText(Fider* f)
{
    TECustomWire* wire = f->ElWire ? static_cast<TECustomWire*>(f->ElWire.get())
                         : f->PWire ? static_cast<TECustomWire*>(f->PWire.get())
                         : f->EBusWire ? static_cast<TECustomWire*>(f->EBusWire.get())
                                       : static_cast<TECustomWire*>(f->EBus.get());
    return QStringLiteral("n=%1 l=%2 %3/%4 obj=%5")
        .arg(f->CountCable)
        .arg(f->LengthRoute, 0, 'g', 12)
        .arg(f->TableName)
        .arg(f->idWireTable)
        .arg(wireText(wire));
}

// What the model keeps of the rows, a line per object.
inline QStringList Copies(TEShields* root)
{
    QStringList out;
    if (root == nullptr)
        return out;
    for (TEEShield* s : root->Shields) {
        out << QStringLiteral("board %1: head=%2 member=%3 parent=%4 n=%5 wire=%6")
                   .arg(s->id)
                   .arg(s->isMainMagistral)
                   .arg(s->isMagistral)
                   .arg(s->ParentShield ? s->ParentShield->id : 0)
                   .arg(s->CountCable)
                   .arg(s->idWireTable);
        for (TEInFider* f : s->InFiders)
            out << QStringLiteral("  in %1: %2 transformer=%3").arg(f->RowId).arg(lineText(f))
                       .arg(f->Transformer ? f->Transformer->idTransformerTable : 0);
        for (TEOutFider* f : s->OutFiders)
            out << QStringLiteral("  out %1: %2 feeds=%3/%4 consumer=%5")
                       .arg(f->RowId)
                       .arg(lineText(f))
                       .arg(f->DownShield ? f->DownShield->id : 0)
                       .arg(f->DownInFider ? f->DownInFider->RowId : 0)
                       .arg(f->Consumer ? f->Consumer->ClassName() : QStringLiteral("-"));
    }
    return out;
}

// The lines of the model in place that a model built afresh from the same
// rows and catalogue reads otherwise, each with the fresh one's below it.
inline QStringList DifferencesFromFreshBuild()
{
    const QStringList live = Copies(NetworkRoot);
    TNetworkModelPtr fresh = BuildCheckedNetworkModel(FormBase->BDEClient, ModelCatalog());
    const QStringList built = Copies(fresh.get());
    QStringList out;
    for (int i = 0; i < std::max(live.size(), built.size()); ++i) {
        const QString a = i < live.size() ? live[i] : QStringLiteral("<none>");
        const QString b = i < built.size() ? built[i] : QStringLiteral("<none>");
        if (a != b)
            out << QStringLiteral("open:  ") + a << QStringLiteral("fresh: ") + b;
    }
    return out;
}

// The project's recalculation, its loads and then every line's short
// circuit and losses, and what it wrote: each feeder row's sums and loss,
// and the list of refusals.
inline QStringList Recalculation()
{
    RunProjectLoadCalculation();
    TCalcFailures failures;
    TEquipmentElectrics::CalcDisposableLossVoltages(failures);
    QStringList out{QStringLiteral("refused: ") + failures.Message()};
    TClientDataSet* rows = FormBase->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (rows->FieldByName(QStringLiteral("Type"))->AsInteger() != ElementType::Fider)
            continue;
        QStringList values{rows->FieldByName(QStringLiteral("id"))->AsString()};
        for (const char* name : {"RDirect", "XDirect", "RNull", "XNull", "LossVoltage"}) {
            TField* f = rows->FieldByName(QLatin1String(name));
            values << (f->IsNull() ? QStringLiteral("null") : QString::number(f->AsFloat(), 'f', 6));
        }
        out << values.join(' ');
    }
    return out;
}

}  // namespace FreshModel
