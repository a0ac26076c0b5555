#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"

#include "calc/LoadCalculationRtm.h"
#include "calc/LoadCalculationSp.h"
#include "calc/LoadRun.h"
#include "data/BaseData.h"
#include "model/ModelHost.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"

// All or nothing: a failed run leaves the project's rows and the previous
// results as they were and says why.
void TEquipment::CalcLoadsSp()
{
    TDataSet* rows = ModelBDEClient();
    if (rows == nullptr || !rows->Active())
        return;  // no project open: nothing to calculate
    CheckModelBeforeRun("load calculation");
    ResultsGate::KeepLoadsCurrent();
    TLoadCalculationSp run;
    QList<SpList*>* roots = nullptr;
    if (LoadRun::AllOrNothing(QStringLiteral("Расчет нагрузок по СП 31-110-2003 не выполнен."),
                              [&] { roots = run.Run(); })) {
        SpResults = TResultTree<SpList>(roots, FreeSpRecords);
        SpDefaults = run.Defaults();
        ResultsGate::LoadsRan();
    }
}

// All or nothing, as CalcLoadsSp; the Kp table is the one the
// technological-equipment window loaded at start-up.
void TEquipment::CalcLoadsRtm()
{
    TDataSet* rows = ModelBDEClient();
    if (rows == nullptr || !rows->Active())
        return;  // no project open: nothing to calculate
    CheckModelBeforeRun("load calculation");
    ResultsGate::KeepLoadsCurrent();
    TLoadCalculationRtm run(BaseData != nullptr ? BaseData->RtmBase : nullptr);
    QList<RTMList*>* roots = nullptr;
    if (LoadRun::AllOrNothing(QStringLiteral("Расчет по РТМ 36.18.32.4-92 не выполнен."),
                              [&] { roots = run.Run(); })) {
        RtmResults = TResultTree<RTMList>(roots, FreeRtmRecords);
        ResultsGate::LoadsRan();
    }
}
