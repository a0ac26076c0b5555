#pragma once
#include "data/DatasetOpening.h"
#include "loads/GroupCoefficients.h"
#include "widgets/Forms.h"

#include "model/AEquipment_Network.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <tuple>

class QPushButton;
class QToolBar;
class QToolButton;
class TEEShield;
class TcxCategoryRow;
class TcxCustomRow;
class TcxEditorRow;
class TcxEditProperties;
class TcxVerticalGrid;
struct TcxEditSender;

// The coefficient editor of load groups ("Редактор коэффициентов"): one
// category per consumer switchboard and consumer section of the main
// switchboard, under it the coefficient rows of its lighting, socket and
// technological groups by the method in force. Drop-down choices of SP
// 31-110-2003 tables act at once; typed coefficients are stored when their
// edit ends; OK recalculates the project and redraws the scheme.
//
// Row identity: every row of a group is named by a role letter followed by
// the group's row id ("A" header, "F"/"W"/"Y" table switches, "K" choice or
// demand factor, "T" demand factor of equipment, "Z" simultaneity or
// utilisation factor, "Q" power factor); its Tag is the switchboard's row id
// (the header's Tag stays 0).
class TRedactionSpGroupForm : public TForm, public TGroupCoefficients {
    Q_OBJECT
public:
    explicit TRedactionSpGroupForm(QWidget* owner = nullptr);

    static constexpr int HelpContext = 1016;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton2 = nullptr;  // "База данных коэффициентов использования"
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    QPushButton* Button1 = nullptr;  // "OK"

    // --- State of one showing ---
    bool ValueChanged = false;   // a coefficient row changed since the last ended edit
    bool RefillPending = false;  // rebuild the grid at the next click on it
    bool CosChanged = false;     // a power-factor row changed
    bool KuChanged = false;      // a utilisation-factor row changed
    bool Confirmed = false;      // OK accepted during this showing
    QString EditedGroupCaption;  // header caption of the group being edited
    // The properties of the row being edited (not owned); the utilisation
    // factor base window writes into the group of that row. Null after every
    // rebuild of the grid, which frees them.
    TcxEditProperties* EditedRowProperties = nullptr;

    // --- The grid (RedactionSpGroup.cpp) ---
    void FillGrid();

    // --- Rows of the groups (RedactionSpGroup_Rows.cpp) ---
    // A group met on a section, as the rows are built from it.
    struct GroupEntry {
        int ConsumerTypeId = 0;  // idConsumerTable
        int Section = 0;
        bool Hidden = false;
        int ShieldId = 0;
        int GroupId = 0;
        int Kind = 0;  // Type 4, 5 or 7
        QString DisplayName;
    };
    void AddSwitchboardGroups(TcxCategoryRow* category, int shieldId, int section, int kind);
    void AddGroupRows(TcxCategoryRow* category, QList<GroupEntry> entries);
    bool SameGroupCoefficients(int a, int b) const;
    void FillSpLightingRow(TcxEditorRow* row, int groupId, int shieldId);
    void FillRtmLightingRow(TcxEditorRow* row, int groupId, int shieldId);
    void FillRtmSocketRow(TcxEditorRow* row, int groupId, int shieldId);
    void FillSocketRow(TcxEditorRow* row, int groupId, int shieldId);
    void FillSpTechnoRow(TcxEditorRow* row, int groupType, int groupId);
    void FillRtmTechnoRow(TcxEditorRow* row, int groupType, int groupId);
    static QStringList FillBuildingKinds(QStringList list);
    static QStringList FillTechnoCategories(QStringList list);
    // The group id of a row's Name (0 for a row without one; a Name whose
    // number part is no number, as a section's "Sec_0", raises
    // EConvertError), the switchboard id of its Tag, the caption of its
    // group header, its section.
    static int GetRowRecordId(const TcxCustomRow* row);
    // The same for the row that owns the properties (EditedRowProperties);
    // 0 when no row of the grid owns them.
    int GetRowRecordId(const TcxEditProperties* properties) const;
    // The properties belong to a row of a group (an editor row whose Name is
    // a letter and the group's id): only such a row has a group to write to.
    bool IsGroupRow(const TcxEditProperties* properties) const;
    static int GetRowShieldId(const TcxCustomRow* row);
    QString GetGroupCaption(const TcxCustomRow* row) const;
    static int GetRowSection(const TcxCustomRow* row);
    // The row's value, as text, into a field of the current element row.
    static void WriteRowTextToField(const TcxEditorRow* row, const QString& caption, const QString& fieldName);

