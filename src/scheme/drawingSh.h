#pragma once
#include "platform/Forms.h"

#include <QString>
#include <QStringList>

class TCanvas;
class TDataSet;
class TImage;
class TTable;

// The label data of one consumer group on the scheme.
struct ConsumerData {
    QString Name;
    QString Alias;
    QString CableText;
    QString CableMark;
    double RouteLength = 0;
    double Power = 0;
    double Current = 0;
};

// The drawing window "Структура щита" and the drawing operations of the
// scheme and of the structure picture. Every operation draws on the canvas
// its caller passes; sizes are integer fractions of the grid step s, each
// truncated toward zero on its own.
class TDrawingShield : public TForm {
    Q_OBJECT
public:
    explicit TDrawingShield(QWidget* owner = nullptr);

    TImage* Image1 = nullptr;

    // --- Section switch and arrowhead ---
    void DrawSectionSwitch(TCanvas* canvas, int blockX, const QString& name, int barHeight, int s, int sectionCell,
                           int y);
    void DrawArrow(TCanvas* canvas, int x, bool up, int s, int y);

    // --- Transformer and switching-device symbols ---
    // Leaves the brush clear.
    void DrawTransformer(TCanvas* canvas, int x, const QString& name, int s, int cell, int yc, int xc, int y);
    void DrawTick(TCanvas* canvas, int x, int s, int cell, int y);
    // Each draws its symbol down from (axis, top), its label and the rated
    // current of the device of the feeder whose row is current in BDEClient
    // (only while a project is open).
    void DrawAutomat(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawUzo(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawKnifeSwitch(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawFuze(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);

    // --- Feeder devices ---
    // Device kinds: 0 breaker, 1 RCD, 2 knife switch, 3 fuse, 4 breaker with
    // RCD, 5 knife switch with breaker, 6 knife switch with fuse, 7 none.
    static int SwitchKindOf(int code);
    static int SwitchKindOfRecord(TDataSet* feederTable);
    int CatalogueFiderSwitchKind(TTable* feederTable, int ownerId, int purpose, int position,
                                 const QString& ownerField, const QString& positionField);
    bool GetFiderDeviceTexts(TTable* feederTable, int ownerId, int position, QString& firstLabel,
                             QString& secondLabel, int& purpose, int& kind, const QString& ownerField,
                             const QString& positionField, bool projectBase);
    void AdvanceOutFiderCell(int purpose, int& outCounter, int& xCursor, int s, bool hasSection, int sectionCell,
                             int lastCell);
    void DrawFiderDevice(TCanvas* canvas, int& xCursor, int blockX, int y, int s, int barHeight,
                         const QString& firstLabel, const QString& secondLabel, int inputsDrawn, int lastCell,
                         int sectionCell, int purpose, int& outCounter, int kind, bool hasSection);

    // --- Label box and label fitting ---
    void ClearImageRect(TImage* image, int left, int top, int right, int bottom);
    void DrawLabelBox(TImage* image, int left, int top, int right, int bottom, const QString& text);
    // Shortens the label in place to fit a grid cell, measured on the canvas
    // it goes to (every canvas writes with the one font; none: that font).
    void FitLabel(QString& text, int length, const TCanvas* canvas = nullptr);

    // --- Geometry and scale lists ---
    void DrawBusbar(TCanvas* canvas, int x, int y, int s, int cells, int height, const QString& caption);
    static int GridWidth(int s, int count);
    int MaxXConnect();
    int MaxYConnect();
    void FillScaleList(TTable* deviceTable, QStringList& list);
    void FillScaleLists(int kind, QStringList& first, QStringList& second);

    // --- Consumer groups ---
    // The one writing of numbers on scheme labels: rounded to `decimals`
    // places (half away from zero; a negative count: unrounded), in the
    // shortest general form with the user's decimal separator; empty for a
    // value that is not finite.
    static QString LabelNumber(double value, int decimals);
    void DrawTechnoEngine(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawTechnoHeater(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawTechnoComplex(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawLamp(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawRozetka(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawShieldPower(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    // The group of the current BDEClient row, with the cable of its own row.
    void DrawConsumer(TCanvas* canvas, int x, int y, int s);
    // Every group of the project at its XConnect/YConnect, in ascending id,
    // with the cable named by the feeder row it is connected to.
    void DrawConsumers(TCanvas* canvas, int s);

private:
    struct LabelStyle;
    enum Device { dvAutomat, dvUzo, dvKnifeSwitch, dvFuze, dvNone };
    struct DevicePair {
        Device First;
        Device Second;
    };
    static DevicePair DevicesOfKind(int kind);
    void DrawDevice(Device device, TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    QString RatedCurrentText(Device device);
    // The breaker and RCD symbol (with the release arc) or the knife switch.
    void DrawContactSymbol(TCanvas* canvas, int x, const QString& label, int s, int cell, int top,
                           const QString& rated, bool releaseArc);
    void DrawConsumerLabels(TCanvas* canvas, const ConsumerData& data, int x, int y, int s, const LabelStyle& style);
    void DrawConsumerStem(TCanvas* canvas, int x, int y, int s);
    void DrawConsumerBox(TCanvas* canvas, int x, int y, int s);
    void ReadConsumerData(ConsumerData& data, const QString& cableTable, int phaseCount);
    void DrawConsumerOfRow(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    int MaxOfField(const QString& fieldName);
};

extern TDrawingShield* DrawingShield;
