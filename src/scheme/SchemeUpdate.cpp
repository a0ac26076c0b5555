#include "scheme/SchemeUpdate.h"

#include "data/ProjectDatasets.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "scheme/SchemePicture.h"
#include "scheme/drawingSh.h"

#include <QSet>

#include <algorithm>

namespace {

using TChange = TClientDataSet::TLoggedChange;

// The values each change is told with, in this order.
const char* const kToldFields[] = {"id", "Type", "IndexInFider"};
enum Told { ToldId, ToldType, ToldIndexInFider };

QSet<QString> namesOf(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names)
        out.insert(QLatin1String(name));
    return out;
}

// Fields no drawing of the scheme reads on any row: what the calculations
// store (losses, short-circuit sums and currents, voltages, motor starts,
// the disposable loss) and the user's settings they read.
const QSet<QString>& notDrawn()
{
    static const QSet<QString> names = namesOf({
        "RDirect", "XDirect", "RNull", "XNull", "Skz_Max", "Skz_Min", "Xc_Max", "Xc_Min",
        "PlannedLossVoltage", "DisposableLossVoltage", "LossVoltage", "Kc",
    });
    return names;
}

// A consumer group's own fields its drawing alone reads: its labels'
// texts and its cable (the table and count where it has no feeder row).
const QSet<QString>& groupLabelFields()
{
    static const QSet<QString> names = namesOf({"Name", "Alias", "LengthRoute", "Pp", "PowerA", "PowerB", "PowerC",
                                                "Ip", "idWireTable", "CountCable", "TableName"});
    return names;
}

// A group's feeder row's fields only the group's cable label reads (the
// link to a group writes no label; an input, found by its IndexInFider,
// is read by its board's labels and the trunk chains too).
const QSet<QString>& feederLabelFields()
{
    static const QSet<QString> names = namesOf({"TableName", "idWireTable", "CountCable"});
    return names;
}

// The route of a line is written on a group's label from the group's row
// only: a feeder's or an input's route is drawn nowhere.
bool routeDrawnNowhere(const QString& name, bool ownGroup)
{
    return !ownGroup && name == QLatin1String("LengthRoute");
}

// Adds the groups the change of one row asks drawn again; false where it
// asks the whole redraw.
bool PlanRow(const TChange& change, const QList<TFieldDef>& defs, QSet<int>& groups)
{
    if (change.Kind != TChange::Modified)
        return false;
    const int id = change.Values[ToldId].toInt();
    const QList<int> readers = DrawingShield->GroupsReadingRow(id);
    const bool ownGroup = readers.contains(id) && ElementType::IsConsumerGroup(change.Values[ToldType].toInt());
    const bool groupFeeder = DrawingShield->FeedsDrawnGroup(id) && change.Values[ToldType].toInt() == ElementType::Fider
                             && change.Values[ToldIndexInFider].isNull();
    for (const int f : change.Fields) {
        const QString& name = defs[f].Name;
        if (notDrawn().contains(name) || routeDrawnNowhere(name, ownGroup))
            continue;
        if (!(ownGroup && groupLabelFields().contains(name)) && !(groupFeeder && feederLabelFields().contains(name)))
            return false;
        for (const int group : readers)
            groups.insert(group);
    }
    return true;
}

}  // namespace

namespace SchemeUpdate {

TPlan PlanFor(const TSchemeImage& picture)
{
    TPlan plan;
    auto* table = dynamic_cast<TClientDataSet*>(ModelBDEClient());
    if (DrawingShield == nullptr || table == nullptr || table != picture.DrawnTable() || picture.DrawnMark() < 0
        || picture.DrawnStep() <= 0 || ProjectBaseCatalog().Generation() != picture.DrawnCatalogue())
        return plan;
    const QList<TFieldDef>& defs = table->FieldDefs();
    std::vector<int> told;
    for (const char* name : kToldFields) {
        const TField* field = table->FindField(QLatin1String(name));
        if (field == nullptr)
            return plan;
        told.push_back(field->Index());
    }
    const auto changes = table->ChangesSince(picture.DrawnMark(), told);
    if (!changes)
        return plan;
    QSet<int> groups;
    for (const TChange& change : *changes)
        if (!PlanRow(change, defs, groups))
            return plan;
    plan.Whole = false;
    plan.Groups = QList<int>(groups.begin(), groups.end());
    std::sort(plan.Groups.begin(), plan.Groups.end());
    return plan;
}

bool BringToRows(TSchemeImage& picture)
{
    const TPlan plan = PlanFor(picture);
    if (plan.Whole)
        return false;
    if (!plan.Groups.isEmpty()) {
        // As every redraw: the preview showed the picture as it was.
        SchemeHost().ClosePreview();
        DrawingShield->RedrawConsumersInPlace(&picture, plan.Groups, picture.DrawnStep());
    }
    picture.NoteBroughtToRows();
    return true;
}

}  // namespace SchemeUpdate
