// The device set of a catalogue feeder: choosing a filling opens the device
// chooser once per device of the set, with the pole counts the feeder's
// phase count allows; the picks become device rows under "Наполнение
// фидера" and the feeder's name follows them. Editing a device row chooses
// that device again; a cancelled choice puts the rows back. The devices
// reach the feeder's row only with its save.
#include "boards/Fider.h"
#include "widgets/GridRows.h"
#include "boards/FiderRows.h"

#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

const QString kFilling = QStringLiteral("Наполнение фидера");
const QString kPhaseCount = QStringLiteral("Количество фаз");

// A device of a filling: its row caption, the chooser's caption, its table.
struct Device {
    const char* caption;
    const char* chooser;
    const char* table;
};
const Device kAutomat{"Автомат", "Автоматические выключатели", "ElAutomat"};
const Device kUzo{"УЗО", "УЗО", "ElUzo"};
const Device kKnifeSwitch{"Рубильник", "Рубильники", "ElKnifeSwitch"};
const Device kFuze{"Предохранитель", "Предохранители", "ElFuze"};
// The order in which device rows are looked for.
const Device* const kDevices[] = {&kAutomat, &kUzo, &kKnifeSwitch, &kFuze};

// The fillings with the devices they are chosen in, in order.
struct Filling {
    const char* text;
    const Device* first;
    const Device* second;
};
const Filling kFillings[] = {
    {"Автомат", &kAutomat, nullptr},
    {"УЗО", &kUzo, nullptr},
    {"Рубильник", &kKnifeSwitch, nullptr},
    {"Предохранитель", &kFuze, nullptr},
    {"Автомат + УЗО", &kAutomat, &kUzo},
    {"Рубильник + предохранитель", &kKnifeSwitch, &kFuze},
    {"Рубильник + автомат", &kKnifeSwitch, &kAutomat},
};

const Filling* fillingOf(const QString& text)
{
    for (const Filling& f : kFillings)
        if (text == QString::fromUtf8(f.text))
            return &f;
    return nullptr;
}

const Device* deviceOfCaption(const QString& caption)
{
    for (const Device* d : kDevices)
        if (caption == QString::fromUtf8(d->caption))
            return d;
    return nullptr;
}

bool isPhaseCount(const QString& phases)
{
    return phases == QLatin1String("1") || phases == QLatin1String("2") || phases == QLatin1String("3");
}

// The pole-count groups the chooser offers for a device at a phase count;
// false when no chooser opens for it (fuses are never filtered).
bool polesFor(const Device* device, const QString& phases, int& first, int& second)
{
    first = second = 0;
    if (device == &kFuze)
        return true;
    if (device == &kUzo) {
        first = phases == QLatin1String("1") ? 2 : phases == QLatin1String("3") ? 4 : 0;
        return first != 0;
    }
    if (phases == QLatin1String("1"))
        first = 1, second = 2;
    else if (phases == QLatin1String("2"))
        first = 2;
    else if (phases == QLatin1String("3"))
        first = 3, second = 4;
    return first != 0;
}

void setOrClear(TcxEditorRow* row, const QString& value)
{
    if (!row)
        return;
    if (value.isEmpty())
        row->ClearValue();
    else
        row->SetValue(value);
}

}  // namespace

void TPFider::FillingComboChange(const TcxEditSender& sender)
{
    FiderEdited = true;
    TcxVerticalGrid* grid = cxVerticalGridFider;
    const QString phases = FiderRows::Value(grid, kPhaseCount);
    const QString name = FiderRows::Value(grid, QStringLiteral("Имя"));
    const QString phase = FiderRows::Value(grid, QStringLiteral("Фаза"));
    const QString purpose = FiderRows::Value(grid, QStringLiteral("Назначение"));
    const Filling* filling = fillingOf(sender.Text);
    // A feeder without its properties, or with a phase count no device list
    // serves, takes no filling.
    if (phases.isEmpty() || name.isEmpty() || phase.isEmpty() || purpose.isEmpty() || !isPhaseCount(phases)
        || !filling) {
        if (sender.Row)
            sender.Row->ClearValue();
        if (sender.Properties)
            sender.Properties->ReadOnly = true;
        return;
    }
    // A cancelled choice leaves the devices the rows show: their ids stay.
    const int ids[] = {AutomatId, UzoId, KnifeSwitchId, FuzeId};
    auto restore = [&] {
        AutomatId = ids[0];
        UzoId = ids[1];
        KnifeSwitchId = ids[2];
        FuzeId = ids[3];
        RestoreFiderRows(ShownPoleCount, phase, ShownFilling, name);
    };
    AutomatId = UzoId = KnifeSwitchId = FuzeId = 0;
    auto choose = [&](const Device* d, bool append) {
        return ChooseFillingDevice(QString::fromUtf8(d->caption), QString::fromUtf8(d->chooser), append, phases,
                                   QString::fromUtf8(d->table));
    };

    const QString first = choose(filling->first, false);
    if (!filling->second) {
        ComposeFiderName(first, QString());
        if (SwitchForm->Cancelled)
            restore();
    } else {
        if (SwitchForm->Cancelled) {
            restore();
            return;
        }
        const QString second = choose(filling->second, true);
        ComposeFiderName(first, second);
        if (SwitchForm->Cancelled) {
            // The second device stays to be chosen from its empty row.
            AddTextRow(grid, grid->RowByCaption(kFilling), QString::fromUtf8(filling->second->caption),
                                  QString(), false);
            ComposeFiderName(first, QString());
            SwitchForm->Cancelled = false;
        }
    }
    if (sender.Properties)
        sender.Properties->ReadOnly = true;
    TreeViewFider->setFocus();
}

