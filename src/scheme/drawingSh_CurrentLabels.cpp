// The wording of switchboard labels, shared by the whole-scheme redraw and
// the rewrites in place, and the rewrite of the current labels up a supply
// chain after a consumer group came or went.
#include "scheme/drawingSh.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "widgets/Image.h"
#include "scheme/SchemePicture.h"

#include <QSet>

#include <algorithm>

using namespace ModelRows;

QString TDrawingShield::ShieldTitle(const QString& alias, const QString& name)
{
    return QStringLiteral("(") + alias + QStringLiteral(")  ") + name;
}

QString TDrawingShield::KpyTitle(const QString& alias, const QString& name)
{
    return alias + QStringLiteral("  ") + name;
}

QString TDrawingShield::ShieldCurrentLabel(const QString& alias, const QString& name, const QString& current)
{
    return ShieldTitle(alias, name) + QStringLiteral(" Iр ") + current + QStringLiteral(" A");
}

QString TDrawingShield::SectionCurrentLabel(int section, const QString& current)
{
    QString prefix;
    if (section == 0 || section == 1)
        prefix = QStringLiteral("(Секция № %1)Iр ").arg(section + 1);
    return prefix + current + QStringLiteral(" A");
}

QString TDrawingShield::InputCurrentLabel(const QString& current)
{
    return QStringLiteral("Iр ") + current + QStringLiteral(" A");
}

QString TDrawingShield::CurrentText(double ip) { return LabelNumber(ip, -1); }

QString TDrawingShield::ConsumerAliasLabel(const QString& alias, int type, const TCanvas* canvas)
{
    // As the group's drawing writes it: only the technological symbols
    // shorten their texts (DrawConsumerLabels); the label box condenses it
    // to the room (LabelRoom) by the canvas's rule.
    QString text = alias;
    if (type == ElementType::TechnoGroup)
        FitLabel(text, ConsumerLabelLength, canvas);
    return text;
}

namespace {

enum class LabelKind { Shield, Section, Input };

// One current label of the chain: where its box goes (its right edge is
// rightBase plus the text width) and the current it shows now.
struct LabelPlace {
    int Shield = 0;
    LabelKind Kind = LabelKind::Shield;
    QString Alias, Name;
    int Section = 0;
    int Left = 0, Top = 0, RightBase = 0, Bottom = 0;
    QString Current;
};

QString LabelText(const LabelPlace& p, const QString& current)
{
    switch (p.Kind) {
    case LabelKind::Shield: return TDrawingShield::ShieldCurrentLabel(p.Alias, p.Name, current);
    case LabelKind::Section: return TDrawingShield::SectionCurrentLabel(p.Section, current);
    case LabelKind::Input: break;
    }
    return TDrawingShield::InputCurrentLabel(current);
}

// The labels from the start switchboard up to the main one. The present
// current carries over from one switchboard to the next unless read anew,
// and a section found at a sectioned switchboard holds further up.
QList<LabelPlace> ChainLabels(int startId, int section, int s, int mainFiderIndex)
{
    QList<LabelPlace> places;
    QString present;
    QSet<int> passed;
    int S = startId;
    while (S != 0 && !passed.contains(S)) {
        passed.insert(S);
        if (!locateRow(S))
            break;
        const int type = intOf("Type");
        if (type == ElementType::Shield || type == ElementType::Kpy) {
            const bool main = boolOf("MainShield");
            const bool sectioned = boolOf("isSection");
            const int f = main ? mainFiderIndex : intOf("IndexFiderMainShield");
            LabelPlace p;
            p.Shield = S;
            p.Alias = textOf("Alias");
            p.Name = textOf("Name");
            const int x = intOf("X");
            const int y = intOf("Y");
            const double ownIp = field("Ip")->AsFloat();
            bool write = false;
            if (type == ElementType::Shield && !sectioned) {
                if (!main)
                    present = TDrawingShield::CurrentText(ownIp);
                else if (locate("Parent;IndexInFider", {S, 0}))
                    present = TDrawingShield::CurrentText(field("Ip")->AsFloat());
                p.Kind = LabelKind::Shield;
                p.Left = x + s / 2 + 5;
                p.Top = y - 14;
                p.RightBase = x + s / 2 + s / 10;
                p.Bottom = y;
                write = true;
            } else {
                int input = 0;
                if (sectioned) {
                    if (locate("Parent;IndexOutFider", {S, f}))
                        section = intOf("ParentInFiderIndex");
                    input = section;
                }
                if (locate("Parent;IndexInFider", {S, input})) {
                    present = TDrawingShield::CurrentText(field("Ip")->AsFloat());
                    const int xc = intOf("XConnect");
                    p.Kind = sectioned ? LabelKind::Section : LabelKind::Input;
                    p.Section = section;
                    p.Left = xc + s / 20;
                    p.Top = y - s - s / 5 - s / 8;
                    p.RightBase = xc + s / 20 + s / 10;
                    p.Bottom = y - s - s / 5;
                    write = true;
                }
            }
            if (write) {
                p.Current = present;
                places.append(p);
            }
        }
        if (!locateRow(S))
            break;
        S = intOf("ParentShield");
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return places;
}

}  // namespace

QHash<int, QString> TDrawingShield::CurrentLabelTexts(int startId, int section, int step, int mainFiderIndex)
{
    QHash<int, QString> texts;
    for (const LabelPlace& p : ChainLabels(startId, section, step, mainFiderIndex))
        texts.insert(p.Shield, p.Current);
    return texts;
}

void TDrawingShield::RedrawCurrentLabels(int startId, const QString& previousCurrent, int section, int step,
                                         int mainFiderIndex, const QHash<int, QString>& onScreen)
{
    TImage* image = SchemePicture;
    TCanvas* canvas = image->Canvas();
    for (const LabelPlace& p : ChainLabels(startId, section, step, mainFiderIndex)) {
        const QString now = LabelText(p, p.Current);
        const QString before = LabelText(p, onScreen.value(p.Shield, previousCurrent));
        const int w = std::max(canvas->TextWidth(now), canvas->TextWidth(before));
        DrawLabelBox(image, p.Left, p.Top, p.RightBase + w, p.Bottom, now);
    }
}
