#include "normbase/ImportForm.h"

TImportBaseForm* ImportBaseForm = nullptr;

TImportBaseForm::TImportBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ImportBaseForm"));
}
