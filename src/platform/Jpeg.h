#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG pictures (the splash and About pictures) decoded with libjpeg.
// A missing, empty, damaged or truncated picture gives a null image: the
// windows then show no picture, and the program goes on.
namespace Jpeg {

// Decodes a file on disk or a Qt resource (":/pictures/Logo.jpg").
QImage Load(const QString& path);

// Decodes JPEG bytes held in memory.
QImage Decode(const QByteArray& data);

}  // namespace Jpeg
