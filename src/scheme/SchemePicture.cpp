#include "scheme/SchemePicture.h"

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

TSchemeHost::~TSchemeHost() = default;

TSchemeHost& SchemeHost()
{
    // Never freed: the drawing may still ask while global objects go at exit.
    static TSchemeHost* const withoutWindows = new TSchemeHost;
    return installedSchemeHost != nullptr ? *installedSchemeHost : *withoutWindows;
}

void SetSchemeHost(TSchemeHost* host) { installedSchemeHost = host; }
