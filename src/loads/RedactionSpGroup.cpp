// The coefficient editor's window: layout, the categories of the grid, OK,
// closing and the tracking of edits.
#include "loads/RedactionSpGroup.h"
#include "loads/RedactionSpGroup_Captions.h"

#include "calc/ConsumerMarking.h"
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "scheme/SchemePicture.h"
#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"
#include "widgets/WindowHost.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

using namespace ModelRows;
namespace Captions = RedactionSpGroupCaptions;

TRedactionSpGroupForm* RedactionSpGroupForm = nullptr;

namespace {


// Captions of the rows whose changed value the end of the edit stores.
const QStringList& CoefficientCaptions()
{
    static const QStringList captions{Captions::Demand,
                                      Captions::Cos,
                                      Captions::Ku,
                                      Captions::LightingKc,
                                      Captions::SocketKc,
                                      Captions::TechnoKc};
    return captions;
}

}  // namespace

TRedactionSpGroupForm::TRedactionSpGroupForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RedactionSpGroupForm"));
    SetCaption(QStringLiteral("Редактор коэффициентов (СП31-110)"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 250);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->addSeparator();  // ToolButton1
    ToolButton2 = new QToolButton(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setToolTip(QStringLiteral("База данных коэффициентов использования"));
    ToolButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ToolButton2->setAutoRaise(true);
    ToolBar1->addWidget(ToolButton2);
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(285);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);

    cxVerticalGrid1->OnClick = [this](TcxCustomRow* row) { cxVerticalGrid1Click(row); };
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    // The factors are numbers in (0; 1], as the wizards take them: a demand
    // or simultaneity factor is the share of the installed power the load
    // reaches, so above 1 it would make the design load exceed the installed
    // power. A typed text out of its rule is refused naming the row, and the
    // row keeps the factor it held.
    cxVerticalGrid1->NumberOf = [](const TcxEditorRow* row) {
        static const QStringList factors = {Captions::Cos, Captions::Ku, Captions::LightingKc, Captions::SocketKc,
                                            Captions::TechnoKc};
        return factors.contains(row->Caption()) ? NumberRules::Factor : TcxNumber::None;
    };
    // A drop-down takes only its items: typed characters go nowhere (an
    // open list still moves to the item they begin).
    cxVerticalGrid1->OnKeyPress = [](TcxEditorRow* row, QChar& key) {
        if (row->EditProperties()->Kind == TcxEditorKind::Combo)
            key = QChar();
    };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    FormCreate();
}

void TRedactionSpGroupForm::FormCreate()
{
    SetClientSize(576, 430);
    FormResize();
}

void TRedactionSpGroupForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

// Integer arithmetic, as the window's definition lays it out.
void TRedactionSpGroupForm::FormResize()
{
    ToolBar1->setGeometry(0, 0, width(), ToolBar1->sizeHint().height());
    const int gridWidth = width() - Button1->height() / 3;
    const int gridHeight = std::max(0, height() - ToolBar1->height() - 4 * Button1->height());
    cxVerticalGrid1->setGeometry(4, ToolBar1->height(), gridWidth, gridHeight);
    Button1->move(width() / 2 - Button1->width() / 2, gridHeight + 2 * Button1->height());
    cxVerticalGrid1->SetHeaderWidth(gridWidth / 2);
    update();
}

void TRedactionSpGroupForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    // OK of an earlier showing must not keep this one from undoing a method switch.
    Confirmed = false;
    writesAtShow_ = StoredWrites();
    CenterOnScreen();
}

// --- The grid ---

