// The closing passes of the whole-scheme redraw that join the boards: input
// leads of boards without incoming feeders, the links of connected outgoing
// feeders, and the trunk chains.
#include "editing/EquipmentForm.h"
#include "data/BaseData.h"
#include "model/AEquipment.h"
#include "model/BoardCableCopies.h"
#include "model/InputFeeds.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "scheme/drawingSh.h"

#include <QSet>

namespace {

TClientDataSet* Bde() { return BaseData->BDEClient; }
int I(const char* name) { return Bde()->FieldByName(QLatin1String(name))->AsInteger(); }
bool B(const char* name) { return Bde()->FieldByName(QLatin1String(name))->AsBoolean(); }
QString S(const char* name) { return Bde()->FieldByName(QLatin1String(name))->AsString(); }

bool Seek(const char* index, const QVariantList& key) { return RedrawRows::Seek(index, key); }

void Line(TCanvas* c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// The input of a trunk member: its first incoming feeder row, else its own row.
struct ChainInput {
    int X = 0, Y = 0, Connected = 0, RowId = 0, WireId = 0;
};

ChainInput ReadChainInput()
{
    ChainInput in;
    in.X = I("XConnect");
    in.Y = I("YConnect");
    const int connection = I("idConnectionToFider");
    in.Connected = connection != 0 && connection != -1 ? connection : I("idChild");
    in.RowId = I("id");
    in.WireId = I("idWireTable");
    return in;
}

bool SeekChainInput(int shieldId)
{
    return Seek("Parent;IndexInFider", {shieldId, 0}) || Seek("id", {shieldId});
}

// The supply point of an input connected to `connected`; false when that row is missing.
bool SupplyPoint(int connected, int& xs, int& ys)
{
    if (!Seek("id", {connected}))
        return false;
    const bool board = I("Type") == 1;
    if (board && Seek("Parent;IndexInFider", {connected, 0})) {
        xs = I("XConnect");
        ys = I("YConnect");
        return true;
    }
    Seek("id", {connected});
    xs = I("XConnect");
    ys = I("YConnect");
    return true;
}

// The fed end of a connected feeder: its row's connection point and input,
// and unless a consumer group, its switchboard's trunk flag and alias.
struct FedEnd {
    int X = 0, Y = 0, Input = 0;
    bool Consumer = false, TrunkHead = false;
    QString Alias;
};

// False when the fed row, or the switchboard of a fed feeder, is missing.
bool ReadFedEnd(const ElementRows& rows, int fed, FedEnd& end)
{
    const ElementRow* row = rows.Find(fed);
    if (row == nullptr)
        return false;
    end.X = row->XConnect;
    end.Y = row->YConnect;
    end.Input = row->IndexInFider;
    end.Consumer = ElementType::IsConsumerGroup(row->Type);
    if (end.Consumer)
        return true;
    const ElementRow* board = rows.Find(row->Parent);
    if (board == nullptr)
        return false;
    end.TrunkHead = board->isMainMagistral;
    end.Alias = board->Alias;
    return true;
}

void DrawTrunkLink(TCanvas* c, int x, int y, int xs, int ys, int s, const QString& text, const QString& mark)
{
    const int d = s / 5;
    Line(c, x, y, x - d, y);
    Line(c, x - d, y, x - d, ys);
    Line(c, xs - d, ys, xs, ys);
    c->Ellipse(x - d - 2, y - 2, x - d + 2, y + 2);
    c->Ellipse(x - d - 2, ys - 2, x - d + 2, ys + 2);
    c->TextOut(x + s / 15, y - s / 10, text);
    c->TextOut(x + s / 15, y - s / 10 - s / 8, mark);
}

}  // namespace

void TDrawingShield::DrawInputStubs(TCanvas* canvas, const ElementRows& rows, int s)
{
    for (const ElementRow& row : rows.Rows())
        if (row.Type == ElementType::Shield && row.CountInFider == 0)
            Line(canvas, row.XConnect, row.YConnect + s / 2, row.XConnect, row.YConnect);
}

void TDrawingShield::DrawFiderLinks(TCanvas* canvas, const ElementRows& rows, int s)
{
    // An input that two feeders name (a file written before a re-picked
    // input freed its first feeder) is drawn fed by neither, as every run
    // refuses it: never two supply lines into one input.
    QSet<int> sharing;
    for (const InputFeeds::TShared& shared : InputFeeds::Shared(rows))
        for (int f : shared.Fiders)
            sharing.insert(f);
    for (const ElementRow& board : rows.Rows()) {
        const int type = board.Type;
        if (type != ElementType::Shield && type != ElementType::Kpy)
            continue;
        const int boardId = board.id;
        const int outCount = board.CountOutFider;
        if (board.MainShield && type == ElementType::Shield && !board.isSection) {
            const int y = board.Y;
            for (int k = 0; k < 2; ++k) {
                if (!Seek("Parent;IndexInFider", {boardId, k}))
                    continue;
                QString text, mark;
                CableTexts(S("TableName"), I("idWireTable"), I("id"), text, mark);
                const int xk = I("XConnect");
                canvas->TextOut(xk + s / 20, y - s - s / 5 - 2 * (s / 8), text);
                canvas->TextOut(xk + s / 20, y - s - s / 5 - 3 * (s / 8), mark);
            }
        }
        for (int t = 0; t < outCount; ++t) {
            if (!Seek("Parent;IndexOutFider", {boardId, t}) || !B("isConnectionFider"))
                continue;
            // Every row of the table is among the redraw's rows.
            const ElementRow* out = rows.Find(I("id"));
            if (out == nullptr || sharing.contains(out->id))
                continue;
            const int xa = out->XConnect;
            const int ya = out->YConnect;
            const int outIndex = out->IndexOutFider;
            const int parent = out->Parent;
            const int fed = out->idConnectionToFider;
            // A connected feeder whose fed row or fed switchboard is missing
            // draws no link.
            const ElementRow* supply = rows.Find(parent);
            FedEnd end;
            if (supply == nullptr || !ReadFedEnd(rows, fed, end))
                continue;
            const QString& supplyAlias = supply->Alias;
            const int xb = end.X;
            const int yb = end.Y;
            const int input = end.Input;
            const bool consumer = end.Consumer;
            const bool fedTrunkHead = end.TrunkHead;
            const QString& fedAlias = end.Alias;
            if (input == 0) {
                Line(canvas, xa, ya, xb, yb);
                DrawArrow(canvas, xa, false, s, ya);
                // A group's line is labelled by the group's own drawing.
                if (consumer)
                    continue;
                QString text, mark;
                CableTexts(out->TableName, out->idWireTable, out->id, text, mark);
                canvas->TextOut(xa + s / 15, ya - s / 10, mark);
                canvas->TextOut(xa + s / 15, ya - s / 10 + s / 8, text);
                DrawArrow(canvas, xb, true, s, yb);
                if (!fedTrunkHead) {
                    canvas->TextOut(xb + s / 15, yb - s / 10, text);
                    canvas->TextOut(xb + s / 15, yb - s / 10 - s / 8, mark);
                }
            } else if (input == 1) {
                DrawArrow(canvas, xa, false, s, ya);
                Line(canvas, xa, ya, xa, ya + s / 10);
                canvas->TextOut(xa + s / 15, ya + s / 10,
                                fedAlias + QStringLiteral(" (In ") + QString::number(input + 1) + ')');
                DrawArrow(canvas, xb, true, s, yb);
                Line(canvas, xb, yb, xb, yb - s / 10);
                if (!fedTrunkHead)
                    canvas->TextOut(xb + s / 15, yb - s / 10,
                                    supplyAlias + QStringLiteral(" (Out ") + QString::number(outIndex + 1) + ')');
            }
        }
    }
}

void TDrawingShield::DrawMagistrals(TCanvas* canvas, const ElementRows& rows, int s)
{
    for (const ElementRow& head : rows.Rows()) {
        if (head.Type != ElementType::Shield || !head.isMainMagistral)
            continue;
        const int id = head.id;
        // The trunk's cable is found from its head's row.
        Seek("id", {id});
        QString wireTable;
        const int wireId = Equipment->GetMagistralWire(wireTable);
        if (!SeekChainInput(id))
            continue;
        const ChainInput in = ReadChainInput();
        QString text, mark;
        CableTexts(wireTable, in.WireId, in.RowId, text, mark);
        int xs = 0, ys = 0;
        if (!SupplyPoint(in.Connected, xs, ys))
            continue;
        DrawTrunkLink(canvas, in.X, in.Y, xs, ys, s, text, mark);
        chainVisited_ = {id};
        DrawMagistralCable(id, wireId, wireTable, canvas, s);
    }
    chainVisited_.clear();
}

void TDrawingShield::DrawMagistralCable(int shieldId, int wireId, const QString& wireTable, TCanvas* canvas, int s)
{
    // A damaged project may close a chain on itself: each switchboard once.
    int current = shieldId;
    chainVisited_.insert(current);
    for (;;) {
        if (!Seek("ParentShield;isMagistral", {current, true}) || I("Type") != 1)
            return;
        const int next = I("id");
        if (!chainVisited_.insert(next).second)
            return;
        SeekChainInput(next);
        const ChainInput in = ReadChainInput();
        QString text, mark;
        CableTexts(wireTable, wireId, in.RowId, text, mark);
        int xs = 0, ys = 0;
        if (!SupplyPoint(in.Connected, xs, ys))
            return;
        DrawTrunkLink(canvas, in.X, in.Y, xs, ys, s, text, mark);
        current = next;
    }
}
