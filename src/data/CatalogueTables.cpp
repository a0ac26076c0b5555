/*
 * Creates the table components of the normative and project modules from one list and hands them
 * out in the order each kind of base needs. The lists hold pointers to members, so the same rows
 * serve every module object. CreateTables fills the table members first and then builds the data
 * sources over them. It must run before BindingOrder, ProjectTables or ProjectTable, which read
 * those members and find null pointers until then. The project order is worked out once and
 * shared, because it too holds members and not tables.
 */
#include "data/CatalogueTables.h"

#include "platform/DataSource.h"
#include "platform/Table.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
// A table of the bases, named once: its name in the base, then its member
// (the component's name too) in the normative modules and in the project
// module, null where that base has no such table. The rows stand in the
// normative binding order; a project base opens its tables in the order of
// ProjectPlace (0-based; -1: not in a project base).
struct TCatalogueTableRow {
    const char* Table;
    const char* Normative;
    // A member inherited from TCatalogueTables fits here as well, since a pointer to a base's
    // member converts to one of the derived struct.
    TTable* TNormativeTables::*NormativeMember;
    const char* Project;
    TTable* TProjectTables::*ProjectMember;
    // Used as an index in projectOrder, so a row with a project member needs a place of 0 or more
    // that no other row has: a repeated place would overwrite the earlier table.
    int ProjectPlace;
};

// The component's name is made from the member's own name, so renaming a member renames its
// component too.
#define KELVORA_NORMATIVE(member) #member, &TNormativeTables::member
#define KELVORA_PROJECT(member) #member, &TProjectTables::member
#define KELVORA_BOTH(member) KELVORA_NORMATIVE(member), KELVORA_PROJECT(member)
#define KELVORA_NONE nullptr, nullptr

// Moving a row changes the normative opening order but not the project one, which follows the last
// column. The places run from 0 to 34 without a gap.
const TCatalogueTableRow kCatalogueTables[] = {
    {"ElAutomat", KELVORA_BOTH(AutomatTable), 0},
    {"ElUzo", KELVORA_BOTH(UzoTable), 1},
    {"ElKnifeSwitch", KELVORA_BOTH(KnifeSwitchTable), 2},
    {"ElFuze", KELVORA_BOTH(FuzeTable), 3},
    {"ElWireMark", KELVORA_BOTH(ElWireMarkTable), 4},
    {"ElWireIsolationMaterial", KELVORA_BOTH(ElWireIsolationMaterialTable), 5},
    {"SafeDegree", KELVORA_BOTH(SafeDegreeTable), 6},
    {"ClimateTable", KELVORA_BOTH(ClimateTable), 7},
    {"ElTransformer", KELVORA_BOTH(ElTransformerTable), 8},
    {"ElFider", KELVORA_BOTH(ElFiderTable), 9},
    {"ElWire", KELVORA_BOTH(EWireTable), 10},
    {"ElDbEngine", KELVORA_BOTH(ElEngineTable), 11},
    {"MdbLighting", KELVORA_BOTH(ElLampsTable), 12},
    {"CurrentScale", KELVORA_BOTH(CurrentScaleTable), 14},
    {"CurrentKratnostScaleKz", KELVORA_BOTH(CurrentKratnostScaleKzTable), 15},
    {"CurrentScaleKz", KELVORA_BOTH(CurrentScaleKzTable), 16},
    {"CurrentTypeScaleKz", KELVORA_BOTH(CurrentTypeScaleKzTable), 17},
    {"CurrentScaleUzo", KELVORA_NORMATIVE(CurrentScaleUzoTable), KELVORA_NONE, -1},
    {"TechnoEquipment", KELVORA_BOTH(TechnoTable), 20},
    {"EShields", KELVORA_BOTH(EShieldsTable), 21},
    {"PWire", KELVORA_BOTH(PWireTable), 23},
    {"EBusWire", KELVORA_BOTH(BusWireTable), 24},
    {"EBus", KELVORA_BOTH(BusTable), 25},
    {"ElInputAprBoard", KELVORA_NORMATIVE(EInputAprBoard), KELVORA_PROJECT(InputAprBoardTable), 31},
    {"ElBlockBoard", KELVORA_NORMATIVE(EBlockBoard), KELVORA_PROJECT(BlockBoardTable), 27},
    {"ElBox", KELVORA_NORMATIVE(EBox), KELVORA_PROJECT(BoxTable), 28},
    {"ElCasing", KELVORA_NORMATIVE(ECasing), KELVORA_PROJECT(CasingTable), 29},
    {"ElDistPanel", KELVORA_NORMATIVE(EDistPanel), KELVORA_PROJECT(DistPanelTable), 30},
    {"ElInputBusBoard", KELVORA_NORMATIVE(EInputBusBoard), KELVORA_PROJECT(InputBusBoardTable), 32},
    {"ElStandartDistrBoard", KELVORA_NORMATIVE(EStandartDistBoard), KELVORA_PROJECT(StandartDistBoardTable), 33},
    {"EKpy", KELVORA_NORMATIVE(EKpy), KELVORA_PROJECT(KpyTable), 22},
    {"ElStarter", KELVORA_BOTH(ElStarterTable), 34},
    {"ElHeater", KELVORA_NORMATIVE(EHeater), KELVORA_PROJECT(ElHeaterTable), 19},
    {"MdbComplex", KELVORA_NORMATIVE(EComplex), KELVORA_PROJECT(ElComplexTable), 18},
    {"TWallPlug", KELVORA_NONE, KELVORA_PROJECT(ElWallPlugTable), 13},
    {"ElBlock", KELVORA_NONE, KELVORA_PROJECT(BlockTable), 26},
};

