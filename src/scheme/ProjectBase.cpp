#include "scheme/ProjectBase.h"

#include <QVBoxLayout>

TProjectBS* ProjectBS = nullptr;

TProjectBS::TProjectBS(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ProjectBS"));
    SetCaption(QStringLiteral("База данных проекта"));
    // Docked at the left, the panel keeps a usable width; the main window's
    // splitter lets the user widen it.
    setMinimumWidth(160);
    resize(220, 400);
    Content = new QVBoxLayout(this);
    Content->setContentsMargins(2, 2, 2, 2);
}

// Empty until the project tree is built.
void TProjectBS::ClearProjectTree() {}

// Empty until the project tree is built.
void TProjectBS::BuildNewProjectTree(const QString&) {}

QString TProjectBS::TextPrefix(const QString& text)
{
    return text.left(3);
}
