// The load-coefficient rows the chooser adds to the switchboard installation
// wizard's grid for a placed switchboard, one set per section, by the
// project's calculation method.
#include "boards/Shields.h"

#include "boards/MasterShield.h"
#include "calc/EquipmentForm.h"
#include "data/SpParameter.h"
#include "platform/VerticalGrid.h"
#include "scheme/ProjectBase.h"

namespace {

const QString kSocketCos = QStringLiteral("Коэффициент мощности розеточной сети");
const QString kLightingTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для осветительной сети");
const QString kBuildingKind = QStringLiteral("Таблицы коэффициентов спроса СП31-110");
const QString kSocketTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток");
const QString kGroupCos = QStringLiteral("Групповой коэффициент мощности для розеточной сети");
const QString kLightingKi = QStringLiteral("Коэффициент использования для осветительной сети");
const QString kSocketKi = QStringLiteral("Коэффициент использования для розеточной сети");
// The row the wizard's lighting-table switch puts in place of the building kind.
const QString kLightingKc = QStringLiteral("Коэффициент спроса для осветительной сети");

using Handler = void (TAMasterShield::*)(const TcxEditSender&, int, int);

void onChange(TcxEditorRow* row, Handler handler, int section)
{
    row->EditProperties()->OnChange = [handler, section](const TcxEditSender& sender, int index) {
        (AMasterShield->*handler)(sender, index, section);
    };
}

}  // namespace

void TShieldsForm::AddCoefficientRows(TcxCustomRow* parent, const QString& suffix, int section)
{
    TcxVerticalGrid* grid = AMasterShield->cxVerticalGrid1;
    const QStringList yesNo = {QStringLiteral("Да"), QStringLiteral("Нет")};
    if (Equipment->isSpMethod) {
        ProjectBS->AddTextRow(grid, parent, kSocketCos + suffix, QString(), false);
        TcxEditorRow* lighting = ProjectBS->AddComboRow(grid, parent, kLightingTables + suffix, yesNo[0], yesNo, false);
        onChange(lighting, &TAMasterShield::LightingTablesSwitchChange, section);
        TcxEditorRow* kind = ProjectBS->AddComboRow(grid, lighting, kBuildingKind + suffix,
                                                    TSpParameterForm::LightingCategories().value(0),
                                                    TSpParameterForm::LightingCategories(), false);
        onChange(kind, &TAMasterShield::LightingTableChange, section);
        TcxEditorRow* sockets = ProjectBS->AddComboRow(grid, parent, kSocketTables + suffix, yesNo[0], yesNo, false);
        onChange(sockets, &TAMasterShield::SocketTablesSwitchChange, section);
    } else if (Equipment->isRtmMethod) {
        for (const QString& caption : {kGroupCos, kLightingKi, kSocketKi})
            ProjectBS->AddTextRow(grid, parent, caption + suffix, QStringLiteral("1"), false);
    }
}

void TShieldsForm::AddShieldCoefficientRows(TcxCustomRow* parent)
{
    AddCoefficientRows(parent, QString(), 0);
}

void TShieldsForm::AddSection1CoefficientRows(TcxCustomRow* parent)
{
    AddCoefficientRows(parent, QStringLiteral(" (секция № 1)"), 1);
}

void TShieldsForm::AddSection2CoefficientRows(TcxCustomRow* parent)
{
    AddCoefficientRows(parent, QStringLiteral(" (секция № 2)"), 2);
}

void TShieldsForm::RemoveCoefficientRows(TcxVerticalGrid* grid)
{
    for (const QString& caption : {kSocketCos, kLightingTables, kBuildingKind, kSocketTables, kGroupCos, kLightingKi,
                                   kSocketKi, kLightingKc})
        for (const QString& suffix : {QString(), QStringLiteral(" (секция № 1)"), QStringLiteral(" (секция № 2)")})
            while (TcxCustomRow* row = grid->RowByCaption(caption + suffix))
                grid->RemoveRow(row);
}
