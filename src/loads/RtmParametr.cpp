#include "loads/RtmParametr.h"

TRtmParameterForm* RtmParameterForm = nullptr;

TRtmParameterForm::TRtmParameterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RtmParameterForm"));
}
