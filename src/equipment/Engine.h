#pragma once
#include "equipment/ChooserFrame.h"

class TTable;
struct TcxEditSender;

// "База данных (асинхронные двигатели)": the motor catalogue (ElDbEngine)
// of the technological-equipment editor; "OK" gives the editor's item the
// motor's nine characteristics.
class TEngineForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TEngineForm(QWidget* owner = nullptr);

    void Button1Click() override;
    // The rated voltage follows the phase count, also in the record.
    void PhaseCountChange(const TcxEditSender& sender, int index);
    // The catalogue field's text (catalogue standing on the copy) into the
    // item field of the list's current item, which the caller holds in
    // edit and posts once, and into the editor's row of that caption. A
    // text the item field cannot take leaves the field and the row as they
    // were: false.
    static bool CopyCatalogueField(TTable* catalogue, const QString& itemField, const QString& rowCaption,
                                   const QString& catalogueField);
};

extern TEngineForm* EngineForm;
