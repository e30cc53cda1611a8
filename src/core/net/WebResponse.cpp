/*
 * Fills a response's cookies and redirect target from its raw header lines, compares responses
 * member by member, and streams all seven members in a fixed order and width. A response written
 * with operator<< therefore reads back equal with operator>>.
 */
#include "core/net/WebResponse.h"

#include <QDataStream>

namespace rg_Kavel_ShiChuang_WangLao {
namespace {

QString WithoutLineEnd(QString line)
{
    // Header lines keep the line end they arrived with; both CRLF and a bare LF are removed, so
    // "a=1\r\n" gives "a=1".
    if (line.endsWith(QLatin1String("\r\n")))
        line.chop(2);
    else if (line.endsWith(u'\n'))
        line.chop(1);
    return line;
}

} // namespace

void rg_WangYeFangWenXiangYingLei::ReadHeaderLines()
{
    // The names are compared without regard to case (HTTP/2 sends them in lower case), and the
    // value is taken from a fixed place: after "Set-Cookie: " and "Location: ".
    static const QString setCookie = QStringLiteral("Set-Cookie");
    static const QString location = QStringLiteral("Location");
    for (const QString &line : std::as_const(m_headerLines)) {
        if (line.startsWith(setCookie, Qt::CaseInsensitive))
            m_cookies.append(WithoutLineEnd(line.mid(setCookie.size() + 2)));
        else if (line.startsWith(location, Qt::CaseInsensitive))
            m_location = WithoutLineEnd(line.mid(location.size() + 2));
    }
}

bool rg_WangYeFangWenXiangYingLei::operator==(const rg_WangYeFangWenXiangYingLei &other) const
{
    return m_body == other.m_body && m_cookies == other.m_cookies
        && m_headerLines == other.m_headerLines && m_location == other.m_location
        && m_redirectCount == other.m_redirectCount && m_statusCode == other.m_statusCode
        && m_totalTime == other.m_totalTime;
}

QDataStream &operator<<(QDataStream &stream, const rg_WangYeFangWenXiangYingLei &r)
{
    return stream << r.m_body << r.m_cookies << r.m_headerLines << r.m_location
                  << qint32(r.m_redirectCount) << qint32(r.m_statusCode) << qint64(r.m_totalTime);
}

QDataStream &operator>>(QDataStream &stream, rg_WangYeFangWenXiangYingLei &r)
{
    // Read into fixed-width locals that match the widths operator<< wrote, then stored in the
    // members.
    qint32 redirectCount = 0;
    qint32 statusCode = 0;
    qint64 totalTime = 0;
    stream >> r.m_body >> r.m_cookies >> r.m_headerLines >> r.m_location >> redirectCount
        >> statusCode >> totalTime;
    r.m_redirectCount = redirectCount;
    r.m_statusCode = statusCode;
    r.m_totalTime = totalTime;
    return stream;
}

} // namespace rg_Kavel_ShiChuang_WangLao
