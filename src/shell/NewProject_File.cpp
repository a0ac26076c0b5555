// The project file: its records, the writer's composition and the reader.
#include "shell/NewProject.h"

#include "model/NetworkModel.h"
#include "platform/Cp1251.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// The reader's counterpart in ReadSet takes any integer other than 0 as true.
QString FlagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes one set as 13 records: 2 flags, 8 numbers and 3 texts. Records carry no field names, so
// this order is the format itself and must stay the same as in TProjectFileReader::ReadSet.
void AppendSet(QByteArray& out, const SpGroupParameters& p)
{
    using ProjectFile::EncodeRecord;
    out += EncodeRecord(FlagText(p.LightingByTable));
    out += EncodeRecord(FlagText(p.SocketsByTable));
    // The order is irregular and must be kept: the Kc and Ku pairs put the sockets first, the
    // cosine pairs the lighting.
    for (double value : {p.LightingSpCos, p.SocketsSpCos, p.SocketsKc, p.LightingKc,
                         p.LightingRtmCos, p.SocketsRtmCos, p.SocketsKu, p.LightingKu})
        out += EncodeRecord(FormatRealExact(value));
    out += EncodeRecord(p.LightingTable);
    out += EncodeRecord(p.SocketsTable);
    out += EncodeRecord(p.LightingCategory);
}

// Record 16 and the switchboards' blocks.
void AppendBlocks(QByteArray& out, const TEShields& root)
{
    // With 3 switchboards this adds 1 + 26 + 13 + 13 = 53 records: the count, two sets for the
    // first and one for each of the others.
    const int count = root.Shields.Count();
    out += ProjectFile::EncodeRecord(QString::number(count));
    for (int i = 0; i < count; ++i) {
        const TEEShield* shield = root.Shields.At(i);
        AppendSet(out, shield->GetSpGroupParameters(0));
        // Only the first switchboard keeps its second set in the file.
        if (i == 0)
            AppendSet(out, shield->GetSpGroupParameters(1));
    }
}

// A name of records 1 to 4 must name a file in the project's folder.
bool IsBareFileName(const QString& name)
{
    // These two names mean folders. The colon is refused below along with the separators, since on
    // Windows it can follow a drive letter.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// A project file names its data files so that the reader finds them again:
// a name it would refuse, or one the code page or the record cannot hold,
// is refused before anything is written.
void CheckDataFileName(const QString& name)
{
    if (!IsBareFileName(name))
        throw EFileError(QStringLiteral("Имя файла данных \"%1\" не является именем файла в папке проекта.").arg(name));
    bool lossless = true;
    const QByteArray bytes = Cp1251::Encode(name, &lossless);
    if (!lossless)
        throw EFileError(QStringLiteral("В имени файла данных \"%1\" есть символы, которых нет в кодовой "
                                        "странице Windows-1251.").arg(name));
    // Has to be checked here because EncodeRecord cuts a longer text without a word, and the
    // reader would then look for a file of another name.
    if (bytes.size() > ProjectFile::MaxTextBytes)
        throw EFileError(QStringLiteral("Имя файла данных \"%1\" длиннее %2 байт.").arg(name).arg(ProjectFile::MaxTextBytes));
}

}  // namespace

// --- Writer ---

namespace ProjectFile {

// Makes a record of exactly RecordSize bytes: the text in Windows-1251, then zero bytes. The
// reader ends the text at the first zero, so anything after a zero within the text is dropped, and
// MaxTextBytes must be below RecordSize to leave room for one. The code page has one byte per
// character, so the cut never splits a character.
QByteArray EncodeRecord(const QString& text)
{
    QByteArray bytes = Cp1251::Encode(text);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.size() > MaxTextBytes)
        bytes.truncate(MaxTextBytes);
    bytes.append(QByteArray(RecordSize - bytes.size(), '\0'));
    return bytes;
}

