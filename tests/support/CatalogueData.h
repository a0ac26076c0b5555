#pragma once
// The bases of CatalogueFiles with the project datasets (BDEClient, the
// cable journal, the bill of materials) of a TBaseData of its own, for the
// tests of the layers below the windows: no window is created, and the
// messages are answered by the fixture's MessageScript.
// Link kelvora_data and kelvora_platform (and the layers the test reaches).
#include "data/BaseData.h"
#include "support/CatalogueFiles.h"
#include "support/MessageScript.h"

class CatalogueData : public CatalogueFiles {
public:
    explicit CatalogueData(const QString& normativeSource = QString()) : CatalogueFiles(normativeSource)
    {
        data_.CreateProjectDatasets();
        OpenBases();
    }
    ~CatalogueData() { CloseBases(); }

    // The message script of the fixture: answers for messages the test expects.
    MessageScript& Dialog() { return script_; }

private:
    MessageScript script_;
    TBaseData data_;
};