    // --- Table switches (RedactionSpGroup_Switches.cpp) ---
    void LightingTableSwitchChange(const TcxEditSender& sender, int index);
    void SocketTableSwitchChange(const TcxEditSender& sender, int index);
    void TechnoTableSwitchChange(const TcxEditSender& sender, int index);
    void BuildingKindChange(const TcxEditSender& sender, int index);
    void TechnoCategoryChange(const TcxEditSender& sender, int index);

    // --- Checks (RedactionSpGroup_Checks.cpp) ---
    // True when no demand-factor or power-factor row of the grid is empty.
    bool AllDemandRowsFilled() const;
    // The first such empty row, or nullptr.
    TcxEditorRow* FirstEmptyDemandRow() const;

    // --- Edits (RedactionSpGroup_Edits.cpp) ---
    void cxVerticalGrid1Edited(TcxEditorRow* row);

    // --- Event handlers ---
    void FormCreate();
    void FormResize();
    void Button1Click();
    void ToolButton2Click();
    void cxVerticalGrid1Click(TcxCustomRow* row);
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);

protected:
    // Esc and the title bar's close are the window's cancel: the
    // coefficients and table choices stored since the opening are taken back
    // (element rows, technological loads, the equipment types of the
    // project base, the switchboards' section sets), after «Отменить
    // изменения?». "OK" keeps them.
    bool ChangedSinceOpening() override { return StoredWrites() != writesAtShow_; }
    void OpeningMarked() override;
    void RestoreOpening() override;
    void FormCloseQuery(bool& canClose) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The value of a drop-down row when its edit began, given back when a
    // text that is none of its items was committed.
    QString editStartValue_;
    // The count of stored coefficient writes when the window was shown.
    int writesAtShow_ = 0;
    // What the editor writes, as the opening found it (RedactionSpGroup_Cancel.cpp).
    struct TOpeningPoint {
        TDatasetOpening Rows;  // the element rows and the technological loads
        QList<QPair<TEEShield*, QList<SpGroupParameters>>> SectionSets;
        // Each equipment type of the project base: id, Ku, Cos.
        QList<std::tuple<int, QVariant, QVariant>> Types;
    };
    TOpeningPoint opening_;
    // Marks the project modified when this showing stored a change.
    void MarkModifiedIfChanged() const;
    // Rebuilds the grid after a choice.
    void RefillGrid();
    // Removes every row and forgets the edited one.
    void ClearGrid();
    // A consumer section's category of the main switchboard.
    void AddSectionCategory(int mainId, int section, int inputCount);
    // Adds a drop-down "Да"/"Нет" switch row.
    TcxEditorRow* AddSwitchRow(TcxCustomRow* parent, const QString& caption, bool on, const QString& name,
                               int shieldId, void (TRedactionSpGroupForm::*handler)(const TcxEditSender&, int));
    // The start of every change handler: the drop-down goes read-only and
    // the grid takes the focus.
    void BeginChoice(const TcxEditSender& sender);
    // The switchboard of a section choice's row in the network model (null
    // when it has none) and the section of the row's group.
    TEEShield* SectionOfChoice(const TcxEditSender& sender, int& shieldId, int& section);
    // Stores a typed coefficient; false when the text is no number.
    void StoreEdit(TcxEditorRow* row, const QString& caption, int shieldId, int section, int groupId, int groupType,
                   double value);
};

extern TRedactionSpGroupForm* RedactionSpGroupForm;
