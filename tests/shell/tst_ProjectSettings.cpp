// The project settings window, driven as the user does: the spare-length
// check on closing, the method change with its cascade, the cable marks.
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "data/MainBaseData.h"
#include "loads/RedactionSpGroup.h"
#include "model/NetworkModel.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Gives null when the index is past the menu bar, the entry has no submenu or the submenu is
// empty. Callers use the result without a check, so methodChangeSwitchesEverythingTogether
// verifies both menus first. A negative index is not tested for. The action is looked up on each
// call, so a caption is read from the menu as it stands at that moment.
QAction* FirstItemOfMenu(int topIndex)
{
    const QList<QAction*> top = Form1->MainMenu1->actions();
    if (topIndex >= top.size() || !top[topIndex]->menu() || top[topIndex]->menu()->actions().isEmpty())
        return nullptr;
    return top[topIndex]->menu()->actions().first();
}

// The order is a contract: position i here is spare[i] and firstBad in the closing test and
// InFileOrder()[5 + i] in the stored settings. Position 1, for example, is SpareLenShield, which
// the Esc test changes.
QList<QLineEdit*> SpareEdits()
{
    TAdjustmentProjectForm* f = AdjustmentProjectForm;
    return {f->SpareLenWire, f->SpareLenShield, f->SpareLenAutomat, f->SpareLenLamp, f->SpareLenTechno};
}

// QComboBox sends activated only for a choice made by the user, so setCurrentIndex alone would not
// reach the handlers of that signal. Emitting it by hand also works when the index is already
// current, which the repeated choice of SP relies on.
void ChooseMethod(int index)
{
    AdjustmentProjectForm->ComboBox1->setCurrentIndex(index);
    emit AdjustmentProjectForm->ComboBox1->activated(index);
}

// Joins mark and name so that one comparison covers both and the order. A mark without a name
// comes out as "9:", and two marks sharing a name stay distinct.
QStringList Names(const QList<CableData>& list)
{
    QStringList names;
    for (const CableData& d : list)
        names << QStringLiteral("%1:%2").arg(d.wireMark).arg(d.markName);
    return names;
}

// Reads the visible texts in box order, to be set against the list that Names renders from the
// form's data.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

}  // namespace

