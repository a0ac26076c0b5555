// "OK" of the conductor chooser: the conductor copied into the project base
// goes onto the set-up wizard's selected feeder as a single cable; the
// feeder's bill-of-materials quantity, trunk and cable journal row follow.
// The whole of it is one change: a failure takes every dataset back.
#include "equipment/Wire.h"

#include "boards/Shields.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableJournalLine.h"
#include "calc/LineCableWriter.h"
#include "model/CatalogRecords.h"
#include "model/FiderWires.h"
#include "model/LineEdits.h"
#include "model/EquipmentCalculations.h"
#include "editing/EquipmentForm.h"
#include "editing/ShieldEditGuard.h"
#include "data/MainBaseData.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "editing/ResultsGate.h"
#include "setup/dbConsumer.h"

using namespace ModelRows;

bool TWireForm::ResistanceMissing(int id, const QString& tableName)
{
    TTable* record = MainData->Table1;
    if (!BaseData->OpenTableIndexed(record, tableName, 0, -1) || !record->FindKey({id}))
        return false;
    // As the calculations read them: a negative resistance is as missing
    // as an empty one.
    return !CatalogRecords::HoldsUsable(record, {"ActiveResistanceMain", "ReactiveResistanceMain",
                                                 "ActiveResistancePEN", "ReactiveResistancePEN"});
}

void TWireForm::Button1Click()
{
    int id = 0;
    QString tableName;
    if (SelectedRecord(id, tableName)) {
        if (ResistanceMissing(id, tableName)) {
            Dialogs::MessageBox(QStringLiteral("Не заданы активные или реактивные сопротивления кабеля"), QString(),
                                Dialogs::mbOK, Dialogs::mtConfirmation);
            return;  // the window stays open for another choice
        }
        ApplyChoice(tableName);
    }
    CloseModal(mrOk);
}

void TWireForm::ApplyChoice(const QString& tableName)
{
    TAdjustmentParameter* wizard = AdjustmentParameter;
    TEFider* fider = wizard && wizard->isVisible() ? dynamic_cast<TEFider*>(wizard->SelectedElement()) : nullptr;
    const int oldCables = fider && GetFiderWire(fider) ? GetLineCableCount(fider) : 1;
    const int chosenId = ShieldsForm->ChosenId;
    const QString chosenTable = ShieldsForm->ChosenTableName;
    try {
        // Before the record's copy moves the project base: the choice runs
        // its line itself (ResultsGate::TLineEdit).
        const ResultsGate::TLineEdit lineEdit;
        ShieldEditGuard guard;
        const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
        ShieldsForm->ChosenId = newId;
        if (newId == 0) {
            guard.Commit();
            return;
        }
        ShieldsForm->ChosenTableName = tableName;
        // The line's count is the last of the choice's writes: the page's
        // figures are worked out after it.
        const auto countOfOne = [this, fider, oldCables] {
            if (fider)
                CorrectFeederLine(fider->GetRowId(), oldCables);
        };
        if (wizard) {
            wizard->NoteOpeningCable();
            wizard->ApplyWireChoice(countOfOne);
        } else {
            countOfOne();
        }
        guard.Commit();
    } catch (const std::exception& e) {
        ShieldsForm->ChosenId = chosenId;
        ShieldsForm->ChosenTableName = chosenTable;
        // The guard has put the rows back: the model's copies are read from them.
        RereadNetworkModel();
        Dialogs::MessageBox(QStringLiteral("Проводник не установлен: %1 Проект оставлен без изменений.")
                                .arg(QString::fromUtf8(e.what())),
                            QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    // The wizard's applier has shown its page from the line's own
    // calculations (ApplyWireChoice); selecting the node again would run
    // the whole calculation for the same figures.
}

void TWireForm::CorrectFeederLine(int rowId, int oldCables)
{
    // The chooser lays one cable: the line's rows, journal row and bill by
    // the cable writer; a trunk's runs by its chain step, which counts them
    // from the count the line had.
    table()->OpenIfClosed();
    const LineCableWriter::TLineCount change = LineCableWriter::SetLineCount(rowId, 1);
    if (change.FeedsTrunkHead) {
        Equipment->UpdateChainCableMarking(change.Feed, oldCables, 1, change.TrunkWireId, change.TrunkTable);
        Equipment->WriteChainJournalRows(change.Feed, change.TrunkWireId, change.TrunkTable);
    }
    // The count rewrites the journal row of a cable only, whose texts depend
    // on it; the chooser has put another conductor on the line, so a bus
    // duct's or a busbar's row is written here (its length, its empty texts).
    if (!locateRow(rowId) || CableCatalogue::IsLineKind(textOf("TableName")))
        return;
    TClientDataSet* journal = BaseData->CableJournalClient;
    TTable* conductor = Equipment->PositionedCable(textOf("TableName"), intOf("idWireTable"));
    if (conductor == nullptr || !journal->Active() || journal->IsEmpty())
        return;
    CableJournalLine::Recount(TJournalCable::Read(conductor), rowId, LineEdits::JournalKey(rowId));
}
