// Esc and the title bar's close of the set-up wizard: every edit is stored
// at once, so the cancel stores what the window found again, newest first,
// through the edit that changed it: a typed row's value through the row's
// edit, a catalogue choice's record (a device part, a line's cable, an
// input's transformer) through the choice's own applier; a cable chosen for
// a line that had none is taken off it again by the cable writer's inverse
// of the hand choice.
#include "setup/dbConsumer.h"

#include "boards/Shields.h"
#include "boards/Switch.h"
#include "calc/LineCableWriter.h"
#include "calc/LineNeeds.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "scheme/SchemePicture.h"
#include "setup/CatalogueCopies.h"
#include "widgets/Dialogs.h"
#include "setup/dbConsumer_Captions.h"
#include "setup/dbConsumer_DeviceParts.h"
#include "setup/dbConsumer_Rows.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QSet>

#include <memory>

namespace Caption = AdjustmentCaption;

namespace {

const QString kTransformerTable = QStringLiteral("ElTransformer");

// The device tables a choice comes from, with the part of the feeder's
// device each means and the applier the chooser runs for it.
struct TDeviceChoiceKind {
    DeviceParts::Family Family;
    void (TAdjustmentParameter::*Apply)();
};

const QHash<QString, TDeviceChoiceKind>& deviceChoiceKinds()
{
    static const QHash<QString, TDeviceChoiceKind> kinds{
        {QStringLiteral("ElAutomat"), {DeviceParts::Automat, &TAdjustmentParameter::ApplyAutomatChoice}},
        {QStringLiteral("ElUzo"), {DeviceParts::Uzo, &TAdjustmentParameter::ApplyUzoChoice}},
        {QStringLiteral("ElKnifeSwitch"), {DeviceParts::KnifeSwitch, &TAdjustmentParameter::ApplyKnifeSwitchChoice}},
        {QStringLiteral("ElFuze"), {DeviceParts::Fuze, &TAdjustmentParameter::ApplyFuzeChoice}},
    };
    return kinds;
}

bool isSettingRow(const QString& caption)
{
    return caption == Caption::AutomatSetting || caption == Caption::UzoSetting || caption == Caption::FuzeSetting;
}

TEFider* selectedFeeder(const TAdjustmentParameter* wizard)
{
    TEEShield* element = wizard->SelectedElement();
    return element != nullptr && element->NodeKind != 1 ? dynamic_cast<TEFider*>(element) : nullptr;
}

// ApplicationData->Table1 on a project-base record, as a chooser's OK leaves it.
bool standOnProjectRecord(const QString& tableName, int id)
{
    TTable* record = ApplicationData != nullptr ? ApplicationData->Table1 : nullptr;
    return record != nullptr && BaseData != nullptr && BaseData->OpenTableIndexed(record, tableName, 0, -1)
           && record->FindKey({id});
}

}  // namespace

void TAdjustmentParameter::OpeningMarked()
{
    openingValues_.clear();
    editBeganRow_ = nullptr;
    openingMark_.Take();
    TDatabase* base = ApplicationData != nullptr ? ApplicationData->Database1 : nullptr;
    openingCopies_ = CatalogueCopies::Take(base);
    openingRows_.Clear();
    openingBase_.clear();
    if (BaseData == nullptr || base == nullptr)
        return;
    openingRows_.Take({BaseData->BDEClient, BaseData->CableJournalClient, BaseData->SpecificationClient,
                       BaseData->TechnologicalClient});
    // A base that gives no image (one in a transaction): the cancel then
    // takes the edits back one by one only.
    try {
        openingBase_ = base->Image();
    } catch (const std::exception&) {
        openingBase_.clear();
    }
}

void TAdjustmentParameter::NoteOpening(TOpeningValue opening)
{
    // A choice is kept once per element and kind (a device once per part);
    // a row once per element and caption.
    const bool byCaption = opening.Kind == TOpeningKind::Row || opening.Kind == TOpeningKind::Device;
    for (const TOpeningValue& noted : openingValues_)
        if (noted.Element == opening.Element && noted.Kind == opening.Kind
            && (!byCaption || noted.Caption == opening.Caption))
            return;
    openingValues_.append(std::move(opening));
}

