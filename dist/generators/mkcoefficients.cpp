// Builds the coefficient files of the runtime tree from the tables kept as
// text in dist/coefficients: the SP 31-110-2003 packets of Data/Sp, the RTM
// Kp packet Data/Rtm_Kp.xml, the utilisation-factor packets of KiRTMBase and
// the reference-book tables of ReferenceBook. One source table feeds every
// file that shows it, so a packet and a reference-book file of one table
// cannot disagree.
//
//   mkcoefficients <coefficients folder> <program folder>
//
// The manifest (manifest.txt) names what is made of which source. Every
// table is checked before anything is written; a table that breaks a rule
// stops the build with the file and line at fault.

#include "coefficients/ReferenceTable.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1251.h"
#include "platform/DataSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Thrown by Fail and caught in main, which prints it as "where: what" and exits with 1. The place
// is a path, a path with a line number, or the folder or target that could not be made.
struct Failure {
    QString where;
    QString what;
};

// Marked noreturn so that a function returning a value, such as Number, may end in a call to it
// without a return statement after it.
[[noreturn]] void Fail(const QString& where, const QString& what)
{
    throw Failure{where, what};
}

// --- Source tables -------------------------------------------------------

struct Table {
    QString path;
    // Never empty once ReadTable has returned.
    QStringList header;
    // ReadTable gives each row exactly as many cells as the header has, so the writers index cells
    // by header column without a bounds check.
    QList<QStringList> rows;
    QList<int> lines;  // line number of each row, for messages
    QString At(int row) const { return QStringLiteral("%1:%2").arg(path).arg(lines[row]); }
};

// One line of a source: fields parted by ';', a field in double quotes may
// hold ';' and doubled quotes.
QStringList SplitCsvLine(const QString& line, const QString& where)
{
    QStringList cells;
    QString cell;
    // True between an opening quote and its closing one, where ';' is ordinary text.
    bool quoted = false;
    // Remembers until the next ';' that the field was quoted, so that its blanks are kept and a
    // second quote cannot open it again.
    bool wasQuoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one: "a;""b""" is read as the single
                // cell a;"b". The extra step of i skips the second quote of the pair.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == '"' && cell.isEmpty() && !wasQuoted) {
            // A quote opens a field only as its very first character. After a blank or any other
            // character the cell is no longer empty, and the quote is kept as text.
            quoted = true;
            wasQuoted = true;
        } else if (c == ';') {
            cells << (wasQuoted ? cell : cell.trimmed());
            cell.clear();
            wasQuoted = false;
        } else {
            cell += c;
        }
    }
    // The caller has already split the file into lines, so a quoted field cannot run over a line
    // break.
    if (quoted)
        Fail(where, QStringLiteral("a quoted field is not closed"));
    // The last field has no ';' behind it and is added here. A line ending in ';' thus yields an
    // empty last cell, and even an empty line would yield one cell.
    cells << (wasQuoted ? cell : cell.trimmed());
    return cells;
}

Table ReadTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(path, QStringLiteral("cannot be read"));
    Table table;
    table.path = path;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Splitting at '\n' leaves the '\r' of a CRLF file at the end of the line, where it would
        // otherwise become part of a quoted last cell or follow its closing quote.
        if (line.endsWith('\r'))
            line.chop(1);
        // Only a '#' in the first column makes a comment; one behind a blank is read as data.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QStringList cells = SplitCsvLine(line, where);
        // The first line that is neither blank nor a comment is the header. SplitCsvLine returns
        // at least one cell, so an empty header can only mean that none has been read yet.
        if (table.header.isEmpty()) {
            table.header = cells;
            continue;
        }
        if (cells.size() != table.header.size())
            Fail(where, QStringLiteral("%1 fields where the header has %2").arg(cells.size()).arg(table.header.size()));
        table.rows << cells;
        // Skipped lines make row indexes and line numbers drift apart, so the 1-based line number
        // is stored next to each row.
        table.lines << i + 1;
    }
    if (table.header.isEmpty())
        Fail(path, QStringLiteral("has no header line"));
    return table;
}

