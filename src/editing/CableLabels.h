#pragma once
// The labels of a cable line on the scheme picture: the cable's mark and its
// cores-and-section text as the scheme's one rule writes them
// (TDrawingShield::CableTexts on the line's row: runs, parallel count), each in a white box that also blots out the label
// of the cable the line had before. Measured and drawn on Form2's picture
// with its one font; nothing else of the scheme is drawn.
#include <QList>
#include <QString>

class TECustomWire;
class TEInFider;
class TEOutFider;

// The trunk labels of a switchboard of a trunk chain at its label point (its
// first input's connection point, or its own); the boxes are as wide as the
// wider of the cable's name and the trunk cable named last
// (TAdjustmentParameter::LastMagistralWireName). The texts are those of the
// member's line row (its first input, else its own row) with the cable given.
void DrawMagistralLabels(const QString& name, const QString& tableName, int wireId, int lineRowId, int x, int y);

// The labels of an outgoing feeder's line: the cable's mark and its
// cores-and-section text at both ends; of an input's line, at the input.
// The model's TELWire/TEPWire::DrawOutFiderLabels and DrawInFiderLabels
// come here through the model's host.
void DrawOutFiderLabels(TEOutFider* fider, TECustomWire* wire, const QString& previousName);
void DrawInFiderLabels(TEInFider* fider, TECustomWire* wire, const QString& previousName);

// Consumer groups drawn anew in place on the scheme picture (their symbols
// and labels, which name their lines' cables), the rest of the scheme as it
// is but for a neighbour whose label room they narrowed, drawn again too;
// the scheme's rows are read once. BDEClient keeps its row. Nothing without
// a recorded scheme picture.
void RedrawConsumers(const QList<int>& groupRowIds);
