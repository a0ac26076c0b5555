#pragma once
#include <QString>

// Modal results, as the windows' buttons and message boxes report them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                    mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The messages the layers below the windows put to the user. Those layers
// own this small interface and know no window: the windows' Dialogs
// implement it (a message box over the window that takes input, or a
// test's script) and the program installs that implementation when it
// creates its windows. Without one, a message goes to the error stream and
// gets the answer of a box closed by its title bar.
namespace Messages {

// Button sets of a message box.
enum Buttons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel };
// Icons of a message box.
enum Icon { mtNone, mtInformation, mtWarning, mtError, mtConfirmation };

class TReporter {
public:
    virtual ~TReporter() = default;
    // Shows the message and returns the modal result of the answer.
    virtual int MessageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) = 0;
    // The same with `details`, a text too long for the box (a whole list the
    // box names the start of), where the user can read and copy it. A
    // reporter without such a place shows the two as one text.
    virtual int DetailedMessageBox(const QString& text, const QString& details, const QString& caption,
                                   Buttons buttons, Icon icon)
    {
        return MessageBox(text + QStringLiteral("\n\n") + details, caption, buttons, icon);
    }
};

// The reporter messages go to from now on (null: the error stream).
void SetReporter(TReporter* reporter);
TReporter* Reporter();

// The answer a box gets when it is closed without a button: Cancel, or OK
// for a box with OK alone, or No for Yes/No.
int ClosedAnswer(Buttons buttons);

// Puts a message to the user through the installed reporter; non-empty
// `details` go where the user can read and copy them (the box's details).
int MessageBox(const QString& text, const QString& caption = QString(), Buttons buttons = mbOK,
               Icon icon = mtNone, const QString& details = QString());

// The words that refuse a typed text of `length` characters where its
// field `field` keeps at most `longest`: a name is refused, never cut.
QString TooLongText(const QString& field, int length, int longest);

}  // namespace Messages
