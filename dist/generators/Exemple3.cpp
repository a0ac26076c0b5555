// Exemple3: a workshop after RTM 36.18.32.4-92. Not put together yet: an
// empty project switched to that method in the settings window.
#include "Examples.h"

#include "ExampleSteps.h"

using namespace ExampleSteps;

void Examples::MakeExemple3()
{
    NewProject(QStringLiteral("Exemple3"), true);
    Save();
}
