// Consumer groups on the scheme: their symbols with six lines of labels,
// and the gathering of a group's label data from its row of BDEClient.
#include "scheme/drawingSh.h"

#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

struct TDrawingShield::LabelStyle {
    const char* PowerPrefix;
    const char* CurrentPrefix;
    int PowerDecimals;  // negative: unrounded
    bool Shorten;
};

namespace {

// Cut length of the shortened consumer labels.
const int kConsumerLabelLength = TDrawingShield::ConsumerLabelLength;

// The space kept between a label's end and the next group's symbol.
const int kLabelGap = 3;

const char kPowerUnit[] = " кВт";
const char kCurrentUnit[] = " A";  // Latin A

}  // namespace

int TDrawingShield::LabelRoom(int labelX, int x, int s)
{
    // The next group stands a grid step to the right; its symbol reaches
    // s / 10 to the left of its stem.
    return x + s - s / 10 - kLabelGap - labelX;
}

void TDrawingShield::DrawConsumerStem(TCanvas* canvas, int x, int y, int s)
{
    canvas->MoveTo(x, y);
    canvas->LineTo(x, y + s / 5);
}

void TDrawingShield::DrawConsumerBox(TCanvas* canvas, int x, int y, int s)
{
    const int r = y + s / 5;
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 3);
}

void TDrawingShield::DrawConsumerLabels(TCanvas* canvas, const ConsumerData& data, int x, int y, int s,
                                        const LabelStyle& style)
{
    const int r = y + s / 5;
    auto write = [&](int tx, int ty, const QString& whole) {
        QString text = whole;
        if (style.Shorten)
            FitLabel(text, kConsumerLabelLength, canvas);
        // Every character is written: no label runs into the next group's
        // symbol or labels: a wider one is condensed to its room and the
        // picture keeps the whole text as the hint there. A power or current
        // keeps every digit and its unit.
        canvas->TextOutWithin(tx, ty, text, LabelRoom(tx, x, s), whole);
    };
    auto writeNumber = [&](int tx, int ty, const QString& prefix, const QString& number, const char* unit) {
        write(tx, ty, prefix + number + QString::fromUtf8(unit));
    };
    write(x + s / 15, r - s / 4 - s / 8, data.CableMark);
    write(x + s / 15, r - s / 4, data.CableText);
    write(x + s / 10, r - s / 8, data.Alias);
    write(x + s / 10, r, data.Name);
    // A power or current that is no finite number is not written at all.
    const QString power = LabelNumber(data.Power, style.PowerDecimals);
    if (!power.isEmpty())
        writeNumber(x + s / 10, r + s / 8, QString::fromUtf8(style.PowerPrefix), power, kPowerUnit);
    const QString current = LabelNumber(data.Current, 3);
    if (!current.isEmpty())
        writeNumber(x + s / 10, r + 2 * (s / 8), QString::fromUtf8(style.CurrentPrefix), current, kCurrentUnit);
}

void TDrawingShield::DrawTechnoComplex(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    DrawConsumerLabels(canvas, data, x, y, s, {"Pр ", "Iр ", -1, true});
}

void TDrawingShield::DrawTechnoHeater(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    const int r = y + s / 5;
    const int q = (s / 3) / 4;
    for (int k = 1; k <= 3; ++k) {
        canvas->MoveTo(x - s / 10, r + k * q);
        canvas->LineTo(x + s / 10, r + k * q);
    }
    DrawConsumerLabels(canvas, data, x, y, s, {"Pр ", "Iр ", -1, true});
}

void TDrawingShield::DrawTechnoEngine(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    const int r = y + s / 5;
    canvas->Ellipse(x - s / 15, r + s / 30, x + s / 15, r + s / 30 + (2 * s) / 15);
    // A motor's power to two decimals, the figure of its row in the load
    // table (its line's Pн/η), so that the label and the table agree.
    DrawConsumerLabels(canvas, data, x, y, s, {"Pр ", "Iр ", 2, true});
}

void TDrawingShield::DrawRozetka(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 5);
    const int L = x - s / 10 + s / 30;
    const int R = x + s / 10 - s / 30;
    const int B = r + s / 5 - s / 15;
    const int C = (L + R) / 2;
    canvas->PolyBezier({QPoint(L, B), QPoint(L + s / 20, B - s / 12), QPoint(R - s / 20, B - s / 12), QPoint(R, B)});
    canvas->MoveTo(L, B);
    canvas->LineTo(R, B);
    canvas->MoveTo(C, B - 6);
    canvas->LineTo(C, B - 10);
    DrawConsumerLabels(canvas, data, x, y, s, {"Pном ", "Iном ", -1, false});
}

void TDrawingShield::DrawShieldPower(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    canvas->Brush.SetColor(Qt::black);
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 20);
    canvas->Brush.SetColor(Qt::white);
    DrawConsumerLabels(canvas, data, x, y, s, {"Pрас ", "Iрас ", 3, false});
}

void TDrawingShield::DrawLamp(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 5);
    canvas->Ellipse(x - s / 10, r, x + s / 10, r + s / 5);
    canvas->MoveTo(x - s / 10, r);
    canvas->LineTo(x + s / 10, r + s / 5);
    canvas->MoveTo(x + s / 10, r);
    canvas->LineTo(x - s / 10, r + s / 5);
    DrawConsumerLabels(canvas, data, x, y, s, {"Pном ", "Iном ", -1, false});
}

