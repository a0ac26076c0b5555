#pragma once
// What a change of one line can move in the short-circuit and loss run: the
// line's own feeder and every switchboard whose supply path passes the
// line. A feeder's sums are the impedance of its path from the source and
// its loss the losses of the lines on that path (no motor feeds a fault
// back, no load follows a route, a count, a cable or a device), so a line
// moves the figures of the feeders whose walk passes it and of nothing
// else; the loss run worked over these gives, row for row, what the whole
// run gives (tests/calc/tst_LineScope.cpp).
#include <QList>

#include <optional>

namespace LineScope {

enum class TChange {
    // The line's own rows: its route, its cable count, its cable (a
    // riser's runs with its feed's).
    Line,
    // Its devices: the feeder set (ElFider record) it names, and the
    // cables the automatic choice then takes again from the line up. Not
    // told by the scope: the line's branch (a set other branches' feeders
    // name too moves theirs as well: the device choice's to tell).
    Devices,
    // Its devices, in a feeder set no other row names, its phase count
    // kept: all the choice moves lies in the line's branch, which the run
    // of the branch works as the whole run does.
    OwnDevices,
};

struct TScope {
    // Outgoing feeders the run works alone: the line, the line into a
    // changed input, a trunk's feed.
    QList<int> Fiders;
    // Switchboards the run works whole (their outgoing feeders and inputs),
    // as a whole run works each of its boards: every board below the line,
    // each trunk a line of it touches whole.
    QList<int> Boards;
};

// The scope of a change of the line's own rows (TChange::Line). None when
// it cannot be told from the rows and the model: a main switchboard's
// input (every branch hangs from it), a row or a model object not found, a
// kind of feeder the run does not walk, a trunk whose links loop. The
// caller then runs the branch. BDEClient moves.
std::optional<TScope> Of(int fiderId);

}  // namespace LineScope
