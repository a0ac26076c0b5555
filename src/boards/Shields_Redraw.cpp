// The whole-scheme redraw: one walk of BDEClient in id order draws every
// switchboard, complete switchgear, feeder device and supplying transformer
// on a new picture of the scheme window, then the closing passes join them.
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"
#include "scheme/SchemePicture.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Draws the whole scheme while nearly everything works through one shared cursor, the current row
// of BDEClient: the short readers below take their values from it and each successful Seek moves
// it. A function that searches for other rows therefore notes its own row's id first and seeks
// back at the end. RedrawScheme iterates over a separate list of rows, so these moves do not
// disturb its loop, and positions the cursor anew for each row. What a later row needs from an
// earlier board travels in Walk, while the panels of a switchgear are passed on through ChosenId
// and ChosenTableName.
TClientDataSet* Bde() { return BaseData->BDEClient; }
TField* F(const char* name) { return Bde()->FieldByName(QLatin1String(name)); }
int I(const char* name) { return F(name)->AsInteger(); }
bool B(const char* name) { return F(name)->AsBoolean(); }
QString S(const char* name) { return F(name)->AsString(); }

bool Seek(const char* index, const QVariantList& key) { return RedrawRows::Seek(index, key); }

// The current label of a stored current: unrounded, in its shortest form.
QString CurrentText() { return TDrawingShield::CurrentText(F("Ip")->AsFloat()); }

// Decides the lead in Walk::Lead: with a step of 100 these kinds get 100 and the others, the
// default 7 included, get 50.
bool IsPaired(int kind) { return kind == 4 || kind == 5 || kind == 6; }

struct InputTexts {
    QString Current, Cable, Mark;
};

// Texts of the input row the table stands on.
InputTexts ReadInputTexts()
{
    InputTexts t;
    t.Current = CurrentText();
    DrawingShield->CableTexts(S("TableName"), I("idWireTable"), I("id"), t.Cable, t.Mark);
    return t;
}

// What the walk carries from a switchboard or switchgear row to the feeder
// and transformer rows after it.
struct Walk {
    TCanvas* Canvas = nullptr;
    int s = 100;
    int h = 5;
    int Width = 0;
    int Kind1 = 7, Kind2 = 7;  // main switchboard's input devices
    int Id = 0, X = 0, Y = 0, Count = 0, Before = 0;
    bool Section = false, Main = false;
    // InputsMet counts the input feeders already drawn on the current switchboard, so it is 0
    // while the first one is being drawn.
    int OutIndex = -1, InputsMet = 0;
    int XIn1 = 0, XIn2 = 0, N2 = 0;
    // Connection points of the first and second input. Feeder rows or DrawSwitchgear fill them in,
    // and DrawTransformers reads them later.
    int Xc1 = 0, Yc1 = 0, Xc2 = 0, Yc2 = 0;
    int Lead(int kind) const { return IsPaired(kind) ? s : s / 2; }
};

// Has to run before the walk, since DrawSwitchgear uses both kinds for its leads. Without a main
// row, or without a row for one of the inputs, the kind concerned stays 7.
void ReadMainInputKinds(Walk& w)
{
    if (!Seek("MainShield", {true}))
        return;
    // Kept in a variable because the next successful search leaves the main row, and the second
    // search needs the same parent id.
    const int mainId = I("id");
    if (Seek("Parent;IndexInFider", {mainId, 0}))
        w.Kind1 = TDrawingShield::SwitchKindOf(I("dcComutation"));
    if (Seek("Parent;IndexInFider", {mainId, 1}))
        w.Kind2 = TDrawingShield::SwitchKindOf(I("dcComutation"));
}

