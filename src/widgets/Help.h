#pragma once
#include <QString>

#include <functional>

class QWidget;

// The help viewer: a window over the program's own HTML pages in
// <program folder>/Help. Its display function is taken once by the main
// window; when the pages are missing there is no function and the help
// command says so instead.
namespace Help {

// Display command: show a topic.
constexpr int DisplayTopic = 0;

// The viewer's display function: owner, target ("KLVA.chm::/Main.html" shows
// that page; "KLVA.chm" alone shows the default page Main.html), command, data.
using DisplayFunction =
    std::function<void(QWidget* owner, const QString& target, int command, int data)>;

// The display function when Help/Main.html is present, otherwise empty.
DisplayFunction LoadDisplayEntry();

// The folder of the help pages, with a trailing '/'.
QString Folder();

// The page a target names, as a full path inside the help folder; a target
// naming no page, or a page outside the folder, gives the default page.
QString PageOf(const QString& target);

// The help window once it has been shown, otherwise nullptr.
QWidget* Window();

}  // namespace Help
