// Building loads after SP 31-110-2003: ordinary flats and flats of increased
// comfort with their simultaneity factor, lifts and sanitary equipment; the
// design load of a switchboard with a connected building and its entry into
// the project's load calculation.
#include "data/SpTables.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
#include "model/LoadFormulas.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "model/SpTableLookup.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

using namespace ModelRows;

// Turns a building's flats, lifts and sanitary or public equipment into one design load, active
// and reactive, and separately fills the project rows from the power already stored for the
// building. Coefficients come from the SP tables through one shared dataset; where a row is
// missing, a fallback is used and noted in the record open at that moment. SumDesignLoad opens
// such a record, gathers flats and lifts into a makeup, combines them and adds sanitary equipment,
// or sums a public building's networks, lines and lifts. CalcLoads does not call SumDesignLoad: it
// starts from Pp and CosMain in the building's row, so these must be stored first.
TSpTables& SpTableLookup::Form()
{
    if (SpTables == nullptr)
        throw EDatabaseError(QStringLiteral("Таблицы СП 31-110-2003 недоступны: окно параметров СП не создано."));
    return *SpTables;
}

namespace {

// First key of the ladder not below n (the last key above the ladder).
int roundUp(int n, std::initializer_list<int> columns, int above)
{
    // The columns must be in ascending order, because the first one not below n wins: with 6, 9,
    // 12 a count of 7 gives 9.
    for (const int c : columns)
        if (n <= c)
            return c;
    return above;
}

}  // namespace

// Reopens the shared SpClient on the requested table, so a caller must not rely on its earlier
// table or position. A missing row, a missing column and a null cell all come back as nullopt,
// which keeps them apart from a stored zero.
std::optional<double> SpTableLookup::Value(const QString& fileName, const QString& keyField, double key,
                                           const QString& valueField)
{
    TSpTables& form = SpTableLookup::Form();
    TEShieldPower::LoadSpTable(form.SpClient, fileName, TEShieldPower::GetSpTablesPath(), keyField);
    if (!TSpTables::FindSpTableKey(form.SpClient, key))
        return std::nullopt;
    TField* field = form.SpClient->FindField(valueField);
    if (field == nullptr || field->IsNull())
        return std::nullopt;
    return field->AsFloat();
}

namespace {

// The record of the innermost TDefaultsRecording; none outside one.
TDefaultCoefficients* openDefaultRecord = nullptr;

}  // namespace

// Recordings nest: the new one takes over and remembers the one before it. They must end in
// reverse order of their creation, and the record passed in must outlive the recording, since only
// its address is kept.
SpTableLookup::TDefaultsRecording::TDefaultsRecording(TDefaultCoefficients& into)
    : previous_(std::exchange(openDefaultRecord, &into))
{
}

SpTableLookup::TDefaultsRecording::~TDefaultsRecording() { openDefaultRecord = previous_; }

// Only a fallback is recorded, never a value found in the table. The key is the rounded table key,
// while quantity carries the real amount behind it, such as 20 flats looked up under key 18.
double SpTableLookup::Coefficient(const QString& fileName, const QString& keyField, double key,
                                  const QString& valueField, const QString& coefficient, double fallback,
                                  double quantity)
{
    if (const std::optional<double> value = Value(fileName, keyField, key, valueField))
        return *value;
    if (openDefaultRecord != nullptr)
        openDefaultRecord->Add({fileName, keyField, key, coefficient, fallback, quantity});
    return fallback;
}

double SpTableLookup::CountKc(const QString& fileName, int count)
{
    // The count is rounded to a key of this particular table before the lookup. Without a row the
    // factor is 1.0, so the load is taken unreduced.
    const int key = Form().RoundCountToTableKey(count, fileName);
    return Coefficient(fileName, QStringLiteral("Count"), key, QStringLiteral("Kc"), QStringLiteral("Кс"), 1.0);
}

// --- Table access ---

QString TEShieldPower::GetSpTablesPath() { return SpTableLookup::Form().GetSpTableDir(); }

