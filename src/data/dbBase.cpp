#include "data/dbBase.h"

TFormBase* FormBase = nullptr;

TFormBase::TFormBase(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FormBase"));
    CreateProjectDatasets();
    FormCreate();
}

TFormBase::~TFormBase()
{
    FormDestroy();
}

void TFormBase::FormCreate()
{
    resize(580, 430);
    CreateRecordGrid();
}

void TFormBase::FormDestroy()
{
    // The table-name list exists only once a normative base was connected.
    if (BaseTableNamesExist) {
        BaseTableNames.clear();
        BaseTableNamesExist = false;
    }
}
