// Writes the templates of a new project's datasets (NewDBFile.xml,
// CableJournal.xml, SpecificationJournal.xml, TechnoBase.xml) into the
// runtime tree's Data folder: empty datasets with the program's own definitions, written by the
// program's own packet writer, so the templates can never disagree with
// what the program builds in.
//
// Usage: kelvora_mktemplates <program folder>
#include "data/ProjectDatasets.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

void writeTemplate(const QString& programFolder, const char* relative, const QList<TFieldDef>& defs)
{
    const QString target = programFolder + '/' + QString::fromLatin1(relative);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("cannot create the folder %1").arg(folder));
    TClientDataSet dataset;
    dataset.SetFieldDefs(defs);
    dataset.CreateDataSet();
    dataset.SaveToFile(target);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvora_mktemplates <program folder>\n");
        return 2;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    try {
        writeTemplate(programFolder, ProjectDatasets::BDEClientTemplate, ProjectDatasets::BDEClientFields());
        writeTemplate(programFolder, ProjectDatasets::CableJournalTemplate, ProjectDatasets::CableJournalFields());
        writeTemplate(programFolder, ProjectDatasets::SpecificationTemplate, ProjectDatasets::SpecificationFields());
        writeTemplate(programFolder, TechnologicalDataset::Template, TechnologicalDataset::TechnologicalClientFields());
    } catch (const Exception& e) {
        std::fprintf(stderr, "kelvora_mktemplates: %s\n", e.what());
        return 1;
    }
    return 0;
}
