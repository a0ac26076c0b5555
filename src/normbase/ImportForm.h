#pragma once
#include "platform/Forms.h"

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
};

extern TImportBaseForm* ImportBaseForm;