// --- Label data of a group ---

ConsumerData TDrawingShield::ConsumerDataOf(const SchemeRows& rows, const SchemeRow& group, const QString& cableTable,
                                            int phaseCount)
{
    const SchemeLabel& label = rows.Label(group);
    ConsumerData data;
    data.Name = label.Name;
    data.RouteLength = label.RouteLength;
    data.Power = label.Power;
    data.Current = label.Current;
    data.Alias = rows.Alias(group);
    CableTexts(cableTable, group.WireId, phaseCount, true, data.CableText, data.CableMark);
    return data;
}

TDrawingShield::CatalogueScope::CatalogueScope(TDrawingShield* drawing) : drawing_(drawing)
{
    drawing_->catalogue_ = std::make_unique<CatalogueCache>();
    drawing_->catalogueReads_ = 0;
}

TDrawingShield::CatalogueScope::~CatalogueScope() { drawing_->catalogue_.reset(); }

TDrawingShield::CableRow TDrawingShield::ReadCableRow(const QString& cableTable, int wireId)
{
    CableRow row;
    // Only the names of the project base's catalogue tables lead to a table.
    TTable* table = Equipment->TableByName(cableTable);
    if (!table)
        return row;
    ++catalogueReads_;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({wireId}))
        return row;
    row.Found = true;
    row.Table = table->TableName();
    if (row.Table == QLatin1String("ElWire") || row.Table == QLatin1String("PWire")) {
        row.Section = table->FieldByName(QStringLiteral("CountAndSection"))->AsString();
        row.Veins = table->FieldByName(QStringLiteral("AmountVeins"))->AsInteger();
        const int markId = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        row.Mark = BaseData->GetFieldById(ApplicationData->ElWireMarkTable, QStringLiteral("markName"), markId);
    } else if (row.Table == QLatin1String("EBusWire") || row.Table == QLatin1String("EBus")) {
        row.Name = table->FieldByName(QStringLiteral("Name"))->AsString();
    }
    return row;
}

void TDrawingShield::CableTexts(const QString& cableTable, int wireId, int phaseCount, bool conductors, QString& text,
                                QString& mark)
{
    text.clear();
    mark.clear();
    CableRow row;
    if (!catalogue_) {
        row = ReadCableRow(cableTable, wireId);
    } else {
        const QPair<QString, int> key(cableTable, wireId);
        auto it = catalogue_->Cables.constFind(key);
        if (it == catalogue_->Cables.constEnd())
            it = catalogue_->Cables.insert(key, ReadCableRow(cableTable, wireId));
        row = *it;
    }
    if (!row.Found)
        return;
    if (row.Table == QLatin1String("ElWire") || row.Table == QLatin1String("PWire")) {
        if (conductors && row.Veins == 1)
            text = QString::number(phaseCount + 1) + QStringLiteral(" (") + row.Section + ')';
        else
            text = row.Section;
        mark = row.Mark;
    } else if (row.Table == QLatin1String("EBusWire") || row.Table == QLatin1String("EBus")) {
        text = row.Name;
    }
}

void TDrawingShield::DrawConsumerOfRow(TCanvas* canvas, const ConsumerData& data, int id, int type, int consumerId,
                                       int x, int y, int s)
{
    // The group's drawing is its own: deleting the group takes it out whole,
    // texts that reach past the group's cell included.
    const TOwnerScope owner(canvas, id);
    switch (type) {
    case 4: {
        TTable* techno = ApplicationData->TechnoTable;
        techno->OpenIfClosed();
        techno->SetIndexFieldNames(QStringLiteral("id"));
        if (!techno->FindKey({consumerId}))
            return;
        switch (techno->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger()) {
        case 1: DrawTechnoEngine(canvas, data, x, y, s); break;
        case 2: DrawTechnoHeater(canvas, data, x, y, s); break;
        case 3: DrawTechnoComplex(canvas, data, x, y, s); break;
        default: break;
        }
        break;
    }
    case 5: DrawLamp(canvas, data, x, y, s); break;
    case 7: DrawRozetka(canvas, data, x, y, s); break;
    case 8: DrawShieldPower(canvas, data, x, y, s); break;
    default: break;
    }
}

void TDrawingShield::DrawConsumer(TCanvas* canvas, int x, int y, int s)
{
    const SchemeRows current = SchemeRows::ReadCurrent();
    const SchemeRow& group = current.Rows().front();
    DrawConsumerOfRow(canvas, ConsumerDataOf(current, group, current.TableName(group), group.CountPhase), group.Id,
                      group.Type, group.ConsumerId, x, y, s);
}

void TDrawingShield::DrawConsumers(TCanvas* canvas, int s) { DrawConsumers(canvas, SchemeRows::Read(), s); }

void TDrawingShield::DrawConsumers(TCanvas* canvas, const SchemeRows& rows, int s)
{
    for (const SchemeRow& group : rows.Rows()) {
        if (!SchemeRow::IsConsumerType(group.Type))
            continue;
        // Without its feeder row the group has no cable table.
        const SchemeRow* feeder = rows.Find(group.ConnectedTo);
        const ConsumerData data =
            ConsumerDataOf(rows, group, feeder ? rows.TableName(*feeder) : QString(), feeder ? feeder->CountPhase : 0);
        DrawConsumerOfRow(canvas, data, group.Id, group.Type, group.ConsumerId, group.XConnect, group.YConnect, s);
    }
}
