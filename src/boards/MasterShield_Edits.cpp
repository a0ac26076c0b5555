// The end of an edit in the switchboard installation wizard's grid: the
// board's name, its supply cable's length and its group coefficients are
// written at once.
#include "boards/MasterShield.h"

#include "boards/MasterShield_Captions.h"
#include "calc/LineRoute.h"
#include "data/BaseData.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/TypedNumber.h"
#include "widgets/VerticalGrid.h"


#include <array>
#include <cmath>
#include <optional>
#include <utility>

using namespace MasterShieldCaption;
using namespace ModelRows;

namespace {

// A coefficient kind: its caption and its field in a parameter set.
struct CoefficientKind {
    const QString& caption;
    double SpGroupParameters::*field;
};

// In the order the edits are matched.
const std::array<CoefficientKind, 6> kCoefficients = {{
    {SocketCos, &SpGroupParameters::SocketsSpCos},
    {SocketKo, &SpGroupParameters::SocketsKc},
    {LightingKc, &SpGroupParameters::LightingKc},
    {GroupCos, &SpGroupParameters::SocketsRtmCos},
    {LightingKi, &SpGroupParameters::LightingKu},
    {SocketKi, &SpGroupParameters::SocketsKu},
}};

}  // namespace

TcxNumber TAMasterShield::RowNumber(const TcxEditorRow* row)
{
    const QString caption = row->Caption();
    if (IsCaption(caption, Length))
        return NumberRules::Length;
    for (const CoefficientKind& kind : kCoefficients)
        for (int section = 0; section <= 2; ++section)
            if (IsCaption(caption, kind.caption + SectionSuffix(section)))
                return NumberRules::Factor;
    return TcxNumber::None;
}

int TAMasterShield::IsBadNumber(const QString& text)
{
    return ReadTypedNumber(QString(), text, NumberRules::Positive).value ? 0 : 1;
}

std::optional<double> TAMasterShield::TypedNumber(TcxEditorRow* row)
{
    // The grid refused every text its rule does not take, telling the user
    // and keeping the row; a row that reads otherwise writes nothing.
    const std::optional<double> value = ReadTypedNumber(row->Caption(), row->Value(), RowNumber(row)).value;
    // Shown as the program writes numbers ("0.95" reads "0,95").
    if (value)
        if (const QString shown = FormatReal(*value); shown != row->Value())
            row->SetValue(shown);
    return value;
}

void TAMasterShield::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    // The flag belongs to this edit alone, written or not.
    const bool changed = std::exchange(ValueChanged, false);
    // The rows belong to the board this run placed, and to no other: the
    // tree's selection returns to the parent when the board is taken back (a
    // phase refusal), and what is typed then has no board to go to.
    const int shieldId = restore_.PlacedId;
    if (row == nullptr || shieldId == 0)
        return;
    table()->OpenIfClosed();
    TEEShield* shield = FindShield(shieldId);
    if (shield == nullptr || !locateRow(shieldId))
        return;
    const bool trunk = boolOf("isMainMagistral") || boolOf("isMagistral");
    const QString caption = row->Caption();
    if (IsCaption(caption, Length)) {
        if (changed)
            WriteCableLength(row, shieldId, trunk);
    } else if (IsCaption(caption, Name)) {
        // A name the grid refused leaves the row, and the board's name, as
        // they were: the new board's row starts empty, and writing it would
        // empty the name the board was placed with.
        if (changed)
            WriteShieldName(shieldId);
    } else if (changed) {
        // A typed text the grid refused (told once, the row kept) is no edit.
        WriteCoefficient(row, shield);
    }
}

void TAMasterShield::WriteCableLength(TcxEditorRow* row, int shieldId, bool trunk)
{
    const std::optional<double> typed = TypedNumber(row);
    if (!typed)
        return;
    if (!locateRow(shieldId))
        return;
    const int inputs = intOf("CountInFider");
    const bool member = boolOf("isMagistral");
    // Each input's line by the one rule of a route length (LineRoute): its
    // rows, the supplying feeder (of a trunk head too), the bill of
    // materials, the journal and the board's copies, so a reopen reads the
    // length typed. A trunk member's supplier is the trunk's feeder: the rule
    // leaves its length to the trunk.
    QList<int> lines;
    for (int i = 0; i < inputs; ++i)
        if (locate("Parent;IndexInFider", {shieldId, i}))
            lines.append(intOf("id"));
    if (inputs == 0 && !trunk)
        lines.append(shieldId);
    // A trunk member's run goes on the bill of materials whole at "OK"
    // (LineCableWriter::PutOnPlacedMember, with the route it has then): the
    // route typed before moves no quantity, or the run would count twice. A
    // trunk head's line is on the bill already and moves as any line.
    TClientDataSet* bill = BaseData->SpecificationClient;
    const std::optional<int> billBefore = member && bill->Active() ? std::optional(bill->SavePoint()) : std::nullopt;
    for (const int line : lines)
        LineRoute::SetLineRoute(shieldId, line, *typed);
    if (billBefore)
        bill->SetSavePoint(*billBefore);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(shieldId);
}

void TAMasterShield::WriteShieldName(int shieldId)
{
    if (!AMasterEquipment->SaveRowToField(cxVerticalGrid1, Name, QStringLiteral("Alias")))
        return;
    const QString alias = textOf("Alias");
    // The feeder that supplies input 1 carries the switchboard's name; a
    // second input's supplier keeps its own.
    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int supplier = intOf("idConnectionToFider");
        if (locateRow(supplier)) {
            editRow({{"Alias", alias}});
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void TAMasterShield::WriteCoefficient(TcxEditorRow* row, TEEShield* shield)
{
    const QString caption = row->Caption();
    for (const CoefficientKind& kind : kCoefficients)
        for (int section = 0; section <= 2; ++section) {
            if (!IsCaption(caption, kind.caption + SectionSuffix(section)))
                continue;
            // A factor lies in (0; 1]; the grid refused anything else.
            const std::optional<double> value = TypedNumber(row);
            if (!value)
                return;
            SpGroupParameters set = shield->GetSpGroupParameters(ParameterSet(section));
            set.*kind.field = *value;
            shield->SetSpGroupParameters(ParameterSet(section), set);
            return;
        }
}
