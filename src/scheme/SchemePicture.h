#pragma once
#include "widgets/Image.h"

#include <QtGlobal>

class TDataSet;

// The picture of the scheme. A whole scheme is far too large for a raster,
// so the picture records what the scheme drawing draws on its canvas and
// paints only the visible region from that record; the widget is as large
// as the picture, and the scroll area around it scrolls when the picture is
// larger than the window.
class TSchemeImage : public TImage {
    Q_OBJECT
public:
    explicit TSchemeImage(QWidget* parent = nullptr);
    ~TSchemeImage() override;

    // Takes the picture's size and repaints.
    void Update();
    // Replaces the picture by a blank one of the given size.
    void NewImage(int width, int height);

    // The whole-scheme redraw has drawn the picture from the rows and the
    // project base as they stand now, at that grid step.
    void NoteDrawnWhole(int step);
    // The picture, drawn whole before, was brought to the rows as they
    // stand now (SchemeUpdate: the parts the changes moved drawn again).
    void NoteBroughtToRows();
    // Whether the element rows or the project base moved since the picture
    // was last drawn whole or brought to the rows (never for a picture no
    // whole redraw drew): a label an edit draws in place covers what that
    // edit touched, and anything else the rows moved reads as before until
    // a whole redraw.
    bool Stale() const;
    // The element table the picture was drawn from, and the number of its
    // last change then (TClientDataSet::ChangeMark; -1 where it cannot
    // tell): what changed since is what the picture does not show.
    const TDataSet* DrawnTable() const { return drawnTable_; }
    qint64 DrawnMark() const { return drawnMark_; }
    // The project base's generation the picture was drawn with.
    qint64 DrawnCatalogue() const { return drawnCatalogue_; }
    // The grid step of the last whole redraw.
    int DrawnStep() const { return drawnStep_; }

private:
    void NoteRows();
    // What the last whole redraw read: the element table, its data version
    // and the project base's generation; no table when never drawn whole.
    const TDataSet* drawnTable_ = nullptr;
    quint64 drawnRows_ = 0;
    qint64 drawnMark_ = -1;
    qint64 drawnCatalogue_ = 0;
    int drawnStep_ = 0;
};

// The scheme picture of the open project: the whole-scheme redraw, the
// labels the editing steps and the set-up wizard write, and the project
// tree's deletions and renames all draw on it. The scheme window creates it
// as it is built and shows it; null before that and once it is freed.
extern TSchemeImage* SchemePicture;

// What the scheme's users ask of the window that shows the picture and of
// the print preview of its sheets, each at the moment they need it. The
// shell installs one host (shell/SchemeHost.cpp) when the program's objects
// are created; without a host nothing shows: no project is open, nothing is
// shown or closed.
class TSchemeHost {
public:
    virtual ~TSchemeHost();

    // The scheme window shows: a project is open exactly while it does.
    virtual bool SchemeShows() { return false; }
    // Shows the scheme window in the main window.
    virtual void ShowScheme() {}
    // Closes the print preview, which shows sheets of the picture as it was,
    // when it shows.
    virtual void ClosePreview() {}
    // The project tree panel was closed: the main window's check of it follows.
    virtual void ProjectTreeClosed() {}
    // Draws the whole scheme again from the project (the switchboards'
    // window draws it), after an edit that changes what it shows.
    virtual void RedrawScheme() {}
};

// Brings the picture to the rows when the scheme window shows and the
// picture is stale: the parts the rows' changes moved drawn again by the
// drawing that draws them whole (SchemeUpdate), else the whole scheme
// drawn again (through the host); true when it drew. Whatever needs the
// picture to be the rows' (the print, the preview, the set-up wizard's
// cancel and its edits) asks it first, so no sheet carries a label the
// rows do not name.
bool RedrawSchemeIfStale();

// The installed host, else one without windows.
TSchemeHost& SchemeHost();
// Installs a host (nullptr: none). Not owned.
void SetSchemeHost(TSchemeHost* host);