void TAdjustmentParameter::NoteOpeningValue(const TcxEditorRow* row, TEEShield* element)
{
    if (row == nullptr || element == nullptr || row != editBeganRow_)
        return;
    NoteOpening({.Element = element, .Caption = row->Caption(), .Value = editBeganValue_});
}

void TAdjustmentParameter::NoteOpeningDevice(const QString& tableName)
{
    TEFider* fider = selectedFeeder(this);
    const auto kind = deviceChoiceKinds().constFind(tableName);
    if (fider == nullptr || kind == deviceChoiceKinds().cend())
        return;
    openingMark_.MarkOwnChange();
    // A feeder without a part of that kind has no record to choose again.
    TECustomSwitch* part = DeviceParts::PartOf(GetFiderSwitchDevice(fider), kind->Family);
    if (part != nullptr && part->GetRowId() != 0)
        NoteOpening({.Element = fider, .Kind = TOpeningKind::Device, .Caption = tableName, .Value = std::nullopt,
                     .Id = part->GetRowId()});
    else
        openingMark_.KeepMarked();
}

void TAdjustmentParameter::NoteOpeningCable()
{
    TEFider* fider = selectedFeeder(this);
    if (fider == nullptr)
        return;
    openingMark_.MarkOwnChange();
    using namespace ModelRows;
    const KeepPosition keep;
    if (!locateRow(fider->GetRowId())) {
        openingMark_.KeepMarked();
        return;
    }
    TOpeningValue opening{.Element = fider, .Kind = TOpeningKind::Cable, .Caption = textOf("TableName"),
                          .Value = std::nullopt, .Id = intOf("idWireTable"), .CableCount = intOf("CountCable"),
                          .ByHand = LineNeeds::ChosenByHand(fider->GetRowId())};
    // A line without a cable has none to choose again: the cancel takes the
    // chosen one off (Id 0).
    if (!AdjustmentRows::IsCableTable(opening.Caption))
        opening.Id = 0;
    if (const int other = intOf("idConnectionToFider"); GetFiderType(other) != 0) {
        opening.OtherEnd = other;
        opening.OtherEndByHand = LineNeeds::ChosenByHand(other);
    }
    opening.OwnRuns = RunsWithOwnCables(fider->GetRowId());
    NoteOpening(std::move(opening));
}

void TAdjustmentParameter::NoteOpeningTransformer()
{
    auto* fider = dynamic_cast<TEInFider*>(SelectedElement());
    if (fider == nullptr)
        return;
    openingMark_.MarkOwnChange();
    const std::unique_ptr<TETransformer> present = GetFiderTransformer(fider);
    if (present != nullptr && present->idTransformerTable != 0)
        NoteOpening({.Element = fider, .Kind = TOpeningKind::Transformer, .Caption = kTransformerTable,
                     .Value = std::nullopt, .Id = present->idTransformerTable});
    else
        openingMark_.KeepMarked();
}

bool TAdjustmentParameter::SelectElementAgain(const TEEShield* element)
{
    TTreeNode* node = TreeView1->GetFirstNode();
    while (node != nullptr && node->Object<TEEShield>() != element)
        node = node->GetNext();
    if (node == nullptr)
        return false;
    TreeView1->SetSelected(node);
    return SelectedElement() == element;
}

bool TAdjustmentParameter::StoreAgain(const TOpeningValue& opening)
{
    auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(opening.Caption));
    if (row == nullptr)
        return false;
    if (opening.Value)
        row->SetValue(*opening.Value);
    else
        row->ClearValue();
    if (isSettingRow(opening.Caption)) {
        // A setting current is stored by its row's change, not by the end of
        // the edit: the same change again, the row's flags set as an edit of
        // it sets them.
        bool allow = true;
        cxVerticalGrid1Editing(row, allow);
        editBeganRow_ = nullptr;
        openingMark_.MarkOwnChange();
        TcxEditSender sender;
        sender.Row = row;
        sender.Properties = row->EditProperties();
        sender.Text = row->HasValue() ? row->Value() : QString();
        SettingCurrentChanged(sender);
        return true;
    }
    ValueChanged = true;
    editBeganRow_ = nullptr;
    cxVerticalGrid1Edited(row);
    return true;
}

