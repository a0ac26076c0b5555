// Exemple2: a public building after SP 31-110-2003. Not put together yet:
// an empty project of that method, as File > New makes it.
#include "Examples.h"

#include "ExampleSteps.h"

using namespace ExampleSteps;

void Examples::MakeExemple2()
{
    NewProject(QStringLiteral("Exemple2"), false);
    Save();
}
