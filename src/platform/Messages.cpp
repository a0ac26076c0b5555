/*
 * Sends each message to the installed reporter or, without one, to the error stream, so the caller
 * gets a modal result either way.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace Messages {
namespace {
// Not owned: nothing here deletes it, so a reporter must outlive its installation or be replaced
// first.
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

int MessageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon, const QString& details)
{
    if (installedReporter != nullptr)
        return details.isEmpty() ? installedReporter->MessageBox(text, caption, buttons, icon)
                                 : installedReporter->DetailedMessageBox(text, details, caption, buttons, icon);
    const QString whole = details.isEmpty() ? text : text + QStringLiteral("\n") + details;
    // Caption "Open", text "Failed" and details "a.db" print "Open: Failed" and then "a.db" on its
    // own line.
    const QString line = caption.isEmpty() ? whole : caption + QStringLiteral(": ") + whole;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return ClosedAnswer(buttons);
}

QString TooLongText(const QString& field, int length, int longest)
{
    return QStringLiteral("«%1»: текст из %2 знаков длиннее допустимого. Введите не больше %3 знаков.")
        .arg(field)
        .arg(length)
        .arg(longest);
}

}  // namespace Messages