bool TAdjustmentParameter::ChooseAgain(const TOpeningValue& opening)
{
    // Choosing again changes the project as the choice did (a save since the
    // choice wrote it): marked, and the mark returned below when nothing
    // else marked the project.
    if (opening.Kind != TOpeningKind::Row)
        openingMark_.MarkOwnChange();
    switch (opening.Kind) {
    case TOpeningKind::Row: return StoreAgain(opening);
    case TOpeningKind::Device: return ChooseDeviceAgain(opening);
    case TOpeningKind::Cable: return ChooseCableAgain(opening);
    case TOpeningKind::Transformer: return ChooseTransformerAgain(opening);
    }
    return false;
}

bool TAdjustmentParameter::ChooseDeviceAgain(const TOpeningValue& opening)
{
    const auto kind = deviceChoiceKinds().constFind(opening.Caption);
    if (kind == deviceChoiceKinds().cend() || !standOnProjectRecord(opening.Caption, opening.Id))
        return false;
    PhaseCountChanged = false;
    (this->*kind->Apply)();
    // A phase count changed back cleared the trunk's cables again; the
    // cables the choice cleared are not chosen again: the project keeps its
    // mark.
    if (PhaseCountChanged)
        openingMark_.KeepMarked();
    // A pair whose part changed the phase count waits for its partner in the
    // chooser; the cancel puts each part back itself and waits for nothing.
    PhaseCountChanged = AutomatFirst = UzoFirst = KnifeSwitchFirst = false;
    ChooseAutomat = ChooseUzo = ChooseKnifeSwitch = ChooseFuze = false;
    if (SwitchForm != nullptr)
        SwitchForm->MayClose = true;
    return true;
}

bool TAdjustmentParameter::ChooseCableAgain(const TOpeningValue& opening)
{
    TEFider* fider = selectedFeeder(this);
    if (fider == nullptr || ShieldsForm == nullptr)
        return false;
    const int rowId = fider->GetRowId();
    if (opening.Id == 0) {
        if (!TakeOffWireChoice(opening.Caption))
            return false;
        GiveRunsTheirCables(opening.OwnRuns);
    } else {
        const int chosenId = ShieldsForm->ChosenId;
        const QString chosenTable = ShieldsForm->ChosenTableName;
        ShieldsForm->ChosenTableName = opening.Caption;
        ShieldsForm->ChosenId = opening.Id;
        ApplyWireChoice();
        ShieldsForm->ChosenId = chosenId;
        ShieldsForm->ChosenTableName = chosenTable;
    }
    // The chooser laid the line as one cable: the opening count is typed
    // back through the count's own edit (bill, journal, trunk chain).
    const bool counted = ModelRows::intOfRow(rowId, "CountCable", opening.CableCount) == opening.CableCount
                         || StoreAgain({.Element = fider, .Caption = Caption::CableCount,
                                        .Value = QString::number(opening.CableCount)});
    LineNeeds::SetChosenByHand(rowId, opening.ByHand);
    if (opening.OtherEnd != 0)
        LineNeeds::SetChosenByHand(opening.OtherEnd, opening.OtherEndByHand);
    const ModelRows::KeepPosition keep;
    return counted && ModelRows::locateRow(rowId) && ModelRows::intOf("idWireTable") == opening.Id
           && ModelRows::textOf("TableName") == opening.Caption;
}

bool TAdjustmentParameter::ChooseTransformerAgain(const TOpeningValue& opening)
{
    auto* fider = dynamic_cast<TEInFider*>(SelectedElement());
    if (fider == nullptr || !standOnProjectRecord(opening.Caption, opening.Id))
        return false;
    ApplyTransformerChoice();
    RefreshTransformerPowerCheck(cxVerticalGrid1);
    return true;
}