void TEShieldPower::LoadSpTable(TClientDataSet* dataset, const QString& fileName, const QString& folder,
                                const QString& keyFields)
{
    SpTableLookup::Form().OpenSpTable(dataset, fileName, folder, keyFields);
}

// --- Ordinary flats ---

double TEHouse::GetAreaFactor() const
{
    // The increase applies only to the area above 60. An area of 70 gives 1.10 for stove kinds 1,
    // 2 and 4, and 1.05 for kind 3, which takes half the rate; other kinds stay at 1.0.
    if (FlatArea <= 60.0)
        return 1.0;
    double factor = 1.0;
    if (StoveKind == 1 || StoveKind == 2 || StoveKind == 4)
        factor = 1.0 + (FlatArea - 60.0) * 0.01;
    else if (StoveKind == 3)
        factor = 1.0 + (FlatArea - 60.0) * 0.01 * 0.5;
    // The cap is reached at an area of 85 for kinds 1, 2 and 4, and at 110 for kind 3.
    return std::min(factor, 1.25);
}

// Rounds the count up to a table column: 1 to 5 flats share key 1, 20 flats give 24, and more than
// 600 give 1000. Zero or fewer flats give key 0.
int TEShieldPower::SpecificLoadCountKey(int flatCount)
{
    if (flatCount <= 0)
        return 0;
    if (flatCount <= 5)
        return 1;
    return roundUp(flatCount, {6, 9, 12, 15, 18, 24, 40, 60, 100, 200, 400, 600}, 1000);
}

// Interpolates linearly between the two neighbouring columns, asking valueAt for one or two keys.
// For 20 flats the columns are 18 and 24, so values of 2.0 and 1.7 give 2.0 - 0.3 * 2 / 6 = 1.9.
double TEShieldPower::SpecificLoadByCount(int flatCount, const std::function<double(int key)>& valueAt)
{
    const int upper = SpecificLoadCountKey(flatCount);
    // No interpolation is needed within the first column, on an exact column, or from 1000 flats
    // up, where the last column's value holds.
    if (upper <= 1 || flatCount >= upper)
        return valueAt(upper);
    // The column before the one rounded up to; "1-5" is the table's 5 flats.
    int lower = 5;
    // Ascending order matters here too: the last column strictly below the count is the one kept.
    for (const int c : {6, 9, 12, 15, 18, 24, 40, 60, 100, 200, 400, 600})
        if (c < flatCount)
            lower = c;
    const double below = valueAt(lower <= 5 ? 1 : lower);
    const double above = valueAt(upper);
    return below + (above - below) * (flatCount - lower) / double(upper - lower);
}

int TEShieldPower::CountFlats()
{
    int n = 0;
    for (TEHouse* h : Houses)
        n += h->FlatCount;
    return n;
}

namespace {

// The building's own lookups of table 6.1 and table 6.3, their defaults
// recorded as the building's.
LineLoad::Tables buildingTables()
{
    return {[](const QString& file, int flats) {
                return TEShieldPower::SpecificLoadByCount(flats, [&](int key) {
                    // Interpolation can run this lookup twice, so two missing columns are two
                    // separate defaults, both carrying the real number of flats. The fallback is
                    // 0.0, as no specific load can be assumed.
                    return SpTableLookup::Coefficient(file, QStringLiteral("countApartments"), key,
                                                      QStringLiteral("YdKBT"), QStringLiteral("Ркв.уд"), 0.0, flats);
                });
            },
            [](const QString& file, int flats) {
                // Ko is not interpolated: KoCountKey takes the column at or below the count.
                return SpTableLookup::Coefficient(file, QStringLiteral("countApartments"),
                                                  TEShieldPower::KoCountKey(flats), QStringLiteral("Ko"),
                                                  QStringLiteral("Ко"), 1.0, flats);
            }};
}

}  // namespace

