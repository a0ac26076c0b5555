#include "loads/F20290Rows.h"

#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "model/AEquipment_Records.h"
#include "model/LoadFormulas.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"

#include <cmath>

namespace F20290Rows {

const QString PowerRow = QStringLiteral("Силовая нагрузка 0,4 кВ");
const QString LightingRow = QStringLiteral("Осветительная нагрузка");
const QString TotalRow = QStringLiteral("Итого на стороне 0,4 кВ");
const QString LossesRow = QStringLiteral("Потери в трансформатор") + QLatin1Char('e');
const QString HighRow = QStringLiteral("Итого на стороне ВН");

namespace {

// A number as the form writes it: rounded to two decimals.
QString Number(double value) { return FormatReal(RoundTo2(value) + 0.0); }
// A cell that adds to a sum; empty adds nothing.
double Summand(const QString& text) { return text.trimmed().isEmpty() ? 0.0 : ParseReal(text); }
// A value the form cannot do without.
double Required(const QString& text, const QString& missing)
{
    if (text.trimmed().isEmpty())
        throw EConvertError(missing);
    return ParseReal(text);
}

// The active and reactive parts of a load.
struct Load {
    double p = 0.0;
    double q = 0.0;
};

// The section's design load as its load table gives it: the totals row's
// Pр, Qр and Sр (the coincidence and phase rules of the calculation are in
// them; a plain sum of the rows would overstate the section).
struct SectionLoad {
    QString p;
    QString q;
    QString s;
};

// A block is the section's name, its power load, its lighting rows and its
// totals. The power load is what the section's design load leaves beside
// the lighting rows listed, so that the rows add up to the totals and the
// totals are the load table's.
class Block {
public:
    Block(QStringList& cells, QSet<int>& nameAt, const QString& title) : cells_(cells)
    {
        nameAt.insert(int(cells_.size()));
        Append({title, {}, {}, {}, {}, {}});
    }

    void LightingLoad(const QString& cosTg, const QString& p, const QString& q)
    {
        lighting_ += QStringList{LightingRow, cosTg, p, q, {}, {}};
        lightingSum_.p += Summand(p);
        lightingSum_.q += Summand(q);
    }

    // A section without transformer data has no losses to add: those cells
    // and the high-voltage ones stay empty rather than pretend a 0.
    void Finish(const SectionLoad& section, const QString& power, const QString& dP, const QString& dQ)
    {
        const double pt = RoundTo2(Summand(section.p));
        const double qt = RoundTo2(Summand(section.q));
        PowerLoad(pt - RoundTo2(lightingSum_.p), qt - RoundTo2(lightingSum_.q));
        cells_ += lighting_;
        if (pt == 0.0)
            return;
        const double s = section.s.trimmed().isEmpty() ? std::hypot(pt, qt) : ParseReal(section.s);
        const bool transformer = !dP.trimmed().isEmpty() && !dQ.trimmed().isEmpty();
        const QString units = power.trimmed().isEmpty() ? QString() : QStringLiteral("1 x ") + power;
        Append({TotalRow, {}, Number(pt), Number(qt), Number(s), units});
        Append({LossesRow, {}, transformer ? dP : QString(), transformer ? dQ : QString(), {}, {}});
        if (transformer)
            Append({HighRow, {}, Number(ParseReal(dP) + pt), Number(ParseReal(dQ) + qt), {}, {}});
        else
            Append({HighRow, {}, {}, {}, {}, {}});
    }

private:
    void Append(const QStringList& row) { cells_ += row; }

    // tg = Q / P, cos = √(1 / (tg² + 1)), all four rounded; no row for a
    // section whose load is its lighting alone.
    void PowerLoad(double p, double q)
    {
        if (RoundTo2(p) <= 0.0)
            return;
        const double tg = q / p;
        const double cos = LoadFormulas::CosPhiOfTan(tg);
        Append({PowerRow, Number(cos) + QStringLiteral(" / ") + Number(tg), Number(p), Number(q), {}, {}});
    }

