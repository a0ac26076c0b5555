#pragma once
#include "widgets/Forms.h"

class QFrame;
class QPushButton;
class QToolBar;
class TTreeNode;
class TTreeView;
class TcxVerticalGrid;

// The import window: the foreign base's tree on the left, the selected
// record read-only on the right; "Экспорт" copies the record with what it
// drags along into the normative base (one transaction), "Закрыть" ends
// the import.
class TImportBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TImportBaseForm(QWidget* owner = nullptr);

    // Raised when an import changed a catalogue that an open chooser or
    // wizard has already listed; the listing rebuilds before its next use.
    static inline bool SocketsChanged = false;
    static inline bool LightingChanged = false;
    static inline bool TransformersChanged = false;
    static inline bool WiresChanged = false;
    // Set while an export copies records into the normative base: the base
    // editor's selection handler ignores the tree changes it makes.
    static inline bool ExportRunning = false;

    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Экспорт"
    QPushButton* Button2 = nullptr;  // "Закрыть"

    void FormCreate();
    void FormResize();
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    // Shows the selected foreign record, every row read-only.
    void TreeView1Change(TTreeNode* node);
    // "Экспорт": the selected record into the normative base.
    void Button1Click();
    void Button2Click();
    // Ends the binding of the foreign base.
    void FormClose();

    // Whether the open table has a field "Series" / "wireMark".
    static bool HasSeriesField(class TTable* table);
    static bool HasWireMarkField(class TTable* table);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

extern TImportBaseForm* ImportBaseForm;
