#pragma once
#include "equipment/ChooserFrame.h"

// "База данных (трансформаторы)": the transformer catalogue (ElTransformer).
// "OK" hands the copy to the opener the switchboard wizard's Tag names
// (1, 2 its inputs, 3 the set-up wizard) and refreshes the set-up
// wizard's check "Sном.транс > Sрас".
class TTransformerForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TTransformerForm(QWidget* owner = nullptr);

    void Button1Click() override;
    // Before a showing: the tree rebuilt from "ElTransformer" when an import
    // has added transformers since it was built, then collapsed with
    // "Трансформаторы" selected and expanded.
    void ShowTransformersNode();
};

extern TTransformerForm* TransformerForm;
