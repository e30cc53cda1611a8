#pragma once

#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class QDataStream;

namespace rg_Kavel_ShiChuang_WangLao {

class rg_WangLaoFangWenLei;

// The result of one request. Independent of the access object that made it.
class rg_WangYeFangWenXiangYingLei : public CKavObject
{
public:
    // The answer body exactly as received (after content decoding, when encodings were accepted).
    const QByteArray &Body() const { return m_body; }
    // The values of all Set-Cookie header lines, in arrival order.
    const QStringList &Cookies() const { return m_cookies; }
    // Every header line as libcurl delivered it, line end included: the status line and the
    // empty line that ends each block, for every answer of a redirect chain.
    const QStringList &HeaderLines() const { return m_headerLines; }
    // The value of the last Location header line.
    const QString &Location() const { return m_location; }
    std::int32_t RedirectCount() const { return m_redirectCount; }
    // The HTTP status of the last answer; 0 when none arrived.
    std::int32_t StatusCode() const { return m_statusCode; }
    // Total time of the transfer in microseconds.
    std::int64_t TotalTime() const { return m_totalTime; }

    bool operator==(const rg_WangYeFangWenXiangYingLei &other) const;

    // The members in the order above; the two counts as 4 bytes, the time as 8.
    friend QDataStream &operator<<(QDataStream &stream, const rg_WangYeFangWenXiangYingLei &r);
    friend QDataStream &operator>>(QDataStream &stream, rg_WangYeFangWenXiangYingLei &r);

private:
    friend class rg_WangLaoFangWenLei;

    // Fills Cookies and Location from the header lines.
    void ReadHeaderLines();

    QByteArray m_body;
    QStringList m_cookies;
    QStringList m_headerLines;
    QString m_location;
    std::int32_t m_redirectCount = 0;
    std::int32_t m_statusCode = 0;
    std::int64_t m_totalTime = 0;
};

} // namespace rg_Kavel_ShiChuang_WangLao
