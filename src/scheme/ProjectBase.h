#pragma once
#include "platform/Forms.h"

class QVBoxLayout;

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

    // The first three characters of a node text (the whole text when
    // shorter), by which switchboard ("Щит") and group ("Гр.") nodes are told.
    static QString TextPrefix(const QString& text);
};

extern TProjectBS* ProjectBS;