void TRedactionSpGroupForm::FillGrid()
{
    ClearGrid();
    if (!ProjectRowsOpen())
        return;
    cxVerticalGrid1->BeginUpdate();
    // The consumers as the scheme connects them, worked out without a write:
    // a showing leaves the project as it found it (the calculation's marking
    // also blanks the sums of a section input, which only its recalculation
    // fills again).
    const TConsumerMarking::ShieldOrder order = TConsumerMarking::ConsumerShieldOrder();
    const TConsumerMarking::Marks marks = TConsumerMarking::ConsumerMarks(order);
    for (int id : order.Shields) {
        if (!marks.Shields.value(id) || !HasGroupsOnSection(id, 0))
            continue;
        const QString alias = textOfRow(id, "Alias");
        TcxCategoryRow* category = cxVerticalGrid1->AddCategory();
        category->SetCaption(alias);
        for (int kind : {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup})
            AddSwitchboardGroups(category, id, 0, kind);
    }
    if (locate("MainShield", {true})) {
        const int mainId = intOf("id");
        const int inputs = intOf("CountInFider");
        for (int j = 0; j < inputs; ++j) {
            if (locate("Parent;IndexInFider", {mainId, j})
                && (boolOf("isConsumer") || marks.Sections.contains(intOf("id"))) && HasGroupsOnSection(mainId, j))
                AddSectionCategory(mainId, j, inputs);
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    cxVerticalGrid1->EndUpdate();
}

void TRedactionSpGroupForm::AddSectionCategory(int mainId, int section, int inputCount)
{
    QString caption = textOfRow(mainId, "Alias");
    QString name = QStringLiteral("Sec_0");
    if (inputCount == 2) {
        caption += section == 0 ? QStringLiteral("  (Секция № 1)") : QStringLiteral("  (Секция № 2)");
        name = QStringLiteral("Sec_%1").arg(section);
    }
    TcxCategoryRow* category = cxVerticalGrid1->AddCategory();
    category->SetCaption(caption);
    category->Name = name;
    for (int kind : {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup})
        AddSwitchboardGroups(category, mainId, section, kind);
}

void TRedactionSpGroupForm::ClearGrid()
{
    // The edited row goes with the rows: the utilisation-factor window must
    // not write through its properties afterwards.
    EditedRowProperties = nullptr;
    cxVerticalGrid1->ClearRows();
}

void TRedactionSpGroupForm::RefillGrid() { FillGrid(); }

// --- OK and closing ---

void TRedactionSpGroupForm::MarkModifiedIfChanged() const
{
    // A showing that stored nothing leaves the project as it was.
    if (StoredWrites() != writesAtShow_)
        MarkProjectModified();
}

void TRedactionSpGroupForm::Button1Click()
{
    MarkModifiedIfChanged();
    if (TcxEditorRow* empty = FirstEmptyDemandRow()) {
        Dialogs::MessageBox(QStringLiteral("Заполните все коэффициенты спроса и коэффициенты мощности."), QString(),
                            Dialogs::mbOK, Dialogs::mtNone);
        cxVerticalGrid1->SetFocusedRow(empty);
        return;
    }
    Confirmed = true;
    if (Equipment) {
        if (OpenProject().IsSp())
            Equipment->CalcLoadsSp();
        else if (OpenProject().IsRtm())
            Equipment->CalcLoadsRtm();
    }
    SchemeHost().RedrawScheme();
    ModalResult = mrOk;
    close();
}

void TRedactionSpGroupForm::FormCloseQuery(bool& canClose)
{
    // A cancel has taken back what this showing stored.
    if (!Confirmed && !Cancelling())
        MarkModifiedIfChanged();
    canClose = AllDemandRowsFilled();
    if (Confirmed)
        return;
    // Closed without OK: the method switch that may have opened the editor
    // is undone, the model root's copy of the method included.
    canClose = true;
    if (!Equipment)
        return;
    const TOpenProject& project = OpenProject();
    bool back = false;
    bool sp = false;
    if (project.MethodBefore.Sp && project.IsRtm()) {
        back = true;
        sp = true;
    } else if (project.MethodBefore.Rtm && project.IsSp()) {
        back = true;
        sp = false;
    }
    if (!back)
        return;
    // The settings window shows the method selected again.
    OpenProject().SelectMethod(sp);
}

// --- Tracking edits ---

void TRedactionSpGroupForm::cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow)
{
    EditedGroupCaption = GetGroupCaption(row);
    EditedRowProperties = row->EditProperties();
    editStartValue_ = row->Value();
    allow = true;
}

void TRedactionSpGroupForm::cxVerticalGrid1EditValueChanged(TcxEditorRow* row)
{
    TcxEditProperties* props = row->EditProperties();
    if (props->Kind == TcxEditorKind::Combo && !props->Items.contains(row->Value())) {
        // Text that is none of the items (pasted): the row shows its value again.
        row->SetValue(editStartValue_);
        return;
    }
    const QString caption = row->Caption();
    if (CoefficientCaptions().contains(caption))
        ValueChanged = true;
    if (caption == Captions::Cos)
        CosChanged = true;
    if (caption == Captions::Ku)
        KuChanged = true;
}

void TRedactionSpGroupForm::cxVerticalGrid1Click(TcxCustomRow*)
{
    if (RefillPending)
        RefillGrid();
    RefillPending = false;
}

void TRedactionSpGroupForm::ToolButton2Click()
{
    WindowHost().ShowKiBase();
}
