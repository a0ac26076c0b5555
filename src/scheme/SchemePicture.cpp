#include "scheme/SchemePicture.h"

#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "scheme/SchemeUpdate.h"

TSchemeImage* SchemePicture = nullptr;

namespace {
TSchemeHost* installedSchemeHost = nullptr;
}  // namespace

TSchemeImage::TSchemeImage(QWidget* parent) : TImage(TImage::ikRecorded, parent)
{
    setObjectName(QStringLiteral("Image1"));
}

TSchemeImage::~TSchemeImage()
{
    if (SchemePicture == this)
        SchemePicture = nullptr;
}

void TSchemeImage::Update()
{
    setFixedSize(PictureSize());
    update();
}

void TSchemeImage::NewImage(int width, int height)
{
    NewPicture(width, height);
    Update();
}

void TSchemeImage::NoteDrawnWhole(int step)
{
    drawnStep_ = step;
    NoteRows();
}

void TSchemeImage::NoteBroughtToRows() { NoteRows(); }

void TSchemeImage::NoteRows()
{
    const TDataSet* table = ModelBDEClient();
    drawnTable_ = table;
    drawnRows_ = table != nullptr ? table->DataVersion() : 0;
    const auto* logged = dynamic_cast<const TClientDataSet*>(table);
    drawnMark_ = logged != nullptr ? logged->ChangeMark() : -1;
    drawnCatalogue_ = ProjectBaseCatalog().Generation();
}

bool TSchemeImage::Stale() const
{
    // A picture never drawn whole is nobody's picture of the rows: it stays
    // as drawn. A table that cannot tell its version (0) is never taken as
    // unchanged.
    if (drawnTable_ == nullptr)
        return false;
    const TDataSet* table = ModelBDEClient();
    return table != drawnTable_ || drawnRows_ == 0 || table->DataVersion() != drawnRows_
           || ProjectBaseCatalog().Generation() != drawnCatalogue_;
}

bool RedrawSchemeIfStale()
{
    // Without the scheme window no project is open: nothing to draw.
    if (SchemePicture == nullptr || !SchemeHost().SchemeShows() || !SchemePicture->Stale())
        return false;
    if (!SchemeUpdate::BringToRows(*SchemePicture))
        SchemeHost().RedrawScheme();
    return true;
}

TSchemeHost::~TSchemeHost() = default;

TSchemeHost& SchemeHost()
{
    // Never freed: the drawing may still ask while global objects go at exit.
    static TSchemeHost* const withoutWindows = new TSchemeHost;
    return installedSchemeHost != nullptr ? *installedSchemeHost : *withoutWindows;
}

void SetSchemeHost(TSchemeHost* host) { installedSchemeHost = host; }
