#pragma once
// What the network model keeps of the element rows, as text, and the lines
// of the model in place that a model built afresh from the same rows reads
// otherwise. Every value the build writes on an object is here: a
// switchboard's place, trunk flags, parent, line count and cable; a
// feeder's place, route, count, cable table and id, its cable objects (all
// four slots, each as the build fills it from its record), its device, its
// board's alias, an input's transformer (row, record, text), an outgoing
// feeder's consumer marker (a technological line's name too) and feeds; the
// complete switchgear's panels and their feeders (the method is the
// project's, asked when asked, and no copy). What
// a run works out is kept on no model object (a trunk's load sums are the
// run's own), so a fresh build and the model in place start every run
// alike. The model library only (a model test uses it without windows).
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/DataSet.h"

#include <QStringList>

#include <algorithm>

namespace ModelCopies {

inline QString number(double v) { return QString::number(v, 'g', 12); }

// A cable or wire object as the build fills it from its catalogue record.
template <class Wire>
QString wireText(const char* slot, const Wire* w)
{
    if (w == nullptr)
        return {};
    return QStringLiteral(" %1=%2/%3 veins=%4 conductors=%5 I=%6 \"%7\" \"%8\" U=%9 \"%10\" mark=%11")
        .arg(QLatin1String(slot))
        .arg(w->idWireTable)
        .arg(w->FiderRowId)
        .arg(w->AmountVeins)
        .arg(w->ConductorCount)
        .arg(number(w->PossibleLongCurrent), w->Name, w->CountAndSection, number(w->Voltage), w->markName)
        .arg(w->wireMark)
        // Resistances no build writes: a writer beside the rows shows here.
        + QStringLiteral(" R=%1/%2 X=%3/%4 Rc=%5")
              .arg(number(w->ActiveResistanceMain), number(w->ActiveResistancePEN), number(w->ReactiveResistanceMain),
                   number(w->ReactiveResistancePEN), number(w->ContactResistanceKZ));
}

// The four cable slots of a feeder (a slot the row does not name is empty).
template <class Fider>
QString cablesText(const Fider* f)
{
    QString out = wireText("ElWire", f->ElWire.get()) + wireText("PWire", f->PWire.get());
    if (f->EBusWire)
        out += QStringLiteral(" EBusWire=%1").arg(f->EBusWire->idWireTable);
    if (f->EBus)
        out += QStringLiteral(" EBus=%1 bars=%2").arg(f->EBus->idWireTable).arg(f->EBus->ConductorCount);
    return out;
}

// The device objects of a feeder, each with its catalogue record.
template <class Fider>
QString devicesText(const Fider* f)
{
    QStringList d{QStringLiteral("set %1 kind %2").arg(f->idFiderTable).arg(f->dcComutation)};
    if (f->Automat)
        d << QStringLiteral("automat:%1").arg(f->Automat->SafeAutomat);
    if (f->Uzo)
        d << QStringLiteral("uzo:%1").arg(f->Uzo->Uzo);
    if (f->KnifeSwitch)
        d << QStringLiteral("knife:%1").arg(f->KnifeSwitch->KnifeSwitch);
    if (f->Fuze)
        d << QStringLiteral("fuse:%1").arg(f->Fuze->SafeFuse);
    if (const TEAutomatUzo* p = f->AutomatUzo.get())
        d << QStringLiteral("automat+uzo:%1/%2").arg(p->Automat ? p->Automat->SafeAutomat : -1).arg(p->Uzo ? p->Uzo->Uzo : -1);
    if (const TEKnifeSwitchAutomat* p = f->KnifeSwitchAutomat.get())
        d << QStringLiteral("knife+automat:%1/%2")
                 .arg(p->KnifeSwitch ? p->KnifeSwitch->KnifeSwitch : -1)
                 .arg(p->Automat ? p->Automat->SafeAutomat : -1);
    if (const TEKnifeSwitchFuse* p = f->KnifeSwitchFuse.get())
        d << QStringLiteral("knife+fuse:%1/%2").arg(p->KnifeSwitch ? p->KnifeSwitch->KnifeSwitch : -1).arg(p->Fuze ? p->Fuze->SafeFuse : -1);
    return d.join(',');
}

// What a feeder's line reads from its row, its cable objects and device.
template <class Fider>
QString lineText(const Fider* f)
{
    return QStringLiteral("board=%1/%2 n=%3 l=%4 %5/%6 at=%7,%8 device=%9%10")
        .arg(f->ShieldId)
        .arg(f->Shield ? f->Shield->id : 0)
        .arg(f->CountCable)
        .arg(number(f->LengthRoute), f->TableName)
        .arg(f->idWireTable)
        .arg(f->XConnect)
        .arg(f->YConnect)
        .arg(devicesText(f), cablesText(f));
}

inline QString consumerText(const TLEquipment* c)
{
    if (c == nullptr)
        return QStringLiteral("-");
    if (const auto* techno = dynamic_cast<const TETechno*>(c))
        return c->ClassName() + QStringLiteral(" \"") + techno->Caption + '"';
    return c->ClassName();
}

inline QStringList boardCopies(const TEEShield* s, const char* kind)
{
    QStringList out;
    out << QStringLiteral("%1 %2: kind=%3 panel=%4 at=%5,%6 connect=%7,%8 head=%9 member=%10 parent=%11 n=%12 wire=%13")
               .arg(QLatin1String(kind))
               .arg(s->id)
               .arg(s->NodeKind)
               .arg(s->IsKpySubShield)
               .arg(s->X)
               .arg(s->Y)
               .arg(s->XConnect)
               .arg(s->YConnect)
               .arg(s->isMainMagistral)
               .arg(s->isMagistral)
               .arg(s->ParentShield ? s->ParentShield->id : 0)
               .arg(s->CountCable)
               .arg(s->idWireTable);
    for (const TEInFider* f : s->InFiders) {
        const TETransformer* t = f->Transformer.get();
        out << QStringLiteral("  in %1: %2 alias=\"%3\" transformer=%4")
                   .arg(f->RowId)
                   .arg(lineText(f), f->ShieldAlias,
                        t ? QStringLiteral("%1/%2 \"%3\"").arg(t->RowId).arg(t->idTransformerTable).arg(t->Text)
                          : QStringLiteral("-"));
    }
    for (const TEOutFider* f : s->OutFiders)
        out << QStringLiteral("  out %1: at %2 %3 feeds=%4/%5 consumer=%6")
                   .arg(f->RowId)
                   .arg(f->IndexOutFider)
                   .arg(lineText(f))
                   .arg(f->DownShield ? f->DownShield->id : 0)
                   .arg(f->DownInFider ? f->DownInFider->RowId : 0)
                   .arg(consumerText(f->Consumer.get()));
    for (const TEInFiderShieldKpy* f : s->KpyInFiders)
        out << QStringLiteral("  panel in %1: board=%2").arg(f->RowId).arg(f->ShieldId);
    for (const TEOutFiderShieldKpy* f : s->KpyOutFiders)
        out << QStringLiteral("  panel out %1: board=%2").arg(f->RowId).arg(f->ShieldId);
    return out;
}

// What the model keeps of the rows, a line per object.
inline QStringList Copies(TEShields* root)
{
    QStringList out;
    if (root == nullptr)
        return out;
    for (const TEEShield* s : root->Shields)
        out << boardCopies(s, "board");
    for (const TEEShield* s : root->KpyShields)
        out << boardCopies(s, "panel");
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
