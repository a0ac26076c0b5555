#include "equipment/Transformer.h"

TTransformerForm* TransformerForm = nullptr;

TTransformerForm::TTransformerForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TransformerForm"));
}
