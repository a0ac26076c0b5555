// The switching-device chooser "Аппаратура управления": a breaker, RCD,
// knife switch or fuse picked from the normative base for the structure
// editor's feeder or the set-up wizard's feeder. The list builders
// (Fider_DeviceLists.cpp) fill the tree and show the window; the window
// tells its caller by which of the two windows shows. The set-up wizard's
// steps are in Switch_Wizard.cpp, the in-place record edits in
// Switch_Edits.cpp.
#include "boards/Switch.h"
#include "data/BaseData.h"
#include "widgets/TreeImages.h"

#include "boards/Fider.h"
#include "boards/FiderRows.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "normbase/GridNumberChecks.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolBar>

#include <algorithm>

TSwitchForm* SwitchForm = nullptr;

namespace {

// A null pointer counts as not showing, so a handler can ask about a window that was never made.
bool showing(const QWidget* window) { return window && window->isVisible(); }

// A pole-count rule of the structure editor's check: the device table, the
// feeder's phase count, the pole counts refused (below `least` or above
// `most`) and the message.
struct PoleRule {
    const char* table;
    const char* phases;
    int least;
    int most;
    const char* message;
};

// Both bounds are allowed values: the "2" phase rule for ElAutomat takes 2 and 3 poles. A pair
// with no row here, such as ElUzo with "2" or ElFuze with any phase count, is not restricted.
const PoleRule kPoleRules[] = {
    {"ElAutomat", "1", 0, 2, "Из базы данных проекта выберите однополюсный или двухполюсный автомат"},
    {"ElAutomat", "2", 2, 3, "Из базы данных проекта выберите двухполюсный или трехполюсный автомат"},
    {"ElAutomat", "3", 3, 99, "Из базы данных проекта выберите трехполюсный или четырехполюсный автомат"},
    {"ElUzo", "1", 0, 2, "Из базы данных проекта выберите  двухполюсный УЗО"},
    {"ElUzo", "3", 3, 99, "Из базы данных проекта выберите четырехполюсный УЗО"},
    {"ElKnifeSwitch", "1", 0, 2, "Из базы данных проекта выберите однополюсный или двухполюсный рубильник"},
    {"ElKnifeSwitch", "2", 2, 3, "Из базы данных проекта выберите двухполюсный или трехполюсный рубильник"},
    {"ElKnifeSwitch", "3", 3, 99, "Из базы данных проекта выберите трехполюсный или четырехполюсный рубильник"},
};

}  // namespace

// The child widgets belong to Panel1, and through it to the form, so Qt deletes them with the
// window. FormCreate comes last because the layout touches each of them.
TSwitchForm::TSwitchForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SwitchForm"));
    SetCaption(QStringLiteral("Аппаратура управления"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 250);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TreeViewSwitch = new TTreeView(Panel1, QStringLiteral("TreeViewSwitch"));
    TreeViewSwitch->setIndentation(19);
    TreeViewSwitch->Images = TreeImage::List();
    cxVerticalGridSwitch = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGridSwitch"));
    cxVerticalGridSwitch->NumberOf = &GridNumberChecks::NumberOf;
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);
    Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->resize(75, 25);
    TreeViewSwitch->OnChange = [this](TTreeNode* node) { TreeViewSwitchChange(node); };
    TreeViewSwitch->OnGetImageIndex = [this](TTreeNode* node) { TreeViewSwitchGetImageIndex(node); };
    TreeViewSwitch->OnGetSelectedIndex = [this](TTreeNode* node) { TreeViewSwitchGetSelectedIndex(node); };
    cxVerticalGridSwitch->OnEditing = [this](TcxEditorRow* row, bool& allow) {
        cxVerticalGridSwitchEditing(row, allow);
    };
    cxVerticalGridSwitch->OnEdited = [this](TcxEditorRow* row) { cxVerticalGridSwitchEdited(row); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCancelButton(Button2);
    FormCreate();
}

void TSwitchForm::FormCreate()
{
    SetClientSize(580, 430);
    // Called directly because Qt holds back the resize event of a hidden window until it is about
    // to be shown.
    FormResize();
}

void TSwitchForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TSwitchForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; the window then keeps the place the user gave it.
    if (event->spontaneous())
        return;
    PlaceOverOpener(this, size());
    // The device the list opened at is in sight.
    if (QTreeWidgetItem* present = TreeViewSwitch->currentItem())
        TreeViewSwitch->scrollToItem(present);
}

