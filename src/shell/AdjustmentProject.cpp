/*
 * Builds and runs the project settings window: the calculation method with the spare cable
 * lengths, the stamp texts, and the cable or wire marks for automatic connection. Method and mark
 * choices act at once, while the ten texts reach OpenProject().Settings only when FormCloseQuery
 * accepts them all. Switching the method goes through OpenProject(), whose MethodSelected signal
 * brings menu captions and the method box into line, and then the loads are worked out again.
 * OpeningMarked takes a snapshot that ChangedSinceOpening compares with and RestoreOpening puts
 * back on a cancel, so a new setting must be added to that snapshot as well.
 */
#include "shell/AdjustmentProject.h"

#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "data/MainBaseData.h"
#include "loads/RedactionSpGroup.h"
#include "model/NetworkModel.h"
#include "platform/DataSet.h"
#include "platform/TypedNumber.h"
#include "widgets/Dialogs.h"
#include "platform/DataSource.h"  // Table.h needs TDataSource complete
#include "platform/Table.h"
#include "platform/Cp1251.h"
#include "shell/NewProject.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

TAdjustmentProjectForm* AdjustmentProjectForm = nullptr;

namespace {

const QString kSpEditorCaption = QStringLiteral("Редактор коэффициентов(СП 31-110-2003)");
const QString kRtmEditorCaption = QStringLiteral("Редактор коэффициентов(РТМ 36.18.32.4 - 92)");
const QString kSpCalcCaption = QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)");
const QString kRtmCalcCaption = QStringLiteral("Расчет электрических нагрузок (РТМ 36.18.32.4 - 92)");

// Height of the strip below the pages that holds the OK button.
constexpr int kButtonStrip = 41;

// A closed table also counts when its database is connected, because FillMarkList can then open
// it. A null table gives false.
bool IsConnected(const TTable* table)
{
    return table && (table->Active() || (table->Database() && table->Database()->Connected()));
}

QLabel* makeLabel(QWidget* page, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, page);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* makeEdit(QWidget* page, const char* name, const QString& text, int x, int y, int width)
{
    auto* edit = new QLineEdit(text, page);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QComboBox* makeMarkList(QWidget* parent, const char* name, int x, int y)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, 200, 21);
    return box;
}

// The parent decides the grouping: Qt makes radio buttons with the same parent exclude one
// another, so the shield pair and the consumer pair switch independently.
QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 90, 21);
    return button;
}

}  // namespace

// --- Construction ---

TAdjustmentProjectForm::TAdjustmentProjectForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentProjectForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Настройка проекта"));
    setMinimumSize(700, 362);
    SetClientSize(700, 362);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    BuildMethodPage();
    BuildStampPage();
    BuildCablePage();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The three pages must be built by now: the guard goes through the edits they created and
    // takes their present texts as the first accepted ones.
    GuardRecordTexts();
    connect(&OpenProject(), &TOpenProject::MethodSelected, this, [this](bool sp) { ShowMethod(sp); });
    // Reads the spare length edits and fills the mark boxes, so it too has to come after the
    // pages.
    FormCreate();
    // Lays out the tabs and the button now that both exist; FormResize does nothing while either
    // is missing.
    FormResize();
}

TAdjustmentProjectForm::~TAdjustmentProjectForm() = default;

