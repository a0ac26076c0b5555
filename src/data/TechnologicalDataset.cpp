// The field definitions of the technological equipment list: the program's
// dataset and the template generator build it from them.
#include "data/TechnologicalDataset.h"

namespace TechnologicalDataset {

// Turns the table below into field definitions, one for each entry and in the same order. Because
// the project table takes copies field by field, inserting or moving an entry here shifts every
// field after it against that table.
QList<TFieldDef> TechnologicalClientFields()
{
    constexpr auto Int = TFieldType::ftInteger;
    constexpr auto Real = TFieldType::ftFloat;
    constexpr auto Text = TFieldType::ftString;
    struct Def {
        const char* name;
        TFieldType type;
        // Length of a text field; the other types carry 0.
        int size;
    };
    static const Def defs[] = {
        {"id", TFieldType::ftAutoInc, 0},
        {"idConsumerTable", Int, 0},
        {"IdText", Text, 20},
        {"Name", Text, 20},
        {"Description", Text, 255},
        {"SpecDescription", Text, 255},
        {"Note", Text, 255},
        {"Manufacturer", Text, 255},
        {"TypeEquipment", Int, 0},
        {"MarkEquipment", Text, 20},
        {"Power", Real, 0},
        {"Voltage", Real, 0},
        {"CountPhase", Int, 0},
        {"Cos", Real, 0},
        {"CosConsumer", Real, 0},
        {"Ku", Real, 0},
        {"Kpd", Real, 0},
        {"KIpyckEngine", Real, 0},
        {"PVEngine", Real, 0},
        {"StateWorkingEngine", Int, 0},
        {"NominalRotationEngine", Real, 0},
        {"SynchronousRotationEngine", Real, 0},
        {"ActivateMomenToNominalMoment", Real, 0},
        {"KEngineMechanism", Real, 0},
        {"ConditionStarting", Real, 0},
    };
    QList<TFieldDef> fields;
    for (const Def& d : defs) {
        TFieldDef field;
        field.Name = QString::fromLatin1(d.name);
        field.DataType = d.type;
        field.Size = d.size;
        // Only the auto-increment field is read-only. So "id" becomes an ftAutoInc field of size 0
        // that cannot be written, while "Name" becomes a writable string field of 20 characters.
        field.ReadOnly = d.type == TFieldType::ftAutoInc;
        fields.append(field);
    }
    return fields;
}

}  // namespace TechnologicalDataset