// Whole-number halves and thirds, as the window has always laid itself out.
void TSwitchForm::FormResize()
{
    Panel1->setGeometry(rect());
    const int toolBar = ToolBar1->sizeHint().height();
    ToolBar1->setGeometry(0, 0, width(), toolBar);
    const int b = Button1->height();
    // At the starting width of 580 with buttons 25 high, each list is 290 - 8 = 282 wide and the
    // right one starts at 292. With a tool bar of 30 and a height of 430, `tall` is 300: the lists
    // end at 330 and the buttons start at 350. The lower limit of 0 keeps negative sizes out of
    // setGeometry.
    const int side = std::max(0, width() / 2 - b / 3);
    const int tall = std::max(0, height() - toolBar - 4 * b);
    TreeViewSwitch->setGeometry(2, toolBar, side, tall);
    cxVerticalGridSwitch->setGeometry(width() / 2 + 2, toolBar, side, tall);
    Button1->move(width() / 2 - Button1->width() - 2, tall + 2 * b);
    Button2->move(width() / 2 + 2, tall + 2 * b);
    cxVerticalGridSwitch->SetHeaderWidth(side / 2);
    update();
}

void TSwitchForm::TreeViewSwitchGetImageIndex(TTreeNode* node)
{
    if (!node)
        return;
    // A childless node normally gets picture 0, but gets the group picture 1 when the tree's
    // Count() is 1.
    node->ImageIndex = node->HasChildren() || TreeViewSwitch->Count() == 1 ? 1 : 0;
}

// The selected picture is worked out afresh and made equal to the normal one, so selecting a node
// does not change its icon.
void TSwitchForm::TreeViewSwitchGetSelectedIndex(TTreeNode* node)
{
    if (!node)
        return;
    TreeViewSwitchGetImageIndex(node);
    node->SelectedIndex = node->ImageIndex;
}

// Guards both places that open a table by a record's name. CategoryCaption knows more tables than
// these four; a node of one of the others, such as ElDbEngine, is treated as no pick.
bool TSwitchForm::IsDeviceTable(const QString& tableName)
{
    return tableName == QLatin1String("ElAutomat") || tableName == QLatin1String("ElUzo")
           || tableName == QLatin1String("ElKnifeSwitch") || tableName == QLatin1String("ElFuze");
}

// Makes the selected node the current pick and shows its record. A group node carries no record:
// it empties the grid but leaves ChosenId and ChosenName as they were.
void TSwitchForm::TreeViewSwitchChange(TTreeNode* node)
{
    if (SuppressChange || !node)
        return;
    const RecData* record = node->Data<RecData>();
    if (!record) {
        cxVerticalGridSwitch->ClearRows();
        return;
    }
    ChosenId = record->Id;
    TTable* table = MainData->Table1;
    // Table1 is reopened only when it stands on another table or index. FindKey below searches by
    // the current index, so the index has to be "id" for the record's id to match.
    const bool open = table->TableName() == record->TableName && table->IndexFieldNames() == QLatin1String("id");
    const bool found = IsDeviceTable(record->TableName)
                       && (open || BaseData->OpenTableIndexed(table, record->TableName, 0, -1))
                       && table->FindKey({record->Id});
    if (!found) {
        // A record gone from the base is no pick, nor is the one before it.
        Cancelled = true;
        ChosenName.clear();
        ChosenId = 0;
        return;
    }
    ChosenName = node->Text();
    cxVerticalGridSwitch->ClearRows();
    FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), record->Id, cxVerticalGridSwitch);
}

// Runs for the buttons and for the title bar alike; buttonClose_ tells them apart.
void TSwitchForm::FormCloseQuery(bool& canClose)
{
    // The title bar's close is "Отмена": the last item selected is not a
    // pick the user confirmed.
    if (!buttonClose_) {
        ModalResult = mrCancel;
        CancelChoice();
    }
    // Read after CancelChoice, which sets MayClose, so a title bar close is let through. A close
    // by OK depends on the value MayClose already has.
    canClose = MayClose;
    if (PFider)
        PFider->SwitchChooserOpen = false;
}