void TAdjustmentProjectForm::BuildMethodPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Методы расчета, запасы длин"));

    const int left = 16;
    makeLabel(TabSheet1, QStringLiteral("Метод расчета электрической сети"), left, 8);
    ComboBox1 = new QComboBox(TabSheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The order of the items is relied on elsewhere: index 0 is СП and index 1 is РТМ in
    // SelectMethodItem and ComboBox1Change.
    ComboBox1->addItems({QStringLiteral("СП31-110-2003"), QStringLiteral("РТМ36.18.32.4-92")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(left, 26, 400, 21);
    // Only the user's choice or typing is a change; texts set by a project
    // load or a new project are not.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    // This fires at each keystroke, so ComboBox1Change also runs on half-typed names, for which
    // SelectedMethod gives -1.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { ComboBox1Change(); });

    const TProjectSettingsTexts defaults = TProjectSettingsTexts::Defaults();
    // edit points to the form's member pointer, so the loop can store the new widget in it. text
    // is a reference into defaults, which therefore has to outlive the rows.
    struct Row { QLineEdit** edit; const char* name; const char* label; const QString& text; };
    const Row rows[] = {
        {&SpareLenWire, "SpareLenWire", "Запас длины кабеля для укладки в процентах", defaults.SpareLenWire},
        {&SpareLenShield, "SpareLenShield", "Запас длины кабеля для подключения щитов, м", defaults.SpareLenShield},
        {&SpareLenAutomat, "SpareLenAutomat", "Запас длины кабеля для подключения зашитных устройств, м", defaults.SpareLenAutomat},
        {&SpareLenLamp, "SpareLenLamp", "Запас длины кабеля для подключения осветительного оборудования, м", defaults.SpareLenLamp},
        {&SpareLenTechno, "SpareLenTechno", "Запас длины кабеля для подключения технологического оборудования, м", defaults.SpareLenTechno},
    };
    int y = 56;
    // The labels stand at y = 56, 104, 152, 200 and 248, each with its edit 18 below, so the last
    // edit ends at 248 + 18 + 21 = 287. The accessible name is more than a help for screen
    // readers: the warnings about a refused text or number name the field by it.
    for (const Row& row : rows) {
        makeLabel(TabSheet1, QString::fromUtf8(row.label), left, y);
        *row.edit = makeEdit(TabSheet1, row.name, row.text, left, y + 18, 400);
        (*row.edit)->setAccessibleName(QString::fromUtf8(row.label));
        y += 48;
    }
}

void TAdjustmentProjectForm::BuildStampPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Штамп проекта"));

    struct Row { QLineEdit** edit; const char* name; const char* label; };
    // These texts start empty. The order here sets only the places on the page; the order in the
    // project file follows StampEdits.
    const Row rows[] = {
        {&IndicationDoc, "IndicationDoc", "Обозначение документа"},
        {&HasDev, "HasDev", "Разработал"},
        {&HasCheck, "HasCheck", "Проверил"},
        {&HasConfirm, "HasConfirm", "Утвердил"},
        {&Comtrol, "Comtrol", "Нормоконтролер"},
    };
    int y = 8;
    for (const Row& row : rows) {
        makeLabel(TabSheet2, QString::fromUtf8(row.label), 16, y);
        *row.edit = makeEdit(TabSheet2, row.name, QString(), 16, y + 18, 400);
        (*row.edit)->setAccessibleName(QString::fromUtf8(row.label));
        y += 48;
    }
}

// The initial selections are made before the signals are connected, so building the page reads no
// tables. The first fill of the lists is left to FormCreate.
void TAdjustmentProjectForm::BuildCablePage()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Автоматическое подключение кабелей"));

    CheckBox1 = new QCheckBox(QStringLiteral("Автоматически"), TabSheet3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 12, 200, 21);
    CheckBox1->setChecked(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Марки кабелей для подключения щитов"), TabSheet3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 44, 320, 100);
    RadioButton1 = makeRadio(GroupBox1, "RadioButton1", QStringLiteral("Кабели"), 12, 28);
    ComboBox2 = makeMarkList(GroupBox1, "ComboBox2", 108, 28);
    RadioButton2 = makeRadio(GroupBox1, "RadioButton2", QStringLiteral("Провода"), 12, 64);
    ComboBox3 = makeMarkList(GroupBox1, "ComboBox3", 108, 64);

    GroupBox2 = new QGroupBox(QStringLiteral("Марки кабелей для подключения потребителей"), TabSheet3);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(352, 44, 320, 100);
    RadioButton3 = makeRadio(GroupBox2, "RadioButton3", QStringLiteral("Кабели"), 12, 28);
    ComboBox4 = makeMarkList(GroupBox2, "ComboBox4", 108, 28);
    RadioButton4 = makeRadio(GroupBox2, "RadioButton4", QStringLiteral("Провода"), 12, 64);
    ComboBox5 = makeMarkList(GroupBox2, "ComboBox5", 108, 64);

    // Cables for both groups; the wire lists wait until wires are chosen.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    ComboBox3->setEnabled(false);
    ComboBox5->setEnabled(false);

    // Selecting a radio button, by a click or by the code, runs its refill.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) FillShieldCableMarks(); });
    // The button that loses the selection also sends toggled, with false; the test of on makes one
    // switch run one refill.
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) FillShieldWireMarks(); });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) FillConsumerCableMarks(); });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) { if (on) FillConsumerWireMarks(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool) { CheckBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    connect(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
    connect(ComboBox4, &QComboBox::activated, this, [this](int) { ComboBox4Change(); });
    connect(ComboBox5, &QComboBox::activated, this, [this](int) { ComboBox5Change(); });
}

// Puts the default spare lengths shown in the edits into the open project's settings, adapts the
// minimum size to the screen and fills the cable lists, which are the ones selected at the start.
void TAdjustmentProjectForm::FormCreate()
{
    TProjectSettingsTexts& stored = OpenProject().Settings;
    stored.SpareLenWire = SpareLenWire->text();
    stored.SpareLenShield = SpareLenShield->text();
    stored.SpareLenAutomat = SpareLenAutomat->text();
    stored.SpareLenLamp = SpareLenLamp->text();
    stored.SpareLenTechno = SpareLenTechno->text();

    // The window was laid out for a 1280 x 1024 screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        if (size.width() > 0 && size.height() > 0) {
            // The minimum shrinks as the screen grows: on 1920 x 1080 the height is 362 * 1024 /
            // 1080, cut to 343, and the width 700 * 1280 / 1920, cut to 466. On 1280 x 1024 both
            // stay as they are.
            const int height = static_cast<int>(minimumHeight() * (1024.0 / size.height()));
            const int width = static_cast<int>(minimumWidth() * (1280.0 / size.width()));
            setMinimumSize(width, height);
        }
    }

    // Fills CableMarks from the base and shows it in the shield box. The next line shows the same
    // list in the consumer box without reading the tables again, so the two must keep this order.
    FillMarkList(MainData ? MainData->EWireTable : nullptr, CableMarks, ComboBox2, ShieldWireMark);
    ShowMarkList(CableMarks, ComboBox4, ConsumerWireMark);
}

