#include "model/ModelSources.h"

#include "data/dbBase.h"
#include "platform/ClientDataSet.h"

namespace {
TDataSet* installedTable = nullptr;
TModelCatalog* installedCatalog = nullptr;
}  // namespace

TModelCatalog::~TModelCatalog() = default;

TDataSet* ModelBDEClient()
{
    if (installedTable != nullptr)
        return installedTable;
    return FormBase != nullptr ? FormBase->BDEClient : nullptr;
}

void ActivateModelBDEClient()
{
    auto* dataset = dynamic_cast<TClientDataSet*>(ModelBDEClient());
    if (dataset != nullptr && !dataset->Active())
        dataset->Open();
}

void SetModelBDEClient(TDataSet* table) { installedTable = table; }

TModelCatalog& ModelCatalog()
{
    return installedCatalog != nullptr ? *installedCatalog : ProjectBaseCatalog();
}

void SetModelCatalog(TModelCatalog* catalog) { installedCatalog = catalog; }