// Starts a new board in the walk: position, counts and flags are replaced and the input count
// returns to 0, so that the feeder rows that follow are drawn against this board.
void DrawSwitchboard(Walk& w)
{
    const int s = w.s;
    w.Count = I("CountOutFider");
    w.Before = I("CoutOutFiderBefore");
    BaseData->CurrentId = I("idShieldTable");
    w.X = I("X");
    w.Y = I("Y");
    w.Section = B("isSection");
    w.Main = B("MainShield");
    w.Id = I("id");
    const QString alias = S("Alias");
    const QString name = S("Name");
    const QString title = TDrawingShield::ShieldTitle(alias, name);
    w.OutIndex = -1;
    w.InputsMet = 0;
    w.XIn1 = w.XIn2 = w.X;
    w.N2 = w.Count;

    // An input whose row is not found keeps empty texts, and its label lines are then written
    // empty.
    InputTexts in1, in2;
    if (w.Main) {
        if (Seek("Parent;IndexInFider", {w.Id, 0}))
            in1 = ReadInputTexts();
        if (Seek("Parent;IndexInFider", {w.Id, 1}))
            in2 = ReadInputTexts();
    } else {
        // A board other than the main one takes its current from its own row. Only the first set
        // is filled, so a second section shows no value of its own.
        in1.Current = CurrentText();
    }
    Seek("id", {w.Id});

    TCanvas* c = w.Canvas;
    if (w.Section) {
        // The label lines are stacked upwards: with s = 100 the title stands at Y - 120 and the
        // others at Y - 132, Y - 144 and Y - 156, because s / 8 is cut to 12 before it is
        // multiplied.
        const int ty = w.Y - s - s / 5;
        auto labels = [&](int lx, int section, const InputTexts& in) {
            c->TextOut(lx, ty, title);
            c->TextOut(lx, ty - s / 8, TDrawingShield::SectionCurrentLabel(section, in.Current));
            c->TextOut(lx, ty - 2 * (s / 8), in.Cable);
            c->TextOut(lx, ty - 3 * (s / 8), in.Mark);
        };
        labels(w.X + s / 20 + s / 2, 0, in1);
        DrawingShield->DrawBusbar(c, w.X, w.Y, s, w.Before, w.h, QString());
        labels(w.X + s / 20 + s / 2 + w.Count * s, 1, in2);
        // The second part starts one step after the end of the first, which leaves room for the
        // section switch. With Count 5, Before 2 and s = 100 the first part gets 2 steps from X
        // and the second 3 steps from X + 300.
        DrawingShield->DrawBusbar(c, w.X + (w.Before + 1) * s, w.Y, s, w.Count - w.Before, w.h, QString());
    } else {
        DrawingShield->DrawBusbar(c, w.X, w.Y, s, w.Count, w.h,
                                  TDrawingShield::ShieldCurrentLabel(alias, name, in1.Current));
    }
}

// The feeder row the table stands on; what the redraw's rows hold of it is
// taken from `row` (the same row).
void DrawFider(Walk& w, const ElementRow& row)
{
    // Only feeders of the switchboard drawn last are handled here. DrawSwitchgear leaves w.Id
    // alone, because the devices of its panels are drawn in DrawKpyShield.
    if (row.Parent != w.Id)
        return;
    QString name1 = S("NameFider1");
    QString name2 = S("NameFider2");
    const int purpose = I("TypeFider");
    const int kind = TDrawingShield::SwitchKindOf(I("dcComutation"));
    DrawingShield->FitLabel(name1, TDrawingShield::DeviceLabelLength, w.Canvas);
    DrawingShield->FitLabel(name2, TDrawingShield::DeviceLabelLength, w.Canvas);
    DrawingShield->DrawFiderDevice(w.Canvas, w.X, w.XIn1, w.Y, w.s, w.h, name1, name2, w.InputsMet, w.Count,
                                   w.Before, purpose, w.OutIndex, kind, w.Section);
    // InputsMet goes up only after the device is drawn and its point stored, so the first input
    // fills Xc1 and Yc1 and the next one Xc2 and Yc2.
    if (purpose == 1) {
        if (w.InputsMet == 0) {
            w.Xc1 = row.XConnect;
            w.Yc1 = row.YConnect;
        } else {
            w.Xc2 = row.XConnect;
            w.Yc2 = row.YConnect;
        }
        ++w.InputsMet;
    }
    // Until an input has been met, the supply point is the middle of the first step on the bus: X
    // = 200 and s = 100 give 250. An input row met later overwrites it.
    if (w.InputsMet == 0) {
        w.Xc1 = w.X + w.s / 2;
        w.Yc1 = w.Y;
    }
}