// --- Stamp texts ---

void TAdjustmentProjectForm::AddStampTexts(QStringList& list) const
{
    OpenProject().AddStampTexts(list);
}

QList<QLineEdit*> TAdjustmentProjectForm::StampEdits() const
{
    return {IndicationDoc, HasDev, HasCheck, HasConfirm, Comtrol};
}

QList<QLineEdit*> TAdjustmentProjectForm::SpareLengthEdits() const
{
    return {SpareLenWire, SpareLenShield, SpareLenAutomat, SpareLenLamp, SpareLenTechno};
}

// Stamp texts first, then spare lengths. ShowStoredTexts and FormCloseQuery match this list by
// position with InFileOrder and FromFileOrder, so a field moved here alone would put texts into
// the wrong settings.
QList<QLineEdit*> TAdjustmentProjectForm::TextEdits() const
{
    return StampEdits() + SpareLengthEdits();
}

// setText sends textChanged but not textEdited, so loaded texts that fit become the accepted ones
// and no warning appears. InFileOrder has to give at least as many texts as there are edits.
void TAdjustmentProjectForm::ShowStoredTexts()
{
    const QStringList texts = OpenProject().Settings.InFileOrder();
    const QList<QLineEdit*> edits = TextEdits();
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(texts[i]);
}

// --- Texts the project file can hold ---

