// The structure rules behind the choice rows of the feeder grid: purpose,
// phase count and phase of a catalogue feeder checked against the board's
// stored feeders. A refused value is put back to its fallback with a
// warning; an accepted one brings the name, phase and filling rows and the
// feeder's node in line. Nothing is written here: the demotion of a second
// input that a sectional feeder turned outgoing brings is held with the
// edit and written by the save.
#include "boards/Fider.h"
#include "boards/FiderRows.h"
#include "boards/FiderBoardScope.h"

#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

const QString kProperties = QStringLiteral("Свойство фидера");
// The three purposes are compared with the grid's values and also become part of feeder names, so
// a changed text here affects both the rules and the names.
const QString kInput = QStringLiteral("Вводной");
const QString kOutgoing = QStringLiteral("Отходящий");
const QString kSectional = QStringLiteral("Секционный");
const QString kBlocked = QStringLiteral("Не возможно изменить назначение устройства!");
const QString kBlockedBy = QStringLiteral(" Данное устройство используется в комплектном распределительном устройстве - ");

void warn(const QString& message)
{
    Dialogs::MessageBox(message, QString(), Dialogs::mbOK, Dialogs::mtWarning);
}

// The stored feeder of BaseData's current board that the test picks, in
// position order (the k-th that passes); ElFider on it. False without one.
bool findFider(int fiderType, int k)
{
    // The search runs on BaseData's current board, so the caller needs its FiderBoardScope in
    // place first. An empty field name means that the current table has no feeders.
    const QString owner = BaseData->CurrentFiderParentField();
    if (owner.isEmpty())
        return false;
    TTable* fiders = MainData->ElFiderTable;
    const int count = BaseData->CountFidersOfCurrentShield();
    bool found = false;
    BoardStructure::WalkPositions(fiders, owner, BaseData->CurrentId, count, [&](bool atPosition) {
        // An empty position or a feeder of another type returns true, which lets the walk go on to
        // the next position.
        if (!atPosition || fiders->FieldByName(QStringLiteral("FiderType"))->AsInteger() != fiderType)
            return true;
        // k is compared first and lowered afterwards. For k = 1 the first match compares 1 with 0
        // and goes on, the second compares 0 with 0, and returning false stops the walk with the
        // table on that feeder.
        found = k-- == 0;
        return !found;
    });
    return found;
}

// Reads the record the table stands on, so it is meaningful only right after findFider returned
// true and before the next search moves the table.
int storedInteger(const char* field)
{
    return MainData->ElFiderTable->FieldByName(QLatin1String(field))->AsInteger();
}

// Codes 1 to 3 give a letter. Any other code, 0 included, gives an empty string.
QString phaseLetter(int code)
{
    switch (code) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 3: return QStringLiteral("C");
    default: return QString();
    }
}

// The phase a pole count asks for: "A" for one pole from a multi-phase
// value, "AB" for two poles from anything else, "ABC" for three; otherwise
// the phase stays.
QString phaseForPoles(const QString& poles, const QString& phase)
{
    // For one pole "BC" becomes "A" while "B" stays. For two poles "C" becomes "AB" while "AC"
    // stays, because it already names a pair.
    static const QStringList multi{QStringLiteral("ABC"), QStringLiteral("AB"), QStringLiteral("AC"),
                                   QStringLiteral("BC")};
    static const QStringList notPair{QStringLiteral("ABC"), QStringLiteral("A"), QStringLiteral("C"),
                                     QStringLiteral("B")};
    if (poles == QLatin1String("1") && multi.contains(phase))
        return QStringLiteral("A");
    if (poles == QLatin1String("2") && notPair.contains(phase))
        return QStringLiteral("AB");
    if (poles == QLatin1String("3"))
        return QStringLiteral("ABC");
    // Reached for a phase that already fits and for other counts, such as the "0" that
    // PhaseComboChange passes when no count is set.
    return phase;
}

}  // namespace

// Removes the rows below the given row but not the row itself. Null is accepted and handed back,
// so the result of a failed search can be passed straight in.
TcxCustomRow* TPFider::RemoveChildRows(TcxCustomRow* row)
{
    if (!row)
        return row;
    // The count is read again on each pass, and the last child is taken so that the indices of the
    // others do not shift.
    while (row->Count() > 0)
        cxVerticalGridFider->RemoveRow(row->Rows(row->Count() - 1));
    return row;
}

