#pragma once

class QFileDialog;

// The file and folder dialogs of the program: Qt's own dialog on every
// desktop (a desktop's dialog speaks the system's language and is no window
// the program can keep above its own), wholly in Russian whatever the system
// locale: Qt's translation gives the captions and buttons, and the list's
// kinds, sizes and dates, which Qt takes from the system locale, are
// written in the program's (Russian) locale here.
namespace FileDialogs {

// Makes `dialog` show its folders and files in Russian; before it is shown.
void UseProgramLanguage(QFileDialog& dialog);

}  // namespace FileDialogs
