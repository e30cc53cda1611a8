#include "core/research/ClientSupport.h"

namespace kw {

QString ServiceUrl(Setting endpoint, QStringView path)
{
    QString url = Settings::Current().Value(endpoint);
    while (url.endsWith(u'/'))
        url.chop(1);
    url.append(path);
    return url;
}

rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei ParseAnswer(
    const QString &answer, RequestOutcome *outcome)
{
    rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei document;
    document.Parse(answer);
    if (outcome)
        outcome->MarkUnreadable(document.IsObject());
    return document;
}

void CheckAnswer(const QString &answer, RequestOutcome *outcome)
{
    if (outcome && !outcome->Failed())
        ParseAnswer(answer, outcome);
}

} // namespace kw
