#pragma once
#include <QString>

class TEInFider;

namespace CableCatalogue {
// An input takes the cable of the line that feeds it: its idWireTable and
// TableName copies and a cable object of its own made from the catalogue
// record (objects of other kinds go); nothing for no input.
void GiveInputCable(TEInFider* input, int idWireTable, const QString& kindWord);
}  // namespace CableCatalogue