// Merges the flat groups that share a table, in the order the tables first appear, so that one
// table is read for their joint count.
QList<TBuildingMakeup::FlatKind> TEShieldPower::FlatKinds()
{
    QList<TBuildingMakeup::FlatKind> kinds;
    for (TEHouse* h : Houses) {
        if (h->FlatCount <= 0)
            continue;
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const TBuildingMakeup::FlatKind& k) { return k.Table == h->SpTableName; });
        if (kind == kinds.end()) {
            kinds.append({h->SpTableName, 0, 0.0, FlatsCos});
            // Appending may move the list's storage and invalidate the iterator from the search,
            // so it is taken anew.
            kind = std::prev(kinds.end());
        }
        // Count stays the plain number of flats, while Equivalent is weighted by area. 10 flats
        // with factor 1.1 and 20 with factor 1.0 give a Count of 30 and an Equivalent of 31.
        kind->Count += h->FlatCount;
        kind->Equivalent += h->GetAreaFactor() * h->FlatCount;
    }
    return kinds;
}

double TEShieldPower::GetFlatsPower()
{
    if (UseSpecificLoadTable) {
        // Each stove kind on its own table, as every line above counts them.
        TBuildingMakeup flats;
        // The temporary makeup holds ordinary flats only, so neither lifts nor flats of increased
        // comfort enter this figure.
        flats.Flats = FlatKinds();
        FlatsPower = LineLoad::Combine(flats.Content({1.0, 0.0, 0.0}), buildingTables(), 1).P;
        return FlatsPower;
    }
    double equivalent = 0.0;
    for (TEHouse* h : Houses)
        equivalent += h->GetAreaFactor() * h->FlatCount;
    // With a typed specific load the stove kinds need no separation: the area-weighted flats are
    // simply multiplied by it.
    FlatsPower = equivalent * SpecificLoad;
    return FlatsPower;
}

// Recomputes the active power instead of reading the field, so it also refreshes FlatsPower and,
// in table mode, repeats the lookups.
double TEShieldPower::GetFlatsReactivePower() { return GetFlatsPower() * LoadFormulas::TanPhi(FlatsCos); }

// --- Flats of increased comfort ---

double TEEliteHouse::GetKc()
{
    if (!UseSpTable)
        return Kc;
    // The table is keyed by the declared power of one flat, not by the number of flats.
    const double key = SpTableLookup::Form().RoundPowerToTableKey(SpTableName, FlatPower);
    return SpTableLookup::Coefficient(SpTableName, QStringLiteral("Py"), key, QStringLiteral("Kc"), QStringLiteral("Кс"),
                                      1.0);
}

// Counts() is tested first, so a group that does not count triggers no lookup and leaves no
// default in the record.
double TEEliteHouse::GetPower() { return Counts() ? GetKc() * FlatPower * FlatCount : 0.0; }

double TEShieldPower::GetEliteFlatsPower()
{
    double sum = 0.0;
    for (TEEliteHouse* h : EliteHouses)
        sum += h->GetPower();
    EliteFlatsPower = sum;
    return sum;
}

// Sums the groups itself and, unlike GetEliteFlatsPower, leaves EliteFlatsPower untouched.
double TEShieldPower::GetEliteFlatsReactivePower()
{
    double sum = 0.0;
    for (TEEliteHouse* h : EliteHouses)
        sum += h->GetPower();
    return sum * LoadFormulas::TanPhi(EliteFlatsCos);
}

int TEShieldPower::CountEliteFlats()
{
    // A group left without a declared power is no flat of the building:
    // counted, it would lower the Ko of the others.
    int n = 0;
    for (TEEliteHouse* h : EliteHouses)
        if (h->Counts())
            n += h->FlatCount;
    return n;
}

// --- Simultaneity factor ---

int TEShieldPower::KoCountKey(int flatCount)
{
    // Descending order is needed, as the first column not above the count wins: 20 flats give 18.
    // Rounding goes down, opposite to SpecificLoadCountKey; since Ko falls as flats are added, the
    // larger factor is kept between columns. A count below 1 gives 0.
    static const int columns[] = {600, 400, 200, 100, 60, 40, 24, 18, 15, 12, 9, 6, 3, 1};
    for (const int c : columns)
        if (flatCount >= c)
            return c;
    return 0;
}

