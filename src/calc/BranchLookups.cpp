#include "calc/BranchLookups.h"

#include "calc/EquipmentElectrics.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

namespace BranchLookups {

bool LocateMainShieldInFider(int k)
{
    if (!ModelRows::locate("MainShield", {true}))
        return false;
    const int main = ModelRows::intOf("id");
    if (!ModelRows::locate("Parent;IndexOutFider", {main, k}))
        return false;
    const int section = ModelRows::intOf("ParentInFiderIndex");
    return ModelRows::locate("Parent;IndexInFider", {main, section});
}

bool LocateTransformer(int j)
{
    if (!ModelRows::locate("IndexTransformer", {j}))
        return false;
    // A row naming a record the catalogue no longer holds is a transformer
    // still: its readers refuse it by name (CatalogRecords::NeededRecord),
    // where taking it for none counted no transformer loss at all.
    return ModelRows::intOf("idTransformerTable") > 0 && ProjectBaseTable(QStringLiteral("ElTransformer")) != nullptr;
}

std::optional<double> BoardTransformerLossVoltage(int shieldId, int k)
{
    if (!ModelRows::locateRow(shieldId))
        return 0.0;
    const int branch = ModelRows::boolOf("MainShield") ? k : ModelRows::intOf("IndexFiderMainShield");
    return TEquipmentElectrics::CalcBranchTransformerLossVoltage(branch);
}

}  // namespace BranchLookups
