#pragma once
#include <QString>
#include <QStringList>

class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;

// The row builders with which every property grid of the program is filled.
// A text row as the last child of the parent (the top level for none);
// an empty value leaves the row without a value.
TcxEditorRow* AddTextRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                         bool readOnly);
// A combo row with the items in list order; always editable, whatever the
// flag says.
TcxEditorRow* AddComboRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                          const QStringList& items, bool flag);
// Refills a combo row's items and sets its value to "0"; nothing for none.
void SetComboItems(TcxEditorRow* row, const QStringList& items);