#undef KELVORA_NORMATIVE
#undef KELVORA_PROJECT
#undef KELVORA_BOTH
#undef KELVORA_NONE

// The lookup links every module holds, each over its table.
struct TCatalogueSourceRow {
    const char* Name;
    TDataSource* TCatalogueTables::*Member;
    // Both pointers are to members of the common base, so a link can be listed here only over a
    // table that both kinds of module have.
    TTable* TCatalogueTables::*Table;
};

const TCatalogueSourceRow kCatalogueSources[] = {
    {"MainSource", &TCatalogueTables::MainSource, &TCatalogueTables::Table1},
    {"AutomatSource", &TCatalogueTables::AutomatSource, &TCatalogueTables::AutomatTable},
    {"UzoSource", &TCatalogueTables::UzoSource, &TCatalogueTables::UzoTable},
    {"KnaifeSwitchSource", &TCatalogueTables::KnaifeSwitchSource, &TCatalogueTables::KnifeSwitchTable},
    {"FuzeSource", &TCatalogueTables::FuzeSource, &TCatalogueTables::FuzeTable},
    {"StarterSource", &TCatalogueTables::StarterSource, &TCatalogueTables::ElStarterTable},
    {"SafeDegreeSource", &TCatalogueTables::SafeDegreeSource, &TCatalogueTables::SafeDegreeTable},
    {"ClimateSource", &TCatalogueTables::ClimateSource, &TCatalogueTables::ClimateTable},
    {"WireIsolationMaterialSource", &TCatalogueTables::WireIsolationMaterialSource,
     &TCatalogueTables::ElWireIsolationMaterialTable},
    {"ElWireMarkSource", &TCatalogueTables::ElWireMarkSource, &TCatalogueTables::ElWireMarkTable},
    {"ElFiderSource", &TCatalogueTables::ElFiderSource, &TCatalogueTables::ElFiderTable},
};

void CreateCommon(TCatalogueTables& tables, QObject* owner)
{
    // Table1 gets an empty table name and has no row in the list, so the order functions leave it
    // out and it has to be bound separately. MainSource stands over it, so it must exist before
    // CreateSources.
    tables.Table1 = new TTable(owner, QStringLiteral("Table1"), QString());
}

