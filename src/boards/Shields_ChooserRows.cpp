// The load-coefficient rows the chooser adds to the switchboard installation
// wizard's grid for a placed switchboard, one set per section, by the
// project's calculation method.
#include "boards/Shields.h"
#include "widgets/GridRows.h"

#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "loads/SpParameter.h"
#include "widgets/VerticalGrid.h"

namespace {

using namespace MasterShieldCaption;

using Handler = void (TAMasterShield::*)(const TcxEditSender&, int, int);

// A switch asks only "Да" or "Нет": any other text is put back.
void onChange(TcxEditorRow* row, Handler handler, int section)
{
    // The section is bound into the callback because the grid reports only the sender and an
    // index, while the handler must know which section's rows to act on.
    row->EditProperties()->OnChange = KnownComboTextOnly([handler, section](const TcxEditSender& sender, int index) {
        (AMasterShield->*handler)(sender, index, section);
    });
}

}  // namespace

// The suffix keeps the captions of two sections apart, and the section number goes to the
// handlers; both must name the same section. A project with neither calculation method gets no
// rows.
void TShieldsForm::AddCoefficientRows(TcxCustomRow* parent, const QString& suffix, int section)
{
    TcxVerticalGrid* grid = AMasterShield->cxVerticalGrid1;
    const QStringList yesNo = {QStringLiteral("Да"), QStringLiteral("Нет")};
    if (OpenProject().IsSp()) {
        AddTextRow(grid, parent, SocketCos + suffix, QString(), false);
        TcxEditorRow* lighting = AddComboRow(grid, parent, LightingTables + suffix, yesNo[0], yesNo, false);
        onChange(lighting, &TAMasterShield::LightingTablesSwitchChange, section);
        // This row hangs under the lighting switch, not beside it. With no categories value(0)
        // gives an empty text instead of failing.
        TcxEditorRow* kind = AddComboRow(grid, lighting, BuildingKind + suffix,
                                                    TSpParameterForm::LightingCategories().value(0),
                                                    TSpParameterForm::LightingCategories(), false);
        AMasterShield->HandleBuildingKindRow(kind, section);
        TcxEditorRow* sockets = AddComboRow(grid, parent, SocketTables + suffix, yesNo[0], yesNo, false);
        onChange(sockets, &TAMasterShield::SocketTablesSwitchChange, section);
    } else if (OpenProject().IsRtm()) {
        for (const QString& caption : {GroupCos, LightingKi, SocketKi})
            AddTextRow(grid, parent, caption + suffix, QStringLiteral("1"), false);
    }
}

void TShieldsForm::AddShieldCoefficientRows(TcxCustomRow* parent)
{
    // Section 0 with no suffix stands for a board that is not divided.
    AddCoefficientRows(parent, QString(), 0);
}

void TShieldsForm::AddSection1CoefficientRows(TcxCustomRow* parent)
{
    AddCoefficientRows(parent, SectionSuffix(1), 1);
}

void TShieldsForm::AddSection2CoefficientRows(TcxCustomRow* parent)
{
    AddCoefficientRows(parent, SectionSuffix(2), 2);
}

// Clears the plain set and those of both sections, whichever method added them, so a board of one
// section can follow one of two.
void TShieldsForm::RemoveCoefficientRows(TcxVerticalGrid* grid)
{
    // Each caption is looked up afresh until none is left, so duplicates go too, and a caption
    // that is absent is simply passed over.
    for (const QString& caption : {SocketCos, LightingTables, BuildingKind, SocketTables, GroupCos, LightingKi,
                                   SocketKi, LightingKc, SocketKo})
        for (int section = 0; section <= 2; ++section)
            while (TcxCustomRow* row = grid->RowByCaption(caption + SectionSuffix(section)))
                grid->RemoveRow(row);
}
