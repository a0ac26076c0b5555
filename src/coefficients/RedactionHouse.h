#pragma once
#include "coefficients/FlatGroupForm.h"

#include <optional>

// Editor of one group of ordinary flats (TEHouse: area of a flat and number
// of flats) over its rows in the equipment wizard's grid. Nothing in the
// program opens it; it lives from start-up to exit.
class TRedactionHouseForm : public TFlatGroupForm {
    Q_OBJECT
public:
    explicit TRedactionHouseForm(QWidget* owner = nullptr);

    // "OK": area and count into the focused group and its rows.
    void Button1Click();
    // "Удапить": the focused group and its rows, after the question.
    void Button2Click();

protected:
    bool HasGroup(TEShieldPower* building, int tag) const override;
    void FreeGroups(TEShieldPower* building, int tag) override;
    bool ReadFields() override;
    void WriteGroup(TEShieldPower* building, int tag) override;

private:
    double area_ = 0.0;
    int count_ = 0;
};

extern TRedactionHouseForm* RedactionHouseForm;
