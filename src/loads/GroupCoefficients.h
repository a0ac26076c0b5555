#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// The coefficients of load groups as the coefficient editor reads and
// writes them, without a window: the groups of one kind on one section of
// a switchboard, the completeness checks of a calculation method and the
// writes that keep every copy of a coefficient in agreement.
//
// A section is the ParentInFiderIndex of the outgoing feeder a group hangs
// on (0 or 1). The element table is the one the model reads
// (ModelBDEClient); every operation moves its cursor and index.
class TGroupCoefficients {
public:
    using FieldValues = QList<std::pair<QString, QVariant>>;

    // One group met on a switchboard's outgoing feeders, in feeder order.
    struct SectionGroup {
        int Fider = 0;  // the outgoing feeder's row id
        int Group = 0;  // the group's row id
    };
    // The groups of a kind (BDEClient Type) on a section of a switchboard:
    // connected outgoing feeders of that section whose link field
    // ("idConnectionToFider" or "idChild") names a row of that kind.
    static QList<SectionGroup> SectionGroups(int shieldId, int section, int kind,
                                             const char* link = "idConnectionToFider");
    // True when a lighting, socket or technological group hangs on the section.
    static bool HasGroupsOnSection(int shieldId, int section);
    // The section of a group: its feeder's ParentInFiderIndex; 0 when the
    // group or its feeder is missing.
    static int GroupSection(int groupId);

    // Whether a project's element rows are open (without them every check
    // passes and the editor stays empty).
    static bool ProjectRowsOpen();

    // Whether two groups carry the same coefficients of the method: SpName
    // and SpCos under SP 31-110-2003, Ku and RtmCos under RTM 36.18.32.4-92.
    static bool SameGroupCoefficients(int a, int b, bool sp, bool rtm);

    // The completeness checks of a method (true = complete). The lighting
    // checks also give every lighting group of a section the coefficients
    // of the section's first lighting group, in the group row and its feeder.
    static bool CheckSpLightingCoefficients();
    static bool CheckSpTechnoCoefficients();
    static bool CheckRtmLightingCoefficients();
    static bool CheckRtmTechnoCoefficients();

    // How many coefficient writes were made so far (a window tells by it
    // whether a showing changed anything); CountStoredWrite counts one made
    // elsewhere.
    static int StoredWrites();
    static void CountStoredWrite();

    // Writes the values into the row with that id; false when it is missing.
    static bool WriteRow(int rowId, const FieldValues& values);
    // Writes the values into every group of the kind on the section and,
    // with alsoFiders, into the feeder each hangs on.
    static void WriteSectionGroups(int shieldId, int section, int kind, const FieldValues& values,
                                   bool alsoFiders = false);

    // The RTM 36.18.32.4-92 utilisation factor (ku true) or power factor of
    // the equipment type of a technological group: written into the type's
    // record of the project base (Ku or Cos), into every technological load
    // of the project with the type's idText, and into every technological
    // group of the type (Ku or RtmCos). False, and nothing written, when the
    // group or its type is missing.
    static bool WriteRtmTechnoCoefficient(int groupId, bool ku, double value);
};
