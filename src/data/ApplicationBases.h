#pragma once
#include "platform/Forms.h"

class TApplicationData : public TDataModule {
    Q_OBJECT
public:
    explicit TApplicationData(QObject* owner = nullptr);
};

extern TApplicationData* ApplicationData;
