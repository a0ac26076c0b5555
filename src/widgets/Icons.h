#pragma once
#include <QIcon>

// Tool-bar pictures Qt's standard set lacks: the desktop theme's own when it
// has one, else drawn here, so a command never shows an unrelated picture.
namespace Icons {

QIcon Printer();  // "Печать"
QIcon Help();     // "Справка"

}  // namespace Icons
