/*
 * Compares the summary texts of two services and lists the figures that disagree. Each text is
 * read as a C-locale number, and a figure is compared only when both sides read above 0: search
 * volume by ratio, competition by the band the lists' competition rule gives.
 */
#include "core/insight/Disagreement.h"

#include "core/results/ListSorting.h"

#include <QLocale>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// The number a whole figure text is, when it is one above 0.
std::optional<double> PositiveNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

QStringList Disagreement(const ServiceFigures &itemscout, const ServiceFigures &panda)
{
    QStringList figures;
    const auto searchA = PositiveNumber(itemscout.searchVolume);
    const auto searchB = PositiveNumber(panda.searchVolume);
    // E.g. 100 and 250: 250 > 200, so 搜索量 is listed; 100 and 200 are not, because the test is
    // strictly more than twice.
    if (searchA && searchB && std::max(*searchA, *searchB) > 2 * std::min(*searchA, *searchB))
        figures.append(u"搜索量"_s);
    if (PositiveNumber(itemscout.competition) && PositiveNumber(panda.competition)
        && CompetitionBand(itemscout.competition) != CompetitionBand(panda.competition))
        figures.append(u"竞争率"_s);
    return figures;
}

} // namespace kw