namespace {

// Tells a stamp apart from an ordinary last record. The closing space belongs to the prefix.
const QByteArray kStampPrefix = QByteArrayLiteral("KVR-SAVE-STAMP ");

}  // namespace

// Returns the whole file as bytes and writes nothing itself. Records 1 to 4 are the data file
// names, record 5 the method, then the settings texts up to record 15. Without a model and a stamp
// it ends there; with a stamp alone it has 17 records, since a count of "0" goes in between. A bad
// file name throws before any bytes are returned.
QByteArray Compose(const QString& stem, int method, const TProjectSettingsTexts& texts,
                   const TEShields* root, const QByteArray& saveStamp)
{
    const QString names[] = {stem + QStringLiteral(".xml"), stem + QStringLiteral("Cable") + QStringLiteral(".xml"),
                             stem + QStringLiteral("Specification") + QStringLiteral(".xml"),
                             stem + QStringLiteral("Techno") + QStringLiteral(".xml")};
    QByteArray out;
    for (const QString& name : names) {
        CheckDataFileName(name);
        out += EncodeRecord(name);
    }
    out += EncodeRecord(QString::number(method));
    for (const QString& text : texts.InFileOrder())
        out += EncodeRecord(text);
    if (root)
        AppendBlocks(out, *root);
    else if (!saveStamp.isEmpty())
        // The stamp follows record 16, never stands for it.
        out += EncodeRecord(QStringLiteral("0"));
    // The stamp has to be the very last record, the only place where SaveStampOf looks.
    if (!saveStamp.isEmpty())
        out += EncodeRecord(QString::fromLatin1(kStampPrefix + saveStamp));
    return out;
}

// Gives an empty result for a file without a stamp, and also for one that is empty, has an
// incomplete last record or has a last record with no closing zero. A last record "KVR-SAVE-STAMP
// 7" gives "7".
QByteArray SaveStampOf(const QByteArray& bytes)
{
    if (bytes.size() < RecordSize || bytes.size() % RecordSize != 0)
        return QByteArray();
    const QByteArray last = bytes.right(RecordSize);
    const qsizetype nul = last.indexOf('\0');
    if (nul < 0 || !last.startsWith(kStampPrefix))
        return QByteArray();
    return last.left(nul).mid(kStampPrefix.size());
}

// Judges the kind of file by its first record alone: a bare file name ending in .xml, in any
// letter case. It does not look at the total length, so a project file that was cut short still
// passes and is reported as damaged by the reader's constructor.
bool BeginsAsProjectFile(const QByteArray& bytes)
{
    if (bytes.size() < RecordSize)
        return false;
    const QByteArray first = bytes.left(RecordSize);
    const qsizetype nul = first.indexOf('\0');
    if (nul < 0)
        return false;
    const QString name = Cp1251::Decode(first.left(nul));
    return IsBareFileName(name) && name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

// Callers must tell two results apart: no value means there was no file to read, while an empty
// value means a file without a stamp.
std::optional<QByteArray> FileSaveStamp(const QString& path, bool followLinks)
{
    try {
        return SaveStampOf(SafeFile::ReadRegularFile(path, followLinks));
    } catch (const EFileError& e) {
        // A read that failed is no missing file: it is told as it is.
        if (e.Error() != 0)
            throw;
        return std::nullopt;
    }
}

void SaveReplacing(const QString& path, const QByteArray& bytes)
{
    SafeFile::WriteReplacing(path, bytes);
}

}  // namespace ProjectFile

// --- Reader ---

TProjectFileReader::TProjectFileReader(QByteArray bytes, QString source)
    : bytes_(std::move(bytes)), source_(std::move(source))
{
    // Empty input passes this test; Next then reports that record 1 is missing.
    if (bytes_.size() % ProjectFile::RecordSize != 0)
        throw EFileError(QStringLiteral("%1 поврежден: его последняя запись неполная.").arg(Described()));
    stamp_ = ProjectFile::SaveStampOf(bytes_);
    // Taken off so that the stamp is never read as data. Otherwise ReadSet could take it for a
    // missing second set instead of using the defaults.
    if (!stamp_.isEmpty())
        bytes_.chop(ProjectFile::RecordSize);
}