// Relies on the board or switchgear walked last, whose flags and input points are still in Walk. A
// row carries the name of one transformer only, so on a sectioned board both places are drawn and
// the other one is given an empty name.
void DrawTransformers(const Walk& w)
{
    if (!w.Main)
        return;
    const int index = I("IndexTransformer");
    const QString name1 = index == 0 ? S("Name") : QString();
    const QString name2 = index == 1 ? S("Name") : QString();
    DrawingShield->DrawTransformer(w.Canvas, w.XIn1, name1, w.s, 0, w.Yc1, w.Xc1, w.Y);
    if (w.Section)
        DrawingShield->DrawTransformer(w.Canvas, w.XIn2, name2, w.s, w.N2, w.Yc2, w.Xc2, w.Y);
}

// Changes the form's own selection, which the feeder counts and DrawKpyShield work on.
// RedrawScheme puts the user's selection back when it returns.
void ChooseBoard(int id, const QString& table)
{
    ShieldsForm->ChosenId = id;
    ShieldsForm->ChosenTableName = table;
}

void DrawSwitchgear(Walk& w)
{
    const int s = w.s;
    w.Main = B("MainShield");
    w.Y = I("Y");
    w.X = I("X");
    const int kpyId = I("idShieldTable");
    const QString kpyTable = S("TableName");
    const int rowId = I("id");
    ChooseBoard(kpyId, kpyTable);
    TTable* kpy = ApplicationData->Table1;
    TTable* shields = ApplicationData->EShieldsTable;
    // Runs on across the panels: if the first panel has 3 outgoing feeders, the first one of the
    // next panel looks for index 3.
    ShieldsForm->KpyOutFiderIndex = 0;
    bool sectioned = false;
    int panels = 0;
    int inputPanels = 0;
    if (BaseData->OpenTableIndexed(kpy, kpyTable, 0, -1) && kpy->FindKey({kpyId})) {
        panels = kpy->FieldByName(QStringLiteral("CountShields"))->AsInteger();
        inputPanels = kpy->FieldByName(QStringLiteral("CountInShield"))->AsInteger();
        shields->OpenIfClosed();
        int x = w.X;
        for (int i = 0; i < panels; ++i) {
            shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            // A panel without a record does not advance x, so the next one found takes its place.
            if (!shields->FindKey({kpyId, i}))
                continue;
            const QString panelName = shields->FieldByName(QStringLiteral("ShieldName"))->AsString();
            ChooseBoard(shields->FieldByName(QStringLiteral("idShield"))->AsInteger(),
                        shields->FieldByName(QStringLiteral("TableNameShield"))->AsString());
            int o = ShieldsForm->CountFidersOfType2();
            const int b = ShieldsForm->CountFidersBeforeType3();
            const bool sectional = ShieldsForm->HasFiderType3();
            ShieldsForm->DrawKpyShield(w.Canvas, panelName, x, w.Y, s, w.Width);
            if (sectional) {
                sectioned = true;
                if (o <= 1)
                    o = 2;
                // Has to match the width DrawKpyShield draws, including the raise of o to 2. With
                // s = 100, o = 4 and b = 2 the next panel starts 500 further on; when b is also 4
                // it starts 600 further on.
                x += (b == o ? o + 2 : o + 1) * s;
            } else {
                // A panel without outgoing feeders still takes one step, the same minimum its bus
                // is drawn with.
                x += std::max(o, 1) * s;
            }
        }
    }
    Seek("id", {rowId});
    w.Y = I("Y");
    w.X = I("X");
    ChooseBoard(kpyId, kpyTable);
    if (panels > 1) {
        if (sectioned)
            DrawingShield->DrawSectionedShieldBlock(kpy, shields, true, s, w.Y, w.X, kpyId, w.Canvas,
                                                    ApplicationData->Database1);
        else
            DrawingShield->DrawShieldBlock(kpy, shields, true, s, w.Y, w.X, kpyId, w.Canvas,
                                           ApplicationData->Database1);
    }

    // Where the supply of each input arrives (for the transformer rows).
    int c1 = 0;
    int c2 = 0;
    bool points = true;
    if (!sectioned) {
        c1 = DrawingShield->InputKpyShieldOffset(shields, kpyId, true, 0);
    } else if (inputPanels == 2) {
        c1 = DrawingShield->InputKpyShieldOffset(shields, kpyId, true, 0);
        c2 = DrawingShield->InputKpyShieldOffset(shields, kpyId, true, 1);
    } else if (inputPanels == 0) {
        ChooseBoard(kpyId, kpyTable);
        c1 = DrawingShield->SectionInputOffset(shields, kpyId, 0);
        c2 = DrawingShield->SectionInputOffset(shields, kpyId, 1);
    } else if (inputPanels == 1) {
        const int p = DrawingShield->KpyShieldIndexAt(shields, kpyId, 0, 0);
        const int q = DrawingShield->SectionKpyShieldIndex(shields, kpyId);
        // The panel with the lower index supplies the first input. With p = 0 and q = 1 the input
        // panel gives c1 and the section panel c2; with p = 2 and q = 1 it is the other way round.
        if (p < q) {
            c1 = DrawingShield->InputKpyShieldOffset(shields, kpyId, true, 0);
            c2 = DrawingShield->SectionKpyShieldEnd(shields, kpyId, true);
        } else if (q < p) {
            c1 = DrawingShield->SectionKpyShieldOffset(shields, kpyId, true);
            c2 = DrawingShield->InputKpyShieldOffset(shields, kpyId, true, 0);
        }
    } else {
        points = false;
    }
    if (points) {
        // Offsets are counted in steps: X = 200, s = 100 and c1 = 3 give XIn1 = 500 and Xc1 = 550.
        // Yc1 lies 50 above the bus, or 100 for a paired device.
        w.XIn1 = w.X + c1 * s;
        w.Xc1 = w.X + s / 2 + c1 * s;
        w.Yc1 = w.Y - w.Lead(w.Kind1);
        if (sectioned) {
            w.XIn2 = w.X + c2 * s;
            w.Xc2 = w.X + s / 2 + c2 * s;
            w.Yc2 = w.Y - w.Lead(w.Kind2);
        }
    }
    w.Section = sectioned;
    // XIn2 already includes the offset of the second input here, whereas a switchboard leaves XIn2
    // at X and passes its feeder count in N2.
    w.N2 = 0;
    Seek("id", {rowId});
}

}  // namespace

