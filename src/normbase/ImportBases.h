#pragma once
#include "platform/Forms.h"

class TImportBaseData : public TDataModule {
    Q_OBJECT
public:
    explicit TImportBaseData(QObject* owner = nullptr);
};

extern TImportBaseData* ImportBaseData;
