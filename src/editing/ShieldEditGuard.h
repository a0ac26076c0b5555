#pragma once
// All or nothing for the scheme edits of the Equipment object: placing a
// switchboard and connecting its inputs write BDEClient, the bill of
// materials, feeder sets of the project base and the project tree in many
// steps. The guard marks the three project datasets and opens a transaction on the
// project base; unless Commit is reached, its destruction takes every one of
// those changes back and runs the undo steps the operation registered (the
// tree node, the counters), newest first.
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"

#include <functional>
#include <memory>
#include <vector>

class ShieldEditGuard {
public:
    ShieldEditGuard()
    {
        for (TClientDataSet* d : {BaseData->BDEClient, BaseData->SpecificationClient, BaseData->CableJournalClient}) {
            d->OpenIfClosed();
            marks_.push_back({d, d->SavePoint()});
        }
        if (ApplicationData != nullptr && ApplicationData->Database1->Connected())
            transaction_ = std::make_unique<TTransaction>(ApplicationData->Database1);
    }
    ~ShieldEditGuard()
    {
        if (committed_)
            return;
        transaction_.reset();
        for (auto& [dataset, marker] : marks_)
            if (dataset->Active())
                dataset->SetSavePoint(marker);
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
            (*it)();
    }
    ShieldEditGuard(const ShieldEditGuard&) = delete;
    ShieldEditGuard& operator=(const ShieldEditGuard&) = delete;

    // An undo step for what the datasets do not hold.
    void OnRollback(std::function<void()> step) { undo_.push_back(std::move(step)); }
    void Commit()
    {
        if (transaction_)
            transaction_->Commit();
        committed_ = true;
    }

private:
    std::vector<std::pair<TClientDataSet*, int>> marks_;
    std::unique_ptr<TTransaction> transaction_;
    std::vector<std::function<void()>> undo_;
    bool committed_ = false;
};