// Builds the name from the purpose and phase count in the grid and the device texts. "Отходящий",
// "1" and the devices "X" and "Y" give "(Отходящий-1Ф)X + Y", and without a second device the name
// ends after "X".
void TPFider::ComposeFiderName(const QString& firstDevice, const QString& secondDevice)
{
    TcxVerticalGrid* grid = cxVerticalGridFider;
    QString name = QStringLiteral("(") + FiderRows::Value(grid, QStringLiteral("Назначение")) + QLatin1Char('-')
                   + FiderRows::Value(grid, QStringLiteral("Количество фаз")) + QStringLiteral("Ф)") + firstDevice;
    if (!secondDevice.isEmpty())
        name += QStringLiteral(" + ") + secondDevice;
    TcxEditorRow* nameRow = FiderRows::Find(grid, QStringLiteral("Имя"));
    if (nameRow && nameRow->HasValue())
        nameRow->SetValue(name);
    TTreeNode* root = TreeViewFider->GetFirstNode();
    // The index can be out of step with the tree, for instance -1, so it is checked before a node
    // is renamed.
    if (root && SelectedFiderIndex >= 0 && SelectedFiderIndex < root->Count())
        root->Item(SelectedFiderIndex)->SetText(name);
}

// Checks the chosen purpose against the stored feeders, where the first broken rule ends the
// method through refuse. Only a choice that passes them all reaches the part that builds the name
// and changes the tree.
void TPFider::PurposeComboChange(const TcxEditSender& sender)
{
    // refuse raises this flag before it sets the row, so the change that it makes itself is not
    // judged as a new choice.
    if (PurposeGuard)
        return;
    FiderEdited = true;
    TcxVerticalGrid* grid = cxVerticalGridFider;
    // The counts and searches below read BaseData's current board, so the scope has to exist
    // before the first of them.
    FiderBoardScope board(TreeViewFider);
    const QString chosen = sender.Text;
    const QString& p = ShownPoleCount;
    // Puts the fallback value, the focus and the board back before the message opens, so the
    // editor is already consistent while the user reads it.
    auto refuse = [&](const QString& fallback, const QString& message) {
        PurposeGuard = true;
        sender.Row->SetValue(fallback);
        grid->SetFocusedRow(grid->RowByCaption(kProperties));
        board.Restore();
        warn(message);
    };
    // The facts about the section and the inputs are copied into locals one by one, because each
    // findFider moves the same table and the record of the one before is lost.
    const bool hasSection = BaseData->CurrentShieldHasFiderType3();
    const int sectionPoles = hasSection && findFider(BoardStructure::SectionalFider, 0) ? storedInteger("PoleCount")
                                                                                        : 0;
    const bool firstInput = findFider(BoardStructure::InputFider, 0);
    const int inputPoles = firstInput ? storedInteger("PoleCount") : 0;
    const bool secondInput = findFider(BoardStructure::InputFider, 1);
    const int secondInputId = secondInput ? storedInteger("id") : 0;
    const QString secondInputName =
        secondInput ? MainData->ElFiderTable->FieldByName(QStringLiteral("Name"))->AsString() : QString();

    // A board holds one sectional feeder at most.
    if (chosen == kSectional && hasSection)
        return refuse(kOutgoing, QStringLiteral("Может быть установлено не более одно секционного выключателя"));
    // Without a section the board takes one input. With a section it takes a second, and the next
    // rule turns away a third.
    if (chosen == kInput && !hasSection && firstInput)
        return refuse(kOutgoing, QStringLiteral("Перед установкой второго вводного устройства необходимо установить "
                                                "секционный выключатель"));
    if (chosen == kInput && secondInput)
        return refuse(kOutgoing, QStringLiteral("Можно установить не более двух вводных устройств"));
    // Only one pole against three is refused, in either direction. A two-pole feeder passes these
    // comparisons.
    if (chosen == kInput && firstInput) {
        if (p == QLatin1String("1") && inputPoles == 3)
            return refuse(kOutgoing, QStringLiteral("Установлено вводное устройство для трехфазной сети, второе  "
                                                    "вводное устройство должно быть трехфазным"));
        if (p == QLatin1String("3") && inputPoles == 1)
            return refuse(kOutgoing, QStringLiteral("Установлено вводное устройство для однофазной сети, второе  "
                                                    "вводное устройство должно быть однофазным"));
    }
    // The same comparison for a sectional feeder, against the poles of the first stored input.
    if (chosen == kSectional && firstInput) {
        if (p == QLatin1String("1") && inputPoles == 3)
            return refuse(kOutgoing, QStringLiteral("Установлено вводное устройство для трехфазной сети, секционный "
                                                    "выключатель также должен быть трехфазным"));
        if (p == QLatin1String("3") && inputPoles == 1)
            return refuse(kOutgoing, QStringLiteral("Установлено вводное устройство для однофазной сети, секционный "
                                                    "выключатель также должен быть однофазным"));
    }
    // The reverse case: a new input has to agree with the sectional feeder already stored.
    if (chosen == kInput && hasSection) {
        if (p == QLatin1String("1") && sectionPoles == 3)
            return refuse(kOutgoing, QStringLiteral("Установлен секционный выключатель для трехфазной сети, вводное "
                                                    "устройство также должно быть трехфазным"));
        if (p == QLatin1String("3") && sectionPoles == 1)
            return refuse(kOutgoing, QStringLiteral("Установлен секционный выключатель для однофазной сети, вводное "
                                                    "устройство также должно быть однофазным"));
    }
    // These checks look the feeder up by its id to see whether its board is used in a larger
    // switchgear, and they are left out for a pending feeder.
    if (!NewFiderPending) {
        QString kpy;
        // kpy is captured by reference and read when the message is built, after the check in the
        // condition has filled it.
        auto blocked = [&](const QString& closing) {
            return kBlocked + QLatin1Char('\n') + kBlockedBy + kpy + QLatin1Char('\n') + closing;
        };
        if (chosen == kSectional && ShieldInSectionedKpy(SelectedFiderId, kpy))
            return refuse(kOutgoing, blocked(QStringLiteral("В комплектном распределительном устройстве может быть "
                                                            "установлено не более одного секционного выключателя.")));
        if (chosen == kSectional && ShieldIsFirstKpyInput(SelectedFiderId, kpy))
            return refuse(kOutgoing, blocked(QStringLiteral(" в качестве ввода.")));
        // Here the outgoing purpose is what is refused, so the value falls back to input and not
        // to outgoing as in the other rules.
        if (chosen == kOutgoing && ShieldIsKpyInput(SelectedFiderId, kpy))
            return refuse(kInput, blocked(QStringLiteral(" в качестве ввода.")));
    }

    grid->SetFocusedRow(grid->RowByCaption(kProperties));
    const QString phases = FiderRows::Value(grid, QStringLiteral("Количество фаз"));
    QString devices;
    // Takes the first device row present, in this order, as the device part of the name. A filling
    // with two devices replaces it below.
    for (const char* caption : {"Автомат", "УЗО", "Рубильник", "Предохранитель"}) {
        if (TcxEditorRow* row = FiderRows::Find(grid, QString::fromUtf8(caption))) {
            devices = row->Value();
            break;
        }
    }
    const QString filling = FiderRows::Value(grid, QStringLiteral("Наполнение фидера"));
    // With secondWhenSet an empty second value also drops the plus sign: "X" and nothing give "X".
    // Without it the sign and the second value are added in any case.
    auto pair = [&](const char* first, const char* second, bool secondWhenSet) {
        const QString b = FiderRows::Value(grid, QString::fromUtf8(second));
        devices = FiderRows::Value(grid, QString::fromUtf8(first));
        if (!secondWhenSet || !b.isEmpty())
            devices += QStringLiteral(" + ") + b;
    };
    if (filling == QStringLiteral("Автомат + УЗО"))
        pair("Автомат", "УЗО", true);
    else if (filling == QStringLiteral("Рубильник + предохранитель"))
        pair("Рубильник", "Предохранитель", false);
    else if (filling == QStringLiteral("Рубильник + автомат"))
        pair("Рубильник", "Автомат", false);
    const QString name = QStringLiteral("(") + chosen + QLatin1Char('-') + phases + QStringLiteral("Ф)") + devices;

    // Applies only when a stored feeder that was opened as sectional becomes outgoing while a
    // second input exists, since two inputs are allowed only with a section.
    if (!NewFiderPending && chosen == kOutgoing && ShownPurpose == kSectional && secondInput) {
        // The second input becomes outgoing with the sectional switch gone;
        // written with this feeder's save, forgotten when it is left.
        demotedInputId_ = secondInputId;
        // The first 12 characters are the old prefix: "(Вводной-3Ф)" is 1 + 7 + 1 + 1 + 1 + 1 = 12
        // long. So "(Вводной-3Ф)X" becomes "(Отходящий-3Ф)X", with the phase count taken from the
        // feeder being edited.
        demotedInputName_ = QStringLiteral("(Отходящий-") + phases + QStringLiteral("Ф)") + secondInputName.mid(12);
        TTreeNode* root = TreeViewFider->GetFirstNode();
        // The node is found by its id, as its place in the tree need not match its place among the
        // inputs. Only its text changes, and DropHeldDemotion can set it back from the table.
        for (int i = 0; root && i < root->Count(); ++i) {
            const RecDataFider* data = root->Item(i)->Data<RecDataFider>();
            if (data && data->idFiderTable == secondInputId)
                root->Item(i)->SetText(demotedInputName_);
        }
    }
    TcxEditorRow* nameRow = FiderRows::Find(grid, QStringLiteral("Имя"));
    if (nameRow && nameRow->HasValue())
        nameRow->SetValue(name);
    board.Restore();
    if (TTreeNode* selected = TreeViewFider->Selected())
        selected->SetText(name);
    TreeViewFider->setFocus();
}

