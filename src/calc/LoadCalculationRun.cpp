// The driver shared by the SP 31-110-2003 and the RTM 36.18.32.4-92 runs.
#include "calc/LoadCalculationRun.h"
#include "calc/ConsumerMarking.h"
#include "calc/LoadCalculationSp_Numbers.h"
#include "calc/LoadRun.h"

#include "data/ProjectDatasets.h"
#include "model/GroupCatalog.h"
#include "model/InputFeeds.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QSet>

using namespace ModelRows;
using namespace SpNumbers;

namespace LoadCalculationRun {

// The consumer switchboards are calculated before the main sections because the sections read the
// loads those boards wrote back. A throw from any stage skips the rest, including the index reset
// at the end.
void MarkAndCalculate(const std::function<void(const TConsumerMarking::ShieldOrder&)>& consumerShields,
                      const std::function<void()>& mainSections)
{
    // A board whose input two feeders name would be summed once for each:
    // the run refuses that input, naming its feeders, before it sums.
    QStringList shared;
    // All shared inputs are collected before refusing, so one message lists them line by line.
    for (const InputFeeds::TShared& input : InputFeeds::Shared())
        shared << InputFeeds::Refusal(input);
    if (!shared.isEmpty())
        throw ELoadRefusal(shared.join(QLatin1Char('\n')));
    // One order for the marking and the calculation: marking writes
    // isConsumer, which the order does not read.
    const TConsumerMarking::ShieldOrder order = TConsumerMarking::ConsumerShieldOrder();
    TConsumerMarking::MarkConsumerShields(order);
    consumerShields(order);
    TConsumerMarking::MarkConsumerSections();
    mainSections();
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

// Reads the current row, so the caller must have placed the cursor on the switchboard.
QString ShieldTitle() { return textOf("Alias") + QStringLiteral("  (") + textOf("Name") + QStringLiteral(")"); }

// Keeps to the given order, since a switchboard reads the loads its fed boards have already
// written. Boards that are not consumers are reset, which keeps loads of an earlier run from
// staying in the table; ids without a row are skipped.
void ForEachConsumerShield(const TConsumerMarking::ShieldOrder& order, const std::function<void(int)>& calc,
                           const std::function<void(int)>& reset)
{
    for (const int shield : order.Shields) {
        if (!locateRow(shield))
            continue;
        if (!boolOf("isConsumer"))
            reset(shield);
        else
            calc(shield);
    }
}

void ForEachMainSection(const std::function<void(int, int, int, const QString&)>& calc)
{
    if (!locate("MainShield", {true}))
        return;
    const int main = intOf("id");
    const int sections = intOf("CountInFider");
    for (int d = 0; d < sections; ++d) {
        if (!locate("Parent;IndexInFider", {main, d}) || !boolOf("isConsumer"))
            continue;
        // Taken before the cursor returns to the main switchboard, whose row ShieldTitle needs.
        const int input = intOf("id");
        // Section indices count from 0 in the table and from 1 in the title, so d = 0 reads
        // "секция 1". The section is named only when there are exactly two.
        const QString sectionText = sections == 2 ? QStringLiteral("секция %1").arg(d + 1) : QString();
        locateRow(main);
        calc(main, d, input, ShieldTitle() + QStringLiteral("   ") + sectionText);
    }
}

void InShield(const QString& title, const std::function<void()>& pass)
{
    try {
        pass();
    } catch (const Exception& e) {
        // simplified() trims the title and collapses its runs of spaces: "A  (B)   " becomes "A
        // (B)".
        throw ELoadRefusal(LoadRun::InPlace(QStringLiteral("Щит «%1»").arg(title.simplified()), e));
    }
}

// Clears the input of section 0 and the switchboard's own row. The callback runs between Edit and
// Post, so it must write to the current row without moving the cursor.
void ResetShieldLoads(int shieldId, const std::function<void()>& clear)
{
    auto reset = [&] {
        table()->Edit();
        clear();
        table()->Post();
    };
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        reset();
    if (locateRow(shieldId))
        reset();
}

// Writes up to three rows: the switchboard itself (write gets false), then the feeder that
// supplies it and the section's input (write gets true). The main switchboard gets only its
// section input written, and a board with isMagistral set gets no feeder written here.
void WriteBack(int shieldId, int section, const std::function<void(bool)>& write)
{
    if (locateRow(shieldId) && !boolOf("MainShield")) {
        // Read before the edit and the next locate, which moves the cursor off this row.
        const bool onTrunk = boolOf("isMagistral");
        const int parent = intOf("ParentShield");
        const int feeding = intOf("IndexConnectionFider");
        table()->Edit();
        write(false);
        table()->Post();
        if (!onTrunk && locate("Parent;IndexOutFider", {parent, feeding})) {
            table()->Edit();
            write(true);
            table()->Post();
        }
    }
    if (locate("Parent;IndexInFider", {shieldId, section})) {
        table()->Edit();
        write(true);
        table()->Post();
    }
    locateRow(shieldId);
}

// Visits the boards after the head, not the head itself, with the cursor on each. The walk goes on
// from the stored id, so visit may move the cursor. Links 5 to 7 to 9 and back to 7 visit 7 and 9
// and then stop; a link to no row also ends the walk.
void ForEachTrunkMember(int headId, const std::function<void()>& visit)
{
    QSet<int> passed{headId};
    for (int x = headId;;) {
        const int next = TConsumerMarking::NextTrunkLink(x);
        if (passed.contains(next) || !locateRow(next))
            break;
        passed.insert(next);
        x = next;
        visit();
    }
}

// Expects the cursor on the fed board. Each board is stored with the row count before its own row,
// which is where its part of the list starts. With 3 rows present and a trunk of three consumers
// the starts are 3, 4 and 5, and End is 6.
void AddFedBoardRows(int fiderId, const std::function<int()>& rowCount,
                     const std::function<void(int phases)>& appendRow, QList<TrunkChain>& chains)
{
    const int phases = intOf("CountPhase");
    TrunkChain chain{fiderId, {{intOf("id"), rowCount()}}, 0};
    if (boolOf("isConsumer"))
        appendRow(phases);
    // Read after appendRow, which must therefore leave the cursor on the head's row.
    if (!boolOf("isMainMagistral"))
        return;
    // Down the trunk: every consumer member, with the head's phase count; a
    // chain whose links lead back ends.
    ForEachTrunkMember(chain.Boards.first().first, [&] {
        // Members that are not consumers are recorded too; they add no row and share their start
        // with the next board.
        chain.Boards.append({intOf("id"), rowCount()});
        if (boolOf("isConsumer"))
            appendRow(phases);
    });
    chain.End = rowCount();
    // A head with no reachable member makes no chain.
    if (chain.Boards.size() > 1)
        chains.append(chain);
}

// Each line of a trunk carries its own board and all the boards after it. With starts 3, 4 and 5
// and End 6, the feeder and the first input get rows 3 to 5, the second input 4 to 5 and the third
// row 5 alone. Run it only when the rows of the chains are in the list.
void WriteChainLines(const QList<TrunkChain>& chains,
                     const std::function<std::function<void()>(int first, int end)>& totalsWriter)
{
    for (const TrunkChain& chain : chains) {
        for (int k = 0; k < chain.Boards.size(); ++k) {
            const auto [board, first] = chain.Boards[k];
            // The totals are prepared before the cursor is placed; the returned function then only
            // fills the current row, and serves both the feeder and the input of the first board.
            const std::function<void()> writeTotals = totalsWriter(first, chain.End);
            auto write = [&] {
                table()->Edit();
                writeTotals();
                table()->Post();
            };
            if (k == 0 && locateRow(chain.FiderId))
                write();
            if (locate("Parent;IndexInFider", {board, 0}))
                write();
        }
    }
}

// Counts the section's own consumers plus those of the switchboards on its feeders. The cursor
// must be on the switchboard at entry, as its count stands in when the section has no input row.
// An own count of 0 with boards of 1 and 4 gives 5.
int MainSectionConsumers(int shieldId, int section, int& single)
{
    int count = intOf("CountConnectConsumer");
    if (locate("Parent;IndexInFider", {shieldId, section}))
        count = intOf("CountConnectConsumer");
    const QSet<int> fiders = sectionMainFiders(shieldId, section);
    single = 0;
    TDataSet* t = table();
    // Ordering by id makes single the lowest id among boards with exactly one consumer. It stays 0
    // if there is none, and can be set even when the total is above 1.
    t->SetIndexFieldNames(QStringLiteral("id"));
    for (t->First(); !t->Eof(); t->Next()) {
        if (intOf("Type") != ElementType::Shield || boolOf("MainShield")
            || !fiders.contains(intOf("IndexFiderMainShield")))
            continue;
        const int own = intOf("CountConnectConsumer");
        count += own;
        if (own == 1 && single == 0)
            single = intOf("id");
    }
    return count;
}

// Moves the cursor to the group. A missing row or an empty name falls back to the group's number,
// so the message still identifies it.
QString GroupPlace(int groupId, const QString& title)
{
    QString name = locateRow(groupId) ? textOf("Name") : QString();
    if (name.isEmpty())
        name = QStringLiteral("№ %1").arg(groupId);
    return QStringLiteral("Группа «%1» щита «%2»").arg(name, title.simplified());
}

void CheckCos(double cos, int groupId, const QString& title)
{
    // The negated form refuses NaN as well. A cos of 0 has no finite tangent, while 1 is allowed
    // and gives a tangent of 0.
    if (!(cos > 0.0 && cos <= 1.0))
        throw ELoadRefusal(GroupPlace(groupId, title)
                           + QStringLiteral(": коэффициент мощности должен быть больше 0 и не больше 1."));
}

// Looks each id up once and stores the result, including "not found", for which it answers
// nullptr. If check throws, nothing is stored and the next call reads the record again. The
// pointer leads into Records_, so use it before asking for another record.
const TechnoEquipment* TEquipmentRecords::Record(int id, const std::function<void(TTable*)>& check)
{
    auto it = Records_.constFind(id);
    if (it != Records_.constEnd())
        return it->has_value() ? &**it : nullptr;
    std::optional<TechnoEquipment> record;
    if (TTable* t = ProjectBaseTable(QStringLiteral("TechnoEquipment"))) {
        t->OpenIfClosed();
        t->SetIndexFieldNames(QStringLiteral("id"));
        if (t->FindKey({id})) {
            if (check)
                check(t);
            auto f = [t](const char* name) { return t->FieldByName(QLatin1String(name)); };
            // A table without the column yields 0 here, whereas the fields read through f are
            // expected to exist.
            auto optional = [t](const char* name) {
                TField* field = t->FindField(QLatin1String(name));
                return field != nullptr ? field->AsFloat() : 0.0;
            };
            // The values are matched by position, so they must keep the order of TechnoEquipment's
            // members.
            record = TechnoEquipment{f("Power")->AsFloat(),
                                     f("PVEngine")->AsFloat(),
                                     f("Kpd")->AsFloat(),
                                     f("StateWorkingEngine")->AsInteger() == 2,
                                     optional("Ku"),
                                     optional("Cos"),
                                     TechnoItemTitle(f("idText")->AsString(), f("Name")->AsString(),
                                                     t->FindField(QStringLiteral("MarkEquipment"))
                                                         ? f("MarkEquipment")->AsString()
                                                         : QString())};
        }
    }
    it = Records_.insert(id, record);
    return it->has_value() ? &**it : nullptr;
}

}  // namespace LoadCalculationRun
