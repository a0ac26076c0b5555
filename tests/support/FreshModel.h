#pragma once
// The open project against what a fresh open of its rows shows: the network
// model in place against one built afresh from the element rows
// (ModelCopies), and the project's recalculation as text, to be compared
// with the same recalculation after a save and File > Open.
#include "calc/EquipmentElectrics.h"
#include "data/ProjectDatasets.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "support/ModelCopies.h"

#include <QStringList>

namespace FreshModel {

// The model in place against a fresh build of the project's rows. The rows
// keep their index and current row: a window open between two steps of a
// test may stand on one.
inline QStringList DifferencesFromFreshBuild()
{
    TClientDataSet* rows = FormBase->BDEClient;
    if (!rows->Active())
        return {};
    const QString index = rows->IndexFieldNames();
    QStringList out;
    {
        ModelRows::KeepPosition keep;
        out = ModelCopies::DifferencesFromFreshBuild(rows, ModelCatalog());
    }
    rows->SetIndexFieldNames(index);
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
