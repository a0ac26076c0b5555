#pragma once
#include "platform/Forms.h"

#include <QStringList>

class TFormBase : public TForm {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* owner = nullptr);

    // --- Project datasets ---

    // --- Record access operations ---
    // User table names of the connected normative base, in the order reported.
    QStringList BaseTableNames;
};

extern TFormBase* FormBase;
