#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The links between the tables of an equipment base: which field of which
// table names a record of which table by its id. The removal of duplicates
// re-points them and the export of records follows them, both from this
// one description.
namespace BaseLinks {

// The release-scale table a ChoiceType names: 0 CurrentKratnostScaleKz,
// 1 CurrentScaleKz, 2 CurrentTypeScaleKz; "" for any other value.
QString ReleaseScaleTable(int choiceType);
// The ChoiceType of a release-scale table, -1 for any other table.
int ChoiceTypeOf(const QString& releaseScaleTable);

// The link fields of a catalogue record, in the order an export follows
// them: CurScale, CurrentReleaseScale, MultiplicityScale, Climate,
// SafeDegree, wireMark, isolationMaterialId.
const QStringList& RecordLinkFields();
// The table a link field of a record of `table` names ("" when the field is
// no link there: Climate of ClimateTable is its value). CurrentReleaseScale
// names the table of the row's ChoiceType.
QString LinkTarget(const QString& table, const QString& field, int choiceType);

// The parameter tables are compared by one value field: Climate, Degree,
// Scale or ScaleType; "" for every other table.
QString ValueField(const QString& table);

// The device columns of a feeder row: presence flag, link, device table.
struct FiderDevice {
    QString Flag;
    QString Link;
    QString Table;
};
const QList<FiderDevice>& FiderDevices();

// The owner column of ElFider for a board table, KpyParent for EKpy; "" otherwise.
QString FiderOwnerField(const QString& table);
// Its position column ("" when none).
QString FiderPositionField(const QString& table);

}  // namespace BaseLinks
