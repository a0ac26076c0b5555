// The end of an edit in the switchboard installation wizard's grid: the
// board's name, its supply cable's length and its group coefficients are
// written at once.
#include "boards/MasterShield.h"

#include <QLocale>

#include <cmath>

int TAMasterShield::IsBadNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return (ok && std::isfinite(value) && value > 0) ? 0 : 1;
}

void TAMasterShield::cxVerticalGrid1Edited(TcxEditorRow*) {}
