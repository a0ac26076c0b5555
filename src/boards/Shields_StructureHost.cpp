// The switchboard chooser as a host of the structure editor: while it shows,
// the editor's board is the record selected in its tree.
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"

void TShieldsForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (PFider)
        PFider->HostMode = 0;
}

void TShieldsForm::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    // Shown from the switchgear editor, the chooser hands the board back to it.
    if (PFider)
        PFider->HostMode = AShieldsUnitForm && AShieldsUnitForm->isVisible() ? 1 : 2;
}