// Checks a new phase count against the input and the section, then adapts the phase, the name and
// the filling. Except for an outgoing feeder, a refused count is corrected in the row and the
// method goes on with the corrected value.
void TPFider::PhaseCountComboChange(const TcxEditSender& sender)
{
    if (PurposeGuard || SwitchChooserOpen)
        return;
    FiderEdited = true;
    TcxVerticalGrid* grid = cxVerticalGridFider;
    FiderBoardScope board(TreeViewFider);
    const QString purpose = FiderRows::Value(grid, QStringLiteral("Назначение"));
    const int firstPoles = GetInputPoleCount(BaseData->CurrentId, BaseData->CurrentTableName);
    const bool hasSection = BaseData->CurrentShieldHasFiderType3();
    const int sectionPoles = hasSection && findFider(BoardStructure::SectionalFider, 0) ? storedInteger("PoleCount")
                                                                                        : 0;
    // Does not leave the method by itself. The flag is raised before the row is set, so the
    // handler does not answer its own change, and it also tells the code below that the count was
    // refused.
    auto fallBack = [&](const QString& value, const QString& message) {
        PurposeGuard = true;
        sender.Row->SetValue(value);
        warn(message);
    };
    // An outgoing feeder cannot have three phases behind a one-phase input. This case returns at
    // once, so the phase, name and filling rows stay as they were.
    if (purpose == kOutgoing && firstPoles == 1 && sender.Row->Value() == QLatin1String("3")) {
        fallBack(QStringLiteral("1"), QStringLiteral("Установлен вводной выключатель для однофазной сети, отходящее "
                                                     "устройство также должно быть однофазным"));
        grid->SetFocusedRow(grid->RowByCaption(kProperties));
        board.Restore();
        TreeViewFider->setFocus();
        return;
    }
    // The row is read again for the second test. If "1" was just corrected to "3" against a
    // three-pole section, that test does not fire, because it needs a one-pole section.
    if (purpose == kInput && hasSection) {
        if (sender.Row->Value() == QLatin1String("1") && sectionPoles == 3)
            fallBack(QStringLiteral("3"), QStringLiteral("Установлен секционный выключатель для трехфазной сети, "
                                                         "вводное устройство также должно быть трехфазным"));
        if (sender.Row->Value() == QLatin1String("3") && sectionPoles == 1)
            fallBack(QStringLiteral("1"), QStringLiteral("Установлен секционный выключатель для однофазной сети, "
                                                         "вводное устройство также должно быть однофазным"));
    }
    if (purpose == kSectional && findFider(BoardStructure::InputFider, 0)) {
        // Must follow the search in the condition directly, while the table still stands on the
        // first input.
        const int inputPoles = storedInteger("PoleCount");
        if (sender.Row->Value() == QLatin1String("1") && inputPoles == 3)
            fallBack(QStringLiteral("3"), QStringLiteral("Установлено вводное устройство для трехфазной сети, "
                                                         "секционный выключатель также должен быть трехфазным"));
        if (sender.Row->Value() == QLatin1String("3") && inputPoles == 1)
            fallBack(QStringLiteral("1"), QStringLiteral("Установлено вводное устройство для однофазной сети, "
                                                         "секционный выключатель также должен быть однофазным"));
        grid->SetFocusedRow(grid->RowByCaption(kProperties));
    }
    // Read after the rules, so it holds the corrected count: an input set to "1" beside a
    // three-pole section goes on with "3", and the phase becomes "ABC".
    const QString poles = sender.Row->Value();
    if (TcxEditorRow* phase = FiderRows::Find(grid, QStringLiteral("Фаза"))) {
        const QString wanted = phaseForPoles(poles, phase->Value());
        // The row is set only when the phase really changes, which avoids a needless change event.
        if (wanted != phase->Value())
            phase->SetValue(wanted);
        // The name is cut back to purpose and count, since the devices that followed belong to the
        // earlier choice.
        if (TcxEditorRow* nameRow = FiderRows::Find(grid, QStringLiteral("Имя")))
            nameRow->SetValue(QStringLiteral("(") + purpose + QLatin1Char('-') + poles + QStringLiteral("Ф)"));
        // An accepted count empties the filling and removes the device rows below it, because they
        // were chosen for another number of poles. After a refusal the filling is kept.
        if (!PurposeGuard) {
            TcxEditorRow* filling = FiderRows::Find(grid, QStringLiteral("Наполнение фидера"));
            if (filling && filling->HasValue())
                filling->ClearValue();
            RemoveChildRows(filling);
        }
    }
    grid->SetFocusedRow(grid->RowByCaption(kProperties));
    board.Restore();
    TreeViewFider->setFocus();
}

