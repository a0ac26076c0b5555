/*
 * Adapts TFlatGroupForm to groups described by flat area and flat count, held in the building's
 * Houses. The buttons hand over to the base class, while the overrides here find, free, read and
 * write a group. Values pass from the fields through area_ and count_ into the group, so
 * ReadFields has to succeed before WriteGroup.
 */
#include "coefficients/RedactionHouse.h"

#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "platform/TypedNumber.h"

#include <QLabel>
#include <QPushButton>

TRedactionHouseForm* RedactionHouseForm = nullptr;

TRedactionHouseForm::TRedactionHouseForm(QWidget* owner)
    : TFlatGroupForm(owner, QStringLiteral("RedactionHouseForm"), QStringLiteral("Площадь квартиры кв.м"),
                     MasterCaptions::AreaHouse, MasterCaptions::CountHouse)
{
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TRedactionHouseForm::Button1Click()
{
    ApplyToFocusedGroup();
}

void TRedactionHouseForm::Button2Click()
{
    DeleteFocusedGroup();
}

bool TRedactionHouseForm::HasGroup(TEShieldPower* building, int tag) const
{
    return FindHouse(building->Houses, tag) != nullptr;
}

void TRedactionHouseForm::FreeGroups(TEShieldPower* building, int tag)
{
    FreeTagged(building->Houses, tag);
}

bool TRedactionHouseForm::ReadFields()
{
    const std::optional<double> area = ReadField(Edit1, Label1, NumberRules::Positive);
    if (!area)
        return false;
    const std::optional<int> count = ReadFlatCount();
    if (!count)
        return false;
    // Both values are stored together once both have passed, so a bad count cannot leave a new
    // area beside an old count.
    area_ = *area;
    count_ = *count;
    return true;
}

void TRedactionHouseForm::WriteGroup(TEShieldPower* building, int tag)
{
    // Needs a tag for which HasGroup is true; the result is used without a null test.
    TEHouse* group = FindHouse(building->Houses, tag);
    group->FlatArea = area_;
    group->FlatCount = count_;
}
