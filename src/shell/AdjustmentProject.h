#pragma once
#include "data/OpenProject.h"
#include "platform/TypedNumber.h"
#include "widgets/Forms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QTabWidget;
class TTable;

// One cable mark of a mark list: the ElWireMark id and its name (empty when
// the base has no ElWireMark row of that id).
struct CableData {
    int wireMark = 0;
    QString markName;
};

// The project settings window "Настройка проекта". It shows and edits what
// the open project's owner (OpenProject) holds: the calculation method,
// with everything that follows a change of it, the spare lengths and
// title-block texts that the project file stores; it holds itself the
// run-long choices of the marks of the automatic cable connection.
//
// The stored texts are held apart from the edit boxes: a project load fills
// both, and the stored texts take the boxes' texts only when the window
// closes after the spare lengths passed their check.
class TAdjustmentProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TAdjustmentProjectForm(QWidget* owner = nullptr);
    ~TAdjustmentProjectForm() override;

    // --- Components ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Методы расчета, запасы длин"
    QWidget* TabSheet2 = nullptr;  // "Штамп проекта"
    QWidget* TabSheet3 = nullptr;  // "Автоматическое подключение кабелей"
    QComboBox* ComboBox1 = nullptr;  // calculation method; editable
    QLineEdit* SpareLenWire = nullptr;
    QLineEdit* SpareLenShield = nullptr;
    QLineEdit* SpareLenAutomat = nullptr;
    QLineEdit* SpareLenLamp = nullptr;
    QLineEdit* SpareLenTechno = nullptr;
    QLineEdit* IndicationDoc = nullptr;
    QLineEdit* HasDev = nullptr;
    QLineEdit* HasCheck = nullptr;
    QLineEdit* HasConfirm = nullptr;
    QLineEdit* Comtrol = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Автоматически"
    QGroupBox* GroupBox1 = nullptr;  // marks of the lines that connect switchboards
    QRadioButton* RadioButton1 = nullptr;  // cables (selected = switchboards take cables)
    QRadioButton* RadioButton2 = nullptr;  // wires
    QComboBox* ComboBox2 = nullptr;  // cable marks, switchboards
    QComboBox* ComboBox3 = nullptr;  // wire marks, switchboards
    QGroupBox* GroupBox2 = nullptr;  // marks of the lines that connect consumers
    QRadioButton* RadioButton3 = nullptr;  // cables
    QRadioButton* RadioButton4 = nullptr;  // wires
    QComboBox* ComboBox4 = nullptr;  // cable marks, consumers
    QComboBox* ComboBox5 = nullptr;  // wire marks, consumers
    QPushButton* Button1 = nullptr;  // "OK"

    static constexpr int HelpContext = 1017;

    // --- Values ---
    // The stored settings texts, the method before its last change and the
    // consumers' wire choice are the owner's (OpenProject().Settings,
    // MethodBefore, ConsumerWire).
    // ElWireMark ids of the marks chosen for switchboards and for consumers.
    int ShieldWireMark = 0;
    int ConsumerWireMark = 0;
    // Distinct marks of ElWire and of PWire, in order of first appearance by id.
    QList<CableData> CableMarks;
    QList<CableData> WireMarks;

    // --- Operations ---
    // Appends the five stored title-block texts (OpenProject().AddStampTexts).
    void AddStampTexts(QStringList& list) const;
    // The four refills of the mark lists (also run by the radio buttons).
    void FillShieldCableMarks();
    void FillShieldWireMarks();
    void FillConsumerCableMarks();
    void FillConsumerWireMarks();
    // True when the text is no valid spare length: not a number, or below 0.
    static bool IsBadSpareLength(const QString& text);
    // What a spare-length box takes: the laying spare a percentage up to
    // 100, the others metres up to the longest line.
    TNumberRule SpareLengthRule(const QLineEdit* edit) const;
    // Selects the project's method (OpenProject().SelectMethod): SP
    // 31-110-2003 when sp, else RTM 36.18.32.4-92. The model root's method
    // and the captions of the first items of "Средства" and "&Результаты"
    // follow (ShowMethod), and the method box too unless the box chose it.
    void SetMethodSwitches(bool sp);
    // Puts the method box on the item of a method, as a project load and a
    // new project show it, so that the box reads the project's method.
    void SelectMethodItem(bool sp);
    // What follows a method selected: the model root's copy, the captions,
    // and the box unless the box itself chose the method.
    void ShowMethod(bool sp);
    // Copies the stored texts into the ten edit boxes (after a project load).
    void ShowStoredTexts();

    // --- Event handlers ---
    void FormCreate();
    void FormCloseQuery(bool& canClose) override;
    void FormResize();
    void ComboBox1Change();
    void CheckBox1Click();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc and the title bar's close leave the project's settings as the
    // window found them: the texts, the method (the loads calculated again
    // when it changed back) and the automatic connection's choices.
    void OpeningMarked() override;
    bool ChangedSinceOpening() override;
    void RestoreOpening() override;

private:
    void BuildMethodPage();
    void BuildStampPage();
    void BuildCablePage();
    // The selected method item: 0 SP, 1 RTM, -1 for a typed text.
    int SelectedMethod() const;
    // Switches to a method and opens the coefficient editor when the
    // group coefficients of that method are incomplete.
    void ApplyMethod(bool sp);
    // The mark-list fill: distinct marks of a base table (MainData's ElWire
    // or PWire) into a list and a drop-down list, then the group's mark by
    // the lookup.
    void FillMarkList(TTable* base, QList<CableData>& list, QComboBox* box, int& mark);
    // Puts a list's mark names into a drop-down list, selects the first and
    // sets the group's mark by the lookup.
    void ShowMarkList(const QList<CableData>& list, QComboBox* box, int& mark);
    void LookupMark(const QList<CableData>& list, const QComboBox* box, int& mark) const;
    // The title-block edits and the spare-length edits; together, in this
    // order, the project file's order of the texts.
    QList<QLineEdit*> StampEdits() const;
    QList<QLineEdit*> SpareLengthEdits() const;
    QList<QLineEdit*> TextEdits() const;
    // The project file keeps each of the ten texts in a record of its own:
    // a typed change the record cannot hold as it stands (a character
    // outside Windows-1251, more than 255 bytes) is refused at once with a
    // message naming the field, and the box goes back to its last text
    // that fits. Closing refuses such a text however it came in.
    void GuardRecordTexts();
    void RefuseRecordText(QLineEdit* edit, const QString& problem);
    QHash<const QLineEdit*, QString> acceptedTexts_;
    // What the window showed when it opened.
    struct Opening {
        QStringList texts;
        TCalcMethodSwitches method;
        TCalcMethodSwitches methodBefore;
        bool automatic = true;
        QList<bool> radios;
        QList<int> marks;  // the current items of ComboBox2 … ComboBox5
        int shieldWireMark = 0;
        int consumerWireMark = 0;
        bool consumerWire = false;
        bool operator==(const Opening&) const = default;
    };
    Opening opening_;
    // The project's unsaved-changes mark at the opening; the method changed
    // here marks the project through it.
    TOpeningMark openingMark_;
    Opening Current() const;
    QList<QRadioButton*> Radios() const;
    QList<QComboBox*> MarkBoxes() const;
    // The loads of the open project by its method, and the scheme redrawn.
    void RecalculateLoads();
    // The box's own choice is being applied: the box shows it already.
    bool choosingInBox_ = false;
};

extern TAdjustmentProjectForm* AdjustmentProjectForm;
