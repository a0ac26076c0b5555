#include "platform/Messages.h"

#include <cstdio>

namespace Messages {
namespace {
TReporter* installedReporter = nullptr;
}

void SetReporter(TReporter* reporter)
{
    installedReporter = reporter;
}

TReporter* Reporter()
{
    return installedReporter;
}

int ClosedAnswer(Buttons buttons)
{
    return buttons == mbOK ? mrOk : buttons == mbYesNo ? mrNo : mrCancel;
}

int MessageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon)
{
    if (installedReporter != nullptr)
        return installedReporter->MessageBox(text, caption, buttons, icon);
    const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return ClosedAnswer(buttons);
}

}  // namespace Messages