    QStringList& cells_;
    QStringList lighting_;
    Load lightingSum_;
};

// The rows a block scans: every child but the last, the totals row.
template <class Record>
QList<Record*> ScannedRows(const Record& root)
{
    if (root.Children == nullptr || root.Children->isEmpty())
        return {};
    return root.Children->mid(0, root.Children->size() - 1);
}

// The section's design load from its totals row (the last child) at the
// cells of Pр, Qр and Sр.
template <class Record>
SectionLoad TotalsOf(const Record& root, int pCell, int qCell, int sCell)
{
    if (root.Children == nullptr || root.Children->isEmpty())
        return {};
    const Record* totals = root.Children->last();
    return {totals->Cells[pCell], totals->Cells[qCell], totals->Cells[sCell]};
}

// Builds into fresh lists so that a refusal leaves the form as it was; a
// failure names the section it met.
template <class Record, class BuildBlock>
void Build(const QList<Record*>* roots, QStringList& cells, QSet<int>& nameAt, int titleCell, BuildBlock block)
{
    QStringList built;
    QSet<int> names;
    if (roots != nullptr) {
        for (const Record* root : *roots) {
            if (!root->IsSectionRoot)
                continue;
            const QString& title = root->Cells[titleCell];
            try {
                Block b(built, names, title);
                block(*root, b);
            } catch (const EConvertError& e) {
                throw EConvertError(QStringLiteral("Формуляр (Ф202-90) не составлен. Секция «%1»: %2")
                                        .arg(title.simplified(), e.Message()));
            }
        }
    }
    cells = built;
    nameAt = names;
}

}  // namespace

void BuildSp(const QList<SpList*>* roots, QStringList& cells, QSet<int>& nameAt)
{
    Build<SpList>(roots, cells, nameAt, 6, [](const SpList& root, Block& block) {
        for (const SpList* row : ScannedRows(root)) {
            if (!row->IsLightingRow)
                continue;
            const double cos = Required(row->Cells[16], QStringLiteral("не задан cos осветительной нагрузки."));
            if (!(cos > 0.0 && cos <= 1.0))
                throw EConvertError(
                    QStringLiteral("cos осветительной нагрузки %1 лежит вне пределов от 0 до 1.").arg(row->Cells[16]));
            const double tg = LoadFormulas::TanPhi(cos);
            auto value = [](const QString& text) { return text.trimmed().isEmpty() ? QString() : Number(ParseReal(text)); };
            block.LightingLoad(row->Cells[16] + QStringLiteral(" / ") + Number(tg), value(row->Cells[17]),
                               value(row->Cells[18]));
        }
        block.Finish(TotalsOf(root, 17, 18, 19), root.Cells[23], root.Cells[24], root.Cells[25]);
    });
}

void BuildRtm(const QList<RTMList*>* roots, QStringList& cells, QSet<int>& nameAt)
{
    Build<RTMList>(roots, cells, nameAt, 2, [](const RTMList& root, Block& block) {
        // Kp and nэ come from the totals row, read only when a lighting row
        // needs them: the section's Pр = Kp · ΣKi·Pн takes the lighting rows
        // with the same Kp, its Qр their Qс by 1,1 up to nэ = 10.
        auto kp = [&root] {
            const double value = Required(root.Children->last()->Cells[19], QStringLiteral("не задан коэффициент Кр."));
            if (!(value > 0.0))
                throw EConvertError(QStringLiteral("коэффициент Кр %1 не больше 0.").arg(value));
            return value;
        };
        auto reactiveFactor = [&root] {
            const double ne = Required(root.Children->last()->Cells[23],
                                       QStringLiteral("не задано эффективное число электроприемников nэ."));
            return ne <= 10.0 ? 1.1 : 1.0;
        };
        for (const RTMList* row : ScannedRows(root)) {
            if (!row->IsLightingRow)
                continue;
            const QString& c13 = row->Cells[13];
            const QString& c14 = row->Cells[14];
            const QString p = c13.trimmed().isEmpty() ? QString() : Number(kp() * ParseReal(c13));
            const QString q = c14.trimmed().isEmpty() ? QString() : Number(reactiveFactor() * ParseReal(c14));
            block.LightingLoad(row->Cells[21] + QStringLiteral(" / ") + row->Cells[22], p, q);
        }
        block.Finish(TotalsOf(root, 15, 16, 17), root.Cells[25], root.Cells[26], root.Cells[27]);
    });
}

}  // namespace F20290Rows
