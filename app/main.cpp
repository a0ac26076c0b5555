#include "GlobalObjects.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    CreateGlobalObjects();
    const int code = app.exec();
    DestroyGlobalObjects();
    return code;
}
