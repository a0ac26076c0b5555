#include "setup/dbConsumer.h"

TAdjustmentParameter* AdjustmentParameter = nullptr;

TAdjustmentParameter::TAdjustmentParameter(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentParameter"));
}