QString TPFider::ChooseFillingDevice(const QString& rowCaption, const QString& chooserCaption, bool append,
                                     const QString& phaseCount, const QString& tableName)
{
    const Device* device = deviceOfCaption(rowCaption);
    int first = 0;
    int second = 0;
    if (!device || QString::fromUtf8(device->table) != tableName || !isPhaseCount(phaseCount)
        || !polesFor(device, phaseCount, first, second))
        return QString();
    FillSwitchDeviceTree(chooserCaption, tableName, first, second);
    if (SwitchForm->Cancelled)
        return QString();
    if (SwitchForm->ChosenName.isEmpty()) {
        SwitchForm->Cancelled = true;
        return QString();
    }
    const QString chosen = SwitchForm->ChosenName;
    PutDeviceRow(rowCaption, chosen, append);
    return chosen;
}

void TPFider::PutDeviceRow(const QString& rowCaption, const QString& deviceName, bool append)
{
    TcxVerticalGrid* grid = cxVerticalGridFider;
    TcxCustomRow* filling = grid->RowByCaption(kFilling);
    if (!filling)
        return;
    bool present = false;
    for (const char* caption : {"Автомат", "УЗО", "Предохранитель", "Рубильник"})
        present = present || FiderRows::Find(grid, QString::fromUtf8(caption));
    if (present && !append)
        RemoveChildRows(filling);
    TcxEditorRow* row = AddTextRow(grid, filling, rowCaption, deviceName, false);
    ShowChosenDevice(row, rowCaption, deviceName);
}

void TPFider::ShowChosenDevice(TcxEditorRow* row, const QString& rowCaption, const QString& deviceName)
{
    const Device* device = deviceOfCaption(rowCaption);
    if (!row || !device)
        return;
    row->SetCaption(rowCaption);
    row->SetValue(deviceName);
    const int id = SwitchForm->ChosenId;
    // The catalogue rows are read from the picked record.
    if (BaseData->OpenTableIndexed(MainData->Table1, QString::fromUtf8(device->table), 0, -1)
        && MainData->Table1->FindKey({id}))
        AddBaseDeviceRows(cxVerticalGridFider, row, id, deviceName);
    if (device == &kAutomat) {
        ShownAutomat = deviceName;
        AutomatId = id;
    } else if (device == &kUzo) {
        ShownUzo = deviceName;
        UzoId = id;
    } else if (device == &kKnifeSwitch) {
        ShownKnifeSwitch = deviceName;
        KnifeSwitchId = id;
    } else {
        ShownFuze = deviceName;
        FuzeId = id;
    }
}

void TPFider::cxVerticalGridFiderEditing(TcxEditorRow* row, bool& allow)
{
    allow = true;
    PurposeGuard = false;
    FiderEdited = true;
    TcxVerticalGrid* grid = cxVerticalGridFider;
    if (TcxEditorRow* purpose = FiderRows::Find(grid, QStringLiteral("Назначение")); purpose && purpose->HasValue())
        ShownPurpose = purpose->Value();
    TcxEditorRow* phasesRow = FiderRows::Find(grid, kPhaseCount);
    if (phasesRow && phasesRow->HasValue())
        ShownPoleCount = phasesRow->Value();
    const QString phases = FiderRows::Value(grid, kPhaseCount);
    const QString fillingText = FiderRows::Value(grid, kFilling);
    const QString name = FiderRows::Value(grid, QStringLiteral("Имя"));
    const QString phase = FiderRows::Value(grid, QStringLiteral("Фаза"));

    // A device row (one standing under the filling) chooses its device again.
    const Device* device = row && row->Parent() && row->Parent()->Caption() == kFilling
                               ? deviceOfCaption(row->Caption())
                               : nullptr;
    int first = 0;
    int second = 0;
    if (device && polesFor(device, phases, first, second)) {
        FillSwitchDeviceTree(QString::fromUtf8(device->chooser), QString::fromUtf8(device->table), first, second);
        if (SwitchForm->ChosenName.isEmpty() || SwitchForm->Cancelled) {
            RestoreFiderRows(phases, phase, fillingText, name);
        } else {
            const QString chosen = SwitchForm->ChosenName;
            RemoveChildRows(row);
            ShowChosenDevice(row, QString::fromUtf8(device->caption), chosen);
            // The name follows the devices of the filling as the rows show them.
            if (const Filling* filling = fillingOf(fillingText);
                filling && (filling->first == device || filling->second == device))
                ComposeFiderName(FiderRows::Value(grid, QString::fromUtf8(filling->first->caption)),
                                 filling->second ? FiderRows::Value(grid, QString::fromUtf8(filling->second->caption))
                                                 : QString());
        }
    }
    if (device) {
        // A device row's value is the name of the device whose id is saved:
        // it changes through the chooser only, never by typing.
        allow = false;
        TreeViewFider->setFocus();
    }
}

void TPFider::RestoreFiderRows(const QString& phaseCount, const QString& phase, const QString& filling,
                               const QString& name)
{
    TcxVerticalGrid* grid = cxVerticalGridFider;
    setOrClear(FiderRows::Find(grid, QStringLiteral("Имя")), name);
    setOrClear(FiderRows::Find(grid, kPhaseCount), phaseCount);
    setOrClear(FiderRows::Find(grid, QStringLiteral("Фаза")), phase);
    TcxEditorRow* fillingRow = FiderRows::Find(grid, kFilling);
    setOrClear(fillingRow, fillingRow && fillingRow->Count() > 0 ? filling : QString());
    TTreeNode* root = TreeViewFider->GetFirstNode();
    if (root && SelectedFiderIndex >= 0 && SelectedFiderIndex < root->Count())
        root->Item(SelectedFiderIndex)->SetText(name);
    SwitchForm->Cancelled = false;
}
