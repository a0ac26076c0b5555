// What switching devices and the supplying transformer answer from the
// project base: names, rated and setting currents, the release current of the
// electromagnetic release, the setting-current list; the transformer's power
// and the system's short-circuit powers. Nothing is kept: every answer reads
// the catalogue record at the call.
#include "model/AEquipment_Network.h"
#include "model/SwitchRelease.h"

#include "data/BaseData.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"
#include "platform/Table.h"

namespace {

// The table standing on the record with that id (index "id"), opened when
// closed; nullptr when there is no table or no such record.
TTable* locatedRecord(TTable* table, int id)
{
    if (table == nullptr)
        return nullptr;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({id}) ? table : nullptr;
}

QString recordName(const char* table, int id)
{
    TTable* t = locatedRecord(ProjectBaseTable(QLatin1String(table)), id);
    return t != nullptr ? t->FieldByName(QStringLiteral("Name"))->AsString() : QString();
}

double recordFloat(const char* table, int id, const QString& field)
{
    TTable* t = locatedRecord(ProjectBaseTable(QLatin1String(table)), id);
    return t != nullptr ? t->FieldByName(field)->AsFloat() : 0.0;
}

double releaseCurrent(const char* table, int id)
{
    TTable* device = locatedRecord(ProjectBaseTable(QLatin1String(table)), id);
    return device != nullptr ? ReleaseCurrentFromScale(device, device->FieldByName(QStringLiteral("CurrentChoice"))->AsFloat())
                             : 0.0;
}

// Appends the setting currents of the device's CurrentScale record; a scale
// text that cannot be read is refused by the slash-list reader with its
// message, and nothing is appended.
void fillCurrentScale(const char* table, int id, QStringList& list)
{
    TTable* device = locatedRecord(ProjectBaseTable(QLatin1String(table)), id);
    if (device == nullptr)
        return;
    const int scaleId = device->FieldByName(QStringLiteral("CurScale"))->AsInteger();
    TTable* scale = locatedRecord(ProjectBaseTable(QStringLiteral("CurrentScale")), scaleId);
    if (scale == nullptr)
        return;
    int count = 0;
    QList<double> values;
    if (!TBaseData::ParseSlashList(scale->FieldByName(QStringLiteral("Scale"))->AsString(), count, values))
        return;
    for (int i = 0; i < count; ++i)
        list.append(FormatReal(values[i]));
}

}  // namespace

double ReleaseCurrentFromScale(TTable* device, double setting)
{
    // The release scale that ChoiceType selects gives a multiple of the
    // setting current (0, 2) or the current itself (1).
    const int choiceType = device->FieldByName(QStringLiteral("ChoiceType"))->AsInteger();
    const int scaleId = device->FieldByName(QStringLiteral("CurrentReleaseScale"))->AsInteger();
    const char* scaleTable = nullptr;
    bool multiple = true;
    switch (choiceType) {
    case 0:
        scaleTable = "CurrentKratnostScaleKz";
        break;
    case 1:
        scaleTable = "CurrentScaleKz";
        multiple = false;
        break;
    case 2:
        scaleTable = "CurrentTypeScaleKz";
        break;
    default:
        return 0.0;
    }
    TTable* scale = locatedRecord(ProjectBaseTable(QLatin1String(scaleTable)), scaleId);
    if (scale == nullptr)
        return 0.0;
    const double value = scale->FieldByName(QStringLiteral("Scale"))->AsFloat();
    return multiple ? value * setting : value;
}

// The four simple devices differ only in their table and id field.
#define KELVORA_DEVICE_SLOTS(Class, Table, IdField)                                                            \
    int Class::GetRowId() { return IdField; }                                                                   \
    QString Class::GetNameText() { return recordName(Table, IdField); }                      \
    double Class::GetNominalCurrent()                                                                           \
    {                                                                                                           \
        return recordFloat(Table, IdField, QStringLiteral("NominalCurrent"));                \
    }                                                                                                           \
    void Class::FillCurrentScale(QStringList& scale) { fillCurrentScale(Table, IdField, scale); }

#define KELVORA_RELEASE_SLOTS(Class, Table, IdField)                                                            \
    double Class::GetCurrentChoice()                                                                            \
    {                                                                                                           \
        return recordFloat(Table, IdField, QStringLiteral("CurrentChoice"));                 \
    }                                                                                                           \
    double Class::GetKPic() { return recordFloat(Table, IdField, QStringLiteral("K_Pic")); } \
    double Class::GetReleaseCurrent() { return releaseCurrent(Table, IdField); }

KELVORA_DEVICE_SLOTS(TEAutomat, "ElAutomat", SafeAutomat)
KELVORA_RELEASE_SLOTS(TEAutomat, "ElAutomat", SafeAutomat)
KELVORA_DEVICE_SLOTS(TEUzo, "ElUzo", Uzo)
KELVORA_RELEASE_SLOTS(TEUzo, "ElUzo", Uzo)
KELVORA_DEVICE_SLOTS(TEFuze, "ElFuze", SafeFuse)
KELVORA_RELEASE_SLOTS(TEFuze, "ElFuze", SafeFuse)
// A knife switch has no setting or release: slots 21 to 23 keep the base answers.
KELVORA_DEVICE_SLOTS(TEKnifeSwitch, "ElKnifeSwitch", KnifeSwitch)

// --- Transformer ---

namespace {
double mainShieldField(const QString& field)
{
    TDataSet* t = ModelBDEClient();
    if (t == nullptr)
        return 0.0;
    t->SetIndexFieldNames(QStringLiteral("MainShield"));
    return t->FindKey({true}) ? t->FieldByName(field)->AsFloat() : 0.0;
}
}  // namespace

QString TETransformer::TextForInput(int indexInFider)
{
    return indexInFider == 0 ? QStringLiteral("Трансформатор № 1") : QStringLiteral("Трансформатор № 2");
}

int TETransformer::GetRowId() { return RowId; }
QString TETransformer::GetNameText() { return Text; }
QString TETransformer::GetRouteText() { return Text; }

double TETransformer::GetPower()
{
    return recordFloat("ElTransformer", idTransformerTable, QStringLiteral("Power"));
}

double TETransformer::GetSkzMax() { return mainShieldField(QStringLiteral("Skz_Max")); }
double TETransformer::GetSkzMin() { return mainShieldField(QStringLiteral("Skz_Min")); }

void TETransformer::SetRowId(int catalogueId) { idTransformerTable = catalogueId; }
