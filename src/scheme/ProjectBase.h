#pragma once
#include "platform/Forms.h"

class QVBoxLayout;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;

// The project tree panel. Created hidden like every window, it is docked at
// the left edge of the main window when that window is first shown and
// then lives there as a panel; the "Вид" menu shows and hides it.
class TProjectBS : public TForm {
    Q_OBJECT
public:
    explicit TProjectBS(QWidget* owner = nullptr);

    // The panel's contents (the project tree) are laid out here.
    QVBoxLayout* Content = nullptr;

    // Empties the project tree (the scheme window closed); the tree comes with its subsystem.
    void ClearProjectTree();
    // The tree of a new project: root, "Электрическая сеть", "Оборудование", "Документы",
    // "Спецификация", "Кабельный журнал", expanded, "Оборудование" selected; filled with the tree.
    void BuildNewProjectTree(const QString& projectName);

    // --- Row builders of every property grid (ProjectBase_Rows.cpp) ---
    // A text row as the last child of the parent (the top level for none);
    // an empty value leaves the row without a value.
    TcxEditorRow* AddTextRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption,
                             const QString& value, bool readOnly);
    // A combo row with the items in list order; always editable, whatever
    // the flag says.
    TcxEditorRow* AddComboRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption,
                              const QString& value, const QStringList& items, bool flag);
    // Refills a combo row's items and sets its value to "0"; nothing for none.
    void SetComboItems(TcxEditorRow* row, const QStringList& items);

    // The first three characters of a node text (the whole text when
    // shorter), by which switchboard ("Щит") and group ("Гр.") nodes are told.
    static QString TextPrefix(const QString& text);
};

extern TProjectBS* ProjectBS;
