#pragma once
// What the network model keeps of the element rows, as text, and the lines
// of the model in place that a model built afresh from the same rows reads
// otherwise: every switchboard's trunk place, parent, line count and cable,
// every feeder's route, count, cable (its object too), transformer and
// feeds. The model library only (a model test uses it without windows).
#include "model/AEquipment_Network.h"
#include "model/FiderWires.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/DataSet.h"

#include <QStringList>

#include <algorithm>

namespace ModelCopies {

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

// The lines of the model in place that a model built afresh from the rows
// and catalogue reads otherwise, each with the fresh one's below it.
inline QStringList DifferencesFromFreshBuild(TDataSet* rows, TModelCatalog& catalog)
{
    const QStringList live = Copies(NetworkRoot);
    TNetworkModelPtr fresh = BuildCheckedNetworkModel(rows, catalog);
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

}  // namespace ModelCopies