namespace {

// Why the project file cannot keep a text in its record as typed (a
// Windows-1251 text of at most 255 bytes, ended by a NUL), or an empty text
// when it can.
QString RecordTextProblem(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page, so both halves are quoted
        // together in the message. A NUL is refused as well, since it would end the stored text
        // early.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair || c.isNull() || !Cp1251::CanEncode(c))
            return QStringLiteral("символа «%1» нет в кодовой странице Windows-1251").arg(text.mid(i, pair ? 2 : 1));
    }
    // Windows-1251 takes one byte for a character, so with the limit of 255 a text of 255 Cyrillic
    // letters fits and one of 256 is refused.
    const qsizetype bytes = Cp1251::Encode(text).size();
    if (bytes > ProjectFile::MaxTextBytes)
        return QStringLiteral("текст длиннее %1 байт (в нем %2 байт в кодовой странице Windows-1251)")
            .arg(ProjectFile::MaxTextBytes)
            .arg(bytes);
    return QString();
}

}  // namespace

// Works with two signals: textChanged remembers each text that fits, whoever set it, and
// textEdited undoes typing that does not fit. A text that fails the test is never remembered, so
// there is always a fitting one to return to, provided the starting text fits.
void TAdjustmentProjectForm::GuardRecordTexts()
{
    for (QLineEdit* edit : TextEdits()) {
        // Texts set by a project load or a new project are the file's own:
        // every text that fits is the one to go back to.
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            if (RecordTextProblem(text).isEmpty())
                acceptedTexts_[edit] = text;
        });
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            const QString problem = RecordTextProblem(text);
            if (problem.isEmpty())
                return;
            // Read before setText, which moves the cursor to the end. With «План» accepted and «α»
            // typed after it the cursor is at 5; the restored text has 4 characters, so qMin puts
            // it at 4.
            const int cursor = edit->cursorPosition();
            edit->setText(acceptedTexts_.value(edit));
            edit->setCursorPosition(qMin(cursor, int(edit->text().size())));
            RefuseRecordText(edit, problem);
        });
        // Neither signal has fired for the starting text; without this entry a first refused edit
        // would clear the field.
        acceptedTexts_[edit] = edit->text();
    }
}

void TAdjustmentProjectForm::RefuseRecordText(QLineEdit* edit, const QString& problem)
{
    Dialogs::MessageBox(QStringLiteral("Текст поля «%1» не может быть сохранен в файле проекта: %2. Оставлен прежний текст.")
                            .arg(edit->accessibleName(), problem),
                        QString(), Dialogs::mbOK, Dialogs::mtWarning);
}

// --- Spare lengths and closing ---

bool TAdjustmentProjectForm::IsBadSpareLength(const QString& text)
{
    // Judges a text without knowing its field, so the upper limits that SpareLengthRule sets for
    // each field play no part here.
    return !ReadTypedNumber(QString(), text, NumberRules::NotNegative).value;
}

TNumberRule TAdjustmentProjectForm::SpareLengthRule(const QLineEdit* edit) const
{
    // The laying spare is a percentage of the line; the others are metres
    // added to a line, never more than a line can be.
    return edit == SpareLenWire ? TNumberRule::RealIn(0.0, true, 100.0)
                                : TNumberRule::RealIn(0.0, true, NumberRules::kLongestLine);
}

// --- Opening and cancel ---

QList<QRadioButton*> TAdjustmentProjectForm::Radios() const
{
    // Current saves the states by position and RestoreOpening reads them back the same way; the
    // same holds for MarkBoxes.
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
}

QList<QComboBox*> TAdjustmentProjectForm::MarkBoxes() const
{
    return {ComboBox2, ComboBox3, ComboBox4, ComboBox5};
}

