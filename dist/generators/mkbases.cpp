// Builds the equipment bases of the runtime tree from their SQL sources:
//   mkbases <schema.sql> <NewMDBFile.mdb> <NormaBase.mdb> <catalogue.sql>...
// The template of new bases gets the tables only; the normative base gets
// the tables and the catalogue scripts, run in the order given (the
// hand-written records first, then the scripts that expand the rating
// series). Each base is written beside its target and renamed over it,
// then checked the way the program checks a base.
#include "platform/Database.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {
QString readText(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Файл \"%1\" не удалось прочитать.").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: mkbases <schema.sql> <NewMDBFile.mdb> <NormaBase.mdb> <catalogue.sql>...\n");
        return 2;
    }
    try {
        const QString schema = readText(argv[1]);
        const QString empty = QString::fromLocal8Bit(argv[2]);
        const QString normative = QString::fromLocal8Bit(argv[3]);
        QStringList scripts{schema};
        for (int i = 4; i < argc; ++i)
            scripts << readText(argv[i]);
        TDatabase::CreateBaseFile(empty, {schema});
        TDatabase::CreateBaseFile(normative, scripts);
        TDatabase::CheckBaseFile(empty);
        TDatabase::CheckBaseFile(normative);
    } catch (const Exception& e) {
        std::fprintf(stderr, "mkbases: %s\n", e.what());
        return 1;
    }
    return 0;
}