double TEShieldPower::GetKo(int flatCount)
{
    // The typed Ko applies whatever the count.
    if (!UseKoTable)
        return Ko;
    return SpTableLookup::Coefficient(KoTableName, QStringLiteral("countApartments"), KoCountKey(flatCount),
                                      QStringLiteral("Ko"), QStringLiteral("Ко"), 1.0, flatCount);
}

// --- Lifts and sanitary equipment ---

double TELfts12::GetKc() { return SpTableLookup::CountKc(SpTableName, Count); }
// The lifts' demand load (table 6.4); the 0,9 of Рр.ж.д = Ркв + 0,9·Рс is
// the building's, where the lifts are added to flats.
double TELfts12::GetActivePower() { return UnitPower > 0.0 ? GetKc() * Count * UnitPower : 0.0; }
double TELfts12::GetReactivePower() { return GetActivePower() * LoadFormulas::TanPhi(Cos); }
// Full power is the root of P² + Q²: 30 and 40 give 50. Active power is computed twice on the way,
// once inside the reactive part.
double TELfts12::GetFullPower() { return std::hypot(GetActivePower(), GetReactivePower()); }

double TELfts13::GetKc() { return SpTableLookup::CountKc(SpTableName, Count); }
// Without a unit power the table is not consulted, so no default is recorded for lifts that add no
// load. With Kc 0.8, two lifts of 10 give 16.
double TELfts13::GetActivePower() { return UnitPower > 0.0 ? GetKc() * Count * UnitPower : 0.0; }
double TELfts13::GetReactivePower() { return GetActivePower() * LoadFormulas::TanPhi(Cos); }
double TELfts13::GetFullPower() { return std::hypot(GetActivePower(), GetReactivePower()); }

double TESanitaryEquipment::GetKc()
{
    // Without a row for the key the typed Kc stays.
    if (UseSpTable) {
        const int key = SpTableLookup::Form().RoundCountToTableKey(Count, SpTableName);
        // The result is written back to Kc, so after the call the field holds the coefficient in
        // force.
        Kc = SpTableLookup::Coefficient(SpTableName, QStringLiteral("Count"), key, QStringLiteral("Kc"),
                                        QStringLiteral("Кс"), Kc);
    }
    return Kc;
}
// The 0.9 is already included here, unlike for the lifts, so SumDesignLoad adds this power as it
// is. Kc 0.8 on 10 installed gives 7.2.
double TESanitaryEquipment::GetActivePower() { return InstalledPower > 0.0 ? GetKc() * InstalledPower * 0.9 : 0.0; }
double TESanitaryEquipment::GetReactivePower() { return GetActivePower() * LoadFormulas::TanPhi(Cos); }
double TESanitaryEquipment::GetFullPower() { return std::hypot(GetActivePower(), GetReactivePower()); }

// --- The building's design load ---

namespace {

// The lifts' demand load (P, Q), without the share they take beside flats.
void liftsLoad(TEShieldPower& b, double& P, double& Q)
{
    // The outputs are overwritten, not added to, so a caller with a running sum must pass separate
    // variables.
    P = 0.0;
    Q = 0.0;
    // The cast gives null both for an absent lift group and for an object of another type, and
    // either way nothing is added.
    if (auto* l = dynamic_cast<TELfts12*>(b.Lfts12.get())) {
        P += l->GetActivePower();
        Q += l->GetReactivePower();
    }
    if (auto* l = dynamic_cast<TELfts13*>(b.Lfts13.get())) {
        P += l->GetActivePower();
        Q += l->GetReactivePower();
    }
}

}  // namespace

double TEShieldPower::LiftsShareBesideFlats() { return LineLoad::LiftsBesideFlats; }


