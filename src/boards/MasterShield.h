#pragma once
#include "platform/Forms.h"

class TcxVerticalGrid;

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);

    // Starts the switchboard installation wizard on the selected project-tree node.
    void Start();

    // 1 when the text is no number in the user's locale, or not a finite
    // number above zero ("inf", "nan", "1e999" included); else 0.
    static int IsBadNumber(const QString& text);

    // 1 or 2 while input 1 or 2 is being connected to a transformer.
    int Tag = 0;
    // The wizard's grid: "Выбор щитов", "Подключение, ввод № 1",
    // "Подключение, ввод № 2" and the rows of the board's data.
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    // Gives the grid's row of that caption the value; nothing when the grid
    // has no such row.
    void SetRowValue(const QString& caption, const QString& value);
};

extern TAMasterShield* AMasterShield;
