#include "support/TestFixtures.h"

QString FixturePath(const char* folder, const QString& name)
{
    return QStringLiteral(KELVORA_TESTS_DIR "/") + QString::fromLatin1(folder) + QStringLiteral("/fixtures/") + name;
}