// Turns the conversion error of ParseReal into a Failure that carries the place in the source,
// which the parser itself does not know.
double Number(const QString& text, const QString& where)
{
    try {
        return ParseReal(text);
    } catch (const EConvertError&) {
        Fail(where, QStringLiteral("\"%1\" is not a number").arg(text));
    }
}

// --- Writers -----------------------------------------------------------------

void MakeFolder(const QString& file)
{
    // The argument is the path of the file to be written; its parent folder is created with all
    // missing folders above it. A folder that already exists is no error.
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        Fail(folder, QStringLiteral("cannot be created"));
}

// Expects a filled data set. An Exception from saving is rethrown as a Failure so that the message
// names the target.
void WritePacket(TClientDataSet& set, const QString& target)
{
    MakeFolder(target);
    try {
        set.SaveToFile(target);
    } catch (const Exception& e) {
        Fail(target, e.Message());
    }
}

// A reference-book cell as the viewer splits lines: a cell holding a comma,
// a blank or a double quote is written in double quotes.
QString KvhCell(const QString& text)
{
    // An empty cell counts as not plain and is written as "", so that it keeps its place between
    // the commas.
    bool plain = !text.isEmpty();
    for (const QChar c : text)
        if (c == ',' || c == '"' || c.unicode() <= 32)
            plain = false;
    if (plain)
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// --- SP 31-110-2003 tables -----------------------------------------------------

struct SpRow {
    // Kept as a double for whole-number keys too, so that both key types pass through the same
    // checks.
    double key;
    double value;
    int row;
};

// Rows of a key-value source, checked: keys unique and ascending, values
// positive and finite, demand and simultaneity factors at most 1, values
// non-increasing as the key grows.
QList<SpRow> SpRows(const Table& t, bool integerKey, bool factor)
{
    if (t.header.size() != 2)
        Fail(t.path, QStringLiteral("needs the two fields key;value"));
    QList<SpRow> rows;
    for (int i = 0; i < t.rows.size(); ++i) {
        const double key = Number(t.rows[i][0], t.At(i));
        const double value = Number(t.rows[i][1], t.At(i));
        if (integerKey && key != std::floor(key))
            Fail(t.At(i), QStringLiteral("the key %1 is not a whole number").arg(t.rows[i][0]));
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // refused as well.
        if (!(value > 0))
            Fail(t.At(i), QStringLiteral("the value must be above 0"));
        if (factor && value > 1)
            Fail(t.At(i), QStringLiteral("a demand or simultaneity factor cannot exceed 1"));
        // Strictly ascending, so a repeated key fails here too; comparing with the last accepted
        // row is enough.
        if (!rows.isEmpty() && !(key > rows.last().key))
            Fail(t.At(i), QStringLiteral("keys must be unique and ascending"));
        // Equal neighbours pass: the values 1, 0.9, 0.9 are accepted, while 0.9 followed by 0.95
        // stops the build.
        if (!rows.isEmpty() && value > rows.last().value)
            Fail(t.At(i), QStringLiteral("the value rises with the key"));
        rows << SpRow{key, value, i};
    }
    return rows;
}

void MakeSpPacket(const Table& t, const QStringList& f, const QString& target)
{
    // f: kind, source, output, key field, key type, value field [, keys list]
    if (f.size() < 6)
        Fail(target, QStringLiteral("the manifest line needs key field, key type and value field"));
    const QString keyField = f[3];
    const QString keyType = f[4];
    const QString valueField = f[5];
    if (keyType != "integer" && keyType != "real")
        Fail(target, QStringLiteral("key type %1 is neither integer nor real").arg(keyType));
    const bool integerKey = keyType == "integer";
    // The name of the value field decides whether the upper bound of 1 applies: it does for Kc and
    // Ko, not for other fields. The whole table is checked here, before the keys list narrows it,
    // so rows that are not written must keep the rules too.
    QList<SpRow> rows = SpRows(t, integerKey, valueField == "Kc" || valueField == "Ko");
    if (f.size() > 6) {
        if (!f[6].startsWith("keys "))
            Fail(target, QStringLiteral("unknown manifest field \"%1\"").arg(f[6]));
        // "keys 1,2,5" loses its first five characters and is then split at the commas, so a key
        // in this list cannot be written with a decimal comma. The later lookup compares doubles
        // exactly, which works because both sides come from Number.
        QSet<double> wanted;
        for (const QString& k : f[6].mid(5).split(',', Qt::SkipEmptyParts))
            wanted.insert(Number(k, target));
        // Filtering keeps the source order, so the kept keys are still ascending.
        QList<SpRow> kept;
        for (const SpRow& r : rows)
            if (wanted.contains(r.key))
                kept << r;
        rows = kept;
    }

    TClientDataSet set;
    // The field definitions have to be set before CreateDataSet, which builds the set from them.
    set.SetFieldDefs({TFieldDef{keyField, integerKey ? TFieldType::ftInteger : TFieldType::ftFloat, 0, false},
                      TFieldDef{valueField, TFieldType::ftFloat, 0, false}});
    set.CreateDataSet();
    for (const SpRow& r : rows) {
        set.Append();
        if (integerKey)
            set.FieldByName(keyField)->SetAsInteger(static_cast<qint64>(r.key));
        else
            set.FieldByName(keyField)->SetAsFloat(r.key);
        set.FieldByName(valueField)->SetAsFloat(r.value);
        set.Post();
    }
    WritePacket(set, target);
}

// --- Reference book ----------------------------------------------------------

void MakeKvh(const Table& t, const QString& target)
{
    // The whole file is gathered in memory first, so a row that breaks a rule stops the build
    // before this target is touched. The header of the source is not written, only its rows.
    QByteArray bytes;
    for (int i = 0; i < t.rows.size(); ++i) {
        QStringList cells;
        bool any = false;
        for (const QString& cell : t.rows[i]) {
            // Numbers keep a decimal point: a decimal comma would split the cell.
            QString text = cell;
            bool isNumber = false;
            if (!text.isEmpty()) {
                try {
                    const double v = ParseReal(text);
                    // Fifteen significant digits drop trailing zeros and hide binary rounding:
                    // 0.650 is written as 0.65, and 0.1 stays 0.1. QString::number uses a decimal
                    // point whatever the locale.
                    text = QString::number(v, 'g', 15);
                    // A number skips KvhCell, since its text holds no comma, blank or quote. A
                    // cell that does not parse leaves this flag false and goes on unchanged as
                    // text.
                    isNumber = true;
                } catch (const EConvertError&) {
                }
            }
            // Judged before quoting, because KvhCell would turn an empty cell into two quote
            // characters.
            any = any || !text.isEmpty();
            cells << (isNumber ? text : KvhCell(text));
        }
        if (!any)
            Fail(t.At(i), QStringLiteral("an empty row would end the reference-book table"));
        bool lossless = true;
        // The flag reports characters that code page 1251 cannot hold; without the check below
        // they would be lost from the book unnoticed.
        const QByteArray line = Cp1251::Encode(cells.join(','), &lossless);
        if (!lossless)
            Fail(t.At(i), QStringLiteral("holds characters outside code page 1251"));
        // Measured on the encoded bytes, without the CRLF that is added afterwards.
        if (line.size() > ReferenceTable::MaxLineBytes)
            Fail(t.At(i), QStringLiteral("the line is longer than %1 bytes").arg(ReferenceTable::MaxLineBytes));
        bytes += line + "\r\n";
    }
    MakeFolder(target);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        Fail(target, QStringLiteral("cannot be written"));
}

// --- RTM 36.18.32.4-92 Kp ------------------------------------------------------

void MakeRtmPacket(const Table& t, const QString& target)
{
    if (t.header.size() < 2 || t.header[0] != "id")
        Fail(t.path, QStringLiteral("the first field must be id"));
    // Every header field after id becomes a float field of the same name, so a new column in the
    // source needs no change here.
    QList<TFieldDef> defs{TFieldDef{"id", TFieldType::ftInteger, 0, false}};
    for (int c = 1; c < t.header.size(); ++c)
        defs << TFieldDef{t.header[c], TFieldType::ftFloat, 0, false};
    TClientDataSet set;
    set.SetFieldDefs(defs);
    set.CreateDataSet();
    // Values of the row above, empty for the first row. The id is not among them, so header column
    // c is found at index c - 1.
    QList<double> previous;
    // Starting from 0 makes the smallest id allowed 1.
    double previousId = 0;
    for (int i = 0; i < t.rows.size(); ++i) {
        const double id = Number(t.rows[i][0], t.At(i));
        if (id != std::floor(id) || !(id > previousId))
            Fail(t.At(i), QStringLiteral("ids must be whole, unique and ascending"));
        previousId = id;
        QList<double> values;
        for (int c = 1; c < t.header.size(); ++c) {
            const double v = Number(t.rows[i][c], t.At(i));
            // Kp never lowers the mean load, and falls as the number of receivers grows.
            if (!(v >= 1))
                Fail(t.At(i), QStringLiteral("Kp below 1 in %1").arg(t.header[c]));
            if (!previous.isEmpty() && v > previous[c - 1])
                Fail(t.At(i), QStringLiteral("Kp rises down the column %1").arg(t.header[c]));
            values << v;
        }
        previous = values;
        // The record is begun only after all cells of the row have passed their checks.
        set.Append();
        set.FieldByName("id")->SetAsInteger(static_cast<qint64>(id));
        for (int c = 1; c < t.header.size(); ++c)
            set.FieldByName(t.header[c])->SetAsFloat(values[c - 1]);
        set.Post();
    }
    WritePacket(set, target);
}

// --- Utilisation factors ---------------------------------------------------------

// A cell of the guide: a number, a range "a - b", either followed by a note
// in parentheses ("0,9 (оп)"), or empty.
struct GuideValue {
    QString text;  // as the guide writes it; empty when the guide gives none
    // Unset when the cell is empty, which is different from any number, as 0 is refused.
    std::optional<double> stored;
    bool plain = true;  // a single number without a note
};

// Ranges are stored by one rule: the bound that gives the larger design
// load, that is the upper bound of Ки and the lower bound of cos φ.
GuideValue ReadGuideValue(const QString& text, bool upper, const QString& where)
{
    GuideValue v;
    v.text = text;
    // An empty cell is allowed and stays plain, so it adds nothing to the name.
    if (text.isEmpty())
        return v;
    QString numbers = text;
    // The note is cut off before the number is parsed: "0,9 (оп)" gives "0,9". The full text stays
    // in v.text for the annotation.
    const int note = numbers.indexOf('(');
    if (note >= 0)
        numbers = numbers.left(note).trimmed();
    const QStringList parts = numbers.split('-');
    if (parts.size() > 2)
        Fail(where, QStringLiteral("\"%1\" is neither a number nor a range").arg(text));
    // Both starting values lie outside (0; 1], so the first bound always replaces them. "0,12 -
    // 0,14" read with upper gives 0.14; "0,4 - 0,5" read without it gives 0.4.
    double chosen = upper ? -1 : 2;
    for (const QString& p : parts) {
        const double x = Number(p.trimmed(), where);
        if (!(x > 0 && x <= 1))
            Fail(where, QStringLiteral("%1 lies outside (0; 1]").arg(p.trimmed()));
        chosen = upper ? std::max(chosen, x) : std::min(chosen, x);
    }
    v.stored = chosen;
    // A range or a note makes the value not plain, and Annotation then shows the guide's own text,
    // since the stored number alone would hide it.
    v.plain = parts.size() == 1 && note < 0;
    return v;
}

struct KiRow {
    QString pr, name;
    GuideValue ki, cos;
    // Index into the source table's rows, kept for messages through Table::At.
    int row;
};

// Without full, only ranges and noted values are shown; with it, every value present. Ки "0,14"
// and cos "0,4 - 0,5" give " [cos 0,4 - 0,5]" or " [Ки 0,14; cos 0,4 - 0,5]". The leading blank
// lets the result be joined straight to the name, and with nothing to show it is empty.
QString Annotation(const KiRow& r, bool full)
{
    QStringList parts;
    if (!r.ki.text.isEmpty() && (full || !r.ki.plain))
        parts << QStringLiteral("Ки ") + r.ki.text;
    if (!r.cos.text.isEmpty() && (full || !r.cos.plain))
        parts << QStringLiteral("cos ") + r.cos.text;
    return parts.isEmpty() ? QString() : QStringLiteral(" [") + parts.join("; ") + ']';
}

struct Industry {
    QString name;
    // The PR values that rows of this industry may carry; MakeKiPacket refuses others.
    QStringList subsections;
};

// The result is keyed by output file name, the same text that stands third in a "ki" line of the
// manifest.
QHash<QString, Industry> ReadIndustries(const QString& path)
{
    const Table t = ReadTable(path);
    // Names and order must match exactly, because the cells below are read by position.
    if (t.header != QStringList{"file", "industry", "subsections"})
        Fail(path, QStringLiteral("needs the fields file;industry;subsections"));
    QHash<QString, Industry> industries;
    for (int i = 0; i < t.rows.size(); ++i)
        industries.insert(t.rows[i][0], Industry{t.rows[i][1], t.rows[i][2].split('|')});
    return industries;
}

void MakeKiPacket(const Table& t, const Industry& industry, const QString& target)
{
    // Columns are found by name, so their order is free and further columns are ignored.
    const int pr = t.header.indexOf("PR"), name = t.header.indexOf("Name");
    const int ki = t.header.indexOf("Ki"), cos = t.header.indexOf("cos");
    if (pr < 0 || name < 0 || ki < 0 || cos < 0)
        Fail(t.path, QStringLiteral("needs the fields PR, Name, Ki and cos"));
    QList<KiRow> rows;
    for (int i = 0; i < t.rows.size(); ++i) {
        KiRow r{t.rows[i][pr], t.rows[i][name], ReadGuideValue(t.rows[i][ki], true, t.At(i)),
                ReadGuideValue(t.rows[i][cos], false, t.At(i)), i};
        if (!industry.subsections.contains(r.pr))
            Fail(t.At(i), QStringLiteral("\"%1\" is no subsection of %2").arg(r.pr, industry.name));
        if (r.name.isEmpty())
            Fail(t.At(i), QStringLiteral("the row has no name"));
        // One of the two values is enough; the missing one is left unset in the packet.
        if (!r.ki.stored && !r.cos.stored)
            Fail(t.At(i), QStringLiteral("a row without values is left out of the table, not shipped"));
        rows << r;
    }

    // The window finds a name's coefficients by the name alone, over the
    // whole file: rows named alike must carry the same values. Rows that
    // do not get their values written into their names.
    QStringList names;
    for (const KiRow& r : rows)
        names << r.name + Annotation(r, false);
    // Compares the stored optionals, so two missing values are equal, and a missing one differs
    // from any number.
    auto sameValues = [&](int a, int b) {
        return rows[a].ki.stored == rows[b].ki.stored && rows[a].cos.stored == rows[b].cos.stored;
    };
    QMap<QString, QList<int>> byName;
    for (int i = 0; i < rows.size(); ++i)
        byName[names[i]] << i;
    // In a group whose values differ, each row differs from at least one other, so all of its rows
    // get the full annotation: two rows named X with 0,14/0,4 and 0,17/0,65 become "X [Ки 0,14;
    // cos 0,4]" and "X [Ки 0,17; cos 0,65]". The groups hold indexes, so renaming inside the loop
    // does not disturb them.
    for (const QList<int>& group : byName)
        for (int i : group)
            for (int j : group)
                if (!sameValues(i, j))
                    names[i] = rows[i].name + Annotation(rows[i], true);
    // The names have changed, so they are grouped afresh. A new name may still equal one that
    // another row already had, and that must stop the build.
    byName.clear();
    for (int i = 0; i < rows.size(); ++i)
        byName[names[i]] << i;
    // Comparing with the first member is enough, since equality carries over to the rest. Rows
    // alike in both name and values are allowed to repeat.
    for (const QList<int>& group : byName)
        for (int i : group)
            if (!sameValues(i, group.first()))
                Fail(t.At(rows[i].row), QStringLiteral("\"%1\" names rows of different values").arg(names[i]));

    // String fields are declared with a width, so it grows with the longest text. The final names
    // are measured, annotations included; 20 is the least width.
    int prWidth = 20, nameWidth = 20;
    for (int i = 0; i < rows.size(); ++i) {
        prWidth = std::max<int>(prWidth, rows[i].pr.size());
        nameWidth = std::max<int>(nameWidth, names[i].size());
    }
    TClientDataSet set;
    set.SetFieldDefs({TFieldDef{"PR", TFieldType::ftString, prWidth, false},
                      TFieldDef{"Name", TFieldType::ftString, nameWidth, false},
                      TFieldDef{"Ki", TFieldType::ftFloat, 0, false},
                      TFieldDef{"cos", TFieldType::ftFloat, 0, false}});
    set.CreateDataSet();
    for (int i = 0; i < rows.size(); ++i) {
        set.Append();
        set.FieldByName("PR")->SetAsString(rows[i].pr);
        set.FieldByName("Name")->SetAsString(names[i]);
        // A missing value leaves the field unset rather than storing a 0 that would read as a real
        // coefficient.
        if (rows[i].ki.stored)
            set.FieldByName("Ki")->SetAsFloat(*rows[i].ki.stored);
        if (rows[i].cos.stored)
            set.FieldByName("cos")->SetAsFloat(*rows[i].cos.stored);
        set.Post();
    }
    WritePacket(set, target);
}

// --- Manifest ----------------------------------------------------------------------

int Run(const QString& sources, const QString& program)
{
    QFile manifest(sources + "/manifest.txt");
    if (!manifest.open(QIODevice::ReadOnly))
        Fail(manifest.fileName(), QStringLiteral("cannot be read"));
    const QStringList lines = QString::fromUtf8(manifest.readAll()).split('\n');
    // Filled at the first "ki" line and reused for later ones, so a manifest without such lines
    // does not need industries.csv.
    QHash<QString, Industry> industries;
    QSet<QString> made;
    int count = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the '\r' of a CRLF manifest, and here a '#' may be indented.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1:%2").arg(manifest.fileName()).arg(i + 1);
        // Fields are parted by '|', which leaves the comma free for the keys list of an "sp" line.
        QStringList f = line.split('|');
        for (QString& x : f)
            x = x.trimmed();
        if (f.size() < 3)
            Fail(where, QStringLiteral("needs kind, source and output"));
        const QString& kind = f[0];
        // The source is read before the kind is looked at, so a bad source file is reported ahead
        // of an unknown kind.
        const Table t = ReadTable(sources + '/' + f[1]);
        QString target;
        if (kind == "sp") {
            target = program + "/Data/Sp/" + f[2];
            MakeSpPacket(t, f, target);
        } else if (kind == "kvh") {
            target = program + "/ReferenceBook/" + f[2];
            MakeKvh(t, target);
        } else if (kind == "rtm") {
            target = program + "/Data/" + f[2];
            MakeRtmPacket(t, target);
        } else if (kind == "ki") {
            if (industries.isEmpty())
                industries = ReadIndustries(sources + "/ki/industries.csv");
            // Checked before the lookup below, because operator[] on a hash would quietly insert
            // an empty industry.
            if (!industries.contains(f[2]))
                Fail(where, QStringLiteral("%1 is no industry file").arg(f[2]));
            target = program + "/KiRTMBase/" + f[2];
            MakeKiPacket(t, industries[f[2]], target);
        } else {
            Fail(where, QStringLiteral("unknown kind \"%1\"").arg(kind));
        }
        if (made.contains(target))
            Fail(where, QStringLiteral("%1 is made twice").arg(f[2]));
        made.insert(target);
        ++count;
    }
    // Reached only when no line failed, since Fail leaves the loop by an exception.
    std::printf("%d coefficient files written\n", count);
    return 0;
}

}  // namespace

// Returns 0 on success, 1 when the build is stopped by an error and 2 for a wrong command line, so
// a calling script can tell them apart.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkcoefficients <coefficients folder> <program folder>\n");
        return 2;
    }
    try {
        // Failure is caught by a handler of its own to print its place; the second handler takes
        // platform exceptions raised outside Number and WritePacket, for instance while a data set
        // is being filled.
        return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(f.where), qUtf8Printable(f.what));
        return 1;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
