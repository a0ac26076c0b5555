// The progress window of long base operations.
#include "widgets/progress.h"

#include <QProgressBar>
#include <QtTest>

class TestProgressForm : public QObject {
    Q_OBJECT
private slots:
    // The protocol of the base operations: maximum = steps, position per step.
    void progressWindowFollowsTheSteps()
    {
        TProgressForm progress;
        QVERIFY(!progress.isVisible());
        QCOMPARE(progress.size(), QSize(314, 56));
        QCOMPARE(progress.minimumSize(), progress.maximumSize());
        QVERIFY(progress.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(progress.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(progress.ProgressBar1->geometry(), QRect(8, 8, 289, 12));
        QCOMPARE(progress.ProgressBar1->maximum(), 100);
        progress.show();
        progress.ProgressBar1->setMinimum(0);
        progress.ProgressBar1->setMaximum(7);
        for (int step = 1; step <= 7; ++step)
            progress.ProgressBar1->setValue(step);
        QCOMPARE(progress.ProgressBar1->value(), 7);
        progress.close();
        QVERIFY(!progress.isVisible());
    }
};

QTEST_MAIN(TestProgressForm)
#include "tst_ProgressForm.moc"
