#pragma once
// The scheme brought to the rows after an edit at the cost of what the edit
// changed. The element table logs every change of a row (which fields);
// the picture keeps the number of the last change it shows. Of the changes
// since, a field the scheme never reads asks nothing; a consumer group's
// label field (its name, alias, route, power, current, cable; its feeder
// row's cable, table and count, which only the group's cable label reads)
// asks that group drawn again by the drawing that draws it in the whole
// redraw, in the label room it was drawn with (geometry did not move);
// anything else (a row added or removed, geometry, a switchboard's or an
// input's field, the project base moved) asks the whole redraw.
#include <QList>

class TSchemeImage;

namespace SchemeUpdate {

// What the rows' changes since the picture was drawn ask of it.
struct TPlan {
    bool Whole = true;  // the whole redraw (also where the changes cannot be told)
    QList<int> Groups;  // else the consumer groups to draw again, ascending, each once
};

// The plan for a picture drawn whole before (none: the whole redraw).
TPlan PlanFor(const TSchemeImage& picture);

// Draws again what the plan names and notes the picture brought to the
// rows; false, drawing nothing, where the plan is the whole redraw.
bool BringToRows(TSchemeImage& picture);

}  // namespace SchemeUpdate