// The tests work on global objects (the forms, OpenProject(), NetworkRoot), so the state they
// share lives outside this class. What a test allocates into NetworkRoot is handed over to
// cleanup.
class TestProjectSettings : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    // Russian number format has a decimal comma. Set once, before the first fixture is built, so
    // the default locale is in place when the forms are created.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // Qt Test calls init before each test function and again before each data row, so every row
    // starts with its own fixture.
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    // Runs after a failed check too, where the test function has already returned early; a delete
    // at the end of a test would be skipped then. Tests that never set NetworkRoot leave it null,
    // and deleting null does nothing.
    void cleanup()
    {
        // The network goes first, while the fixture's objects still exist. Clearing the pointer
        // keeps the next cleanup from deleting the same object twice.
        delete NetworkRoot;
        NetworkRoot = nullptr;
        objects_.reset();
    }

    void asCreated()
    {
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        QCOMPARE(f->Caption(), QStringLiteral("Настройка проекта"));
        QCOMPARE(f->PageControl1->count(), 3);
        QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("СП31-110-2003"));
        // Spare lengths are kept as text with a decimal comma, not as numbers, so the comparison
        // is of exact spelling.
        QCOMPARE(OpenProject().Settings.SpareLenWire, QStringLiteral("10"));
        QCOMPARE(OpenProject().Settings.SpareLenShield, QStringLiteral("0,8"));
        QCOMPARE(OpenProject().Settings.SpareLenTechno, QStringLiteral("0,5"));
        QVERIFY(OpenProject().Settings.IndicationDoc.isEmpty());
        // RadioButton1 and RadioButton3 are the cable choices for shields and consumers; their
        // counterparts RadioButton2 and RadioButton4 choose wires. The box that is enabled follows
        // the choice: ComboBox2 for shield cables, ComboBox3 for shield wires.
        QVERIFY(f->CheckBox1->isChecked() && f->RadioButton1->isChecked() && f->RadioButton3->isChecked());
        QVERIFY(f->ComboBox2->isEnabled() && !f->ComboBox3->isEnabled());
    }

    void closingChecksTheSpareLengths_data()
    {
        // A refused text is told naming its field and what the field takes.
        QTest::addColumn<QStringList>("spare");
        // Index into SpareEdits() of the edit that must get the focus, or -1 when the row's five
        // texts are all accepted.
        QTest::addColumn<int>("firstBad");
        // Script records a message as caption, "|", text. The leading "|" in these rows therefore
        // means a message with an empty caption.
        QTest::addColumn<QString>("message");
        // Shared ending for the four lengths in metres. The first field is a percentage with its
        // own limit of 100, so its row spells the ending out.
        const QString metres = QStringLiteral(" Введите число не меньше 0 и не больше 10000.");
        QTest::newRow("0, 10 and 0,8 accepted") << QStringList{"10", "0", "0,8", "0,5", "0"} << -1 << "";
        // Whatever the system locale (the test runs under LC_ALL=C).
        QTest::newRow("0.8 accepted") << QStringList{"10", "0.8", "0,8", "0.5", "0"} << -1 << "";
        // "-1" reads as a number and fails on the range, which gives a different wording from
        // "abc", which is no number at all.
        QTest::newRow("-1 refused") << QStringList{"10", "-1", "0,5", "0,5", "0,5"} << 1
                                    << "|«Запас длины кабеля для подключения щитов, м»: \"-1\" вне допустимого." + metres;
        QTest::newRow("abc refused")
            << QStringList{"10", "0,8", "0,5", "abc", "0,5"} << 3
            << "|«Запас длины кабеля для подключения осветительного оборудования, м»: \"abc\" не является числом."
                   + metres;
        // Exponent notation is refused as not being a number, not as being too large, so the
        // wording must be that of "abc".
        QTest::newRow("1e9 refused")
            << QStringList{"10", "0,8", "0,5", "0,5", "1e9"} << 4
            << "|«Запас длины кабеля для подключения технологического оборудования, м»: \"1e9\" не является числом."
                   + metres;
        QTest::newRow("empty refused") << QStringList{"", "0,8", "0,5", "0,5", "0,5"} << 0
                                       << "|«Запас длины кабеля для укладки в процентах»: значение не введено. Введите "
                                          "число не меньше 0 и не больше 100.";
        // Positions 2, 3 and 4 are all bad, yet a single message is expected, for position 2: the
        // check goes in field order and stops at the first failure.
        QTest::newRow("focus on the first bad one")
            << QStringList{"10", "0,5", "0,5м", "-1", ""} << 2
            << "|«Запас длины кабеля для подключения зашитных устройств, м»: \"0,5м\" не является числом." + metres;
    }

    void closingChecksTheSpareLengths()
    {
        QFETCH(QStringList, spare);
        QFETCH(int, firstBad);
        QFETCH(QString, message);
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        const TProjectSettingsTexts before = OpenProject().Settings;
        // Starts from an unmodified, saved project, so that the Save button's state afterwards can
        // only come from the closing.
        OpenProject().SetModified(false);
        OpenProject().SetSaved(true);

        Dialogs::Script script;
        // The callback is queued now and runs while ShowModal below holds the window open. Its
        // return value hands back the result the window has set by then.
        script.AnswerModal([&](QWidget* window) {
            f->IndicationDoc->setText(QStringLiteral("ЭМ-01"));
            f->HasDev->setText(QStringLiteral("Иванов"));
            f->Comtrol->setText(QStringLiteral("Петрова"));
            for (int i = 0; i < 5; ++i)
                SpareEdits()[i]->setText(spare[i]);
            // The spare lengths are on TabSheet1. Leaving another page in front makes the refusal
            // prove that it switches pages before setting the focus.
            f->PageControl1->setCurrentWidget(f->TabSheet3);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            // QVERIFY and QCOMPARE leave the function with a plain return when they fail, which
            // does not compile in a callback that returns a value, hence the void lambda. A
            // failure ends just that inner lambda; the steps after it still run and close the
            // window.
            if (firstBad >= 0) {
                // Refused: the window stays, focus on the bad edit, nothing stored.
                [&] {
                    QVERIFY(window->isVisible());
                    QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet1);
                    QCOMPARE(f->focusWidget(), SpareEdits()[firstBad]);
                    QCOMPARE(OpenProject().Settings, before);
                    QVERIFY(!Form1->SaveButton->isEnabled());
                }();
                // "1" lies within both the percentage and the metre range, so the second click
                // must succeed. This is why the stored values are expected to be "1" in all five
                // places for refused rows.
                for (QLineEdit* edit : SpareEdits())
                    edit->setText(QStringLiteral("1"));
                QTest::mouseClick(f->Button1, Qt::LeftButton);
            }
            [&] { QVERIFY(!window->isVisible()); }();
            return f->ModalResult;
        });
        // An answer is queued just for rows that expect a message. Pending() being 0 afterwards
        // shows that the message did appear and used it up, and Messages() shows that nothing else
        // was asked.
        if (!message.isEmpty())
            script.Answer(mrOk);
        QCOMPARE(f->ShowModal(), int(mrOk));
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages(), message.isEmpty() ? QStringList() : QStringList{message});

        // Closing stores every text as typed and marks the project modified
        // without clearing its saved flag.
        const QStringList stored = OpenProject().Settings.InFileOrder();
        // The file order has the five title-block texts first, so spare[0] is stored[5] and
        // spare[4] is stored[9].
        for (int i = 0; i < 5; ++i)
            QCOMPARE(stored[5 + i], firstBad >= 0 ? QStringLiteral("1") : spare[i]);
        QStringList stamp;
        // Appends the title-block texts in fixed positions. HasCheck and HasConfirm were not
        // filled in and still yield empty entries, which keeps "Петрова" in fifth place.
        f->AddStampTexts(stamp);
        QCOMPARE(stamp, (QStringList{"ЭМ-01", "Иванов", "", "", "Петрова"}));
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
    }

    // Texts the project file could not hold were once saved as "?" or cut
    // to 255 bytes; they are refused as they are typed.
    void refusesTextsTheProjectFileCannotHold_data()
    {
        // The name serves twice: findChild looks up the edit by it, and its position in
        // inFileOrder below selects the stored text. A new row needs a name that fits both.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        const QString w255(255, QChar(0x0416));  // "Ж", one byte in Windows-1251
        QTest::newRow("a Greek letter") << "HasDev" << QStringLiteral("ИвановΩ") << QStringLiteral("Иванов")
                                        << QStringLiteral("Текст поля «Разработал» не может быть сохранен в файле "
                                                          "проекта: символа «Ω» нет в кодовой странице Windows-1251. "
                                                          "Оставлен прежний текст.");
        // The character takes two 16-bit units in a QString. The message has to quote it whole,
        // and neither half may stay behind in the edit.
        QTest::newRow("a character beyond 16 bits")
            << "Comtrol" << QStringLiteral("П") + QString::fromUcs4(U"\U0001F600") << QStringLiteral("П")
            << QStringLiteral("Текст поля «Нормоконтролер» не может быть сохранен в файле проекта: символа «")
                   + QString::fromUcs4(U"\U0001F600") + QStringLiteral("» нет в кодовой странице Windows-1251. "
                                                                     "Оставлен прежний текст.");
        // The limit counts bytes in Windows-1251, where each "Ж" is one byte: 255 of them fit, and
        // the 256th is refused while the first 255 stay. The row "255 bytes fit" covers the
        // accepted side of this boundary.
        QTest::newRow("256 bytes") << "IndicationDoc" << w255 + QStringLiteral("Ж") << w255
                                   << QStringLiteral("Текст поля «Обозначение документа» не может быть сохранен в "
                                                     "файле проекта: текст длиннее 255 байт (в нем 256 байт в кодовой "
                                                     "странице Windows-1251). Оставлен прежний текст.");
        QTest::newRow("a spare length") << "SpareLenShield" << QStringLiteral("1,5Ω") << QStringLiteral("1,5")
                                        << QStringLiteral("Текст поля «Запас длины кабеля для подключения щитов, м» не "
                                                          "может быть сохранен в файле проекта: символа «Ω» нет в "
                                                          "кодовой странице Windows-1251. Оставлен прежний текст.");
        QTest::newRow("255 bytes fit") << "HasConfirm" << w255 << w255 << QString();
    }
    void refusesTextsTheProjectFileCannotHold()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        auto* edit = f->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        Dialogs::Script script;
        script.AnswerModal([&](QWidget* window) {
            // An edit on a hidden page cannot take the focus. This relies on the edit being a
            // direct child of its tab page, since setCurrentWidget ignores a widget that is not a
            // page.
            f->PageControl1->setCurrentWidget(edit->parentWidget());
            edit->setFocus();
            edit->clear();
            // A character outside the 16 bits arrives as one key of its own.
            for (int i = 0; i < typed.size(); ++i) {
                // For "П" followed by a pair the text has three units: i = 0 sends "П", i = 1
                // sends two units and steps to 2, and the loop's own increment then ends it at 3.
                // Without the extra step the low half would be sent again as a key of its own.
                const bool pair = typed.at(i).isHighSurrogate();
                QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, typed.mid(i, pair ? 2 : 1),
                                    Qt::NoModifier);
                i += pair ? 1 : 0;
            }
            // Checked before the window is closed, so the refusal must have happened during
            // typing. What is left in the edit is acceptable, and the click that follows must
            // close the window without a second message.
            [&] { QCOMPARE(edit->text(), kept); }();
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            [&] { QVERIFY(!window->isVisible()); }();
            return f->ModalResult;
        });
        if (!message.isEmpty())
            script.Answer(mrOk);
        QCOMPARE(f->ShowModal(), int(mrOk));
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages(), message.isEmpty() ? QStringList() : QStringList{QLatin1Char('|') + message});
        // Spelled out here independently of the form, so a changed order in InFileOrder() is
        // noticed. A field missing from this list would give index -1, which at() does not accept.
        const QStringList inFileOrder = {"IndicationDoc", "HasDev",         "HasCheck",        "HasConfirm",
                                         "Comtrol",       "SpareLenWire",   "SpareLenShield",  "SpareLenAutomat",
                                         "SpareLenLamp",  "SpareLenTechno"};
        QCOMPARE(OpenProject().Settings.InFileOrder().at(inFileOrder.indexOf(field)), kept);
    }

    // Fault guarded: Esc kept a spare length changed to 1,2, and with «12x»
    // typed it refused to close until the field was fixed. Esc is the
    // window's cancel: it asks «Отменить изменения?»; «Нет» keeps the window
    // open with what was typed, «Да» closes it and leaves the settings, the
    // method (with the loads' captions) and the marks' choice as the window
    // found them, whatever a box holds.
    void escapeLeavesTheSettingsAsFound_data()
    {
        // Selects the branch in changeSomething. For the spare rows the text to enter follows the
        // six characters of "spare ", so "spare 1,2" enters "1,2".
        QTest::addColumn<QString>("change");
        QTest::newRow("a spare length 1,2") << "spare 1,2";
        QTest::newRow("a spare length 12x") << "spare 12x";
        QTest::newRow("a title-block text") << "stamp";
        QTest::newRow("the method") << "method";
        QTest::newRow("wires for the consumers") << "wires";
        QTest::newRow("no automatic connection") << "manual";
    }
    void escapeLeavesTheSettingsAsFound()
    {
        QFETCH(QString, change);
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        // Choosing a method also changes the calculation method of the network, and asFound reads
        // it back, so a root has to exist. It is deleted in cleanup.
        NetworkRoot = new TEShields;
        const TProjectSettingsTexts before = OpenProject().Settings;
        const bool consumerWire = OpenProject().ConsumerWire;
        const auto changeSomething = [&] {
            if (change.startsWith("spare"))
                SpareEdits()[1]->setText(change.mid(6));
            else if (change == "stamp")
                f->HasDev->setText(QStringLiteral("Иванов"));
            else if (change == "method")
                ChooseMethod(1);
            else if (change == "wires")
                f->RadioButton4->setChecked(true);
            else
                f->CheckBox1->setChecked(false);
        };
        // Run twice: after the cancelled change and after a second opening left untouched. It
        // covers the stored settings, the network, the menu caption and the controls, since a
        // method change touches all of these and undoing just some would leave them at odds.
        const auto asFound = [&] {
            QCOMPARE(OpenProject().Settings, before);
            QCOMPARE(SpareEdits()[1]->text(), before.SpareLenShield);
            QVERIFY(f->HasDev->text().isEmpty());
            QVERIFY(OpenProject().IsSp() && !OpenProject().IsRtm());
            // The network holds 1 for the SP method and 0 for RTM.
            QCOMPARE(NetworkRoot->CalcMethod(), 1);
            QCOMPARE(f->ComboBox1->currentIndex(), 0);
            QCOMPARE(FirstItemOfMenu(8)->text(), QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)"));
            QVERIFY(f->CheckBox1->isChecked() && f->RadioButton1->isChecked() && f->RadioButton3->isChecked());
            QVERIFY(f->ComboBox4->isEnabled() && !f->ComboBox5->isEnabled());
            QCOMPARE(OpenProject().ConsumerWire, consumerWire);
            // Nothing but the window's own change marked the project, taken back.
            QVERIFY(!OpenProject().Modified());
            QVERIFY(OpenProject().Saved());
        };
        // Makes the closing checks on Modified() and Saved() meaningful: the project is clean
        // before the window changes anything and has to be clean again after the cancel.
        OpenProject().MarkSaved();
        Dialogs::Script script;
        script.AnswerModal([&](QWidget* window) {
            changeSomething();
            // Returns once the question has been answered. The first Esc meets the queued mrNo and
            // the second meets mrYes, so the order of the two answers matters.
            QTest::keyClick(window, Qt::Key_Escape);
            [&] {
                QVERIFY(window->isVisible());
                if (change.startsWith("spare"))
                    QCOMPARE(SpareEdits()[1]->text(), change.mid(6));
            }();
            QTest::keyClick(window, Qt::Key_Escape);
            [&] { QVERIFY(!window->isVisible()); }();
            return f->ModalResult;
        });
        script.Answer(mrNo).Answer(mrYes);
        QCOMPARE(f->ShowModal(), int(mrCancel));
        QCOMPARE(script.Pending(), 0);
        const QString question = QStringLiteral("Настройка проекта|Отменить изменения?");
        QCOMPARE(script.Messages(), (QStringList{question, question}));
        asFound();

        // Opened again and left at once: nothing changed, nothing is asked.
        script.AnswerModal([&](QWidget* window) {
            QTest::keyClick(window, Qt::Key_Escape);
            return f->ModalResult;
        });
        QCOMPARE(f->ShowModal(), int(mrCancel));
        // The count still stands at the two questions of the first round, and no answer was queued
        // for this one: Esc without changes closes at once.
        QCOMPARE(script.Messages().size(), 2);
        asFound();
    }

    // A text put into a box without typing is refused when the window closes.
    void closingRefusesATextTheFileCannotHold()
    {
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        const TProjectSettingsTexts before = OpenProject().Settings;
        Dialogs::Script script;
        script.AnswerModal([&](QWidget* window) {
            // HasCheck is on TabSheet2, so starting from TabSheet1 makes the refusal bring its
            // page to the front.
            f->PageControl1->setCurrentWidget(f->TabSheet1);
            f->HasCheck->setText(QStringLiteral("Ωмега"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            [&] {
                QVERIFY(window->isVisible());
                QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet2);
                QCOMPARE(f->focusWidget(), f->HasCheck);
                QCOMPARE(OpenProject().Settings, before);
            }();
            // Begins with the Cyrillic letter, which Windows-1251 has, in place of the Greek one.
            // The second click then passes, and the message count stays at one.
            f->HasCheck->setText(QStringLiteral("Омега"));
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            return f->ModalResult;
        });
        script.Answer(mrOk);
        QCOMPARE(f->ShowModal(), int(mrOk));
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages().first().contains(QStringLiteral("«Проверил»")));
        QCOMPARE(OpenProject().Settings.HasCheck, QStringLiteral("Омега"));
    }

    void methodChangeSwitchesEverythingTogether()
    {
        QVERIFY2(FirstItemOfMenu(5) && FirstItemOfMenu(8), "the menus \"Средства\" and \"&Результаты\" have items");
        Dialogs::Script script;  // complete coefficients: no editor may open
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        NetworkRoot = new TEShields;
        const QString spEditor = QStringLiteral("Редактор коэффициентов(СП 31-110-2003)");
        const QString rtmEditor = QStringLiteral("Редактор коэффициентов(РТМ 36.18.32.4 - 92)");
        const QString spCalc = QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)");
        const QString rtmCalc = QStringLiteral("Расчет электрических нагрузок (РТМ 36.18.32.4 - 92)");

        // index is the item to choose, sp whether SP is in force afterwards, and beforeSp whether
        // MethodBefore must name SP, that is, the method in force just before the choice. The
        // third step starts from SP and chooses SP, so both are true.
        struct Step { int index; bool sp; bool beforeSp; };
        // RTM, back to SP, then SP again while SP is in force (a full change too).
        const Step steps[] = {{1, false, true}, {0, true, false}, {0, true, true}};
        for (const Step& step : steps) {
            OpenProject().SetModified(false);
            OpenProject().SetSaved(true);
            // Overwrites the captions so that each step has to write them anew. Otherwise the
            // repeated choice of SP would pass on the texts left by the step before it.
            FirstItemOfMenu(5)->setText(QStringLiteral("?"));
            FirstItemOfMenu(8)->setText(QStringLiteral("?"));
            ChooseMethod(step.index);
            QCOMPARE(OpenProject().IsSp(), step.sp);
            QCOMPARE(OpenProject().IsRtm(), !step.sp);
            QCOMPARE(NetworkRoot->CalcMethod(), step.sp ? 1 : 0);
            QCOMPARE(OpenProject().MethodBefore.Sp, step.beforeSp);
            QCOMPARE(OpenProject().MethodBefore.Rtm, !step.beforeSp);
            QCOMPARE(RedactionSpGroupForm->Caption(), step.sp ? spEditor : rtmEditor);
            QCOMPARE(FirstItemOfMenu(5)->text(), step.sp ? spEditor : rtmEditor);
            QCOMPARE(FirstItemOfMenu(8)->text(), step.sp ? spCalc : rtmCalc);
            QVERIFY(Form1->SaveButton->isEnabled());
            QVERIFY(!OpenProject().Saved());
        }

        // Typing into the box changes no method: only the remembered method
        // and the modified state follow.
        ChooseMethod(1);
        // Here RTM is in force while the remembered method is SP. After one typed character
        // MethodBefore must name RTM: typing copies the method in force, where choosing an item
        // records the previous one.
        OpenProject().MethodBefore.Sp = true;
        OpenProject().SetModified(false);
        OpenProject().SetSaved(true);
        QTest::keyClicks(f->ComboBox1->lineEdit(), QStringLiteral("x"));
        QVERIFY(OpenProject().IsRtm() && !OpenProject().IsSp());
        QCOMPARE(NetworkRoot->CalcMethod(), 0);
        QVERIFY(!OpenProject().MethodBefore.Sp && OpenProject().MethodBefore.Rtm);
        QCOMPARE(FirstItemOfMenu(8)->text(), rtmCalc);
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(!OpenProject().Saved());
    }

    // A project load and a new project put the method box on the method's
    // own item (the box once showed a text that is none of its items, so
    // the window could not tell the project's method); this is no change
    // event, so the project stays unmodified.
    void projectMethodShowsAsItsItem_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("SP 31-110-2003") << true << 0 << "СП31-110-2003";
        QTest::newRow("RTM 36.18.32.4-92") << false << 1 << "РТМ36.18.32.4-92";
    }
    void projectMethodShowsAsItsItem()
    {
        QFETCH(bool, sp);
        QFETCH(int, item);
        QFETCH(QString, text);
        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        NetworkRoot = new TEShields;
        // Puts the other method in force first: 1 for item 0, and 0 for item 1.
        // SelectProjectMethod then has a real switch to make, whichever method the row tests.
        ChooseMethod(1 - item);
        OpenProject().SetModified(false);
        OpenProject().SetSaved(true);

        Form1->SelectProjectMethod(sp);
        QCOMPARE(f->ComboBox1->currentIndex(), item);
        QCOMPARE(f->ComboBox1->currentText(), text);
        QCOMPARE(f->ComboBox1->findText(f->ComboBox1->currentText()), item);
        QCOMPARE(OpenProject().IsSp(), sp);
        QCOMPARE(OpenProject().IsRtm(), !sp);
        // Both MethodBefore flags must match the selected method itself, unlike a user's choice,
        // which leaves the previous method there.
        QCOMPARE(OpenProject().MethodBefore.Sp, sp);
        QCOMPARE(OpenProject().MethodBefore.Rtm, !sp);
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
    }

    void automaticCableMarks()
    {
        Dialogs::Script script;
        // Declared before the database object, so it is destroyed after it: the directory is
        // removed once the file in it is no longer open.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Marks.mdb"));
        // Mark 11 has the name of mark 7; mark 9 has no ElWireMark row.
        TDatabase::CreateBaseFile(path, {
            "CREATE TABLE ElWireMark (id INTEGER PRIMARY KEY, markName VARCHAR(50));"
            "INSERT INTO ElWireMark VALUES (3, 'ВВГ'), (5, 'ПВ1'), (7, 'АВВГ'), (11, 'АВВГ');",
            "CREATE TABLE ElWire (id INTEGER PRIMARY KEY, Name VARCHAR(50), wireMark INTEGER);"
            "INSERT INTO ElWire VALUES (1, 'a', 7), (2, 'b', 3), (3, 'c', 7), (4, 'd', 11), (5, 'e', 9);",
            "CREATE TABLE PWire (id INTEGER PRIMARY KEY, Name VARCHAR(50), wireMark INTEGER);"
            "INSERT INTO PWire VALUES (1, 'p', 5), (2, 'q', 3);"});
        auto base = std::make_unique<TDatabase>(nullptr, QStringLiteral("MarksTest"));
        base->SetFileName(path);
        base->Open();
        const std::pair<TTable*, const char*> tables[] = {
            {MainData->EWireTable, "ElWire"}, {MainData->PWireTable, "PWire"}, {MainData->ElWireMarkTable, "ElWireMark"}};
        for (const auto& [table, name] : tables) {
            // Each table of MainData is closed before it is pointed at the test database, because
            // the form's fill methods read through these same tables.
            table->Close();
            table->SetDatabase(base.get());
            table->SetTableName(QString::fromLatin1(name));
        }

        TAdjustmentProjectForm* f = AdjustmentProjectForm;
        // What opening the window does while cables are selected.
        f->FillShieldCableMarks();
        f->FillConsumerCableMarks();
        // ElWire gives the marks 7, 3, 7, 11, 9 in row order. The repeated 7 is dropped, 11 stays
        // although its name equals that of 7, and 9 stays with an empty name. Duplicates are thus
        // judged by mark, and the first entry becomes the selected mark.
        const QStringList cables = {"7:АВВГ", "3:ВВГ", "11:АВВГ", "9:"};
        QCOMPARE(Names(f->CableMarks), cables);
        QCOMPARE(Items(f->ComboBox2), (QStringList{"АВВГ", "ВВГ", "АВВГ", ""}));
        QCOMPARE(f->ShieldWireMark, 7);
        QCOMPARE(f->ConsumerWireMark, 7);

        // Picking a name takes the first mark of that name.
        f->ComboBox2->setCurrentIndex(1);
        emit f->ComboBox2->activated(1);
        QCOMPARE(f->ShieldWireMark, 3);
        // Item 2 is mark 11, but its name "АВВГ" is found first at mark 7, so 7 is the result.
        f->ComboBox4->setCurrentIndex(2);
        emit f->ComboBox4->activated(2);
        QCOMPARE(f->ConsumerWireMark, 7);

        // Wires for both groups.
        QTest::mouseClick(f->RadioButton2, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::mouseClick(f->RadioButton4, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(f->RadioButton2->isChecked() && f->RadioButton4->isChecked());
        // Wires come from PWire in row order and take their names from the same ElWireMark table
        // as the cables. Switching a group to wires also moves its mark to the first wire, 5.
        QCOMPARE(Names(f->WireMarks), (QStringList{"5:ПВ1", "3:ВВГ"}));
        QCOMPARE(Items(f->ComboBox5), (QStringList{"ПВ1", "ВВГ"}));
        QCOMPARE(f->ShieldWireMark, 5);
        QCOMPARE(f->ConsumerWireMark, 5);
        QVERIFY(OpenProject().ConsumerWire);
        QVERIFY(f->ComboBox3->isEnabled() && !f->ComboBox2->isEnabled());
        QVERIFY(f->ComboBox5->isEnabled() && !f->ComboBox4->isEnabled());

        // Clearing "Автоматически" returns both groups to cables and disables them.
        QTest::mouseClick(f->CheckBox1, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(!f->CheckBox1->isChecked());
        QVERIFY(f->RadioButton1->isChecked() && f->RadioButton3->isChecked());
        QCOMPARE(f->ShieldWireMark, 7);
        QCOMPARE(f->ConsumerWireMark, 7);
        QVERIFY(!OpenProject().ConsumerWire);
        // With the group boxes disabled, isEnabled() is false for everything inside them.
        // isEnabledTo leaves the group's own state out and shows which box will be usable once the
        // group is enabled again.
        QVERIFY(f->ComboBox2->isEnabledTo(f->GroupBox1) && f->ComboBox4->isEnabledTo(f->GroupBox2));
        QVERIFY(!f->ComboBox3->isEnabledTo(f->GroupBox1) && !f->ComboBox5->isEnabledTo(f->GroupBox2));
        QVERIFY(!f->GroupBox1->isEnabled() && !f->GroupBox2->isEnabled());
        QTest::mouseClick(f->CheckBox1, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(f->GroupBox1->isEnabled() && f->GroupBox2->isEnabled());

        // An empty cable table: an empty list, nothing selected, the marks stay.
        {
            // Empties ElWire through a table object of its own. Each Delete removes the current
            // row, so the loop ends when none is left, and the scope ends the object's life before
            // the database is released.
            TTable query(nullptr, QStringLiteral("Cleaner"));
            query.SetDatabase(base.get());
            query.SetTableName(QStringLiteral("ElWire"));
            query.Open();
            while (!query.IsEmpty())
                query.Delete();
        }
        f->FillShieldCableMarks();
        QVERIFY(f->CableMarks.isEmpty());
        QCOMPARE(f->ComboBox2->count(), 0);
        QCOMPARE(f->ShieldWireMark, 7);

        // The tables refer to the database by a plain pointer, so they are closed while it still
        // exists.
        for (const auto& [table, name] : tables)
            table->Close();
        base.reset();
        QCOMPARE(script.Pending(), 0);
    }
};

// Supplies main with a QApplication, which the widgets need. The generated moc code is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProjectSettings)
#include "tst_ProjectSettings.moc"
