#pragma once
// Reading back what a scheme drawing drew: BDEClient rows appended by the
// test and the primitives of a recorded picture (kind, integer points, text).
#include "normbase/dbBase.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QtTest>

namespace SchemePrimitives {

inline TClientDataSet* bde() { return FormBase->BDEClient; }

using Fields = QList<QPair<const char*, QVariant>>;

// Appends a BDEClient row and gives its id (the dataset numbers its rows).
inline int appendRow(int type, const Fields& fields)
{
    bde()->Append();
    bde()->FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
    for (const auto& [name, value] : fields)
        bde()->FieldByName(QString::fromLatin1(name))->SetValue(value);
    bde()->Post();
    return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
}

// The texts drawn, with their origins.
inline QList<QPair<QPoint, QString>> texts(const TPicture& picture)
{
    QList<QPair<QPoint, QString>> out;
    for (const TDrawItem& item : picture.Items())
        if (item.Kind == TDrawKind::dkText)
            out.append({item.Points.value(0), item.Text});
    return out;
}

inline QString textAt(const TPicture& picture, QPoint at)
{
    for (const auto& [origin, text] : texts(picture))
        if (origin == at)
            return text;
    return QStringLiteral("<nothing at %1,%2>").arg(at.x()).arg(at.y());
}

// Where the text written from that origin ends as drawn (condensed to its
// stretch), or the origin's x when none was.
inline int textEndAt(const TPicture& picture, QPoint at)
{
    for (const TDrawItem& item : picture.Items())
        if (item.Kind == TDrawKind::dkText && item.Points.value(0) == at)
            return at.x() + TCanvas::TextWidthOf(item.Text, item.Stretch);
    return at.x();
}

inline QList<QVector<QPoint>> lines(const TPicture& picture)
{
    QList<QVector<QPoint>> out;
    for (const TDrawItem& item : picture.Items())
        if (item.Kind == TDrawKind::dkLine)
            out.append(item.Points);
    return out;
}

inline QVector<QPoint> seg(int x1, int y1, int x2, int y2) { return {QPoint(x1, y1), QPoint(x2, y2)}; }

inline QRect edges(const TDrawItem& item)
{
    return QRect(QPoint(item.Left, item.Top), QPoint(item.Right, item.Bottom));
}

inline QList<const TDrawItem*> itemsOf(const TPicture& picture, TDrawKind kind)
{
    QList<const TDrawItem*> out;
    for (const TDrawItem& item : picture.Items())
        if (item.Kind == kind)
            out.append(&item);
    return out;
}

}  // namespace SchemePrimitives