TAdjustmentProjectForm::Opening TAdjustmentProjectForm::Current() const
{
    Opening now;
    for (const QLineEdit* edit : TextEdits())
        now.texts << edit->text();
    now.method = OpenProject().Method;
    now.methodBefore = OpenProject().MethodBefore;
    now.automatic = CheckBox1->isChecked();
    for (const QRadioButton* radio : Radios())
        now.radios << radio->isChecked();
    // An empty box gives -1, which RestoreOpening can set again as no selection.
    for (const QComboBox* box : MarkBoxes())
        now.marks << box->currentIndex();
    // The mark numbers are kept beside the box indexes because setting an index from code does not
    // look the number up.
    now.shieldWireMark = ShieldWireMark;
    now.consumerWireMark = ConsumerWireMark;
    now.consumerWire = OpenProject().ConsumerWire;
    return now;
}

void TAdjustmentProjectForm::OpeningMarked()
{
    opening_ = Current();
    openingMark_.Take();
}

bool TAdjustmentProjectForm::ChangedSinceOpening()
{
    // A method typed but matching no item changed nothing yet.
    Opening now = Current();
    // ComboBox1Change writes MethodBefore even when the typed name fits no method, so the field is
    // made equal before the comparison.
    now.methodBefore = opening_.methodBefore;
    return !(now == opening_);
}

// The order matters: the check box and the radio buttons run handlers that overwrite box
// selections and mark numbers, so those are put back after them.
void TAdjustmentProjectForm::RestoreOpening()
{
    const Opening was = opening_;
    const QList<QLineEdit*> edits = TextEdits();
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(was.texts.value(i));
    // Each button selected again runs its refill, which the marks follow.
    CheckBox1->setChecked(was.automatic);
    // These follow the check box because unticking it selects the cable buttons in both groups.
    // Setting only the buttons that were on is enough, as each one deselects its neighbour.
    const QList<QRadioButton*> radios = Radios();
    for (int i = 0; i < radios.size(); ++i)
        if (was.radios.value(i))
            radios[i]->setChecked(true);
    // A refill clears its box and selects the first item, so the saved indexes can be set only
    // now.
    const QList<QComboBox*> boxes = MarkBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setCurrentIndex(was.marks.value(i, -1));
    // The refills above have written the first item's mark into these two and the button's choice
    // into ConsumerWire; the saved values go in last.
    ShieldWireMark = was.shieldWireMark;
    ConsumerWireMark = was.consumerWireMark;
    OpenProject().ConsumerWire = was.consumerWire;
    // Only a method that really differs costs a new calculation. SetMethodSwitches is used instead
    // of ApplyMethod so that a cancel does not open the coefficient editor.
    if (!(OpenProject().Method == was.method)) {
        SetMethodSwitches(was.method.Sp);
        RecalculateLoads();
    }
    // Needed even when the method is unchanged: it puts the item's full name back over a
    // half-typed one.
    SelectMethodItem(was.method.Sp);
    OpenProject().MethodBefore = was.methodBefore;
    openingMark_.ReturnIfOwnOnly();
}

// Checks every text first and stores afterwards, so a refused close leaves the settings as they
// were. The first field that fails stops the check, gets the focus with its page in front, and is
// the only one reported.
void TAdjustmentProjectForm::FormCloseQuery(bool& canClose)
{
    // The cancel has put back what the window found; nothing is stored.
    if (Cancelling())
        return;
    // A text put into a box other than by typing is checked here.
    for (QLineEdit* edit : TextEdits()) {
        const QString problem = RecordTextProblem(edit->text());
        if (problem.isEmpty())
            continue;
        canClose = false;
        // The parent of an edit is the page it was made on, so this finds the right tab for stamp
        // texts and spare lengths alike.
        PageControl1->setCurrentWidget(edit->parentWidget());
        edit->setFocus();
        RefuseRecordText(edit, problem);
        return;
    }
    for (QLineEdit* edit : SpareLengthEdits()) {
        // The number limits are applied only here; while the user types, GuardRecordTexts looks
        // just at whether the text fits the file.
        if (!ReadTypedNumber(edit->accessibleName(), edit->text(), SpareLengthRule(edit)).value) {
            canClose = false;
            PageControl1->setCurrentWidget(TabSheet1);
            edit->setFocus();
            // Told by the field's name, the text and what it takes.
            TakeTypedNumber(edit->accessibleName(), edit->text(), SpareLengthRule(edit));
            return;
        }
    }
    // Closing counts as a change of the project, whatever was edited.
    OpenProject().SetModified(true);

    // Collected in the order of TextEdits, which FromFileOrder takes apart again by position.
    QStringList texts;
    for (QLineEdit* edit : TextEdits())
        texts << edit->text();
    OpenProject().Settings = TProjectSettingsTexts::FromFileOrder(texts);
}

