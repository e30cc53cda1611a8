/*
 * Shared helpers of the service clients: building a request's address from the current setting,
 * and parsing an answer while marking the outcome from whether it parsed as a JSON object.
 */
#include "core/research/ClientSupport.h"

namespace kw {

QString ServiceUrl(Setting endpoint, QStringView path)
{
    return AddressWithPath(Settings::Current().Value(endpoint), path);
}

rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei ParseAnswer(
    const QString &answer, RequestOutcome *outcome)
{
    rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei document;
    document.Parse(answer);
    // MarkUnreadable is given whether the parse produced an object; without an outcome the
    // document is only returned.
    if (outcome)
        outcome->MarkUnreadable(document.IsObject());
    return document;
}

void CheckAnswer(const QString &answer, RequestOutcome *outcome)
{
    // The parsed document is thrown away; the call is made only so that a not yet failed outcome
    // is marked by the answer's shape.
    if (outcome && !outcome->Failed())
        ParseAnswer(answer, outcome);
}

} // namespace kw