TProjectFileReader TProjectFileReader::FromFile(const QString& path)
{
    QByteArray bytes;
    try {
        // A missing file is thrown again below under the same type, with a text that names the
        // project file, so callers can still catch it as missing.
        bytes = SafeFile::ReadRegularFile(path);
    } catch (const SafeFile::EFileMissing&) {
        throw SafeFile::EFileMissing(QStringLiteral("Файл проекта \"%1\" не найден.").arg(path));
    }
    // A file of another kind picked by mistake is told as such, not as a
    // damaged project.
    if (!ProjectFile::BeginsAsProjectFile(bytes))
        throw ENotProjectFile(QStringLiteral("Файл \"%1\" не является файлом проекта: %2.")
                                  .arg(path, bytes.isEmpty() ? QStringLiteral("он пуст")
                                                             : QStringLiteral("он не начинается с имени файла данных")));
    return TProjectFileReader(std::move(bytes), path);
}

QString TProjectFileReader::Described() const
{
    return source_.isEmpty() ? QStringLiteral("Файл проекта")
                             : QStringLiteral("Файл проекта \"%1\"").arg(source_);
}

// Before the call position_ is the zero-based index of the record to read; afterwards it is that
// record's number counted from 1. So the messages use position_ + 1 before the step and plain
// position_ after it, here and in the parsers.
QString TProjectFileReader::Next()
{
    if (AtEnd())
        throw EFileError(QStringLiteral("%1 поврежден: в нем нет записи %2.").arg(Described()).arg(position_ + 1));
    // The cast widens the product, so a large position does not overflow int.
    const QByteArray record = bytes_.mid(qsizetype(position_) * ProjectFile::RecordSize, ProjectFile::RecordSize);
    ++position_;
    const qsizetype nul = record.indexOf('\0');
    if (nul < 0)
        throw EFileError(QStringLiteral("%1 поврежден: запись %2 не завершена.").arg(Described()).arg(position_));
    return Cp1251::Decode(record.left(nul));
}

// The fallback is for a record past the end only. An empty record that is present comes back
// empty, and a number parser then refuses it.
QString TProjectFileReader::NextOr(const QString& whenMissing)
{
    return AtEnd() ? whenMissing : Next();
}

// Call it right after the record is read, since the message takes the record's number from
// position_. Outer spaces are allowed; a value too large for int is refused like any other bad
// text.
int TProjectFileReader::ParseInteger(const QString& text, const QString& what) const
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("%1 поврежден: %2 в записи %3 (\"%4\") не является целым числом.")
                                .arg(Described(), what).arg(position_).arg(text));
    return value;
}

double TProjectFileReader::ParseRealRecord(const QString& text, const QString& what) const
{
    try {
        return ParseReal(text);
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("%1 поврежден: %2 в записи %3 (\"%4\") не является числом.")
                                .arg(Described(), what).arg(position_).arg(text));
    }
}

// Reads records 1 to 15 in the order Compose writes them. It must be the first read on a new
// reader, with ReadShieldBlocks after it.
TProjectFileHeader TProjectFileReader::ReadHeader()
{
    TProjectFileHeader header;
    QString* files[] = {&header.BdeFile, &header.CableFile, &header.SpecificationFile, &header.TechnoFile};
    for (QString* file : files) {
        *file = Next();
        // A project may name only files of its own folder.
        if (!IsBareFileName(*file))
            throw EFileError(QStringLiteral("%1 поврежден: имя файла данных \"%2\" в записи %3 не является "
                                            "именем файла в папке проекта.")
                                 .arg(Described(), *file).arg(position_));
    }
    const QString method = Next();
    // An empty method record counts as 0; any other text has to be an integer.
    header.Method = method.isEmpty() ? 0 : ParseInteger(method, QStringLiteral("метод расчета"));
    QStringList texts;
    for (int i = 0; i < TProjectSettingsTexts::Count; ++i)
        texts << Next();
    header.Texts = TProjectSettingsTexts::FromFileOrder(texts);
    return header;
}

