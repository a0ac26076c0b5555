#pragma once
#include <QIcon>
#include <QList>

#include <functional>

class QPainter;

// The one image list of every tree of the program: the places below hold the
// program's own pictures, the places between a plain node mark, so a wrong
// place shows.
namespace TreeImage {
inline constexpr int Shield = 0;       // switchboard; a catalogue node without children
inline constexpr int Folder = 1;       // fixed group node; a catalogue node with children
inline constexpr int Other = 8;        // anything else (documents, renamed elements)
inline constexpr int Consumer = 9;     // consumer group: lighting, or one of a kind not known
inline constexpr int SocketGroup = 10; // socket group
inline constexpr int TechnoGroup = 11; // technological-equipment group
inline constexpr int PowerShield = 14; // switchboard with a connected building load
inline constexpr int Count = 15;

// The list, drawn at its first use (a GUI application must exist by then).
const QList<QIcon>& List();
// A 16 × 16 picture of the program's own, drawn by the painter function.
QIcon Drawn(const std::function<void(QPainter&)>& draw);
}  // namespace TreeImage
