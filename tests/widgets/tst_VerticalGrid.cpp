#include "widgets/VerticalGrid.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The vertical property grid driven as a user drives it: clicks on cells,
// typed keys, Enter, Escape, the combo's list and the ellipsis button; the
// events are recorded in the order the grid raises them.
class TestVerticalGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    TcxVerticalGrid* grid_ = nullptr;
    QStringList log_;

    void click(const QRect& r, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(!r.isNull());
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, modifiers, r.center());
    }
    // Keys go where the user's keys go: to the widget that has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, k, modifiers);
    }
    // Typed characters, Cyrillic included, one key event each.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    TcxEditorRow* textRow(TcxCustomRow* parent, const QString& caption, const QString& value)
    {
        TcxEditorRow* row = grid_->AddEditor(parent);
        row->SetCaption(caption);
        if (!value.isEmpty())
            row->SetValue(value);
        return row;
    }
    TcxEditorRow* comboRow(TcxCustomRow* parent, const QString& caption, const QStringList& items)
    {
        TcxEditorRow* row = textRow(parent, caption, QString());
        row->SetEditorKind(TcxEditorKind::Combo)->Items = items;
        return row;
    }
    void record()
    {
        grid_->OnEditing = [this](TcxEditorRow* r, bool&) { log_ << "Editing " + r->Caption(); };
        grid_->OnKeyPress = [this](TcxEditorRow*, QChar& k) { log_ << QStringLiteral("Key ") + k; };
        grid_->OnEditValueChanged = [this](TcxEditorRow* r) { log_ << "ValueChanged " + r->Caption(); };
        grid_->OnEdited = [this](TcxEditorRow* r) { log_ << "Edited " + r->Caption(); };
    }

