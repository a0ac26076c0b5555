#pragma once
#include "platform/Exceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

// The common face of the program's record sets: the in-memory project
// datasets (TClientDataSet) and the tables of the bases (TTable). Both have
// one cursor, typed fields read and written through TField with the usual
// conversions, an index field list that orders navigation and keys FindKey,
// and in-place Edit / Append / Post / Cancel / Delete.

enum class TFieldType { ftAutoInc, ftInteger, ftWord, ftFloat, ftBoolean, ftString };

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftInteger;
    int Size = 0;            // string(N): N characters; 0 for other types
    bool ReadOnly = false;   // autoincrement id
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TDataSet;

// The field types that hold whole numbers.
inline bool IsIntegerType(TFieldType type)
{
    return type == TFieldType::ftInteger || type == TFieldType::ftAutoInc || type == TFieldType::ftWord;
}

// One field of the current record. Reading a null field gives 0, 0.0,
// false or the empty text; conversions that cannot be made throw
// EConvertError; writing outside Edit/Append throws EDatabaseError.
class TField {
public:
    TField(TDataSet* owner, int index) : owner_(owner), index_(index) {}

    const QString& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    int Index() const { return index_; }

    bool IsNull() const;
    QVariant Value() const;       // null, qint64, double, bool or QString
    void SetValue(const QVariant& value);
    void Clear();

    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    // The field's own text form: integers in decimal, reals with up to 15
    // significant digits and the user's decimal separator, "True"/"False".
    QString AsString() const;
    // The same conversions of a value of a field of that type, for values
    // read otherwise than through a field (TTable::ReadColumns).
    static int IntegerOf(const QVariant& v, TFieldType type);
    static double RealOf(const QVariant& v, TFieldType type);
    static bool BooleanOf(const QVariant& v, TFieldType type);
    static QString TextOf(const QVariant& v, TFieldType type);

    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsString(const QString& value);

private:
    TDataSet* owner_;
    int index_;
};

class TDataSet {
public:
    TDataSet() = default;
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Field definitions of the open set, in order.
    virtual const QList<TFieldDef>& FieldDefs() const = 0;
    int FieldCount() const { return FieldDefs().size(); }
    // The field of that name, or nullptr (an exact match first, then one without case).
    TField* FindField(const QString& name);
    // The field of that name; throws EDatabaseError naming the field when absent.
    TField* FieldByName(const QString& name);
    // The same for a name written in the code: found again by the text's
    // address, without making a string each time (a pass reads fields by
    // literal names row after row).
    TField* FindField(QLatin1String name);
    TField* FieldByName(QLatin1String name);
    TField* Fields(int index);

    virtual bool Active() const = 0;
    virtual void Open() = 0;
    // Opens the set when it is closed; an open set is not reopened.
    void OpenIfClosed()
    {
        if (!Active())
            Open();
    }
    TDataSetState State() const { return state_; }

    // Navigation over the current order (the index field list).
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    virtual int RecordCount() const = 0;
    // 1-based position of the current record in the current order; 0 when empty.
    virtual int RecNo() const = 0;
    bool IsEmpty() const { return RecordCount() == 0; }

    // "Parent;IndexOutFider": navigation order and the key of FindKey.
    // Empty: the natural order (by insertion for datasets, by id for tables).
    virtual QString IndexFieldNames() const = 0;
    virtual void SetIndexFieldNames(const QString& names) = 0;
    // Key values in index-list order (fewer values match a prefix of the
    // list). Moves to the first matching record and returns true, or
    // returns false with the cursor where it was.
    virtual bool FindKey(const QVariantList& keys) = 0;
    // The same for keys written in place ({id}, {parent, index}): no list
    // is made for the call (a pass searches by key row after row).
    bool FindKey(std::initializer_list<QVariant> keys) { return FindKeyOf(keys.begin(), qsizetype(keys.size())); }
    // A list in braces would be one key holding a list: pass the list itself.
    bool FindKey(std::initializer_list<QVariantList> keys) = delete;

    virtual void Edit() = 0;
    virtual void Append() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;
    virtual void Delete() = 0;

    // Values of the current record as the fields read them (edit buffer
    // while editing). Used by TField.
    virtual QVariant GetFieldValue(int index) const = 0;
    virtual void SetFieldValue(int index, const QVariant& value) = 0;
    // The value GetFieldValue gives, where the set keeps it as such: read
    // in place, without a copy (the typed reads of TField); nullptr when
    // the set does not keep it, and GetFieldValue is asked. The pointer
    // holds until the next call on the set.
    virtual const QVariant* FieldValueAt(int index) const
    {
        Q_UNUSED(index);
        return nullptr;
    }
    // FieldValueAt of `count` fields at once, into values[0 .. count-1]: a
    // reader of many fields of every record pays the checks and the
    // finding of the record's values once, not once per field. False, with
    // nothing written, when the set does not keep its values so.
    virtual bool FieldValuesAt(const int* indexes, int count, const QVariant** values) const
    {
        Q_UNUSED(indexes);
        Q_UNUSED(count);
        Q_UNUSED(values);
        return false;
    }