void CreateSources(TCatalogueTables& tables, QObject* owner)
{
    // The source receives the table pointer as it is at this moment; run before the tables are
    // created, this would pass null.
    for (const TCatalogueSourceRow& s : kCatalogueSources)
        tables.*s.Member = new TDataSource(owner, QString::fromLatin1(s.Name), tables.*s.Table);
}
}  // namespace

// Meant to run once per module: a second call would put new components into the members while the
// old ones stay with the owner.
void TNormativeTables::CreateTables(QObject* owner)
{
    CreateCommon(*this, owner);
    // Rows without a normative member, TWallPlug and ElBlock, are passed over.
    for (const TCatalogueTableRow& t : kCatalogueTables)
        if (t.NormativeMember)
            this->*t.NormativeMember
                = new TTable(owner, QString::fromLatin1(t.Normative), QString::fromLatin1(t.Table));
    CreateSources(*this, owner);
}

QList<TTable*> TNormativeTables::BindingOrder() const
{
    QList<TTable*> order;
    for (const TCatalogueTableRow& t : kCatalogueTables)
        if (t.NormativeMember)
            order.append(this->*t.NormativeMember);
    return order;
}

bool TNormativeTables::IsNormativeTable(const QString& tableName)
{
    return std::any_of(std::begin(kCatalogueTables), std::end(kCatalogueTables),
                       [&](const TCatalogueTableRow& t) {
                           // Being in the list is not enough, the row must have a normative
                           // member: "ElBox" gives true, "ElBlock" false, and so does "elbox", as
                           // case counts.
                           return t.NormativeMember && tableName == QLatin1String(t.Table);
                       });
}

void TProjectTables::CreateTables(QObject* owner)
{
    CreateCommon(*this, owner);
    // Components are created in row order; the opening order comes from projectOrder alone.
    for (const TCatalogueTableRow& t : kCatalogueTables)
        if (t.ProjectMember)
            this->*t.ProjectMember = new TTable(owner, QString::fromLatin1(t.Project), QString::fromLatin1(t.Table));
    CreateSources(*this, owner);
}

namespace {
// The project members in their opening order (a null member where no row
// holds a place), worked out once: a whole-network run asks for a table by
// name per feeder and per catalogue lookup.
using ProjectMember = TTable* TProjectTables::*;

const std::vector<ProjectMember>& projectOrder()
{
    // Built on the first call and unchanged after it, so the returned reference stays good for
    // later calls.
    static const std::vector<ProjectMember> order = [] {
        std::vector<ProjectMember> members;
        for (const TCatalogueTableRow& t : kCatalogueTables)
            if (t.ProjectMember) {
                // Rows do not come in the order of their places, so the vector grows to the
                // highest place so far. MdbLighting at 12 makes the size 13, CurrentScale at 14
                // makes it 15, and slot 13 stays null until the TWallPlug row fills it.
                if (members.size() <= static_cast<std::size_t>(t.ProjectPlace))
                    members.resize(static_cast<std::size_t>(t.ProjectPlace) + 1, nullptr);
                members[static_cast<std::size_t>(t.ProjectPlace)] = t.ProjectMember;
            }
        return members;
    }();
    return order;
}
}  // namespace

QList<TTable*> TProjectTables::ProjectTables() const
{
    QList<TTable*> order;
    order.reserve(static_cast<qsizetype>(projectOrder().size()));
    // A null member still takes its slot, so that a table's index in the list equals its
    // ProjectPlace.
    for (ProjectMember member : projectOrder())
        order.append(member ? this->*member : nullptr);
    return order;
}

TTable* TProjectTables::ProjectTable(const QString& tableName) const
{
    // The member is tested before use because applying a null member pointer is undefined. Table1
    // is not searched, even while it points at the table asked for.
    for (ProjectMember member : projectOrder())
        if (TTable* table = member ? this->*member : nullptr; table && table->HasTableName(tableName))
            return table;
    return nullptr;
}
