// Renaming elements in the project tree: the typed name with its kind's
// prefix goes into the element's row, the cable journal rows that name it and
// its labels on the scheme picture, without a redraw. The datasets change as
// one unit; the picture and the node follow only when they went through.
#include "scheme/ProjectBase.h"
#include "data/BaseData.h"

#include "data/OpenProject.h"
#include "editing/ShieldEditGuard.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "widgets/Image.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Messages.h"
#include "widgets/TreeView.h"
#include "scheme/drawingSh.h"
#include "scheme/SchemePicture.h"

#include <algorithm>
#include <limits>

using namespace ModelRows;

namespace {

const int kStep = 100;

TClientDataSet* journal() { return BaseData->CableJournalClient; }

// Writes the new text in a label box as wide as the wider of the old and
// the new text as drawn: each condensed to the room (a width) as the
// drawing condenses its labels, when one is given.
void RewriteLabel(int left, int top, int rightBase, int bottom, const QString& before, const QString& now,
                  int room = std::numeric_limits<int>::max())
{
    TImage* image = SchemePicture;
    const int stretch = TCanvas::StretchToFit(now, room);
    const int w = std::max(TCanvas::TextWidthOf(before, TCanvas::StretchToFit(before, room)),
                           TCanvas::TextWidthOf(now, stretch));
    DrawingShield->DrawLabelBox(image, left, top, rightBase + w, bottom, now, stretch);
}

void TellNotRenamed(const QString& why)
{
    Dialogs::MessageBox(QStringLiteral("Имя не изменено.\n") + why, QStringLiteral("Ошибка"), Dialogs::mbOK,
                        Dialogs::mtError);
}

// The name with its kind's prefix goes whole into the row's alias or not at
// all: the dataset would cut it at the column's length without a word.
bool RefusesLongName(const QString& prefix, const QString& typed)
{
    const QString why = TProjectBS::LongNameRefusal(QStringLiteral("Название на схеме"), prefix, typed);
    if (why.isEmpty())
        return false;
    TellNotRenamed(why);
    return true;
}

}  // namespace

QString TProjectBS::LongNameRefusal(const QString& field, const QString& prefix, const QString& typed)
{
    const QString name = WithNamePrefix(prefix, typed);
    const int longest = BaseData->BDEClient->FieldByName(QStringLiteral("Alias"))->Size();
    if (longest <= 0 || name.size() <= longest)
        return QString();
    const int room = longest - int(name.size() - typed.size());
    return Messages::TooLongText(field, int(typed.size()), room);
}

void TProjectBS::TreeView1Edited(TTreeNode* node, QString& text)
{
    const int n = TreeView1->Count();
    const int i = node->AbsoluteIndex();
    if (i == 0) {
        text = OpenProject().Name;
        return;
    }
    const QList<QPair<int, QString>> fixed = {{NetworkIndex, QStringLiteral("Электрическая сеть")},
                                              {EquipmentIndex, QStringLiteral("Оборудование")},
                                              {n - 3, QStringLiteral("Документы")},
                                              {n - 2, QStringLiteral("Спецификация")},
                                              {n - 1, QStringLiteral("Кабельный журнал")}};
    for (const auto& [index, caption] : fixed) {
        if (i == index) {
            text = caption;
            return;
        }
    }
    RecDataProject* record = node->Data<RecDataProject>();
    if (record == nullptr)
        return;
    const int type = record->Type;
    const QString before = record->Alias;
    if (ElementType::IsConsumerGroup(type))
        RenameConsumer(record, text);
    else if (type == ElementType::Shield || type == ElementType::Kpy)
        RenameShield(record, text);
    // A name the rows took is a change a save writes. The set-up wizard's
    // name rows call the renames themselves and mark through their own edit.
    if (record->Alias != before) {
        RereadNetworkModel();
        MarkProjectModified();
    }
}

