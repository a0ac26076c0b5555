// Editing in the normative-base window: the commands and their tool bar,
// the three modes (browse, new record, edit), what a change of the selected
// node does to them, the reactions of the record grid while cells are
// edited, the typed field writer, and the layout. No cell edit writes to
// the base; "Сохранить" stores the grid (dbBase_Store*.cpp).
#include "normbase/dbBase.h"

#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/GridNumberChecks.h"
#include "equipment/TechnologicalEquipment.h"
#include "normbase/ImportForm.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "platform/TypedNumber.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

const QString kGeneral = QStringLiteral("Общие данные");
const QString kCores = QStringLiteral("Количество жил");
const QString kMark = QStringLiteral("Марка");
const QString kReleaseChoice = QStringLiteral("Выбор тока эл. магнитного расцепителя");

// A typed whole number: its form as every typed number is read
// (TypedNumber), its digits then as an integer, so no large one is rounded.
std::optional<qint64> wholeNumber(const QString& text)
{
    if (!ReadTypedNumber(QString(), text, TNumberRule::Whole).value)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

TcxEditorRow* editorRow(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* row = grid ? grid->RowByCaption(caption) : nullptr;
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

void focusGeneral(TcxVerticalGrid* grid)
{
    if (TcxCustomRow* general = grid->RowByCaption(kGeneral))
        grid->SetFocusedRow(general);
}

bool isSwitchingDevice(const QString& table)
{
    return table == QStringLiteral("ElAutomat") || table == QStringLiteral("ElUzo");
}

}  // namespace

bool TFormBase::SetFieldFromText(const QString& fieldName, const QString& text)
{
    TTable* table = MainData->Table1;
    TField* field = table->FindField(fieldName);
    if (!field || field->FieldName() != fieldName)
        return true;  // a field the table lacks is left alone
    // The refusal names the field as its row is captioned, and the text.
    auto refuse = [&](const TNumberRule& kind) {
        const QString caption = FieldNameToCaption(table, fieldName);
        QString refusal = ReadTypedNumber(caption, text, kind).refusal;
        if (refusal.isEmpty())  // digits past what the field holds
            refusal = QStringLiteral("«%1»: \"%2\" вне допустимого.").arg(caption, text);
        Dialogs::MessageBox(refusal, QString(), Dialogs::mbOK, Dialogs::mtError);
        return false;
    };
    switch (field->DataType()) {
    case TFieldType::ftString:
        // An empty text is stored as no value, as the base holds a field
        // nobody filled in (NULL), never as an empty string.
        if (text.isEmpty())
            field->Clear();
        else
            field->SetAsString(text);
        return true;
    case TFieldType::ftInteger:
    case TFieldType::ftWord: {
        // An empty number is stored empty: no value is made up for it.
        if (text.trimmed().isEmpty()) {
            field->Clear();
            return true;
        }
        const auto n = wholeNumber(text);
        if (!n)
            return refuse(TNumberRule::Whole);
        field->SetAsInteger(*n);
        return true;
    }
    case TFieldType::ftBoolean: {
        const auto n = wholeNumber(text.isEmpty() ? QStringLiteral("0") : text);
        if (!n)
            return refuse(TNumberRule::Whole);
        field->SetAsBoolean(*n != 0);
        return true;
    }
    case TFieldType::ftFloat: {
        if (text.trimmed().isEmpty()) {
            field->Clear();
            return true;
        }
        // Read as every typed number is: no exponent, either separator.
        const std::optional<double> number = ReadTypedNumber(QString(), text, TNumberRule::Real).value;
        if (!number)
            return refuse(TNumberRule::Real);
        field->SetAsFloat(*number);
        return true;
    }
    case TFieldType::ftAutoInc:
        return true;
    }
    return true;
}

// --- Selection and the two commands ---

void TFormBase::TreeView1Change(TTreeNode* node)
{
    // The import window adds the records it exports to this tree.
    if (TImportBaseForm::ExportRunning || keepingRecord_)
        return;
    if (!MayLeaveTypedRecord(node))
        return;
    RecordTyped = false;
    Button1->setEnabled(false);
    LastSelectedNode = node;
    TTable* table = MainData->Table1;
    if (isNewRecord) {
        // A new record not saved is given up when another node is chosen.
        if (table->State() == TDataSetState::dsInsert)
            table->Cancel();
        isNewRecord = false;
    }
    if (TreeChangeLocked || !node)
        return;
    const RecData* record = node->Data<RecData>();
    if (!record) {
        cxVerticalG->ClearRows();
        if (EditMode) {
            EditMode = false;
            if (table->State() == TDataSetState::dsEdit)
                table->Cancel();
        }
        return;
    }
    const QString tableName = record->TableName;
    const int id = record->Id;
    CurrentTableName = tableName;
    CurrentId = id;
    cxVerticalG->ClearRows();
    if (OpenTableIndexed(table, tableName, 0, -1) && table->FindKey({id}))
        ShowRecordInGrid(NormativeTables(), id, cxVerticalG);
    // The row builder may have moved them while it filled.
    CurrentTableName = tableName;
    CurrentId = id;
    StoreTableName = tableName;
    StoreRecordId = id;
}

bool TFormBase::MayLeaveTypedRecord(TTreeNode* node)
{
    TTreeNode* shown = LastSelectedNode;
    // A record whose node went (deleted, the tree built again) has nothing
    // to go back to.
    bool shownInTree = false;
    for (TTreeNode* n = TreeView1->GetFirstNode(); n && !shownInTree; n = n->GetNext())
        shownInTree = n == shown;
    if (!RecordTyped || node == shown || !shownInTree || MayDiscardChanges())
        return true;
    keepingRecord_ = true;
    TreeView1->KeepSelected(shown);
    keepingRecord_ = false;
    return false;
}

void TFormBase::DropTypedRecord()
{
    RecordTyped = false;
    Button1->setEnabled(false);
    if (isNewRecord) {
        isNewRecord = false;
        cxVerticalG->ClearRows();
    } else if (EditMode) {
        EditMode = false;
        ShowStoredRecord();
    }
}

void TFormBase::RestoreOpening()
{
    if (RecordTyped)
        DropTypedRecord();
}

void TFormBase::N2Click()
{
    TTreeNode* node = TreeView1->Selected();
    if (!node)
        return;
    QString tableName;
    if (const RecData* record = node->Data<RecData>()) {
        tableName = record->TableName;
    } else {
        tableName = CaptionToTableName(node->Text());
        if (!TableExists(tableName))
            return;  // the root, a series, mark or core-count group
    }
    TTable* table = MainData->Table1;
    if (!OpenTableIndexed(table, tableName, 0, -1))
        return;
    CurrentTableName = tableName;
    StoreTableName = tableName;
    isNewRecord = true;
    Button1->setEnabled(true);
    // A blank record gives the row builder the table's fields; the base is
    // not touched (the append is cancelled at once).
    table->Append();
    cxVerticalG->ClearRows();
    cxVerticalG->BeginUpdate();
    ShowRecordInGrid(NormativeTables(), -1, cxVerticalG);
    table->Cancel();
    cxVerticalG->EndUpdate();
    CurrentTableName = tableName;
}

void TFormBase::N3Click()
{
    TTreeNode* node = TreeView1->Selected();
    if (!node || !node->Data<RecData>())
        return;
    EditMode = true;
    Button1->setEnabled(true);
}

// --- The record grid while the user edits ---

void TFormBase::cxVerticalGEditValueChanged(TcxEditorRow* row)
{
    if (!row)
        return;
    // Only a value the grid took lights «Сохранить»: a refused entry
    // changed nothing. A change of a shown record enters the edit mode.
    TTreeNode* node = TreeView1->Selected();
    if (isNewRecord || (node && node->Data<RecData>())) {
        if (!isNewRecord)
            EditMode = true;
        RecordTyped = true;
        Button1->setEnabled(true);
    }
    if (isSwitchingDevice(CurrentTableName) && row->Caption() == kReleaseChoice) {
        RebuildPending = true;
        focusGeneral(cxVerticalG);
    } else if (CurrentTableName == QStringLiteral("ElWire") && row->Caption() == kMark) {
        RemoveMarkDetailRows(cxVerticalG);
        RebuildPending = true;
        focusGeneral(cxVerticalG);
    }
}

void TFormBase::cxVerticalGEdited(TcxEditorRow* row)
{
    if (!row)
        return;
    const int noteId = CurrentId;
    const QString noteTable = CurrentTableName;
    const auto restore = [&] {
        CurrentId = noteId;
        CurrentTableName = noteTable;
    };

    // The core count stays within what a cable has, whichever cell was edited.
    // An empty count stays empty: "Сохранить" asks for it.
    if (TcxEditorRow* cores = editorRow(cxVerticalG, kCores); cores && !cores->Value().trimmed().isEmpty()) {
        const QString text = cores->Value().trimmed();
        const auto count = wholeNumber(text);
        if (!count) {
            // The store refuses the row later; the edit's other steps are skipped.
            Dialogs::MessageBox(QStringLiteral("\"%1\" не является целым числом.").arg(text), QString(),
                                Dialogs::mbOK, Dialogs::mtError);
            restore();
            return;
        }
        cores->SetValue(QString::number(std::clamp<qint64>(*count, qint64(GridNumberChecks::CoreCount.low),
                                                             qint64(GridNumberChecks::CoreCount.high))));
    }

    bool checkNumber = true;
    if (RebuildPending) {
        RebuildPending = false;
        if (isSwitchingDevice(CurrentTableName) && row->Caption() == kReleaseChoice) {
            RebuildReleaseScaleRow(cxVerticalG, row, ChoiceTypeOfCaption(row->Value()));
        } else if ((CurrentTableName == QStringLiteral("ElWire") || CurrentTableName == QStringLiteral("PWire")) &&
                   row->Caption() == kMark) {
            // PWire shows the same mark rows as ElWire and loses them the same
            // way when another mark is picked, so it gets them back the same way.
            if (row->Value().isEmpty()) {
                CurrentWireMark = -1;
                setFocus();
                checkNumber = false;
            } else {
                CurrentWireMark = AddMarkDetailRows(cxVerticalG, row->Value());
            }
        }
    }

    // A row nobody typed in may be empty: the check would put its default in
    // it, a number nobody entered; "Сохранить" refuses it where one is needed.
    if (checkNumber && row->Attached() && ATechnologicalEquipment && !row->Value().trimmed().isEmpty())
        if (const GridNumberChecks::Check check = GridNumberChecks::CheckOf(row->Caption()))
            (ATechnologicalEquipment->*check)(row->Value(), row);

    if (Button1->isEnabled())
        Button1->setFocus();
    restore();
}

// --- Window: commands, layout, "Выход" ---

void TFormBase::CreateRecordGrid()
{
    cxVerticalG = new TcxVerticalGrid(this, QStringLiteral("cxVerticalG"));
    cxVerticalG->NumberOf = &GridNumberChecks::NumberOf;
    Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->resize(Button1->sizeHint());
    Button2->resize(Button2->sizeHint());
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCancelButton(Button2);
    cxVerticalG->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGEditValueChanged(row); };
    cxVerticalG->OnEdited = [this](TcxEditorRow* row) { cxVerticalGEdited(row); };
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    CreateCommands();
    FormResize();
}

