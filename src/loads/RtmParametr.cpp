/*
 * Sets up only the name and caption of the window; Confirmed keeps its default.
 */
#include "loads/RtmParametr.h"

TRtmParameterForm* RtmParameterForm = nullptr;

TRtmParameterForm::TRtmParameterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RtmParameterForm"));
    SetCaption(QStringLiteral("Групповые характеристики освещения (РТМ36)"));
}