void TProjectBS::RenameConsumer(RecDataProject* record, QString& text, const QString& prefix)
{
    table()->OpenIfClosed();
    if (!locateRow(record->idConsumer))
        return;
    const QString oldAlias = textOf("Alias");
    const int type = intOf("Type");
    const int fider = intOf("idConnectionToFider");
    const int x = intOf("XConnect");
    const int y = intOf("YConnect");
    const QString name = WithNamePrefix(prefix, text);
    if (RefusesLongName(prefix, text)) {
        text = record->Alias;
        return;
    }
    try {
        ShieldEditGuard guard;
        editRow({{"Alias", name}});
        if (locateRow(fider)) {
            journal()->OpenIfClosed();
            journal()->SetIndexFieldNames(QStringLiteral("id"));
            if (journal()->FindKey({fider})) {
                journal()->Edit();
                journal()->FieldByName(QStringLiteral("End"))->SetValue(name);
                journal()->Post();
            }
        }
        guard.Commit();
    } catch (const Exception& e) {
        TellNotRenamed(e.Message());
        text = record->Alias;
        return;
    }
    TCanvas* canvas = SchemePicture->Canvas();
    // The new alias belongs to the group's drawing, to go with it.
    const TOwnerScope owner(canvas, record->idConsumer);
    // Made legible in its room as the group's drawing writes it.
    const int room = DrawingShield->DrawnLabelEnd(record->idConsumer, kStep, canvas->SurfaceSize().width())
                     - (x + kStep / 10);
    RewriteLabel(x + kStep / 10, y + kStep / 5 - kStep / 8, x + 2 * (kStep / 10), y + kStep / 5,
                 TDrawingShield::LegibleLabel(DrawingShield->ConsumerAliasLabel(oldAlias, type, canvas), room),
                 TDrawingShield::LegibleLabel(DrawingShield->ConsumerAliasLabel(name, type, canvas), room), room);
    text = name;
    record->Alias = name;
}

void TProjectBS::RenameShield(RecDataProject* record, QString& text)
{
    const int Sh = record->idShield;
    table()->OpenIfClosed();
    if (!locateRow(Sh))
        return;
    const QString name = WithNamePrefix(QStringLiteral("Щит "), text);
    if (RefusesLongName(QStringLiteral("Щит "), text)) {
        text = record->Alias;
        return;
    }
    const QString oldAlias = textOf("Alias");
    const QString boardName = textOf("Name");
    const int x = intOf("X");
    const int y = intOf("Y");
    const int type = intOf("Type");
    const bool sectioned = boolOf("isSection");
    const bool main = boolOf("MainShield");
    const QString ownCurrent = TDrawingShield::CurrentText(field("Ip")->AsFloat());
    try {
        ShieldEditGuard guard;
        TClientDataSet* j = journal();
        j->OpenIfClosed();
        j->SetIndexFieldNames(QStringLiteral("id"));
        for (j->First(); !j->Eof(); j->Next()) {
            const bool begins = j->FieldByName(QStringLiteral("idShieldBegin"))->AsInteger() == Sh;
            const bool ends = j->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger() == Sh;
            if (!begins && !ends)
                continue;
            j->Edit();
            if (begins)
                j->FieldByName(QStringLiteral("Begin"))->SetValue(name);
            if (ends)
                j->FieldByName(QStringLiteral("End"))->SetValue(name);
            j->Post();
        }
        editRowById(Sh, {{"Alias", name}});
        guard.Commit();
    } catch (const Exception& e) {
        TellNotRenamed(e.Message());
        text = record->Alias;
        return;
    }

    // The labels as the redraw writes them, with the old alias and the new.
    if (type == ElementType::Shield && !sectioned) {
        QString current = ownCurrent;
        if (main)
            current = locate("Parent;IndexInFider", {Sh, 0})
                          ? TDrawingShield::CurrentText(field("Ip")->AsFloat())
                          : QString();
        RewriteLabel(x + kStep / 2 + 5, y - 14, x + kStep / 2 + kStep / 10, y,
                     TDrawingShield::ShieldCurrentLabel(oldAlias, boardName, current),
                     TDrawingShield::ShieldCurrentLabel(name, boardName, current));
    } else if (type == ElementType::Shield || type == ElementType::Kpy) {
        auto title = [&](const QString& alias) {
            return type == ElementType::Kpy ? TDrawingShield::KpyTitle(alias, boardName)
                                            : TDrawingShield::ShieldTitle(alias, boardName);
        };
        const int inputs = sectioned ? 2 : 1;
        for (int k = 0; k < inputs; ++k) {
            if (!locate("Parent;IndexInFider", {Sh, k}))
                continue;
            const int xk = intOf("XConnect");
            RewriteLabel(xk + kStep / 20, y - kStep - kStep / 5, xk + kStep / 20 + kStep / 10,
                         y - kStep - kStep / 5 + kStep / 6, title(oldAlias), title(name));
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    text = name;
    record->Alias = name;
}

void TProjectBS::RenameNodeById(int rowId, const QString& text, bool consumer)
{
    TTreeNode* node = TreeView1->Item(MainShieldIndex);
    while (node != nullptr) {
        if (const RecDataProject* r = node->Data<RecDataProject>();
            r && (consumer ? r->idConsumer : r->idShield) == rowId) {
            node->SetText(text);
            return;
        }
        node = node->GetNext();
        if (node != nullptr)
            TreeView1->SetSelected(node);
    }
}
