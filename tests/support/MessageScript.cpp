#include "support/MessageScript.h"

#include <QtGlobal>

MessageScript::MessageScript()
    : previous_(::Messages::Reporter())
{
    ::Messages::SetReporter(this);
}

MessageScript::~MessageScript()
{
    ::Messages::SetReporter(previous_);
}

MessageScript& MessageScript::Answer(int modalResult)
{
    answers_.append(modalResult);
    return *this;
}

QStringList MessageScript::Messages() const
{
    QStringList out;
    for (const Message& m : asked_)
        out << m.caption + QLatin1Char('|') + m.text;
    return out;
}

int MessageScript::MessageBox(const QString& text, const QString& caption, ::Messages::Buttons buttons,
                              ::Messages::Icon icon)
{
    return DetailedMessageBox(text, QString(), caption, buttons, icon);
}

int MessageScript::DetailedMessageBox(const QString& text, const QString& details, const QString& caption,
                                      ::Messages::Buttons buttons, ::Messages::Icon icon)
{
    asked_.append({text, caption, buttons, icon, details});
    if (answers_.isEmpty())
        qFatal("Unscripted message: caption \"%s\", text \"%s\"", qPrintable(caption), qPrintable(text));
    return answers_.takeFirst();
}
