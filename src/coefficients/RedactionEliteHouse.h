#pragma once
#include "coefficients/FlatGroupForm.h"

class QComboBox;

// Editor of one group of flats of increased comfort (TEEliteHouse: declared
// power of a flat, number of flats, and either the demand-factor table or a
// hand-entered factor) over its rows in the equipment wizard's grid.
// Nothing in the program opens it; it lives from start-up to exit.
class TRedactionEliteHouseForm : public TFlatGroupForm {
    Q_OBJECT
public:
    explicit TRedactionEliteHouseForm(QWidget* owner = nullptr);

    // The table of demand factors for flats of increased comfort.
    static inline const QString SpTableFile = QStringLiteral("\\Lighting_7kpk.xml");

    QLabel* Label3 = nullptr;       // "Использовать таблицу коэффициентов спроса"
    QLabel* Label4 = nullptr;       // "Коэффициент спроса"
    QComboBox* ComboBox1 = nullptr; // "Да", "Нет"
    QLineEdit* Edit3 = nullptr;     // hand-entered demand factor

    void Button1Click();
    void Button2Click();
    // "Да": the factor field empty, disabled, in the scroll-bar colour;
    // "Нет": editable in the window colour.
    void ComboBox1Change();

protected:
    bool HasGroup(TEShieldPower* building, int tag) const override;
    void FreeGroups(TEShieldPower* building, int tag) override;
    bool ReadFields() override;
    void WriteGroup(TEShieldPower* building, int tag) override;

private:
    double power_ = 0.0;
    int count_ = 0;
    bool useTable_ = true;
    double kc_ = 1.0;
};

extern TRedactionEliteHouseForm* RedactionEliteHouseForm;
