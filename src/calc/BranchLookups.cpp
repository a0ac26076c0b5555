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
    const int catalogueId = ModelRows::intOf("idTransformerTable");
    TTable* t = ProjectBaseTable(QStringLiteral("ElTransformer"));
    if (t == nullptr)
        return false;
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    return t->FindKey({catalogueId});
}

std::optional<double> BoardTransformerLossVoltage(int shieldId, int k)
{
    if (!ModelRows::locateRow(shieldId))
        return 0.0;
    const int branch = ModelRows::boolOf("MainShield") ? k : ModelRows::intOf("IndexFiderMainShield");
    return TEquipmentElectrics::CalcBranchTransformerLossVoltage(branch);
}

}  // namespace BranchLookups