void TShieldsForm::RedrawScheme(int step, int smallStep, const QString&)
{
    // A switchgear's panels are drawn through the chosen board, which is
    // also the choosers' record: a chooser left open across the redraw (the
    // set-up wizard's, whose edits are followed by one) keeps its own.
    const QScopedValueRollback keepChosenId(ChosenId);
    const QScopedValueRollback keepChosenTable(ChosenTableName);
    SchemeHost().ClosePreview();
    TClientDataSet* bde = Bde();
    const ElementRows rows = RedrawRows::All();
    Walk w;
    w.s = step;
    w.h = smallStep;
    // Two steps of margin beyond the farthest connection point: 1500 with a step of 100 gives a
    // width of 1700.
    w.Width = RedrawRows::MaxXConnect(rows) + 2 * step;
    const int height = RedrawRows::MaxYConnect(rows) + 2 * step;
    SchemePicture->NewImage(w.Width, height);
    SchemeHost().ShowScheme();
    w.Canvas = SchemePicture->Canvas();
    w.Canvas->Brush.SetColor(Qt::white);

    // Drawing reads the project base symbol by symbol and writes nothing.
    const TReadPass pass(ApplicationData->Database1);
    // Holds a pointer to rows, so it is declared after them and is destroyed first.
    const TDrawingShield::CatalogueScope catalogue(DrawingShield, &rows);
    ReadMainInputKinds(w);
    // The rows in id order; a consumer group's row is drawn by its own pass.
    for (const ElementRow& row : rows.Rows()) {
        // Depends on the numeric order of ElementType: the kinds handled in the switch must lie
        // between Kpy and Transformer.
        if (row.Type < ElementType::Kpy || row.Type > ElementType::Transformer)
            continue;
        Seek("id", {row.id});
        switch (row.Type) {
        case ElementType::Shield:
            DrawSwitchboard(w);
            break;
        case ElementType::Fider:
            DrawFider(w, row);
            break;
        case ElementType::Transformer:
            DrawTransformers(w);
            break;
        case ElementType::Kpy:
            DrawSwitchgear(w);
            break;
        }
    }

    DrawingShield->DrawInputStubs(w.Canvas, rows, step);
    DrawingShield->DrawFiderLinks(w.Canvas, rows, step);
    DrawingShield->DrawMagistrals(w.Canvas, rows, step);
    DrawingShield->DrawConsumers(w.Canvas, rows, step);
    // Left as a walk by id leaves it, past its last row.
    bde->SetIndexFieldNames(QStringLiteral("id"));
    bde->Last();
    bde->Next();
    SchemePicture->Update();
    SchemePicture->NoteDrawnWhole(step);
}

