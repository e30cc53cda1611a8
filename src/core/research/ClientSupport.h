#pragma once

#include "core/json/PointerJson.h"
#include "core/net/RequestOutcome.h"
#include "core/settings/Settings.h"

#include <QList>
#include <QString>
#include <QStringView>

// What the two service clients share.
namespace kw {

// The address of a service request: the endpoint as the settings give it now (a trailing "/"
// dropped, so that "https://host/" and "https://host" mean the same) followed by `path`, which
// starts with "/" and is sent exactly as it stands.
QString ServiceUrl(Setting endpoint, QStringView path);

// An answer as a read-only document; one that is not JSON reads as nothing. Every answer of
// both services is a JSON object (one without data says so in its members): anything else
// marks `outcome` (when given) as unreadable.
rg_KavelShiChuang_JSONZhiChi::rg_YYJSONZhiDouDuiXiangLei ParseAnswer(
    const QString &answer, RequestOutcome *outcome = nullptr);
// For answers that are scanned as text: marks `outcome` as unreadable when the answer is not a
// JSON object. Parses only when there is an answered outcome to mark.
void CheckAnswer(const QString &answer, RequestOutcome *outcome);

// One record for each element of the answer's array member "data", read by `read` from an
// object wrapper on the element; none when there is no such array.
template<typename Read>
auto ReadDataArray(const QString &answer, Read read, RequestOutcome *outcome = nullptr)
{
    const auto data = ParseAnswer(answer, outcome).GetArray(u"data");
    QList<decltype(read(data.ObjectAt(0)))> records;
    records.reserve(data.Count());
    for (int i = 0; i < data.Count(); ++i)
        records.append(read(data.ObjectAt(i)));
    return records;
}

// Paths that share a prefix ("/<key>" of an object member), made in one buffer:
// path(u"/monthly/pc") is prefix + "/monthly/pc", valid until the next call.
class PathBuilder final
{
public:
    explicit PathBuilder(QString prefix)
        : m_path(std::move(prefix))
        , m_prefixLength(m_path.size())
    { }

    QStringView operator()(QStringView rest)
    {
        m_path.truncate(m_prefixLength);
        m_path += rest;
        return m_path;
    }

private:
    QString m_path;
    qsizetype m_prefixLength;
};

} // namespace kw
