#pragma once
#include "platform/Forms.h"

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);

    // Redraws the whole network scheme; the scheme-drawing subsystem fills it.
    void RedrawScheme(int step, int smallStep, const QString& text);
    // Rebuilds the project tree panel's tree from BDEClient; the project-tree subsystem fills it.
    void BuildProjectTree();
};

extern TShieldsForm* ShieldsForm;