    // A number that changes whenever a value of the current record is
    // stored (a posted edit, an undo) and that no other record or state of
    // it ever had in the program's run: a reader that keeps something
    // worked out of the record knows it still holds without reading the
    // record's values again. 0 when the set cannot tell.
    virtual quint64 RecordVersion() const { return 0; }
    // The same of the whole set: it changes with any change of a record, an
    // added or removed record, an undo, a load and a close. 0 when the set
    // cannot tell.
    virtual quint64 DataVersion() const { return 0; }

    // One record edited since a mark (EditsSince): the value its key field
    // holds now and the fields whose values changed, ascending, each once.
    struct TRecordEdit {
        QVariant Key;
        std::vector<int> Fields;
    };
    // A number that marks the set's posted state for EditsSince; it moves
    // with every posted change, undo, load and close. 0 when the set cannot
    // tell.
    virtual qint64 ChangeMark() const { return 0; }
    // The records whose values were edited since `mark` (ChangeMark then),
    // each once, in no set order; none when anything else changed since (a
    // record added or deleted, the set emptied, loaded or closed, or
    // returned to a save point before the mark), when an edit is pending,
    // when more than `maxRecords` were edited, or when the set cannot tell.
    // A reader that read every record at the mark reads only these to be
    // where a whole read is.
    virtual std::optional<std::vector<TRecordEdit>> EditsSince(qint64 mark, int keyField, int maxRecords) const
    {
        Q_UNUSED(mark);
        Q_UNUSED(keyField);
        Q_UNUSED(maxRecords);
        return std::nullopt;
    }

protected:
    // FindKey of `count` values from `keys`; a set that can search without a
    // list overrides it.
    virtual bool FindKeyOf(const QVariant* keys, qsizetype count)
    {
        return FindKey(QVariantList(keys, keys + count));
    }
    // Rebuilds the TField objects after the field definitions changed.
    void RebuildFields();
    void SetState(TDataSetState state) { state_ = state; }
    // Converts a value to the storage form of a field type (throws EConvertError).
    static QVariant Coerce(const TFieldDef& def, const QVariant& value);

private:
    QList<TField*> fields_;
    // Where each name asked for was found exactly: code asks for fields by
    // name row after row, and a scan compares the name with every field's.
    // A hit is checked against the definitions, so changed definitions
    // never answer with a stale place.
    QHash<QString, int> fieldAt_;
    // Where names written as literals were found, by the address of their
    // characters (Latin-1 or UTF-16); always checked against the definitions.
    QHash<const void*, int> literalAt_;
    // The last place found of each of a few literal addresses, asked before
    // the map: one slot per address (by its bits), checked as the map is.
    struct LiteralSlot {
        const void* text = nullptr;
        int index = -1;
    };
    static constexpr size_t kLiteralSlots = 64;
    LiteralSlot literalSlots_[kLiteralSlots];
    static size_t LiteralSlotOf(const void* text) { return (quintptr(text) >> 3) % kLiteralSlots; }
    // The field at a literal's remembered place, when its name is the
    // literal's (QLatin1String or QString).
    template <typename Name>
    TField* RememberedField(const void* text, const Name& name);
    void Remember(const void* text, int index);
    TDataSetState state_ = TDataSetState::dsInactive;
};

// Reads a real in either decimal separator ("0,8" or "0.8"); throws EConvertError.
double ParseReal(const QString& text);
// A number the user typed: ParseReal's value, or, for a text that is no
// number, ParseReal's conversion message put to the user and no value. A
// typed text is never replaced by a number without a word.
std::optional<double> ParseTypedReal(const QString& text);
// The program's locale, whatever the system's (a server or desktop under
// the C locale included): Russian, so numbers show a decimal comma and
// dates and times read in Russian in every window, label and document.
void UseProgramLocale();
// Formats a real as the program shows it: up to 15 significant digits,
// no trailing zeros, the program's decimal comma.
QString FormatReal(double value);
// A real for a stored file: a text that ParseReal reads back as the very
// same double, the sign of a zero included. It is FormatReal's text whenever
// that is exact and short, so files keep the texts they always had; else the
// shortest exact text, in exponent form when that is shorter (never more
// than 24 characters). Throws EConvertError for an infinity or a NaN.
QString FormatRealExact(double value);
// A real known only to single precision (worked out from single-precision
// values): FormatReal of the shortest decimal that reads back as the same
// single-precision number, so a cos of 0,95 carried through a single-precision
// formula shows as "0,95", not "0,949999986443254". Throws EConvertError for
// an infinity or a NaN.
QString FormatRealSingle(double value);
