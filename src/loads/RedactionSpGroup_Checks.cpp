// The grid check of the coefficient editor: OK and closing wait for every
// demand-factor and power-factor row.
#include "loads/RedactionSpGroup.h"
#include "loads/RedactionSpGroup_Captions.h"

#include "widgets/VerticalGrid.h"

TcxEditorRow* TRedactionSpGroupForm::FirstEmptyDemandRow() const
{
    const QString& demand = RedactionSpGroupCaptions::Demand;
    const QString& cos = RedactionSpGroupCaptions::Cos;
    // The first row is always a category.
    for (int i = 1; i < cxVerticalGrid1->RowCount(); ++i) {
        TcxCustomRow* row = cxVerticalGrid1->RowAt(i);
        if (row->IsCategory() || (row->Caption() != demand && row->Caption() != cos))
            continue;
        auto* editor = static_cast<TcxEditorRow*>(row);
        if (!editor->HasValue() || editor->Value().isEmpty())
            return editor;
    }
    return nullptr;
}

bool TRedactionSpGroupForm::AllDemandRowsFilled() const
{
    return FirstEmptyDemandRow() == nullptr;
}