void TAdjustmentProjectForm::closeEvent(QCloseEvent* event)
{
    // A close event can reach a window that is already hidden, for instance when the application
    // closes all its windows. It is accepted without going through the base class's closing steps.
    if (!isVisible()) {
        event->accept();
        return;
    }
    TForm::closeEvent(event);
}

void TAdjustmentProjectForm::Button1Click()
{
    // Set before close(), so that the result is in place while the closing handlers run.
    ModalResult = mrOk;
    close();
}

// --- Layout ---

void TAdjustmentProjectForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TAdjustmentProjectForm::FormResize()
{
    // A resize event may arrive while the constructor is still at work, before these widgets
    // exist.
    if (!PageControl1 || !Button1)
        return;
    const int w = width();
    PageControl1->setGeometry(0, 0, w, qMax(0, height() - kButtonStrip));
    // At a window width of 700, with the box at x = 16, this gives 700 - 16 - 80 = 604; in a very
    // narrow window the fields stop shrinking at 40.
    const int methodWidth = qMax(40, w - ComboBox1->x() - 80);
    ComboBox1->resize(methodWidth, ComboBox1->height());
    for (QLineEdit* edit : SpareLengthEdits())
        edit->resize(methodWidth, edit->height());
    const int stampWidth = qMax(40, w - IndicationDoc->x() - 80);
    for (QLineEdit* edit : StampEdits())
        edit->resize(stampWidth, edit->height());
    // Centred in the strip below the pages: in a window of 700 x 362 the button goes to x = 350 -
    // 37 = 313 and y = 362 - 41 + 8 = 329.
    Button1->move(w / 2 - Button1->width() / 2, height() - kButtonStrip + 8);
}

// --- Calculation method ---