void TAdjustmentParameter::RestoreOpening()
{
    // Newest first: a row edited twice goes back to its value before both,
    // and a line's count typed after its cable was chosen goes back before
    // the cable does.
    const QScopedValueRollback restoring(restoring_, true);
    const QList<TOpeningValue> values = openingValues_;
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        if (!SelectElementAgain(it->Element) || !ChooseAgain(*it))
            openingMark_.KeepMarked();
    openingValues_.clear();
    if (!ReturnRowsAndBase())
        RemoveCatalogueCopies();
    // The rows are back (by the edits again, or whole): the model reads
    // them, so no object keeps a cable or count the rows no longer name.
    RereadNetworkModel();
    openingMark_.ReturnIfOwnOnly();
    // The page as the rows now read: an applier run again writes only its
    // own rows of the page (a device chosen back showed its settings at 0
    // and the purpose of the device taken off).
    ShowShieldParameters(TreeView1, cxVerticalGrid1);
    ShowFiderParameters(TreeView1, cxVerticalGrid1);
    // The labels drawn in place followed each choice taken back, but not
    // what the rows returned whole or the calculations chose anew (a third
    // cable): the scheme is drawn whole from the rows as they now stand.
    RedrawSchemeIfStale();
}

bool TAdjustmentParameter::ReturnRowsAndBase()
{
    // The edits taken back above put the model, the labels and the trees
    // back; the rows and the base they name return together, or neither.
    TDatabase* base = ApplicationData != nullptr ? ApplicationData->Database1 : nullptr;
    if (openingBase_.isEmpty() || base == nullptr || !openingMark_.OwnChangesOnly() || !openingRows_.CanReturn())
        return false;
    try {
        base->RestoreImage(openingBase_);
    } catch (const std::exception&) {
        return false;
    }
    openingRows_.Return();
    return true;
}

QList<TAdjustmentParameter::TRunOwnCable> TAdjustmentParameter::RunsWithOwnCables(int fiderId)
{
    using namespace ModelRows;
    const KeepPosition keep;
    QList<TRunOwnCable> runs;
    TClientDataSet* journal = BaseData != nullptr ? BaseData->CableJournalClient : nullptr;
    const int head = trunkHeadFedBy(fiderId);
    QSet<int> passed;
    for (int member = head != 0 ? memberBelow(head, passed) : 0; member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            break;  // the trunk's cable ends at a member that is no switchboard
        const LineCableWriter::TCable own = LineCableWriter::RunCable(member, {});
        if (own.Id == 0)
            continue;
        TRunOwnCable run{.Member = member, .Table = own.Table, .WireId = own.Id, .JournalRow = {}};
        if (journal != nullptr && journal->Active()) {
            journal->SetIndexFieldNames(QStringLiteral("id"));
            if (journal->FindKey({member}))
                for (int i = 0; i < journal->FieldCount(); ++i)
                    run.JournalRow.append({journal->Fields(i)->FieldName(), journal->Fields(i)->Value()});
        }
        runs.append(run);
    }
    return runs;
}

void TAdjustmentParameter::GiveRunsTheirCables(const QList<TRunOwnCable>& runs)
{
    TClientDataSet* journal = BaseData != nullptr ? BaseData->CableJournalClient : nullptr;
    for (const TRunOwnCable& run : runs) {
        // The run's rows and its input's object, then its occurrence on the
        // bill, as the chain step puts a cable on a run.
        const LineCableWriter::TCable own{run.Table, run.WireId, nullptr};
        LineCableWriter::PutChainOnRun(run.Member, own);
        LineCableWriter::AddRunToBill(run.Member, own);
        if (journal == nullptr || !journal->Active() || run.JournalRow.isEmpty())
            continue;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        if (journal->FindKey({run.Member}))
            journal->Edit();
        else
            journal->Append();
        for (const auto& [field, value] : run.JournalRow)
            journal->FieldByName(field)->SetValue(value);
        journal->Post();
    }
}

void TAdjustmentParameter::RemoveCatalogueCopies()
{
    if (ApplicationData == nullptr || BaseData == nullptr)
        return;
    try {
        CatalogueCopies::RemoveUnreferenced(ApplicationData->Database1, openingCopies_,
                                            {BaseData->BDEClient, BaseData->TechnologicalClient});
    } catch (const std::exception& e) {
        openingMark_.KeepMarked();
        Dialogs::MessageBox(QStringLiteral("Копии записей каталога, добавленные мастером, остались в базе проекта: %1")
                                .arg(QString::fromUtf8(e.what())),
                            QString(), Dialogs::mbOK, Dialogs::mtError);
    }
}