private slots:
    void init()
    {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        grid_ = new TcxVerticalGrid(window_.get(), QStringLiteral("cxVerticalG"));
        layout->addWidget(grid_);
        window_->resize(400, 400);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        grid_->setFocus();
        log_.clear();
    }
    void cleanup()
    {
        window_.reset();
        grid_ = nullptr;
    }

    void rowsInTreeOrder()
    {
        TcxCategoryRow* a = grid_->AddCategory();
        a->SetCaption("A");
        TcxEditorRow* a1 = textRow(a, "a1", "1");
        textRow(a1, "a1x", "");
        TcxCategoryRow* b = grid_->AddCategory();
        b->SetCaption("B");
        textRow(b, "same", "first");
        textRow(a, "same", "second");  // later in time, earlier in tree order
        QStringList order;
        for (int i = 0; i < grid_->RowCount(); ++i)
            order << grid_->RowAt(i)->Caption();
        QCOMPARE(order, QStringList({"A", "a1", "a1x", "same", "B", "same"}));
        QCOMPARE(static_cast<TcxEditorRow*>(grid_->RowByCaption("same"))->Value(), QString("second"));
        QVERIFY(!grid_->RowByCaption("SAME"));
        grid_->CaptionCase = Qt::CaseInsensitive;
        QCOMPARE(static_cast<TcxEditorRow*>(grid_->RowByCaption("SAME"))->Value(), QString("second"));
        grid_->CaptionCase = Qt::CaseSensitive;
        // A row that was never given a value reads back as an empty text.
        auto* empty = static_cast<TcxEditorRow*>(grid_->RowByCaption("a1x"));
        QVERIFY(!empty->HasValue());
        QCOMPARE(empty->Value(), QString());
        grid_->RemoveRow(a1);
        QCOMPARE(grid_->RowCount(), 4);
        QVERIFY(!grid_->RowByCaption("a1x"));
        grid_->ClearRows();
        QCOMPARE(grid_->RowCount(), 0);
    }

    // Fault: captions were cut at the width the window set ("Использовать
    // таблицы СП31-110 для за…" twice). The caption column widens until the
    // longest caption shows whole, never below the set width, and leaves a
    // third of the grid (at least kMinValueWidth) to the values; a caption
    // renamed later widens it too.
    void captionColumnShowsTheLongestCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fits");  // "set", "whole" or "capped"
        QTest::newRow("short keeps the set width") << "Имя" << "set";
        QTest::newRow("long shows whole")
            << "Использовать таблицы СП31-110 для заполнения коэффициентов" << "whole";
        QTest::newRow("longer than the grid is capped") << QString(120, QChar(u'Ш')) << "capped";
    }
    void captionColumnShowsTheLongestCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, fits);
        window_->resize(1000, 400);
        QApplication::processEvents();
        grid_->SetHeaderWidth(120);
        TcxCategoryRow* general = grid_->AddCategory();
        general->SetCaption("Общие");
        TcxEditorRow* other = textRow(general, "Длина", "1");
        TcxEditorRow* row = textRow(general, "x", "1");
        row->SetCaption(caption);  // a rename after the row was added
        const int viewport = grid_->viewport()->width();
        const int textLeft = 1 * 14 + 9 + 6;  // level 1: indent, fold box, gap
        const int need = textLeft + grid_->fontMetrics().horizontalAdvance(caption) + 4;
        const int expected = fits == "set" ? 120 : fits == "whole" ? need : viewport - std::max(80, viewport / 3);
        QVERIFY2(fits != "whole" || need > 120, "the long caption must need more than the set width");
        QCOMPARE(grid_->HeaderWidth(), 120);
        QCOMPARE(grid_->CaptionWidth(), expected);
        QCOMPARE(grid_->CaptionRect(row).width(), expected);
        QCOMPARE(grid_->CaptionRect(other).width(), expected);
        QCOMPARE(grid_->ValueRect(row).left(), expected + 1);
        QVERIFY(grid_->ValueRect(row).width() >= std::max(80, viewport / 3) - 1);
    }

    // Fault: captions were cut in the middle even in windows of the sizes
    // they are built for («Наименов…горий ЭП», and "Использовать таблицы
    // СП31-110 для за…" twice in a 580-pixel wizard). A caption too long for
    // its column wraps onto up to three lines and its row grows to hold
    // them, so it shows whole; rows below move down, clicks find them.
    void longCaptionsWrapWhole()
    {
        window_->resize(580, 400);
        QApplication::processEvents();
        grid_->SetHeaderWidth(240);
        const QString start = "Использовать таблицы СП31-110 для задания коэффициентов спроса ";
        TcxEditorRow* lighting = textRow(nullptr, "x", "Да");
        TcxEditorRow* sockets = textRow(nullptr, "y", "Да");
        lighting->SetCaption(start + "освещения");
        sockets->SetCaption(start + "розеточной сети");
        TcxEditorRow* shortRow = textRow(nullptr, "Длина кабеля, м", "1");
        QApplication::processEvents();
        const int line = grid_->fontMetrics().height();
        const int room = grid_->CaptionWidth() - (9 + 6) - 2;  // level 0: fold box, gap
        QVERIFY2(grid_->fontMetrics().horizontalAdvance(lighting->Caption()) > room,
                 "the caption must be too long for one line");
        for (TcxEditorRow* row : {lighting, sockets}) {
            QCOMPARE(grid_->ShownCaption(row), row->Caption());
            QVERIFY(grid_->CaptionRect(row).height() >= 2 * line);
        }
        QCOMPARE(grid_->CaptionRect(shortRow).height(), line + 6);
        QCOMPARE(grid_->CaptionRect(sockets).top(), grid_->CaptionRect(lighting).bottom() + 1);
        QCOMPARE(grid_->CaptionRect(shortRow).top(), grid_->CaptionRect(sockets).bottom() + 1);
        // A click on the second line of a tall row is that row's.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                          QPoint(grid_->ValueRect(sockets).center().x(), grid_->CaptionRect(sockets).bottom() - 2));
        QCOMPARE(grid_->FocusedRow(), static_cast<TcxCustomRow*>(sockets));
        QCOMPARE(grid_->ShownCaption(shortRow), QString("Длина кабеля, м"));
    }

    // Fault: a caption a pixel too long for one line was cut in its middle
    // («Тип элект…приемника») rather than wrapped: the line's overhang
    // counted for the cut but not for the wrap.
    void captionsJustTooLongWrapToo()
    {
        grid_->SetHeaderWidth(60);
        const QString caption = "Тип электроприемника";
        TcxEditorRow* row = comboRow(nullptr, caption, {"x"});
        const QFontMetrics metrics = grid_->fontMetrics();
        // Widths of the grid around the caption's one-line width.
        for (int extra = -12; extra <= 12; ++extra) {
            const int need = 9 + 6 + metrics.horizontalAdvance(caption) + 2 + extra;
            window_->resize(need * 3 / 2 + 40, 300);
            grid_->SetHeaderWidth(need);
            QApplication::processEvents();
            QCOMPARE(grid_->ShownCaption(row), caption);
        }
    }

    // A caption too long even for six lines is cut in its middle, so that
    // two that begin alike keep their own ends; the tool tip is its whole text.
    void captionsTooLongForSixLinesAreCutInTheMiddle()
    {
        window_->resize(580, 400);
        QApplication::processEvents();
        grid_->SetHeaderWidth(120);
        const QString start = QString("Использовать таблицы СП31-110 для задания коэффициентов спроса ").repeated(6);
        TcxEditorRow* lighting = textRow(nullptr, "x", "Да");
        TcxEditorRow* sockets = textRow(nullptr, "y", "Да");
        lighting->SetCaption(start + "освещения");
        sockets->SetCaption(start + "розеточной сети");
        QApplication::processEvents();
        const QString shownLighting = grid_->ShownCaption(lighting);
        const QString shownSockets = grid_->ShownCaption(sockets);
        QVERIFY2(shownLighting != lighting->Caption(), "the caption must be too long for six lines");
        QVERIFY2(shownLighting != shownSockets, qPrintable(shownLighting + " / " + shownSockets));
        QVERIFY2(shownLighting.endsWith("освещения"), qPrintable(shownLighting));
        QVERIFY2(shownSockets.endsWith("сети"), qPrintable(shownSockets));
        QCOMPARE(grid_->CaptionRect(lighting).height(), grid_->fontMetrics().height() + 6);
    }

    // Fault: a value too long for its cell was cut in one line («Осветительная
    // арматура - >…»). It wraps onto more lines as a caption does, its row as
    // high as the more of its caption's and its value's lines, and the rows
    // follow each change of the value: set by the program or typed into the
    // editor opened on the tall row. Beyond six lines it is cut at its end.
    void longValuesWrapAndTheirRowsFollowTheirChanges()
    {
        grid_->SetHeaderWidth(120);
        TcxEditorRow* purpose = textRow(nullptr, "Назначение", "1");
        TcxEditorRow* below = textRow(nullptr, "Длина кабеля, м", "1");
        QApplication::processEvents();
        const int line = grid_->fontMetrics().height();
        QCOMPARE(grid_->ValueRect(purpose).height(), line + 6);
        const QString arrow = "Осветительная арматура - > Освещение коридоров 1 этажа - > ЩО-1";
        QVERIFY2(grid_->fontMetrics().horizontalAdvance(arrow) > grid_->ValueRect(purpose).width(),
                 "the value must be too long for one line");
        purpose->SetValue(arrow);
        QCOMPARE(grid_->ShownValue(purpose), arrow);
        QVERIFY(grid_->ValueRect(purpose).height() >= 2 * line + 6);
        QCOMPARE(grid_->CaptionRect(purpose).height(), grid_->ValueRect(purpose).height());
        QCOMPARE(grid_->RowRect(below).top(), grid_->RowRect(purpose).bottom() + 1);
        // The editor opens on the tall row, inside its cell, and its commit
        // lays the rows out again.
        click(grid_->ValueRect(purpose));
        QCOMPARE(grid_->EditingRow(), purpose);
        QVERIFY(grid_->ValueRect(purpose).contains(grid_->InplaceEditor()->geometry()));
        QCOMPARE(grid_->EditText(), arrow);
        key(Qt::Key_A, Qt::ControlModifier);
        type("Резерв");
        key(Qt::Key_Return);
        QCOMPARE(purpose->Value(), QString("Резерв"));
        QCOMPARE(grid_->ValueRect(purpose).height(), line + 6);
        QCOMPARE(grid_->RowRect(below).top(), grid_->RowRect(purpose).bottom() + 1);
        // Too long for six lines: one line, cut at its end.
        purpose->SetValue(arrow.repeated(8));
        QCOMPARE(grid_->ValueRect(purpose).height(), line + 6);
        QVERIFY2(grid_->ShownValue(purpose).endsWith(QChar(0x2026)), qPrintable(grid_->ShownValue(purpose)));
        QVERIFY(arrow.startsWith(grid_->ShownValue(purpose).chopped(1)));
    }

    // Fault: a combo's list was as narrow as its cell and cut its items.
    // The list is as wide as its widest item, and stays inside the grid.
    void comboListIsAsWideAsItsWidestItem()
    {
        grid_->SetHeaderWidth(300);
        const QString wide = "Выключатель автоматический трехполюсный с расцепителем";
        TcxEditorRow* combo = comboRow(nullptr, "Тип", {"А", wide});
        click(grid_->ButtonRect(combo));
        QVERIFY(grid_->ListOpen());
        const int need = grid_->fontMetrics().horizontalAdvance(wide) + 3 + 6;
        const int room = grid_->viewport()->width();
        QVERIFY2(need > grid_->ValueRect(combo).width(), "the item must be wider than its cell");
        for (int i = 0; i < 2; ++i) {
            const QRect item = grid_->ListItemRect(i);
            QCOMPARE(item.width(), std::min(need, room));
            QVERIFY(item.left() >= 0 && item.right() < room);
        }
    }

    void typeAndEnter()
    {
        record();
        TcxCategoryRow* cat = grid_->AddCategory();
        cat->SetCaption("Общие данные");
        TcxEditorRow* row = textRow(cat, "Масса", "5");
        click(grid_->ValueRect(row));
        type("12");
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("512"));
        QCOMPARE(log_, QStringList({"Editing Масса", "Key 1", "Key 2", "ValueChanged Масса", "Edited Масса"}));
        // A typed character on a focused row opens the editor and replaces the text.
        log_.clear();
        type("7");
        key(Qt::Key_Tab);
        QCOMPARE(row->Value(), QString("7"));
        QCOMPARE(log_, QStringList({"Editing Масса", "Key 7", "ValueChanged Масса", "Edited Масса"}));
    }

    // Fault guarded: a typed text that is no number replaced a field's value
    // by a default after its message, «1e9» was taken, and a refusal named
    // no field. A number row reads either decimal separator within its
    // rule; any other text is refused naming the row and the text, before
    // any change event, and the row keeps the value it held.
    void numberRowsRefuseOtherText_data()
    {
        QTest::addColumn<int>("number");  // 0 any text, 1 any real, 2 any whole, 3 a length
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: taken
        const QString f = "|«Длина кабеля, м»: ";
        const QString length = " Введите число больше 0 и не больше 10000.";
        QTest::newRow("decimal point") << 1 << "18.5" << "";
        QTest::newRow("decimal comma") << 1 << "18,5" << "";
        QTest::newRow("no number") << 1 << "0,9a" << f + "\"0,9a\" не является числом.";
        QTest::newRow("infinite") << 1 << "1e999" << f + "\"1e999\" не является числом.";
        QTest::newRow("exponent") << 1 << "1e9" << f + "\"1e9\" не является числом.";
        QTest::newRow("emptied: the window's rule") << 1 << "" << "";
        QTest::newRow("whole") << 2 << "12" << "";
        QTest::newRow("whole with a fraction") << 2 << "2,5" << f + "\"2,5\" не является целым числом.";
        QTest::newRow("whole, letters") << 2 << "abc" << f + "\"abc\" не является целым числом.";
        QTest::newRow("any text") << 0 << "abc" << "";
        QTest::newRow("length 18.5") << 3 << "18.5" << "";
        QTest::newRow("length 0") << 3 << "0" << f + "\"0\" вне допустимого." + length;
        QTest::newRow("length 1e9") << 3 << "1e9" << f + "\"1e9\" не является числом." + length;
        QTest::newRow("length emptied") << 3 << "" << f + "значение не введено." + length;
    }
    void numberRowsRefuseOtherText()
    {
        QFETCH(int, number);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        record();
        TcxEditorRow* row = textRow(nullptr, "Длина кабеля, м", "7");
        const TcxNumber rules[] = {TcxNumber::None, TcxNumber::Real, TcxNumber::Whole, NumberRules::Length};
        const TcxNumber rule = rules[number];
        grid_->NumberOf = [rule](const TcxEditorRow*) { return rule; };
        Dialogs::Script script;
        if (!message.isEmpty())
            script.Answer(mrOk);
        click(grid_->ValueRect(row));
        auto* editor = qobject_cast<QLineEdit*>(grid_->InplaceEditor());
        QVERIFY(editor);
        editor->setText(typed);
        key(Qt::Key_Return);
        QCOMPARE(script.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(row->Value(), message.isEmpty() ? typed : QString("7"));
        const QStringList changed = {"Editing Длина кабеля, м", "ValueChanged Длина кабеля, м", "Edited Длина кабеля, м"};
        QCOMPARE(log_, message.isEmpty() ? changed : QStringList({changed[0], changed[2]}));
    }

    void escapeRestores()
    {
        record();
        TcxEditorRow* row = textRow(nullptr, "Масса", "5");
        click(grid_->ValueRect(row));
        type("9");
        QCOMPARE(grid_->EditText(), QString("59"));
        key(Qt::Key_Escape);
        QCOMPARE(row->Value(), QString("5"));
        QCOMPARE(log_, QStringList({"Editing Масса", "Key 9", "Edited Масса"}));
        // The same text committed is no change either.
        log_.clear();
        click(grid_->ValueRect(row));
        key(Qt::Key_Return);
        QCOMPARE(log_, QStringList({"Editing Масса", "Edited Масса"}));
    }

    void droppedKeyNeverReachesTheCell()
    {
        TcxEditorRow* row = textRow(nullptr, "Ток", "");
        grid_->OnKeyPress = [](TcxEditorRow*, QChar& k) {
            if (!k.isDigit() && k != QChar(8))
                k = QChar();
        };
        click(grid_->ValueRect(row));
        type("1x2");
        key(Qt::Key_Backspace);
        type("5");
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("15"));
    }

    void clickElsewhereCommits()
    {
        record();
        TcxEditorRow* first = textRow(nullptr, "A", "");
        TcxEditorRow* second = textRow(nullptr, "B", "");
        click(grid_->ValueRect(first));
        type("4");
        click(grid_->CaptionRect(second));
        QCOMPARE(first->Value(), QString("4"));
        QCOMPARE(grid_->FocusedRow(), second);
        QVERIFY(!grid_->EditingRow());
        QCOMPARE(log_, QStringList({"Editing A", "Key 4", "ValueChanged A", "Edited A"}));
        // Up and Down move between rows.
        key(Qt::Key_Up);
        QCOMPARE(grid_->FocusedRow(), first);
        key(Qt::Key_Down);
        QCOMPARE(grid_->FocusedRow(), second);
    }

    void comboPick_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("keys") << false;
        QTest::newRow("mouse") << true;
    }
    void comboPick()
    {
        QFETCH(bool, byMouse);
        record();
        TcxCategoryRow* general = grid_->AddCategory();
        general->SetCaption("Общие данные");
        TcxEditorRow* poles = comboRow(general, "Количество полюсов", {"1", "2", "3", "4"});
        TcxEditorRow* voltage = textRow(general, "Ном. напряжение, В", "220");
        // The handler of the record grid's combos: read-only, dependent row, focus away.
        poles->EditProperties()->OnChange = [&](const TcxEditSender& sender, int index) {
            log_ << QString("Change %1 %2").arg(sender.Text).arg(index);
            sender.Properties->ReadOnly = true;
            voltage->SetValue(sender.Text == "3" ? "380" : "220");
            grid_->SetFocusedRow(grid_->RowByCaption("Общие данные"));
        };
        if (byMouse) {
            click(grid_->ButtonRect(poles));
            QVERIFY(grid_->ListOpen());
            click(grid_->ListItemRect(2));
        } else {
            click(grid_->CaptionRect(poles));
            key(Qt::Key_Down, Qt::AltModifier);
            QVERIFY(grid_->ListOpen());
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Return);
        }
        QCOMPARE(poles->Value(), QString("3"));
        QCOMPARE(voltage->Value(), QString("380"));
        QVERIFY(poles->EditProperties()->ReadOnly);
        QCOMPARE(grid_->FocusedRow()->Caption(), QString("Общие данные"));
        QVERIFY(!grid_->EditingRow());
        QCOMPARE(log_, QStringList({"Editing Количество полюсов", "Change 3 2", "ValueChanged Количество полюсов",
                                    "Edited Количество полюсов"}));
    }

    void comboTypeAheadAndTypedItem()
    {
        record();
        TcxEditorRow* row = comboRow(nullptr, "Материал жил", {"Медь", "Алюминий"});
        int changed = -1;
        row->EditProperties()->OnChange = [&](const TcxEditSender&, int index) { changed = index; };
        click(grid_->CaptionRect(row));
        key(Qt::Key_F4);
        type(QStringLiteral("А"));
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("Алюминий"));
        QCOMPARE(changed, 1);
        key(Qt::Key_Escape);
        // A free text reaches the handler too, as no item.
        changed = 5;
        click(grid_->ValueRect(row));
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->clear();
        type(QStringLiteral("Сталь"));
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("Сталь"));
        QCOMPARE(changed, -1);
    }

    // Fault guarded: a typed text skipped the combo's handler unless it was
    // one of the items, and was kept (and stored) without its rules.
    void typedComboText_data()
    {
        QTest::addColumn<QString>("handler");  // "", "known" (items and "2"), "raw"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");    // the row's value afterwards
        QTest::addColumn<QString>("events");   // change event text/index, value-changed
        QTest::newRow("item typed") << "known" << "3" << "3" << "Change 3/1/1|ValueChanged";
        QTest::newRow("extra value typed") << "known" << "2" << "2" << "Change 2/-1/1|ValueChanged";
        QTest::newRow("unknown text put back") << "known" << "5" << "1" << "";
        QTest::newRow("raw handler sees any text") << "raw" << "5" << "5" << "Change 5/-1/1|ValueChanged";
        QTest::newRow("no handler: item kept") << "" << "3" << "3" << "ValueChanged";
        QTest::newRow("no handler: non-item put back") << "" << "5" << "1" << "";
        QTest::newRow("same text: nothing") << "known" << "1" << "1" << "";
    }
    void typedComboText()
    {
        QFETCH(QString, handler);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, events);
        TcxEditorRow* row = comboRow(nullptr, "Количество фаз", {"1", "3"});
        row->SetValue("1");
        QStringList log;
        TcxChangeEvent change = [&](const TcxEditSender& s, int index) {
            log << QStringLiteral("Change %1/%2/%3").arg(s.Text).arg(index).arg(s.Previous);
        };
        if (handler == "known")
            row->EditProperties()->OnChange = KnownComboTextOnly(change, {"2"});
        else if (handler == "raw")
            row->EditProperties()->OnChange = change;
        grid_->OnEditValueChanged = [&](TcxEditorRow*) { log << "ValueChanged"; };
        click(grid_->ValueRect(row));
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->clear();
        type(typed);
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), value);
        QCOMPARE(log.join('|'), events);
        QVERIFY(!grid_->EditingRow());
    }

    void removingTheEditedRowInAHandlerIsSafe_data()
    {
        QTest::addColumn<int>("when");
        QTest::newRow("in the change event") << 0;
        QTest::newRow("in the value-changed event") << 1;
        QTest::newRow("in the key event") << 2;
    }
    void removingTheEditedRowInAHandlerIsSafe()
    {
        QFETCH(int, when);
        record();
        TcxCategoryRow* general = grid_->AddCategory();
        general->SetCaption("Общие данные");
        TcxEditorRow* mark = comboRow(general, "Марка", {"ВВГ", "АВВГ"});
        textRow(mark, "Описание марки", "медь");
        // A handler that rebuilds the whole grid, the edited row included.
        auto rebuild = [this] {
            grid_->ClearRows();
            TcxCategoryRow* c = grid_->AddCategory();
            c->SetCaption("Общие данные");
            textRow(c, "Марка", "new");
        };
        if (when == 0)
            mark->EditProperties()->OnChange = [&](const TcxEditSender& s, int) {
                log_ << "Change";
                rebuild();
                QCOMPARE(s.Row->Caption(), QString("Марка"));  // still readable
            };
        const auto valueChanged = grid_->OnEditValueChanged;
        grid_->OnEditValueChanged = [&](TcxEditorRow* r) {
            valueChanged(r);
            if (when == 1)
                rebuild();
        };
        const auto keyPress = grid_->OnKeyPress;
        grid_->OnKeyPress = [&](TcxEditorRow* r, QChar& k) {
            keyPress(r, k);
            if (when == 2)
                rebuild();
        };
        if (when == 2) {
            click(grid_->ValueRect(mark));
            type("x");
            QCOMPARE(log_, QStringList({"Editing Марка", "Key x"}));
        } else {
            click(grid_->ButtonRect(mark));
            click(grid_->ListItemRect(1));
            QStringList expected({"Editing Марка"});
            expected << (when == 0 ? QStringList({"Change"}) : QStringList({"ValueChanged Марка"}));
            QCOMPARE(log_, expected);
        }
        QVERIFY(!grid_->EditingRow());
        QCOMPARE(grid_->RowCount(), 2);
        QCOMPARE(static_cast<TcxEditorRow*>(grid_->RowByCaption("Марка"))->Value(), QString("new"));
        // The grid goes on working.
        key(Qt::Key_Escape);
        click(grid_->ValueRect(grid_->RowByCaption("Марка")));
        QVERIFY(grid_->EditingRow());
    }

    // Guards a dangling focus: focusing a row that the running edit's end
    // handler removes left the grid on a freed row (the next edit crashed).
    void focusingARowTheEndOfEditRemoves()
    {
        TcxCategoryRow* general = grid_->AddCategory();
        general->SetCaption("Общие данные");
        TcxEditorRow* name = textRow(general, "Название", "Щит");
        TcxEditorRow* length = textRow(general, "Длина", "10");
        grid_->OnEdited = [this](TcxEditorRow*) {
            grid_->ClearRows();
            TcxCategoryRow* c = grid_->AddCategory();
            c->SetCaption("Общие данные");
            textRow(c, "Название", "Щит 2");
        };
        click(grid_->ValueRect(name));
        type("1");
        QVERIFY(grid_->EditingRow());
        grid_->SetFocusedRow(length);
        QVERIFY(!grid_->EditingRow());
        QVERIFY(grid_->FocusedRow() != length);
        grid_->SetFocusedRow(grid_->RowByCaption("Название"));
        QVERIFY(grid_->ShowEdit());
    }

    void buttonRowClicksEvenReadOnly()
    {
        record();
        TcxEditorRow* row = textRow(nullptr, "Устройство", "");
        TcxEditProperties* props = row->SetEditorKind(TcxEditorKind::Button);
        props->ReadOnly = true;
        int clicks = 0;
        props->OnButtonClick = [&](const TcxEditSender& s, int) {
            ++clicks;
            QCOMPARE(s.Row, row);
        };
        click(grid_->ButtonRect(row));
        QCOMPARE(clicks, 1);
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks, 2);
        // The text part stays read-only.
        type("5");
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString());
        QCOMPARE(log_, QStringList({"Editing Устройство", "Edited Устройство"}));
    }

    void readOnlyChangesAtAnyTime()
    {
        TcxEditorRow* row = textRow(nullptr, "Ток", "1");
        click(grid_->ValueRect(row));
        type("2");
        row->EditProperties()->ReadOnly = true;
        type("3");  // refused: the row became read-only meanwhile
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("1"));
        row->EditProperties()->ReadOnly = false;
        click(grid_->ValueRect(row));
        type("4");
        key(Qt::Key_Return);
        QCOMPARE(row->Value(), QString("14"));
    }

    void checkAndMemo()
    {
        record();
        TcxEditorRow* check = textRow(nullptr, "Наличие", "");
        check->SetEditorKind(TcxEditorKind::Check);
        click(grid_->CaptionRect(check));
        key(Qt::Key_Space);
        QCOMPARE(check->Value(), kCheckedValue);
        click(grid_->ValueRect(check));
        QCOMPARE(check->Value(), kUncheckedValue);
        QCOMPARE(log_, QStringList({"Editing Наличие", "ValueChanged Наличие", "Edited Наличие", "Editing Наличие",
                                    "ValueChanged Наличие", "Edited Наличие"}));
        TcxEditorRow* memo = textRow(nullptr, "Описание", "строка");
        memo->SetEditorKind(TcxEditorKind::Memo);
        click(grid_->ValueRect(memo));
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_Return, Qt::ShiftModifier);
        type("2");
        key(Qt::Key_Return);
        QCOMPARE(memo->Value(), QString("строка\n2"));
    }

    void foldingByClickAndKeys()
    {
        TcxCategoryRow* cat = grid_->AddCategory();
        cat->SetCaption("Общие данные");
        TcxEditorRow* child = textRow(cat, "Название", "x");
        QVERIFY(child->IsShown());
        click(grid_->CaptionRect(cat));
        QVERIFY(!cat->Expanded());
        QVERIFY(!child->IsShown());
        QVERIFY(grid_->ValueRect(child).isNull());
        key(Qt::Key_Plus);
        QVERIFY(cat->Expanded());
        key(Qt::Key_Minus);
        QVERIFY(!cat->Expanded());
        grid_->FullExpand();
        QVERIFY(child->IsShown());
    }
};

QTEST_MAIN(TestVerticalGrid)
#include "tst_VerticalGrid.moc"