// Draws the panel currently chosen, so the caller sets ChosenId and ChosenTableName first and
// resets KpyOutFiderIndex once per switchgear. The table must stand on the switchgear's row on
// entry, and it is sought again at the end.
void TShieldsForm::DrawKpyShield(TCanvas* canvas, const QString& panelName, int x, int y, int s, int)
{
    const int h = s / 20;
    int n = CountShieldFiders();
    if (n == 1)
        n = 2;
    int o = CountFidersOfType2();
    int b = CountFidersBeforeType3();
    if (b == 0)
        b = 1;
    const int x0 = x;
    const bool sectional = HasFiderType3();
    const int switchgearRow = I("id");

    QString alias;
    int panelRowId = 0;
    if (Seek("TableName;idShieldTable", {ChosenTableName, ChosenId})) {
        alias = S("Alias");
        panelRowId = I("id");
    }
    const QString caption = alias + QStringLiteral("  ") + panelName;
    if (sectional) {
        // The section switch is drawn across the head of the first part's
        // bus: the panel's caption stands once, over the part after it.
        DrawingShield->DrawBusbar(canvas, x, y, s, b, h, QString());
        if (o <= 1)
            o = 2;
        // With o = 4, b = 2 and s = 100 the second part takes 2 steps from x + 300, which makes 5
        // steps in all with the gap.
        DrawingShield->DrawBusbar(canvas, x + (b + 1) * s, y, s, o - b, h, caption);
    } else {
        DrawingShield->DrawBusbar(canvas, x, y, s, std::max(o, 1), h, caption);
    }

    int xCursor = x;
    int panelOut = -1;
    int inputsMet = 0;
    const QString owner = FiderParentField();
    const QString position = FiderParentIndexField();
    for (int i = 0; i < n; ++i) {
        QString label1, label2;
        int purpose = 0;
        int kind = 7;
        // A position without a feeder draws nothing.
        if (owner.isEmpty() || !DrawingShield->GetFiderDeviceTexts(ApplicationData->ElFiderTable, ChosenId, i, label1,
                                                                   label2, purpose, kind, owner, position, true))
            continue;
        if (purpose == 2) {
            Seek("ParentShield;IndexOutFider", {panelRowId, KpyOutFiderIndex});
            // Advances even when the search finds no row, so the numbering stays in step with the
            // feeder positions.
            ++KpyOutFiderIndex;
        } else if (purpose == 1) {
            // A sectional panel tells its inputs apart by their running number; any other panel
            // looks for index 0 each time.
            Seek("ParentShield;IndexInFiderKpy", {panelRowId, sectional ? inputsMet : 0});
        }
        DrawingShield->FitLabel(label1, TDrawingShield::DeviceLabelLength, canvas);
        DrawingShield->FitLabel(label2, TDrawingShield::DeviceLabelLength, canvas);
        DrawingShield->DrawFiderDevice(canvas, xCursor, x0, y, s, h, label1, label2, inputsMet, o, b, purpose,
                                       panelOut, kind, sectional);
        if (purpose == 1)
            ++inputsMet;
    }
    // An undivided panel without an input device gets a tick at its first position instead.
    if (!sectional && inputsMet == 0)
        DrawingShield->DrawTick(canvas, x0, s, 0, y);
    Seek("id", {switchgearRow});
}
