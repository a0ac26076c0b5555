// Editing commands of the normative-base window: the typed field writer,
// and the end of an edit in the record grid that rebuilds dependent rows.
#include "data/dbBase.h"

#include "data/MainBaseData.h"
#include "platform/DataSet.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Accepts spaces around the number but no fraction: " 12 " gives 12, while "12.5", "abc" and empty
// text give no value.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

// Writes into the current row of MainData->Table1. It gives false only after telling the user that
// the text is not a number; a field that is skipped counts as success.
bool TFormBase::SetFieldFromText(const QString& fieldName, const QString& text)
{
    TTable* table = MainData->Table1;
    TField* field = table->FindField(fieldName);
    if (!field || field->FieldName() != fieldName)
        return true;  // a field the table lacks is left alone
    auto refuse = [] {
        Dialogs::MessageBox(QStringLiteral("Введите цифровое значение"), QString(), Dialogs::mbOK, Dialogs::mtNone);
        return false;
    };
    switch (field->DataType()) {
    case TFieldType::ftString:
        field->SetAsString(text);
        return true;
    case TFieldType::ftInteger:
    case TFieldType::ftWord: {
        // Empty text is not refused but takes a default: 1 for whole numbers, 0 for booleans, and
        // for reals 220 in Voltage and 1 elsewhere.
        const auto n = wholeNumber(text.isEmpty() ? QStringLiteral("1") : text);
        if (!n)
            return refuse();
        field->SetAsInteger(*n);
        return true;
    }
    case TFieldType::ftBoolean: {
        const auto n = wholeNumber(text.isEmpty() ? QStringLiteral("0") : text);
        if (!n)
            return refuse();
        // Any number but zero is true, so "2" stores true.
        field->SetAsBoolean(*n != 0);
        return true;
    }
    case TFieldType::ftFloat: {
        QString number = text;
        if (number.isEmpty())
            number = fieldName == QStringLiteral("Voltage") ? QStringLiteral("220") : QStringLiteral("1");
        try {
            field->SetAsFloat(ParseReal(number));
        } catch (const EConvertError&) {
            return refuse();
        }
        return true;
    }
    case TFieldType::ftAutoInc:
        return true;
    }
    return true;
}

void TFormBase::cxVerticalGEdited(TcxEditorRow* row)
{
    if (!RebuildPending || !row)
        return;
    // Cleared before the rebuild, so one request leads to one rebuild, even if changing the rows
    // ends another edit.
    RebuildPending = false;
    const QString table = CurrentTableName;
    if ((table == QStringLiteral("ElAutomat") || table == QStringLiteral("ElUzo")) &&
        row->Caption() == QStringLiteral("Выбор тока эл. магнитного расцепителя")) {
        // The caption picks the kind of scale: "По току" gives 1, and an unknown caption gives -1.
        RebuildReleaseScaleRow(cxVerticalG, row, ChoiceTypeOfCaption(row->Value()));
    } else if ((table == QStringLiteral("ElWire") || table == QStringLiteral("PWire")) &&
               row->Caption() == QStringLiteral("Марка")) {
        // PWire shows the same mark rows as ElWire and loses them the same
        // way when another mark is picked, so it gets them back the same way.
        const int mark = AddMarkDetailRows(cxVerticalG, row->Value());
        // An emptied mark is kept as -1, whatever AddMarkDetailRows returned.
        CurrentWireMark = row->Value().isEmpty() ? -1 : mark;
    }
}

void TFormBase::CreateRecordGrid()
{
    cxVerticalG = new TcxVerticalGrid(this, QStringLiteral("cxVerticalG"));
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout moves the grid from the form into the right-hand pane, above the button.
    column->addWidget(cxVerticalG);
    Button1 = new QPushButton(QStringLiteral("Сохранить"), right);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    column->addWidget(Button1);
    LayOutTreeAndGrid(this, TreeView1, right);
    cxVerticalG->OnEdited = [this](TcxEditorRow* row) { cxVerticalGEdited(row); };
    // Assigned last, because TreeView1Change uses Button1 and cxVerticalG, which must exist by the
    // first change of selection.
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
}
