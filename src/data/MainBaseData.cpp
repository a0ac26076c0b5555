#include "data/MainBaseData.h"

TMainData* MainData = nullptr;

TMainData::TMainData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("MainData"));
}
