// Loads of public buildings after SP 31-110-2003: the working-lighting
// network, the socket network and the power lines of the consumer
// categories, each giving its design active and reactive power.
#include "data/SpTables.h"
#include "model/AEquipment_Groups.h"
#include "model/LoadFormulas.h"
#include "model/SpTableLookup.h"

using SpTableLookup::CountKc;
using LoadFormulas::TanPhi;

// --- Working lighting ---

double TELightingNetwork::GetKc()
{
    // With UseSpTable off, the object's own Kc is returned as it stands and InstalledPower plays
    // no part in it.
    if (!UseSpTable)
        return Kc;
    // The power is first turned into a key of this same table, and the cast drops any fraction;
    // both calls must name the same table, or the key would be looked up among another table's
    // rows.
    const int key = static_cast<int>(SpTableLookup::Form().RoundPowerToTableKey(LightingSpTableName, InstalledPower));
    // The two column names look alike but differ: the first is in Latin letters, the second in
    // Cyrillic, so retyping either one can silently change the lookup.
    return SpTableLookup::Coefficient(LightingSpTableName, QStringLiteral("Py"), key, QStringLiteral("Kc"),
                                      QStringLiteral("Кс"), 1.0);
}

// A network left without a power counts nothing (and looks no Kc up).
double TELightingNetwork::GetActivePower() { return InstalledPower > 0.0 ? GetKc() * InstalledPower : 0.0; }
// Built on GetActivePower, so a network without power gives 0 here too, and with UseSpTable on
// each call looks Kc up again.
double TELightingNetwork::GetReactivePower() { return GetActivePower() * TanPhi(Cos); }

// --- Sockets ---

double TEWallPlugNetwork::GetInstalledPower() const { return Count * UnitPower; }
double TEWallPlugNetwork::GetActivePower() { return GetInstalledPower() * Kc; }
double TEWallPlugNetwork::GetReactivePower() { return GetActivePower() * TanPhi(Cos); }

// --- Power lines of the categories ---

QString TELinesPower4::GetTableName() const
{
    // The bounds are strict and tested from the top down, so the first match wins: 85 lands here,
    // while 84 falls through to the next table. HasMotorsOver30kW matters only in this top band.
    if (SharePercent > 84)
        return HasMotorsOver30kW ? QStringLiteral("\\PowerEquipment_4_100_30.xml")
                                 : QStringLiteral("\\PowerEquipment_4_100.xml");
    if (SharePercent > 74)
        return QStringLiteral("\\PowerEquipment_4_84.xml");
    if (SharePercent > 49)
        return QStringLiteral("\\PowerEquipment_4_74.xml");
    if (SharePercent > 24)
        return QStringLiteral("\\PowerEquipment_4_49.xml");
    // Takes every share up to and including 24, zero too.
    return QStringLiteral("\\PowerEquipment_4_24.xml");
}

double TELinesPower3::GetKc() { return UseSpTable ? CountKc(SpTableName, Count) : Kc; }
// The table name is worked out at each call, so a changed share or motor flag takes effect at the
// next one.
double TELinesPower4::GetKc() { return UseSpTable ? CountKc(GetTableName(), Count) : Kc; }

// The table argument must be a string literal, as QStringLiteral requires; classes 3 and 4 pick
// their table at run time and are therefore written out above.
#define KELVORA_LINES_POWER_TABLE(Name, table)                                                           \
    double Name::GetKc() { return UseSpTable ? CountKc(QStringLiteral(table), Count) : Kc; }

KELVORA_LINES_POWER_TABLE(TELinesPower1, "\\PowerEquipment_1.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower2, "\\PowerEquipment_2.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower5, "\\PowerEquipment_5.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower7, "\\PowerEquipment_7.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower8, "\\PowerEquipment_8.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower9, "\\PowerEquipment_9.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower10, "\\PowerEquipment_10.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower11, "\\PowerEquipment_11.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower12, "\\PowerEquipment_12.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower13, "\\PowerEquipment_13.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower14, "\\PowerEquipment_14.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower15, "\\PowerEquipment_15.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower16, "\\PowerEquipment_16.xml")
KELVORA_LINES_POWER_TABLE(TELinesPower17, "\\PowerEquipment_17.xml")

#undef KELVORA_LINES_POWER_TABLE

// P = Kc · installed power (the count serves only the key); Q = P · tan φ.
// A line left without a power counts nothing (and looks no Kc up).
#define KELVORA_LINES_POWER_LOADS(Name)                                                          \
    double Name::GetActivePower() { return InstalledPower > 0.0 ? GetKc() * InstalledPower : 0.0; } \
    double Name::GetReactivePower() { return GetActivePower() * TanPhi(Cos); }

KELVORA_LINES_POWER_LOADS(TELinesPower1)
KELVORA_LINES_POWER_LOADS(TELinesPower2)
KELVORA_LINES_POWER_LOADS(TELinesPower3)
KELVORA_LINES_POWER_LOADS(TELinesPower4)
KELVORA_LINES_POWER_LOADS(TELinesPower5)
KELVORA_LINES_POWER_LOADS(TELinesPower7)
KELVORA_LINES_POWER_LOADS(TELinesPower8)
KELVORA_LINES_POWER_LOADS(TELinesPower9)
KELVORA_LINES_POWER_LOADS(TELinesPower10)
KELVORA_LINES_POWER_LOADS(TELinesPower11)
KELVORA_LINES_POWER_LOADS(TELinesPower12)
KELVORA_LINES_POWER_LOADS(TELinesPower13)
KELVORA_LINES_POWER_LOADS(TELinesPower14)
KELVORA_LINES_POWER_LOADS(TELinesPower15)
KELVORA_LINES_POWER_LOADS(TELinesPower16)
KELVORA_LINES_POWER_LOADS(TELinesPower17)

#undef KELVORA_LINES_POWER_LOADS