// Settles the phase of the feeder. An outgoing feeder behind a one-pole input has to take the
// input's phase, and in other cases the pole count decides whether the chosen phase may stay.
void TPFider::PhaseComboChange(const TcxEditSender& sender)
{
    TcxVerticalGrid* grid = cxVerticalGridFider;
    // The feeder's board stays current after this rule.
    FiderBoardScope board(TreeViewFider);
    QString letter;
    int firstPoles = 0;
    if (findFider(BoardStructure::InputFider, 0)) {
        // Both values come from the first input's record and are read before anything else can
        // move the table. Without an input the count stays 0 and the letter is not used.
        firstPoles = storedInteger("PoleCount");
        letter = phaseLetter(storedInteger("ConnectionToPhase"));
    }
    const QString purpose = FiderRows::Value(grid, QStringLiteral("Назначение"));
    QString phases = FiderRows::Value(grid, QStringLiteral("Количество фаз"));
    // A missing or empty count becomes "0", which matches no case in phaseForPoles, so the chosen
    // phase passes unchanged.
    if (!FiderRows::Find(grid, QStringLiteral("Количество фаз")) || !FiderRows::Find(grid, QStringLiteral("Количество фаз"))->HasValue())
        phases = QStringLiteral("0");
    if (FiderRows::Find(grid, QStringLiteral("Фаза"))) {
        // With a one-pole input on phase code 2, an outgoing feeder gets "B" whatever was chosen.
        // Without that, two poles and the choice "A" give "AB".
        const QString wanted = firstPoles == 1 && purpose == kOutgoing ? letter : phaseForPoles(phases, sender.Text);
        // Writing only a different value keeps the handler from setting off further changes once
        // the phase is right.
        if (wanted != sender.Row->Value())
            sender.Row->SetValue(wanted);
    }
    grid->PostEdit();
    TreeViewFider->setFocus();
    board.Keep();
}