// Splits the load in two: parts that depend on a table stay as counts and powers, to be recounted
// for a larger total, while parts resting on typed figures are held as finished P and Q. Sanitary
// equipment is not included.
TBuildingMakeup TEShieldPower::ResidentialMakeup()
{
    TBuildingMakeup makeup;
    if (HasFlats && CountFlats() > 0) {
        // GetFlatsPower keeps FlatsPower for the editor; on the table it is
        // the building's own count's load, typed it is the designer's figure.
        const double own = GetFlatsPower();
        if (UseSpecificLoadTable) {
            makeup.Flats = FlatKinds();
        } else {
            makeup.HeldFlats += CountFlats();
            makeup.HeldP += own;
            makeup.HeldQ += own * LoadFormulas::TanPhi(FlatsCos);
        }
    }
    if (HasEliteFlats && CountEliteFlats() > 0) {
        const double power = GetEliteFlatsPower();
        if (UseKoTable) {
            // The power is stored before Ko, together with the count and the table name, because
            // Ko depends on how many flats are finally counted together.
            makeup.ComfortCount = CountEliteFlats();
            makeup.ComfortPower = power;
            makeup.ComfortCos = EliteFlatsCos;
            makeup.KoTable = KoTableName;
        } else {
            // A typed Ko does not change with the count, so it is applied at once and the result
            // is held.
            const double held = LineLoad::ComfortFactor * Ko * power;
            // Added rather than assigned, since ordinary flats with a typed specific load may
            // already be held here.
            makeup.HeldFlats += CountEliteFlats();
            makeup.HeldP += held;
            makeup.HeldQ += held * LoadFormulas::TanPhi(EliteFlatsCos);
        }
    }
    liftsLoad(*this, makeup.LiftsP, makeup.LiftsQ);
    return makeup;
}

TDefaultCoefficients TEShieldPower::SumDesignLoad(double& P, double& Q)
{
    TDefaultCoefficients defaults;
    // Must be open before the first lookup below, otherwise its fallbacks would go to an outer
    // record or to none.
    const SpTableLookup::TDefaultsRecording recording(defaults);
    P = 0.0;
    Q = 0.0;
    TBuildingMakeup makeup;
    if (IsResidential) {
        // Each kind of flat by its own rule, then added; the lifts take 0,9
        // beside flats (LineLoad::Combine, as every line above counts them).
        makeup = ResidentialMakeup();
        const LineLoad::Result own = LineLoad::Combine(makeup.Content({1.0, 0.0, 0.0}), buildingTables(), 1);
        P = own.P;
        Q = own.Q;
        // Taken before sanitary equipment is added, so OwnP and OwnQ cover exactly what the makeup
        // describes, flats and lifts.
        makeup.OwnP = P;
        makeup.OwnQ = Q;
        if (auto* s = dynamic_cast<TESanitaryEquipment*>(Sanitary.get())) {
            P += s->GetActivePower();
            Q += s->GetReactivePower();
        }
    } else if (PublicBuildings) {
        TEPublicBuildings& pb = *PublicBuildings;
        // Casting to the common base lets both networks share one loop; an absent network stays
        // null and is skipped.
        for (TEPublicBuildings* network : {static_cast<TEPublicBuildings*>(pb.LightingNetwork.get()),
                                           static_cast<TEPublicBuildings*>(pb.WallPlugNetwork.get())})
            if (network != nullptr) {
                P += network->GetActivePower();
                Q += network->GetReactivePower();
            }
        for (const auto& line : pb.Lines)
            if (line) {
                P += line->GetActivePower();
                Q += line->GetReactivePower();
            }
        // A public building's lifts are no residential power load: their
        // whole demand load, and nothing for the lines above to recount.
        double liftsP = 0.0, liftsQ = 0.0;
        liftsLoad(*this, liftsP, liftsQ);
        P += liftsP;
        Q += liftsQ;
    }
    // Replaced on every call, so a public building, or one with neither kind of load, leaves an
    // empty makeup instead of the previous one. The defaults are copied in only now, when the
    // lookups are finished.
    DesignMakeup = makeup;
    DesignMakeup.Defaults = defaults;
    return defaults;
}

