/*
 * Builds the editor for one group of flats on top of TFlatGroupForm and supplies what depends on
 * the kind of group: finding, freeing, reading and writing it. ReadFields checks the texts and
 * keeps the values in the private members; WriteGroup copies those members into the building's
 * group, so it needs a successful ReadFields first. The choice in ComboBox1 decides whether the
 * group refers to the demand-factor table or takes the factor typed in Edit3.
 */
#include "coefficients/RedactionEliteHouse.h"

#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "platform/TypedNumber.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRedactionEliteHouseForm* RedactionEliteHouseForm = nullptr;

TRedactionEliteHouseForm::TRedactionEliteHouseForm(QWidget* owner)
    : TFlatGroupForm(owner, QStringLiteral("RedactionEliteHouseForm"),
                     QStringLiteral("Заявленная мощность квартиры, кВт"), MasterCaptions::PowerEliteHouse,
                     MasterCaptions::CountEliteHouse)
{
    Label3 = new QLabel(QStringLiteral("Использовать таблицу коэффициентов спроса"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(16, 104, 257, 16);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Да"), QStringLiteral("Нет")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(16, 120, 257, 21);
    Label4 = new QLabel(QStringLiteral("Коэффициент спроса"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 152, 257, 16);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(16, 168, 257, 21);
    Button1->move(16, 208);
    Button2->move(198, 208);
    SetClientSize(289, 246);
    // Puts Edit3 into the state for the initial "Да". The activated signal comes only from a
    // user's choice, so setting the index above would not do it, and Edit3 must already exist
    // here.
    ComboBox1Change();
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TRedactionEliteHouseForm::ComboBox1Change()
{
    const bool useTable = ComboBox1->currentIndex() == 0;
    QPalette colours = Edit3->palette();
    if (useTable) {
        // A typed factor is lost here: going to "Да" and back to "Нет" leaves the field empty, to
        // be typed again.
        Edit3->clear();
        colours.setColor(QPalette::Base, palette().color(QPalette::Button));  // the scroll-bar colour
    } else {
        colours.setColor(QPalette::Base, palette().color(QPalette::Base));  // the window colour
    }
    Edit3->setPalette(colours);
    Edit3->setEnabled(!useTable);
}

void TRedactionEliteHouseForm::Button1Click()
{
    ApplyToFocusedGroup();
}

void TRedactionEliteHouseForm::Button2Click()
{
    DeleteFocusedGroup();
}

bool TRedactionEliteHouseForm::HasGroup(TEShieldPower* building, int tag) const
{
    return FindEliteHouse(building->EliteHouses, tag) != nullptr;
}

void TRedactionEliteHouseForm::FreeGroups(TEShieldPower* building, int tag)
{
    FreeTagged(building->EliteHouses, tag);
}

// The members change only after the last check that can fail, so a refused field leaves the values
// of the previous successful reading whole.
bool TRedactionEliteHouseForm::ReadFields()
{
    const std::optional<double> power = ReadField(Edit1, Label1, NumberRules::Power);
    if (!power)
        return false;
    const std::optional<int> count = ReadFlatCount();
    if (!count)
        return false;
    const bool useTable = ComboBox1->currentIndex() == 0;
    // With the table chosen Edit3 is not read and kc_ keeps its old value, which WriteGroup then
    // does not use.
    if (!useTable) {
        const std::optional<double> kc = ReadField(Edit3, Label4, NumberRules::Factor);
        if (!kc)
            return false;
        kc_ = *kc;
    }
    power_ = *power;
    count_ = *count;
    useTable_ = useTable;
    return true;
}

// The tag must belong to an existing group, as HasGroup tests, because the found pointer is used
// at once.
void TRedactionEliteHouseForm::WriteGroup(TEShieldPower* building, int tag)
{
    TEEliteHouse* group = FindEliteHouse(building->EliteHouses, tag);
    group->FlatPower = power_;
    group->FlatCount = count_;
    group->UseSpTable = useTable_;
    // The table branch leaves the group's Kc as it was. The other one replaces the table name too:
    // a typed 0.8 gives UseSpTable false, SpTableName "None" and Kc 0.8.
    if (useTable_) {
        group->SpTableName = SpTableFile;
    } else {
        group->SpTableName = QStringLiteral("None");
        group->Kc = kc_;
    }
}
