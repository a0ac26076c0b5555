#include "model/ModelSources.h"

#include "data/BaseData.h"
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
    return BaseData != nullptr ? BaseData->BDEClient : nullptr;
}

void ActivateModelBDEClient()
{
    auto* dataset = dynamic_cast<TClientDataSet*>(ModelBDEClient());
    if (dataset != nullptr && !dataset->Active())
        dataset->Open();
}

void SetModelBDEClient(TDataSet* table) { installedTable = table; }

TModelSourcesScope::TModelSourcesScope(TDataSet* table, TModelCatalog* catalog)
    : table_(installedTable), catalog_(installedCatalog)
{
    installedTable = table;
    installedCatalog = catalog;
}

TModelSourcesScope::~TModelSourcesScope()
{
    installedTable = table_;
    installedCatalog = catalog_;
}

TModelCatalog& ModelCatalog()
{
    return installedCatalog != nullptr ? *installedCatalog : ProjectBaseCatalog();
}

void SetModelCatalog(TModelCatalog* catalog) { installedCatalog = catalog; }
