/*
 * Builds the display and bill texts of technological equipment and looks up catalogue records for
 * consumer groups. The text functions rest on TechnoTextGiven, which treats a placeholder like a
 * blank, so an unfilled field gives way to the next candidate. Lookups go through GroupCatalog(),
 * which answers with the installed catalogue or, when none is installed, with the one over the
 * project base. Both record catalogues share the field reading in TRecordGroupCatalog and differ
 * only in how Record finds the row.
 */
#include "model/GroupCatalog.h"

#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Records.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"
#include "platform/Table.h"

namespace {

// Not owned: whoever installs a catalogue must keep it alive while it is installed. Null selects
// the project base.
TGroupCatalog* installedGroupCatalog = nullptr;

}  // namespace

bool TechnoTextGiven(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != TechnoPlaceholder::Category && t != TechnoPlaceholder::Name
           && t != TechnoPlaceholder::Mark;
}

// With category "A1" and name "Pump" the title is "A1 (Pump)"; the mark stands in only when the
// name is not given.
QString TechnoItemTitle(const QString& idText, const QString& name, const QString& mark)
{
    const QString category = TechnoTextGiven(idText) ? idText.trimmed() : QString();
    const QString own = TechnoTextGiven(name) ? name.trimmed() : TechnoTextGiven(mark) ? mark.trimmed() : QString();
    if (!category.isEmpty() && !own.isEmpty())
        return category + QStringLiteral(" (") + own + QLatin1Char(')');
    // At least one of the two is empty here, so the sum is simply the other one.
    if (!category.isEmpty() || !own.isEmpty())
        return category + own;
    // Neither part is given, so idText is blank or itself a placeholder; a placeholder is shown as
    // it stands.
    return idText.trimmed().isEmpty() ? TechnoPlaceholder::Category : idText.trimmed();
}

// The alias is trimmed for the test only; a non-blank one is returned with its spaces.
QString TechnoLineName(const QString& alias, const QString& itemTitle)
{
    return alias.trimmed().isEmpty() ? itemTitle : alias;
}

QString ConsumerLineName(int type, const QString& alias, const QString& name)
{
    return type == ElementType::TechnoGroup ? TechnoLineName(alias, name) : alias;
}

TTechnoBillTexts TechnoBillTexts(const QString& specDescription, const QString& name, const QString& idText,
                                 const QString& mark, double power)
{
    QString what = QStringLiteral("Технологическое оборудование");
    // The first given text wins, in this order; the mark is no candidate, since it is returned in
    // its own field. Pointers spare copying the strings into the list.
    for (const QString* text : {&specDescription, &name, &idText}) {
        if (TechnoTextGiven(*text)) {
            what = text->trimmed();
            break;
        }
    }
    if (power > 0.0)
        what += QStringLiteral(", ") + FormatReal(RoundTo2(power)) + QStringLiteral(" кВт");
    return {what, TechnoBillMark(mark)};
}

QString TechnoBillMark(const QString& mark) { return TechnoTextGiven(mark) ? mark.trimmed() : QString(); }

QString LookAlikesFolded(const QString& text)
{
    // Upper case first, so one table serves both cases (а, м, т typed small
    // are А, М, Т). The Cyrillic capitals drawn as a Latin capital: the
    // Russian alphabet's eleven and У (Y), and І, Ј, Ѕ of the alphabets
    // beside it, which a type copied from elsewhere may carry.
    static const QString cyrillic = QStringLiteral("АВЕКМНОРСТХУІЈЅ");
    // Paired with the string above by position, so both must keep the same length and order: Н at
    // index 5 becomes H at index 5.
    static const QString latin = QStringLiteral("ABEKMHOPCTXYIJS");
    QString folded = text.toUpper();
    for (QChar& c : folded)
        if (const qsizetype at = cyrillic.indexOf(c); at >= 0)
            c = latin[at];
    // Characters outside the table stay, only upper-cased. The result is for comparing, not for
    // display: "ам-4" typed in Cyrillic becomes "AM-4" in Latin letters.
    return folded;
}

// A placeholder mark folds to the empty string, so it differs from any non-blank machine name and
// gives true; two blanks are equal and give false.
bool TechnoMachineBilledApart(const QString& itemMark, const QString& machineName)
{
    return LookAlikesFolded(TechnoBillMark(itemMark)) != LookAlikesFolded(machineName.trimmed());
}

QString TechnoMachineTable(int typeEquipment)
{
    switch (typeEquipment) {
    case 1: return QStringLiteral("ElDbEngine");
    case 2: return QStringLiteral("ElHeater");
    case 3: return QStringLiteral("MdbComplex");
    default: return QString();
    }
}

