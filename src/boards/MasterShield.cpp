#include "boards/MasterShield.h"

#include "platform/VerticalGrid.h"

#include <QLocale>

#include <cmath>

TAMasterShield* AMasterShield = nullptr;

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
}

// Empty until the wizard is built.
void TAMasterShield::Start() {}

int TAMasterShield::IsBadNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return (ok && std::isfinite(value) && value > 0) ? 0 : 1;
}

void TAMasterShield::SetRowValue(const QString& caption, const QString& value)
{
    if (auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption)))
        row->SetValue(value);
}