// close() delivers its event before it returns, so the flag is up just while FormCloseQuery runs.
// Without it an OK would be turned into mrCancel and the pick undone.
void TSwitchForm::CloseBy(int result)
{
    ModalResult = result;
    buttonClose_ = true;
    close();
    buttonClose_ = false;
}

// The structure editor is asked first; only when it is not showing does the wizard's feeder get
// its check. A refusal by either returns before CloseBy, so the chooser stays open for another
// pick. With neither present the window simply closes with mrOk.
void TSwitchForm::Button1Click()
{
    if (showing(PFider)) {
        // True means refused: the message has been shown and the editor's devices already put
        // back.
        if (CheckPoleCount())
            return;
        // An accepted pick stands, whatever an earlier refusal marked.
        Cancelled = false;
        CloseBy(mrOk);
        return;
    }
    if (TEFider* fider = WizardFider(); fider && !WizardOk(fider))
        return;
    CloseBy(mrOk);
}

void TSwitchForm::Button2Click()
{
    // The undo has to be done here, since FormCloseQuery skips it for a close by button. Either
    // way out therefore cancels once.
    CancelChoice();
    CloseBy(mrCancel);
}

// The two callers are tested independently, not as alternatives: each one that is present gets its
// own devices put back.
void TSwitchForm::CancelChoice()
{
    if (showing(PFider))
        RevertFiderDevices();
    if (TEFider* fider = WizardFider())
        WizardCancel(fider);
    // "Отмена" always closes: the pair left half-done was put back.
    MayClose = true;
}

// Returns true only for a refused pick. False covers an accepted one and also the cases with
// nothing to compare: no phase row, an empty phase value, no device record under the selection, or
// a record not found in the base.
bool TSwitchForm::CheckPoleCount()
{
    TcxEditorRow* phasesRow = FiderRows::Find(PFider ? PFider->cxVerticalGridFider : nullptr, QStringLiteral("Количество фаз"));
    if (!phasesRow || phasesRow->Value().isEmpty())
        return false;
    const TTreeNode* node = TreeViewSwitch->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    TTable* table = MainData->Table1;
    // The pick's own record: the grid's edits may have moved the table.
    if (!record || !IsDeviceTable(record->TableName) || !BaseData->OpenTableIndexed(table, record->TableName, 0, -1)
        || !table->FindKey({record->Id}))
        return false;
    const QString phases = phasesRow->Value();
    const int poles = table->FieldByName(QStringLiteral("DbPoleCountEnum"))->AsInteger();
    // Phases are compared as text, poles as a number. An ElAutomat record with 2 poles on a "3"
    // phase feeder falls below the least of 3, so the message appears and the pick is refused.
    // With 3 poles that rule is passed over, no other rule matches the pair, and the loop ends in
    // acceptance.
    for (const PoleRule& rule : kPoleRules) {
        if (record->TableName != QLatin1String(rule.table) || phases != QLatin1String(rule.phases)
            || (poles >= rule.least && poles <= rule.most))
            continue;
        Dialogs::MessageBox(QString::fromUtf8(rule.message), QString(), Dialogs::mbOK, Dialogs::mtNone);
        RevertFiderDevices();
        return true;
    }
    return false;
}

// Puts the editor's shown device names back to the names it holds. Cancelled is set before the
// check for the editor, so the pick is marked as dropped even when there is none.
void TSwitchForm::RevertFiderDevices()
{
    Cancelled = true;
    if (!PFider)
        return;
    TcxVerticalGrid* grid = PFider->cxVerticalGridFider;
    // Only a device that has a row in the editor's grid is put back; the shown names of the others
    // are left alone.
    if (FiderRows::Find(grid, QStringLiteral("Автомат")))
        PFider->ShownAutomat = PFider->AutomatName;
    if (FiderRows::Find(grid, QStringLiteral("УЗО")))
        PFider->ShownUzo = PFider->UzoName;
    if (FiderRows::Find(grid, QStringLiteral("Рубильник")))
        PFider->ShownKnifeSwitch = PFider->KnifeSwitchName;
    if (FiderRows::Find(grid, QStringLiteral("Предохранитель")))
        PFider->ShownFuze = PFider->FuzeName;
    PFider->TreeViewFider->setFocus();
}

