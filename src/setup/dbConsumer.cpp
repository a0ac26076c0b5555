#include "setup/dbConsumer.h"

TAdjustmentParameter* AdjustmentParameter = nullptr;

TAdjustmentParameter::TAdjustmentParameter(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentParameter"));
}

void TAdjustmentParameter::ClearNetworkTree()
{
    // The tree and the grid are not built yet: there is nothing to empty.
}