void TFormBase::CreateCommands()
{
    struct Command {
        QAction** item;
        const char* itemName;
        QToolButton** button;
        const char* buttonName;
        const char* caption;
        const char* hint;
        QStyle::StandardPixmap icon;
        void (TFormBase::*handler)();
    };
    const Command commands[] = {
        {&N4, "N4", &ToolButton3, "ToolButton3", "Удалить дубликаты", "Удалить дубликаты",
         QStyle::SP_DialogResetButton, &TFormBase::N4Click},
        {&N1, "N1", &ToolButton6, "ToolButton6", "Удалить запись", "Удалить запись", QStyle::SP_TrashIcon,
         &TFormBase::N1Click},
        {&N2, "N2", &ToolButton8, "ToolButton8", "Новая запись", "Новая запись", QStyle::SP_FileIcon,
         &TFormBase::N2Click},
        {&N3, "N3", &ToolButton10, "ToolButton10", "Редактирование", "Редактирование",
         QStyle::SP_FileDialogDetailedView, &TFormBase::N3Click},
        {&N5, "N5", &ToolButton2, "ToolButton2", "Импорт оборудования", "Импорт оборудованния",
         QStyle::SP_DialogOpenButton, &TFormBase::N5Click},
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    TreeView1->PopupMenu = PopupMenu1;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    bool first = true;
    for (const Command& c : commands) {
        QAction* item = PopupMenu1->addAction(QString::fromUtf8(c.caption));
        item->setObjectName(QString::fromLatin1(c.itemName));
        *c.item = item;
        if (!first)
            ToolBar1->addSeparator();
        first = false;
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(c.buttonName));
        button->setToolTip(QString::fromUtf8(c.hint));
        button->setIcon(style()->standardIcon(c.icon));
        ToolBar1->addWidget(button);
        *c.button = button;
        if (c.handler) {
            const auto handler = c.handler;
            connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
            connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        }
    }
}

void TFormBase::FormResize()
{
    if (!ToolBar1 || !Button1 || !Button2 || !cxVerticalG)
        return;
    const int W = width();
    const int CW = width();  // the window has no frame of its own inside Qt
    const int HT = height();
    const int H = Button1->height();
    const int BW = Button1->width();
    const int T = ToolBar1->sizeHint().height();
    ToolBar1->setGeometry(0, 0, W, T);
    const int w = CW / 2 - H / 3;
    const int h = std::max(HT - T - 4 * H, 0);
    TreeView1->setGeometry(2, T, w, h);
    cxVerticalG->setGeometry(W / 2 + 2, T, w, h);
    cxVerticalG->SetHeaderWidth(w / 2);
    Button1->move(W / 2 - BW - 2, h + 2 * H);
    Button2->move(W / 2 + 2, h + 2 * H);
    update();
}

void TFormBase::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TFormBase::Button2Click()
{
    // Hidden, a typed record asked for first: the mode, the grid and the
    // flags of anything else stay for the next showing.
    Cancel();
}