// AddItemNode finds a category by comparing node text with this caption, so the tree's category
// nodes must carry exactly these words. A table not listed is captioned with its own name.
QString TSwitchForm::CategoryCaption(const QString& tableName)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("ElAutomat"), QStringLiteral("Автоматические выключатели")},
        {QStringLiteral("ElUzo"), QStringLiteral("УЗО")},
        {QStringLiteral("ElKnifeSwitch"), QStringLiteral("Рубильники")},
        {QStringLiteral("ElFuze"), QStringLiteral("Предохранители")},
        {QStringLiteral("ElDbEngine"), QStringLiteral("Асинхронные двигатели")},
        {QStringLiteral("MdbLighting"), QStringLiteral("Светильники")},
        {QStringLiteral("TWallPlug"), QStringLiteral("Розетки")},
        {QStringLiteral("ElBlockBoard"), QStringLiteral("Блок")},
        {QStringLiteral("ElBox"), QStringLiteral("Ящик")},
        {QStringLiteral("ElCasing"), QStringLiteral("Щит с DIN рейкой")},
        {QStringLiteral("ElDistPanel"), QStringLiteral("Панедь")},
        {QStringLiteral("ElInputAprBoard"), QStringLiteral("Шкаф ввода типа ШО/ШД")},
        {QStringLiteral("ElInputBusBoard"), QStringLiteral("Шкаф ввода типа Щина")},
        {QStringLiteral("ElStandartDistrBoard"), QStringLiteral("Стандартные шкафы")},
        {QStringLiteral("ElTransformer"), QStringLiteral("Трансформаторы")},
        {QStringLiteral("EBusWire"), QStringLiteral("Комплектные шинопроводы")},
    };
    return captions.value(tableName, tableName);
}

// The caller owns the record until it passes it to AddItemNode or AddItemUnder, which hand it to
// the new tree node.
std::unique_ptr<RecData> TSwitchForm::NewItemNodeData(int id, const QString& tableName, const QString& itemText,
                                                      const QString& series)
{
    auto record = std::make_unique<RecData>();
    record->Id = id;
    record->TableName = tableName;
    record->Name = itemText;
    record->SeriesGrouped = true;
    record->CableGrouped = false;
    record->Series = series;
    return record;
}

// Returns null when the tree has no category node for the table. Nothing is added then, and the
// record is destroyed with the parameter that holds it.
TTreeNode* TSwitchForm::AddItemNode(TTreeView* tree, std::unique_ptr<RecData> record, const QString& series,
                                    const QString& itemText, const QString& tableName)
{
    TTreeNode* category = nullptr;
    for (TTreeNode* node = tree->GetFirstNode(); node && !category; node = node->GetNext())
        if (!node->HasData() && node->Text() == CategoryCaption(tableName))
            category = node;
    return category ? AddItemUnder(tree, category, std::move(record), series, itemText) : nullptr;
}

// The series node is made for its first device and shared by later ones: two devices of one series
// give one series node with two children.
TTreeNode* TSwitchForm::AddItemUnder(TTreeView* tree, TTreeNode* group, std::unique_ptr<RecData> record,
                                     const QString& series, const QString& itemText)
{
    // The series is looked for among the group's own children: a series of
    // the same name in another category (an empty one, say) is not this one.
    TTreeNode* seriesNode = nullptr;
    for (int i = 0; i < group->Count() && !seriesNode; ++i)
        if (!group->Item(i)->HasData() && group->Item(i)->Text() == series)
            seriesNode = group->Item(i);
    if (!seriesNode)
        seriesNode = tree->AddChild(group, series);
    TTreeNode* item = tree->AddChild(seriesNode, itemText);
    item->SetData(std::move(record));
    return item;
}

// Removes the device and then its series node once that is empty; the category node stays even
// with nothing under it.
void TSwitchForm::DeleteItemNode(TTreeNode* item, const QString& series)
{
    // The item's own series node, never a node of that text elsewhere.
    TTreeNode* parent = item->Parent();
    // Found before the deletion, because the item cannot be asked for its parent afterwards. If
    // the parent is not a node of this series, only the item goes.
    TTreeNode* seriesNode = parent && !parent->HasData() && parent->Text() == series ? parent : nullptr;
    item->Delete();
    // Of two devices in a series, deleting the first leaves the node standing and deleting the
    // second takes it away.
    if (seriesNode && !seriesNode->HasChildren())
        seriesNode->Delete();
}
