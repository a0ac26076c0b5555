// Exemple1: a residential building after SP 31-110-2003. A substation of two
// transformers feeds the two sections of the input switchboard ВРУ-2-250.
#include "Examples.h"

#include "ExampleSteps.h"

using namespace ExampleSteps;

void Examples::MakeExemple1()
{
    NewProject(QStringLiteral("Exemple1"), false);
    BoardRun vru{.Table = QStringLiteral("EKpy"), .NormativeId = 2, .Name = QStringLiteral("ВРУ"),
                 .Length = QStringLiteral("30"), .Transformer1 = 2, .Transformer2 = 2};
    InstallBoard(EquipmentNode(), vru);
    CalculateAll();
    Save();
}

void Examples::MakeExemple2() {}
void Examples::MakeExemple3() {}