// The project's own table is preferred; without one, the shared Table1 is opened on the named
// table. The caller gets a positioned table it does not own, and a later call may move it or open
// Table1 on another table, so the fields must be read at once.
TTable* ProjectBaseRecord(const QString& tableName, int id)
{
    TTable* t = ProjectBaseTable(tableName);
    if (t != nullptr) {
        t->OpenIfClosed();
        // FindKey searches by the current index, which other users of the table may have changed,
        // so it is set before each search.
        t->SetIndexFieldNames(QStringLiteral("id"));
    } else {
        if (ApplicationData == nullptr || BaseData == nullptr)
            return nullptr;
        t = ApplicationData->Table1;
        if (t == nullptr || !BaseData->OpenTableIndexed(t, tableName, 0, -1))
            return nullptr;
    }
    return t->FindKey({id}) ? t : nullptr;
}

namespace {

// The answers from a catalogue record found by its table and id; where the
// records come from is the subclass's.
class TRecordGroupCatalog : public TGroupCatalog {
public:
    // An empty optional means that no record was found, which keeps it apart from a record whose
    // count is 0.
    std::optional<int> FiderPoleCount(int idFiderTable) override
    {
        TTable* t = Record(QStringLiteral("ElFider"), idFiderTable);
        if (t == nullptr)
            return std::nullopt;
        return t->FieldByName(QStringLiteral("PoleCount"))->AsInteger();
    }
    std::optional<int> SocketPhaseCount(int idConsumerTable) override
    {
        TTable* t = Record(QStringLiteral("TWallPlug"), idConsumerTable);
        if (t == nullptr)
            return std::nullopt;
        return t->FieldByName(QStringLiteral("PhaseCount"))->AsInteger();
    }
    // Copies the values out, so the result stays valid after the table moves to another record.
    std::optional<TTechnoRatings> TechnoRecord(int id) override
    {
        TTable* t = Record(QStringLiteral("TechnoEquipment"), id);
        if (t == nullptr)
            return std::nullopt;
        auto f = [t](const char* name) { return t->FieldByName(QLatin1String(name)); };
        TTechnoRatings r;
        r.TypeEquipment = f("TypeEquipment")->AsInteger();
        r.Power = f("Power")->AsFloat();
        r.Voltage = f("Voltage")->AsFloat();
        // Read as a real and cut to a whole number, so 3.0 gives 3.
        r.CountPhase = static_cast<int>(f("CountPhase")->AsFloat());
        r.CosConsumer = f("CosConsumer")->AsFloat();
        r.Kpd = f("Kpd")->AsFloat();
        r.KIpyckEngine = f("KIpyckEngine")->AsFloat();
        r.PVEngine = f("PVEngine")->AsFloat();
        r.StateWorkingEngine = f("StateWorkingEngine")->AsInteger();
        r.KEngineMechanism = f("KEngineMechanism")->AsFloat();
        r.Cos = f("Cos")->AsFloat();
        r.Ku = f("Ku")->AsFloat();
        r.IdText = f("IdText")->AsString();
        r.Name = f("Name")->AsString();
        // This column and the next are optional: FindField answers null for a missing one and the
        // rating keeps its default. The columns read above must exist.
        if (TField* mark = t->FindField(QStringLiteral("MarkEquipment")))
            r.Mark = mark->AsString();
        if (TField* machine = t->FindField(QStringLiteral("idConsumerTable")))
            r.MachineId = machine->AsInteger();
        return r;
    }

protected:
    // The table positioned on the record, or nullptr.
    virtual TTable* Record(const QString& tableName, int id) = 0;
};

class TProjectBaseGroupCatalog : public TRecordGroupCatalog {
protected:
    TTable* Record(const QString& tableName, int id) override { return ProjectBaseRecord(tableName, id); }
};

class TBaseFileGroupCatalog : public TRecordGroupCatalog {
public:
    explicit TBaseFileGroupCatalog(TDatabase* base) : tables_(base) {}

protected:
    TTable* Record(const QString& tableName, int id) override
    {
        TTable* t = tables_.Table(tableName);
        if (t == nullptr)
            return nullptr;
        t->OpenIfClosed();
        t->SetIndexFieldNames(QStringLiteral("id"));
        return t->FindKey({id}) ? t : nullptr;
    }

private:
    TBaseFileTables tables_;
};

}  // namespace

// The caller owns the catalogue, and creating it does not install it; that takes a
// TGroupCatalogScope or SetGroupCatalog.
std::unique_ptr<TGroupCatalog> BaseFileGroupCatalog(TDatabase* base)
{
    return std::make_unique<TBaseFileGroupCatalog>(base);
}

// The catalogue installed before is remembered first, so nested scopes unwind to the outer one.
// Passing null brings the project base back for the length of the scope.
TGroupCatalogScope::TGroupCatalogScope(TGroupCatalog* catalog) : previous_(installedGroupCatalog)
{
    installedGroupCatalog = catalog;
}

// Also undoes a SetGroupCatalog call made while the scope was alive.
TGroupCatalogScope::~TGroupCatalogScope() { installedGroupCatalog = previous_; }

TGroupCatalog::~TGroupCatalog() = default;

TGroupCatalog& GroupCatalog()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid when no catalogue is installed.
    static TProjectBaseGroupCatalog projectBase;
    return installedGroupCatalog != nullptr ? *installedGroupCatalog : projectBase;
}

void SetGroupCatalog(TGroupCatalog* catalog) { installedGroupCatalog = catalog; }
