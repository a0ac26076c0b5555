#pragma once
#include "platform/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

// The answers a test of the layers below the windows gives to the messages
// they put (platform/Messages.h), without any window: installed while it
// lives, it records every message and answers from its list; a message it
// has no answer for ends the test with the message, as an unscripted dialog
// does in a window test (Dialogs::Script).
class MessageScript : public ::Messages::TReporter {
public:
    struct Message {
        QString text;
        QString caption;
        ::Messages::Buttons buttons = ::Messages::mbOK;
        ::Messages::Icon icon = ::Messages::mtNone;
        QString details;
    };

    MessageScript();
    ~MessageScript() override;
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Answers, consumed in the order the messages come.
    MessageScript& Answer(int modalResult);

    const QList<Message>& Asked() const { return asked_; }
    // Messages asked so far, as "caption|text".
    QStringList Messages() const;
    int Pending() const { return int(answers_.size()); }

    int MessageBox(const QString& text, const QString& caption, ::Messages::Buttons buttons,
                   ::Messages::Icon icon) override;
    int DetailedMessageBox(const QString& text, const QString& details, const QString& caption,
                           ::Messages::Buttons buttons, ::Messages::Icon icon) override;

private:
    ::Messages::TReporter* previous_ = nullptr;
    QList<int> answers_;
    QList<Message> asked_;
};
