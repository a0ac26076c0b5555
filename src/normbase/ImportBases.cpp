#include "normbase/ImportBases.h"

TImportBaseData* ImportBaseData = nullptr;

TImportBaseData::TImportBaseData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("ImportBaseData"));
}
