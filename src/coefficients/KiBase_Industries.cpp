// The industry table of the utilisation-factor base, read from the list
// that the data build checks the industry files against, compiled into
// the program (KiIndustriesText.cpp is generated from
// dist/coefficients/ki/industries.csv).
#include "coefficients/KiBase.h"

extern const char* const KiIndustriesCsv;

namespace {

QList<KiIndustry> ParseIndustries(const QString& text)
{
    QList<KiIndustry> out;
    bool header = true;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (header) {  // file;industry;subsections
            header = false;
            continue;
        }
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() != 3)
            continue;
        KiIndustry industry{f[1], f[0], f[2].split(QLatin1Char('|'))};
        if (industry.Subsections == QStringList{KiBase::NoSubsection})
            industry.Subsections.clear();
        out.append(industry);
    }
    return out;
}

}  // namespace

const QList<KiIndustry>& KiBase::Industries()
{
    static const QList<KiIndustry> industries = ParseIndustries(QString::fromUtf8(KiIndustriesCsv));
    return industries;
}