int TAdjustmentProjectForm::SelectedMethod() const
{
    // Looks up the text rather than the current index, which may still belong to the previous item
    // during typing. Gives -1 unless the text equals an item, case included.
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TAdjustmentProjectForm::SetMethodSwitches(bool sp)
{
    OpenProject().SelectMethod(sp);
}

// Runs on MethodSelected, so the menu captions follow a switch made anywhere, not just in this
// window. Form1 and its actions may be missing.
void TAdjustmentProjectForm::ShowMethod(bool sp)
{
    if (Form1 && Form1->N361101)
        Form1->N361101->setText(sp ? kSpEditorCaption : kRtmEditorCaption);
    if (Form1 && Form1->N22)
        Form1->N22->setText(sp ? kSpCalcCaption : kRtmCalcCaption);
    // When the switch comes from the box itself, the box already shows the choice and is left
    // alone.
    if (!choosingInBox_)
        SelectMethodItem(sp);
}

void TAdjustmentProjectForm::SelectMethodItem(bool sp)
{
    // An index set by the code is no change event of the box.
    ComboBox1->setCurrentIndex(sp ? 0 : 1);
}

// Switches the method, then opens the coefficient editor if the lighting or the technological
// coefficients of that method are incomplete. Without an editor form the method is switched all
// the same.
void TAdjustmentProjectForm::ApplyMethod(bool sp)
{
    choosingInBox_ = true;
    SetMethodSwitches(sp);
    choosingInBox_ = false;
    TRedactionSpGroupForm* editor = RedactionSpGroupForm;
    if (!editor)
        return;
    editor->SetCaption(sp ? kSpEditorCaption : kRtmEditorCaption);
    // The second check of a pair is skipped when the first one fails; one gap is enough to open
    // the editor.
    const bool complete = sp ? editor->CheckSpLightingCoefficients() && editor->CheckSpTechnoCoefficients()
                             : editor->CheckRtmLightingCoefficients() && editor->CheckRtmTechnoCoefficients();
    if (!complete) {
        // The editor, closed without its OK, may return to the method
        // remembered here and select it in ComboBox1.
        editor->FillGrid();
        editor->ShowModal();
    }
}

void TAdjustmentProjectForm::ComboBox1Change()
{
    // Saved before ApplyMethod replaces Method, because the coefficient editor may go back to this
    // value.
    if (Equipment)
        OpenProject().MethodBefore = OpenProject().Method;
    if (SelectedMethod() == 0)
        ApplyMethod(true);
    // Read again: the coefficient editor may have returned to RTM.
    if (SelectedMethod() == 1)
        ApplyMethod(false);

    // Reached for a name that matches no item as well; the loads are then worked out again under
    // the unchanged method.
    RecalculateLoads();
    openingMark_.MarkOwnChange();
}

void TAdjustmentProjectForm::RecalculateLoads()
{
    // With no open project, or before the equipment form exists, there is nothing to calculate,
    // and callers need not check for it.
    if (!OpenProject().IsOpen() || !Equipment)
        return;
    // The loads under the method now in force, and the losses, short
    // circuits and starts that rest on them.
    ResultsGate::CurrentWithLoads();
    // Redrawn after the calculation so that the scheme is drawn from the new results.
    if (ShieldsForm)
        ShieldsForm->RedrawScheme(100, 5, QString());
}

// --- Automatic connection ---

void TAdjustmentProjectForm::CheckBox1Click()
{
    // Ticking only makes the two groups usable again; the marks and lists stay as they are.
    // Unticking goes on below.
    if (CheckBox1->isChecked()) {
        GroupBox1->setEnabled(true);
        GroupBox2->setEnabled(true);
        return;
    }
    // Back to cables in both groups; selecting a button that was not
    // selected runs its refill.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    // Set here directly, since a cable button that was already selected sends no toggled signal
    // and its refill does not run.
    ComboBox2->setEnabled(true);
    ComboBox4->setEnabled(true);
    ComboBox3->setEnabled(false);
    ComboBox5->setEnabled(false);
    // Disabling a group also greys what is inside it. The wire boxes were disabled on their own
    // above, so they stay so when the group is enabled again, and only the cable boxes open up.
    GroupBox1->setEnabled(false);
    GroupBox2->setEnabled(false);
}

void TAdjustmentProjectForm::FillShieldCableMarks()
{
    // Both shield boxes write ShieldWireMark, so switching between cables and wires moves it to
    // the first mark of the refilled list. A null base table empties the list.
    FillMarkList(MainData ? MainData->EWireTable : nullptr, CableMarks, ComboBox2, ShieldWireMark);
    ComboBox2->setEnabled(true);
    ComboBox3->setEnabled(false);
}

void TAdjustmentProjectForm::FillShieldWireMarks()
{
    FillMarkList(MainData ? MainData->PWireTable : nullptr, WireMarks, ComboBox3, ShieldWireMark);
    ComboBox3->setEnabled(true);
    ComboBox2->setEnabled(false);
}

void TAdjustmentProjectForm::FillConsumerCableMarks()
{
    // The consumer group also records cable or wire in the open project. This comes before the
    // fill and so holds even if reading the tables fails.
    OpenProject().ConsumerWire = false;
    FillMarkList(MainData ? MainData->EWireTable : nullptr, CableMarks, ComboBox4, ConsumerWireMark);
    ComboBox4->setEnabled(true);
    ComboBox5->setEnabled(false);
}

void TAdjustmentProjectForm::FillConsumerWireMarks()
{
    OpenProject().ConsumerWire = true;
    FillMarkList(MainData ? MainData->PWireTable : nullptr, WireMarks, ComboBox5, ConsumerWireMark);
    ComboBox5->setEnabled(true);
    ComboBox4->setEnabled(false);
}

// Walks the wires in the base and collects each mark once, with its name from the marks table. The
// result replaces the list, its box and the selected mark together.
void TAdjustmentProjectForm::FillMarkList(TTable* base, QList<CableData>& list, QComboBox* box, int& mark)
{
    TTable* marks = MainData ? MainData->ElWireMarkTable : nullptr;
    // Collected apart from the list itself, so that a read error halfway leaves the old marks
    // whole.
    QList<CableData> filled;
    // Without a connected normative base (its data module has said so at
    // start-up) the list is empty.
    if (IsConnected(base) && IsConnected(marks)) {
        try {
            if (!base->Active())
                base->Open();
            if (!marks->Active())
                marks->Open();
            // Sorting both tables by id makes FindKey below search by the mark's id, and lists the
            // marks in the order of the first wire that uses each.
            base->SetIndexFieldNames(QStringLiteral("id"));
            marks->SetIndexFieldNames(QStringLiteral("id"));
            for (base->First(); !base->Eof(); base->Next()) {
                const int wireMark = base->FieldByName(QStringLiteral("wireMark"))->AsInteger();
                // Wires with the marks 3, 3, 7, 3 give two entries, 3 and 7.
                const bool known = std::any_of(filled.cbegin(), filled.cend(),
                                               [wireMark](const CableData& d) { return d.wireMark == wireMark; });
                if (known)
                    continue;
                CableData data;
                data.wireMark = wireMark;
                // A mark without a record in the marks table still gets its entry, with an empty
                // name.
                if (marks->FindKey({wireMark}))
                    data.markName = marks->FieldByName(QStringLiteral("markName"))->AsString();
                filled.append(data);
            }
        } catch (const Exception& e) {
            // The list and the drop-down list stay as they were.
            Dialogs::MessageBox(e.Message());
            return;
        }
    }
    // Also reached when the base is not connected: filled is then empty, and so the list and the
    // box are cleared.
    list = filled;
    ShowMarkList(list, box, mark);
}

// The list and the box keep the same order. After showing the first item its number goes into
// mark, so that the stored mark agrees with what the user sees.
void TAdjustmentProjectForm::ShowMarkList(const QList<CableData>& list, QComboBox* box, int& mark)
{
    box->clear();
    for (const CableData& data : list)
        box->addItem(data.markName);
    if (!list.isEmpty())
        box->setCurrentIndex(0);
    LookupMark(list, box, mark);
}

// Finds the number by the name shown in the box; when several entries share a name, the first one
// in the list counts. An empty box or an unknown name leaves mark unchanged.
void TAdjustmentProjectForm::LookupMark(const QList<CableData>& list, const QComboBox* box, int& mark) const
{
    if (box->currentIndex() < 0)
        return;
    const QString text = box->currentText();
    for (const CableData& data : list) {
        if (data.markName == text) {
            mark = data.wireMark;
            return;
        }
    }
}

// These four run on the user's own choice in a box. ComboBox2 and ComboBox3 share one shield mark,
// ComboBox4 and ComboBox5 one consumer mark, so within a pair the latest choice replaces the
// other.
void TAdjustmentProjectForm::ComboBox2Change() { LookupMark(CableMarks, ComboBox2, ShieldWireMark); }
void TAdjustmentProjectForm::ComboBox3Change() { LookupMark(WireMarks, ComboBox3, ShieldWireMark); }
void TAdjustmentProjectForm::ComboBox4Change() { LookupMark(CableMarks, ComboBox4, ConsumerWireMark); }
void TAdjustmentProjectForm::ComboBox5Change() { LookupMark(WireMarks, ComboBox5, ConsumerWireMark); }
