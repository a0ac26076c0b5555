#pragma once

// Qt's own texts (standard buttons, file and print dialogs, context menus)
// in Russian, as the rest of the interface is.
namespace Translation {

// Installs Qt's Russian translation `qtbase_ru` from Qt's translations
// folder into the application, once. A missing or unreadable file leaves
// Qt's English texts and the program starts as usual; returns whether the
// translation is installed.
bool InstallQtTranslation();

}  // namespace Translation
