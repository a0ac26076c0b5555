/*
 * Records a save point for each active dataset and later returns the datasets to them, through
 * guarded pointers that turn null when a dataset is deleted.
 */
#include "data/DatasetOpening.h"

#include "platform/ClientDataSet.h"

void TDatasetOpening::Take(const QList<TClientDataSet*>& datasets)
{
    points_.clear();
    for (TClientDataSet* dataset : datasets)
        if (dataset != nullptr && dataset->Active())
            points_.append({dataset, dataset->SavePoint()});
}

bool TDatasetOpening::CanReturn() const
{
    for (const auto& [dataset, point] : points_)
        if (dataset.isNull() || !dataset->HoldsSavePoint(point))
            return false;
    return true;
}

bool TDatasetOpening::Return() const
{
    bool all = true;
    for (const auto& [dataset, point] : points_) {
        if (dataset.isNull() || !dataset->HoldsSavePoint(point)) {
            all = false;
            // One dataset that cannot return does not keep the others from returning.
            continue;
        }
        dataset->SetSavePoint(point);
    }
    return all;
}
