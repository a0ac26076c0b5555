// Writes the template of a new project's technological-equipment list
// (Data/TechnoBase.xml) into the runtime tree: the empty list with the
// program's own field definitions, written by the program's own packet
// writer, so the template always matches what the program builds in.
//
// Usage: kelvora_mktechno <program folder>
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvora_mktechno <program folder>\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]) + '/' + QString::fromLatin1(TechnologicalDataset::Template);
    try {
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder))
            throw EFileError(QStringLiteral("cannot create the folder %1").arg(folder));
        TClientDataSet dataset;
        dataset.SetFieldDefs(TechnologicalDataset::TechnologicalClientFields());
        dataset.CreateDataSet();
        dataset.SaveToFile(target);
    } catch (const Exception& e) {
        std::fprintf(stderr, "kelvora_mktechno: %s\n", e.what());
        return 1;
    }
    return 0;
}
