#include "data/ApplicationBases.h"

TApplicationData* ApplicationData = nullptr;

TApplicationData::TApplicationData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("ApplicationData"));
}