// Mirrors AppendSet. With defaultsWhenMissing, records past the end take their default values;
// without it a missing record throws.
SpGroupParameters TProjectFileReader::ReadSet(bool defaultsWhenMissing)
{
    const SpGroupParameters defaults;
    auto record = [&](const QString& fallback) { return defaultsWhenMissing ? NextOr(fallback) : Next(); };
    auto flag = [&](bool fallback, const QString& what) {
        return ParseInteger(record(FlagText(fallback)), what) != 0;
    };
    auto real = [&](double fallback, const QString& what) {
        return ParseRealRecord(record(FormatReal(fallback)), what);
    };

    // Every assignment below consumes the next record, so moving one shifts all that follow.
    SpGroupParameters p;
    p.LightingByTable = flag(defaults.LightingByTable, QStringLiteral("признак LightingByTable"));
    p.SocketsByTable = flag(defaults.SocketsByTable, QStringLiteral("признак SocketsByTable"));
    p.LightingSpCos = real(defaults.LightingSpCos, QStringLiteral("LightingSpCos"));
    p.SocketsSpCos = real(defaults.SocketsSpCos, QStringLiteral("SocketsSpCos"));
    p.SocketsKc = real(defaults.SocketsKc, QStringLiteral("SocketsKc"));
    p.LightingKc = real(defaults.LightingKc, QStringLiteral("LightingKc"));
    p.LightingRtmCos = real(defaults.LightingRtmCos, QStringLiteral("LightingRtmCos"));
    p.SocketsRtmCos = real(defaults.SocketsRtmCos, QStringLiteral("SocketsRtmCos"));
    p.SocketsKu = real(defaults.SocketsKu, QStringLiteral("SocketsKu"));
    p.LightingKu = real(defaults.LightingKu, QStringLiteral("LightingKu"));
    p.LightingTable = record(defaults.LightingTable);
    p.SocketsTable = record(defaults.SocketsTable);
    p.LightingCategory = record(defaults.LightingCategory);
    return p;
}

// Reads and checks all sets before it changes any switchboard, so a damaged file leaves the model
// as it was. A null root is accepted as long as the count is 0.
void TProjectFileReader::ReadShieldBlocks(TEShields* root)
{
    // A file that ends after record 15, as a new project's does, counts as having no switchboards.
    const int count = ParseInteger(NextOr(QStringLiteral("0")), QStringLiteral("число щитов"));
    const int available = root ? root->Shields.Count() : 0;
    // Fewer sets than switchboards is accepted: with 2 in the file and 3 in the project, the third
    // keeps its parameters.
    if (count < 0 || count > available)
        throw EFileError(QStringLiteral("%1 не подходит к данным проекта: в нем %2 щитов, а в проекте %3.")
                             .arg(Described()).arg(count).arg(available));

    std::vector<SpGroupParameters> firstSets;
    SpGroupParameters secondSet;
    for (int i = 0; i < count; ++i) {
        firstSets.push_back(ReadSet(false));
        // With one switchboard a file may end after record 29 (15 + 1 + 13); its second set is
        // then made of defaults.
        if (i == 0)
            secondSet = ReadSet(true);
    }
    for (int i = 0; i < count; ++i)
        root->Shields.At(i)->SetSpGroupParameters(0, firstSets[static_cast<std::size_t>(i)]);
    if (count > 0)
        root->Shields.At(0)->SetSpGroupParameters(1, secondSet);
}

// QDir::filePath returns an absolute name unchanged, so the folder is kept only for names that
// ReadHeader has checked.
QString TProjectFileReader::DataFilePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}