// --- Loads of the building's row ---

namespace {

// Writes to the table's current row, which must already be in edit mode.
void setFloat(const char* name, double value) { field(name)->SetAsFloat(value); }

}  // namespace

void TEShieldPower::CalcLoads()
{
    ActivateModelBDEClient();
    TDataSet* t = table();
    if (locateRow(id)) {
        // Copied to locals first, because the next locateRow moves the same table to the feeder's
        // row.
        const double pp = floatOf("Pp");
        const double cos = floatOf("CosMain");
        const int fiderRow = intOf("idConnectionToFider");
        int code = 0;
        if (locateRow(fiderRow))
            code = ModelCatalog().FiderConnectionToPhase(intOf("idFiderTable")).value_or(0);
        // Codes 1, 2 and 3 mean a single-phase connection, counted with one phase and 220 V. Other
        // codes, including the 0 left when the feeder or its catalogue record is not found, are
        // treated as three-phase with 380 V.
        const bool single = code == 1 || code == 2 || code == 3;
        const int n = single ? 1 : 3;
        const float U = single ? 220.0f : 380.0f;
        const double q = static_cast<double>(CalcReactivePower(float(pp), float(cos)));
        const double s = static_cast<double>(CalcFullPower(float(pp), float(q)));
        const double current = CalcPhaseCurrent(n, float(s), U);
        const double tg = LoadFormulas::TanPhi(cos);
        float pA = 0, pB = 0, pC = 0, iA = 0, iB = 0, iC = 0;
        SplitByPhases(n, code, float(pp), &pA, &pB, &pC);
        SplitCountByPhases(n, code, float(current), &iA, &iB, &iC);
        // The table may still stand on the feeder, so the building's row must be found again
        // before Edit.
        if (locateRow(id)) {
            t->Edit();
            setFloat("Phi_Min", 0.0);
            setFloat("Phi_Max", pp);
            setFloat("Ph", pp);
            setFloat("Pp", pp);
            setFloat("Pc", pp);
            setFloat("Qp", q);
            setFloat("Sp", s);
            setFloat("PowerA", pA);
            setFloat("PowerB", pB);
            setFloat("PowerC", pC);
            setFloat("Ip", current);
            setFloat("IA", iA);
            setFloat("IB", iB);
            setFloat("IC", iC);
            field("isConsumer")->SetAsBoolean(true);
            // The building enters the project as one ready consumer: with Ku, Kc and n at 1 its
            // design power is not reduced again.
            setFloat("Ku", 1.0);
            setFloat("Kc", 1.0);
            field("CountConnectConsumer")->SetAsInteger(1);
            setFloat("n", 1.0);
            setFloat("CosMain", cos);
            setFloat("SpCos", cos);
            setFloat("RtmCos", cos);
            setFloat("Tg", tg);
            setFloat("Qc", q);
            // With n equal to 1, the sum of n * P² is simply pp squared.
            setFloat("nPhi2", pp * pp);
            t->Post();
        }
        // The feeder gets only the power, current and power factors. If it is not found, the
        // building's row still keeps its loads.
        if (locateRow(fiderRow)) {
            t->Edit();
            setFloat("Pp", pp);
            setFloat("Ip", current);
            setFloat("SpCos", cos);
            setFloat("RtmCos", cos);
            t->Post();
        }
    }
    // Runs after both rows are posted, and also when the building's row was not found.
    RunProjectLoadCalculation();
}

// --- Lookups of the building editor ---

TEHouse* FindHouse(const TOwnedList<TEHouse>& list, int tag)
{
    // The first group with the tag wins. The list keeps ownership, so the pointer is valid only
    // while the group stays in it.
    for (TEHouse* h : list)
        if (h->Tag == tag)
            return h;
    return nullptr;
}

TEEliteHouse* FindEliteHouse(const TOwnedList<TEEliteHouse>& list, int tag)
{
    for (TEEliteHouse* h : list)
        if (h->Tag == tag)
            return h;
    return nullptr;
}
