#pragma once
#include "platform/Forms.h"

class TMainData : public TDataModule {
    Q_OBJECT
public:
    explicit TMainData(QObject* owner = nullptr);
};

extern TMainData* MainData;
