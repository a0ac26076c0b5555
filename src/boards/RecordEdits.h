#pragma once
#include "platform/Table.h"

#include <functional>

// Reading and writing the current record of a normative-base table as the
// structure editor's operations do: an integer read as 0 when null, and
// fields set in one edit and post that leaves no edit open when it fails.
namespace RecordEdits {

inline int IntegerOf(TTable* table, const char* field)
{
    TField* f = table->FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? 0 : f->AsInteger();
}

inline void Write(TTable* table, const std::function<void()>& set)
{
    table->Edit();
    try {
        set();
        table->Post();
    } catch (...) {
        table->Cancel();
        throw;
    }
}

}  // namespace RecordEdits
