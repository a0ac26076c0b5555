/*
 * Picks the expected field list by dataset name, checks an actual list against it position by
 * position, and appends outgoing feeder rows to a dataset the caller supplies.
 */
#pragma once
// The built-in definitions of the three project datasets and a feeder row,
// for the tests of the datasets with or without the normative-base window.
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QtTest>

namespace {

QList<TFieldDef> definitionsOf(const QString& dataset)
{
    if (dataset == "BDEClient")
        return ProjectDatasets::BDEClientFields();
    if (dataset == "CableJournalClient")
        return ProjectDatasets::CableJournalFields();
    // Any other name, a misspelt one included, gets the specification's fields.
    return ProjectDatasets::SpecificationFields();
}

void compareDefinitions(const QList<TFieldDef>& actual, const QList<TFieldDef>& expected)
{
    // A failed QCOMPARE returns from this helper only, so the caller runs on; comparing the sizes
    // first keeps actual[i] in range below.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].Name, expected[i].Name);
        QCOMPARE(actual[i].DataType, expected[i].DataType);
        QCOMPARE(actual[i].Size, expected[i].Size);
        QCOMPARE(actual[i].ReadOnly, expected[i].ReadOnly);
    }
}

void appendFeeder(TClientDataSet* ds, int parent, int index, const QString& name)
{
    ds->Append();
    ds->FieldByName("Parent")->SetAsInteger(parent);
    // The position goes with the purpose set below: PlacementSteps::fiders orders feeders by
    // IndexOutFider unless the purpose is 1.
    ds->FieldByName("IndexOutFider")->SetAsInteger(index);
    ds->FieldByName("Type")->SetAsInteger(ElementType::Fider);
    ds->FieldByName("TypeFider")->SetAsInteger(FiderPurpose::Outgoing);
    ds->FieldByName("Name")->SetAsString(name);
    ds->Post();
}

}  // namespace
