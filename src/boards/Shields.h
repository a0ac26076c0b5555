#pragma once
#include "platform/Forms.h"

class TTable;
class TTreeView;

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);

    // Redraws the whole network scheme; the scheme-drawing subsystem fills it.
    void RedrawScheme(int step, int smallStep, const QString& text);
    // Rebuilds a project tree (the panel's) from BDEClient: the fixed nodes,
    // every switchboard and consumer group under the switchboard that feeds
    // it, expanded, the node at absolute index 3 selected; the panel's
    // ShieldCounter continues from the largest "Щит" + N of the project.
    void BuildProjectTree(TTreeView* tree);
    // The name of the project transformer of an input (0 or 1): the first
    // transformer row with that IndexTransformer, its record in the table
    // ("" when there is none). BDEClient ends indexed on "id" at the row of
    // the switchboard.
    void TransformerName(TTable* transformers, int shieldId, int input, QString& name);
};

extern TShieldsForm* ShieldsForm;
