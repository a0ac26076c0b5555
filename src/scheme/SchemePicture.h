#pragma once
#include "widgets/Image.h"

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

// The installed host, else one without windows.
TSchemeHost& SchemeHost();
// Installs a host (nullptr: none). Not owned.
void SetSchemeHost(TSchemeHost* host);
