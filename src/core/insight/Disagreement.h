#pragma once

#include <QString>
#include <QStringList>

namespace kw {

// The figures of one service that the disagreement compares: the summary window's texts of
// 搜索量 and 竞争率.
struct ServiceFigures
{
    QString searchVolume;
    QString competition;
};

// The labels of the figures where itemscout and PANDA Rank disagree enough to mislead, in the
// summary's order: "搜索量" when both are numbers above 0 and the larger is more than twice the
// smaller; "竞争率" when both are numbers above 0 and the summary colours them differently
// (green, blue or neither, by the lists' competition rule). Empty when they agree or a figure
// is missing.
QStringList Disagreement(const ServiceFigures &itemscout, const ServiceFigures &panda);

} // namespace kw
