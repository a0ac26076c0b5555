#include "calc/EquipmentForm.h"

#include "calc/LoadCalculationSp.h"
#include "calc/LoadRun.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"

// All or nothing: a failed run leaves the project's rows and the previous
// results as they were and says why.
void TEquipment::CalcLoadsSp()
{
    TDataSet* rows = ModelBDEClient();
    if (rows == nullptr || !rows->Active())
        return;  // no project open: nothing to calculate
    TLoadCalculationSp run;
    QList<SpList*>* roots = nullptr;
    if (LoadRun::AllOrNothing(QStringLiteral("Расчет нагрузок по СП 31-110-2003 не выполнен."),
                              [&] { roots = run.Run(); }))
        SpResults = TResultTree<SpList>(roots, FreeSpRecords);
}

// Empty until the load-calculation subsystem fills it.
void TEquipment::CalcLoadsRtm() {}
