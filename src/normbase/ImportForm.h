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
};

extern TImportBaseForm* ImportBaseForm;
