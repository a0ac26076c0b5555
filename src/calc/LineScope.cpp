#include "calc/LineScope.h"

#include "calc/TrunkChain.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <QSet>

#include <vector>

namespace LineScope {

namespace {

bool isTrunkBoard(const TEEShield* board) { return board->isMagistral || board->isMainMagistral; }

// The walk down from the changed lines. A board's feeders' walks go up
// through the feeder the model links to the board (its DownShield, or the
// one into its input), a trunk board's through the trunk's feed; so every
// board a feeder links down to, by the model or by its row, is below it,
// and a trunk is taken whole with its feed. Taking a board too many costs
// its calculation, never a figure: each feeder's walk is its own.
class Walk {
public:
    bool failed = false;
    QSet<int> fiders;
    QSet<int> boards;

    void AddLine(int rowId)
    {
        if (!ModelRows::locateRow(rowId)) {
            failed = true;
            return;
        }
        const int parent = ModelRows::intOf("Parent");
        TEEShield* board = FindShield(parent);
        TEFider* fider = board != nullptr ? FindFider(board, rowId) : nullptr;
        if (fider == nullptr) {
            failed = true;
            return;
        }
        if (IsExactClass(fider, QStringLiteral("TEOutFider"))) {
            fiders.insert(rowId);
            addBelow(static_cast<TEOutFider*>(fider));
        } else if (IsExactClass(fider, QStringLiteral("TEInFider")) && !board->IsMainShield()) {
            // An input's line is the feeder's that feeds it, as the walks
            // find it (the model's link) and as its row names it.
            if (const TEOutFider* feed = FindOutFiderToInFider(fider))
                fiders.insert(feed->RowId);
            if (const int feed = outgoingRowConnectedTo(rowId))
                fiders.insert(feed);
            addBoard(board);
        } else {
            failed = true;  // a main switchboard's input, a panel's feeder
        }
    }

    void Finish()
    {
        while (!pending_.empty() && !failed) {
            TEEShield* board = pending_.back();
            pending_.pop_back();
            for (TEOutFider* out : board->OutFiders)
                addBelow(out);
        }
    }

private:
    std::vector<TEEShield*> pending_;
    QSet<int> trunked_;  // boards whose trunk is taken

    // The outgoing feeder row the row is connected to, 0 when it is none.
    static int outgoingRowConnectedTo(int rowId)
    {
        if (!ModelRows::locateRow(rowId))
            return 0;
        const int connected = ModelRows::intOf("idConnectionToFider");
        return connected != 0 && ModelRows::locateRow(connected)
                       && ModelRows::intOf("TypeFider") == FiderPurpose::Outgoing
                   ? connected
                   : 0;
    }

    // The switchboard of the input row the feeder's row is connected to.
    static int boardFedByRow(int rowId)
    {
        if (!ModelRows::locateRow(rowId))
            return 0;
        const int connected = ModelRows::intOf("idConnectionToFider");
        return connected != 0 && ModelRows::locateRow(connected)
                       && ModelRows::intOf("TypeFider") == FiderPurpose::Input
                   ? ModelRows::intOf("Parent")
                   : 0;
    }

    void addBelow(TEOutFider* out)
    {
        if (out->DownShield != nullptr)
            addBoard(out->DownShield);
        if (out->DownInFider != nullptr && out->DownInFider->Shield != nullptr)
            addBoard(out->DownInFider->Shield);
        if (const int fed = boardFedByRow(out->RowId)) {
            if (TEEShield* board = FindShield(fed))
                addBoard(board);
            else
                failed = true;
        }
    }

    void addBoard(TEEShield* board)
    {
        if (boards.contains(board->id))
            return;
        boards.insert(board->id);
        pending_.push_back(board);
        // An input's loss is written on the feeder its row names too, and
        // cleared there by that feeder's own refusal only: the feeder is
        // worked with it.
        for (const TEInFider* input : board->InFiders)
            if (const int feed = outgoingRowConnectedTo(input->RowId))
                fiders.insert(feed);
        if (isTrunkBoard(board))
            addTrunk(board->id);
    }

    // The trunk of a board whole: its head and every member hanging from
    // it (by ParentShield, and as the runs' sums walk it), and its feed.
    void addTrunk(int boardId)
    {
        if (trunked_.contains(boardId))
            return;
        const std::vector<int> chain = TrunkChain::BoardsOf(boardId);
        if (chain.empty()) {
            failed = true;  // its links loop
            return;
        }
        if (const int feed = TrunkChain::FeedRowOf(boardId))
            fiders.insert(feed);
        QList<int> members(chain.begin(), chain.end());
        for (qsizetype i = 0; i < members.size(); ++i) {
            const int id = members[i];
            QList<int> hanging;
            TDataSet* t = ModelRows::table();
            if (ModelRows::locate("ParentShield", {id}))
                for (; !t->Eof() && ModelRows::intOf("ParentShield") == id; t->Next())
                    if (ModelRows::boolOf("isMagistral"))
                        hanging << ModelRows::intOf("id");
            for (const int h : hanging)
                if (!members.contains(h))
                    members << h;
        }
        for (const int id : members)
            trunked_.insert(id);
        for (const int id : members) {
            TEEShield* member = FindShield(id);
            if (member == nullptr) {
                failed = true;
                return;
            }
            addBoard(member);
        }
    }
};

}  // namespace

std::optional<TScope> Of(int fiderId)
{
    Walk walk;
    walk.AddLine(fiderId);
    walk.Finish();
    if (walk.failed)
        return std::nullopt;
    return TScope{walk.fiders.values(), walk.boards.values()};
}

}  // namespace LineScope
