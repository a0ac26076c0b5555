#pragma once
#include "widgets/Forms.h"

class QFrame;
class QLabel;
class QPushButton;

// The About window: shown not modally from the Help menu, it stays above
// the program's other windows until "OK" closes it.
class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    // The maker's contact address, shown by Label1 and opened as a mail link.
    static const QString ContactAddress;

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;

    void Label1Click();
    void Label1MouseMove();
    void Label1MouseLeave();
    void OKButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void SetLinkColor(const QColor& color);
};

extern TAboutBox* AboutBox;
