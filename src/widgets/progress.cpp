#include "widgets/progress.h"

#include <QProgressBar>
#include <QShowEvent>

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the progress window.
    EscapeCloses = false;
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without border or caption the whole window is its client area.
    setFixedSize(314, 56);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 8, 289, 12);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

void TProgressForm::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    if (!e->spontaneous())
        CenterOnScreen();
}
