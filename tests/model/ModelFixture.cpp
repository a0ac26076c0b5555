/*
 * Builds an in-memory element table and installs it with a fake catalogue as the model's global
 * sources for one test. The typed row builders add their fixed fields and go through Row, which
 * hands back the new id. Set and Get then find a row by that id. Both switch the table's index, so
 * every insert first resets it.
 */
#include "model/ModelFixture.h"

#include "data/ProjectDatasets.h"
#include "model/NetworkModel.h"


ModelFixture::ModelFixture() : Table(nullptr, QStringLiteral("BDEClient"))
{
    Table.SetFieldDefs(ProjectDatasets::BDEClientFields());
    Table.CreateDataSet();
    SetModelBDEClient(&Table);
    SetModelCatalog(&Catalog);
}

// The model is cleared while both sources are still installed; the members are destroyed only
// after this body, when the globals no longer point at them.
ModelFixture::~ModelFixture()
{
    ClearNetworkModel();
    SetModelBDEClient(nullptr);
    SetModelCatalog(nullptr);
}

// Needs the table in insert or edit state. QVariantMap iterates by key, so fields are set in name
// order.
void ModelFixture::Fill(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Table.FieldByName(it.key())->SetValue(it.value());
}

int ModelFixture::Row(const QVariantMap& values)
{
    // Drops the "id" index a previous Set or Get left.
    Table.SetIndexFieldNames(QString());
    Table.Append();
    Fill(values);
    Table.Post();
    return Table.FieldByName(QStringLiteral("id"))->AsInteger();
}

int ModelFixture::RowAtFront(const QVariantMap& values)
{
    Table.SetIndexFieldNames(QString());
    Table.First();
    Table.Insert();
    Fill(values);
    Table.Post();
    return Table.FieldByName(QStringLiteral("id"))->AsInteger();
}

int ModelFixture::Shield(int countIn, int countOut, QVariantMap values)
{
    values.insert(QStringLiteral("Type"), 1);
    values.insert(QStringLiteral("CountInFider"), countIn);
    values.insert(QStringLiteral("CountOutFider"), countOut);
    return Row(values);
}

int ModelFixture::InFider(int parent, int index, QVariantMap values)
{
    values.insert(QStringLiteral("Type"), 2);
    values.insert(QStringLiteral("TypeFider"), 1);
    values.insert(QStringLiteral("Parent"), parent);
    values.insert(QStringLiteral("IndexInFider"), index);
    return Row(values);
}

int ModelFixture::OutFider(int parent, int index, QVariantMap values)
{
    values.insert(QStringLiteral("Type"), 2);
    values.insert(QStringLiteral("TypeFider"), 2);
    values.insert(QStringLiteral("Parent"), parent);
    values.insert(QStringLiteral("IndexOutFider"), index);
    // A caller's own value wins: 3 stays 3, an absent one becomes 7.
    values.insert(QStringLiteral("dcComutation"), values.value(QStringLiteral("dcComutation"), 7));
    return Row(values);
}

void ModelFixture::Set(int rowId, const QVariantMap& values)
{
    Table.SetIndexFieldNames(QStringLiteral("id"));
    if (!Table.FindKey({rowId}))
        throw EDatabaseError(QStringLiteral("Нет строки %1.").arg(rowId));
    Table.Edit();
    Fill(values);
    Table.Post();
}

QVariant ModelFixture::Get(int rowId, const QString& field)
{
    Table.SetIndexFieldNames(QStringLiteral("id"));
    if (!Table.FindKey({rowId}))
        return QVariant();
    return Table.FieldByName(field)->Value();
}
