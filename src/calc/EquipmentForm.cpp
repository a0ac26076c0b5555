#include "calc/EquipmentForm.h"

TEquipment* Equipment = nullptr;

TEquipment::TEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Equipment"));
    SetCaption(QStringLiteral("Оборудование"));
    FormCreate();
}

// The result trees free themselves through the function their calculation gave.
TEquipment::~TEquipment() = default;

void TEquipment::FormCreate()
{
    SetClientSize(580, 430);
}
