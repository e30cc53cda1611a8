/*
 * A pull scanner over the XML of one workbook part. The constructor settles on UTF-8 bytes: UTF-16
 * input is re-encoded, and a UTF-8 byte-order mark is skipped. Each Next call then moves m_pos
 * forward and returns one token. m_open keeps the qualified names of the open elements, so each
 * end tag must match and nesting is capped. The first failure sticks, and every later call answers
 * Error. Attribute and Text resolve entities only when asked, and ElementText and SkipElement are
 * loops over Next that read or pass over a whole element.
 */
#include "core/results/XmlScanner.h"

#include <QStringDecoder>

#include <cstring>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// Only the four blanks XML allows between markup count; other control bytes are not skipped as
// space.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A name runs up to one of these, so "<a/>" yields "a" and "<a b='1'>" yields "a".
bool EndsName(char c)
{
    return IsSpace(c) || c == '/' || c == '>' || c == '=';
}

// "x:row" gives "row". Prefixes are never checked against namespace declarations, so callers match
// by local name alone.
QByteArrayView LocalPart(QByteArrayView name)
{
    const qsizetype colon = name.lastIndexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// Appends the character with the given code, if XML allows it.
bool AppendCode(QString *out, char32_t code)
{
    // The characters XML permits: surrogate codes and 0xFFFE/0xFFFF are excluded, so "&#xD800;"
    // makes Resolve fail.
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD
                         || (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD)
                         || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed)
        return false;
    out->append(QString::fromUcs4(&code, 1));
    return true;
}

} // namespace

XmlScanner::XmlScanner(const QByteArray &xml)
{
    // Only a UTF-16 byte-order mark, in either byte order, selects UTF-16; UTF-16 input without
    // one is scanned as bytes.
    const bool utf16 = xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF");
    if (utf16) {
        // The re-encoded bytes live in m_converted so m_data stays valid for the scanner's life.
        // Otherwise m_data points into the caller's array, which must outlive the scanner.
        QStringDecoder decoder(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        m_converted = QString(decoder(xml)).toUtf8();
        m_data = m_converted.constData();
        m_size = m_converted.size();
    } else {
        m_data = xml.constData();
        m_size = xml.size();
        // Skipped so the mark is not read as character data before the root, which Next would
        // refuse as non-blank text.
        if (xml.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }
}

// Only the first reason is kept, with the offset where it arose. Moving m_pos to the end stops any
// scanning loop.
XmlScanner::Token XmlScanner::Fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = u"%1 (at byte %2)"_s.arg(why).arg(m_pos);
    m_pos = m_size;
    return Token::Error;
}

XmlScanner::Token XmlScanner::Next()
{
    if (!m_error.isEmpty())
        return Token::Error;
    // A self-closing tag gives its StartElement first and this EndElement on the next call. m_name
    // still holds that element's name.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_open.removeLast();
        return Token::EndElement;
    }
    while (m_pos < m_size) {
        if (m_data[m_pos] == '<') {
            // A comment or processing instruction gives no token: the loop goes on past it, so
            // that any number of them in a row costs no stack.
            if (const std::optional<Token> token = ScanTag())
                return *token;
            continue;
        }
        // Character data up to the next tag; outside the root only blanks are allowed.
        const char *start = m_data + m_pos;
        // Text runs up to the next "<" or the end of the data. Entities in it stay unresolved
        // until Text() is called.
        const void *lt = std::memchr(start, '<', size_t(m_size - m_pos));
        const qsizetype end = lt ? static_cast<const char *>(lt) - m_data : m_size;
        m_text = QByteArrayView(start, end - m_pos);
        m_pos = end;
        m_cdata = false;
        // Blanks before or after the root, such as a newline after the declaration, are passed
        // over without a token.
        if (m_open.isEmpty()) {
            for (char c : m_text)
                if (!IsSpace(c))
                    return Fail(u"text outside the root element"_s);
            continue;
        }
        return Token::Text;
    }
    if (!m_open.isEmpty())
        return Fail(u"the part ends inside <%1>"_s.arg(QString::fromUtf8(m_open.last())));
    if (!m_seenRoot)
        return Fail(u"no root element"_s);
    return Token::End;
}

std::optional<XmlScanner::Token> XmlScanner::ScanTag()
{
    const QByteArrayView rest(m_data + m_pos, m_size - m_pos);
    if (rest.startsWith("<?")) {
        // The "<?xml ...?>" declaration is passed over here like any processing instruction,
        // wherever it stands.
        const qsizetype end = rest.indexOf("?>");
        if (end < 0)
            return Fail(u"unterminated processing instruction"_s);
        m_pos += end + 2;
        return std::nullopt;
    }
    if (rest.startsWith("<!--")) {
        // The search starts after "<!--", so "<!-->" does not count as a closed comment.
        const qsizetype end = rest.indexOf("-->", 4);
        if (end < 0)
            return Fail(u"unterminated comment"_s);
        m_pos += end + 3;
        return std::nullopt;
    }
    if (rest.startsWith("<![CDATA[")) {
        if (m_open.isEmpty())
            return Fail(u"CDATA outside the root element"_s);
        const qsizetype end = rest.indexOf("]]>", 9);
        if (end < 0)
            return Fail(u"unterminated CDATA section"_s);
        // CDATA content is kept raw, and m_cdata tells Text() not to resolve entities in it.
        m_text = rest.sliced(9, end - 9);
        m_cdata = true;
        m_pos += end + 3;
        return Token::Text;
    }
    // A document type declaration is refused. This means entity declarations never occur, and only
    // the five predefined entities and character references can expand.
    if (rest.startsWith("<!"))
        return Fail(u"a document type declaration or unknown markup"_s);

    const bool closing = rest.startsWith("</");
    qsizetype i = closing ? 2 : 1;
    const qsizetype nameStart = i;
    while (i < rest.size() && !EndsName(rest[i]))
        ++i;
    const QByteArrayView qualified = rest.sliced(nameStart, i - nameStart);
    if (qualified.isEmpty())
        return Fail(u"a tag without a name"_s);

    if (closing) {
        while (i < rest.size() && IsSpace(rest[i]))
            ++i;
        if (i >= rest.size() || rest[i] != '>')
            return Fail(u"malformed end tag"_s);
        // The whole qualified name must match, prefix included: "</x:a>" does not close "<a>".
        if (m_open.isEmpty() || m_open.last() != qualified)
            return Fail(u"</%1> does not close the open element"_s.arg(QString::fromUtf8(qualified)));
        m_open.removeLast();
        m_name = LocalPart(qualified);
        m_pos += i + 1;
        return Token::EndElement;
    }

    if (m_open.isEmpty() && m_seenRoot)
        return Fail(u"a second root element"_s);
    // From here on, the previous start tag's attributes are gone. Each start tag's attributes
    // replace them.
    m_attributes.clear();
    while (true) {
        while (i < rest.size() && IsSpace(rest[i]))
            ++i;
        if (i >= rest.size())
            return Fail(u"unterminated start tag"_s);
        if (rest[i] == '>') {
            ++i;
            break;
        }
        if (rest[i] == '/') {
            if (i + 1 >= rest.size() || rest[i + 1] != '>')
                return Fail(u"malformed empty-element tag"_s);
            i += 2;
            m_pendingEnd = true;
            break;
        }
        const qsizetype attributeStart = i;
        while (i < rest.size() && !EndsName(rest[i]))
            ++i;
        const QByteArrayView attribute = rest.sliced(attributeStart, i - attributeStart);
        while (i < rest.size() && IsSpace(rest[i]))
            ++i;
        if (attribute.isEmpty() || i >= rest.size() || rest[i] != '=')
            return Fail(u"malformed attribute"_s);
        ++i;
        while (i < rest.size() && IsSpace(rest[i]))
            ++i;
        if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\''))
            return Fail(u"unquoted attribute value"_s);
        const char quote = rest[i];
        const qsizetype valueStart = ++i;
        // The value ends at the next matching quote, so the other quote character may appear
        // inside it.
        const qsizetype valueEnd = rest.indexOf(quote, valueStart);
        if (valueEnd < 0)
            return Fail(u"unterminated attribute value"_s);
        const QByteArrayView value = rest.sliced(valueStart, valueEnd - valueStart);
        if (value.contains('<'))
            return Fail(u"'<' in an attribute value"_s);
        // Kept by local name: a lookup for "id" can match "r:id", and the first such attribute in
        // the tag wins.
        m_attributes.append({LocalPart(attribute), value});
        i = valueEnd + 1;
        if (i < rest.size() && !IsSpace(rest[i]) && rest[i] != '>' && rest[i] != '/')
            return Fail(u"attributes not separated"_s);
    }
    // The depth is checked only after the whole tag has parsed, so a malformed tag reports its own
    // fault first.
    if (m_open.size() >= DepthLimit)
        return Fail(u"nests deeper than %1 levels"_s.arg(DepthLimit));
    m_open.append(qualified);
    m_seenRoot = true;
    m_name = LocalPart(qualified);
    m_pos += i;
    return Token::StartElement;
}

bool XmlScanner::Resolve(QByteArrayView raw, QString *out) const
{
    // When there is no "&", the bytes decode as they are.
    if (!raw.contains('&')) {
        *out = QString::fromUtf8(raw);
        return true;
    }
    out->clear();
    qsizetype done = 0;
    while (done < raw.size()) {
        const qsizetype amp = raw.indexOf('&', done);
        if (amp < 0) {
            out->append(QString::fromUtf8(raw.sliced(done)));
            break;
        }
        out->append(QString::fromUtf8(raw.sliced(done, amp - done)));
        const qsizetype semicolon = raw.indexOf(';', amp);
        // Bounding the gap to 12 keeps the search short, and every valid reference fits:
        // "&#x10FFFF;" has its ";" 9 bytes after the "&".
        if (semicolon < 0 || semicolon - amp > 12)
            return false;
        const QByteArrayView entity = raw.sliced(amp + 1, semicolon - amp - 1);
        if (entity == "lt")
            out->append(u'<');
        else if (entity == "gt")
            out->append(u'>');
        else if (entity == "amp")
            out->append(u'&');
        else if (entity == "quot")
            out->append(u'"');
        else if (entity == "apos")
            out->append(u'\'');
        else if (entity.startsWith('#')) {
            const bool hex = entity.startsWith("#x");
            bool ok = false;
            // "#x41" parses 41 as hex to give 'A', and "#65" parses as decimal to the same. Text
            // that is not a number, such as "#xZZ", fails.
            const uint code = entity.sliced(hex ? 2 : 1).toByteArray().toUInt(&ok, hex ? 16 : 10);
            if (!ok || !AppendCode(out, char32_t(code)))
                return false;
        } else {
            return false; // no other entity exists here
        }
        done = semicolon + 1;
    }
    return true;
}

QString XmlScanner::Attribute(QByteArrayView localName, bool *found) const
{
    for (const AttributeSpan &attribute : m_attributes)
        if (attribute.name == localName) {
            QString value;
            // A value with a bad reference comes back empty, but *found is still set to true.
            const bool ok = Resolve(attribute.value, &value);
            if (found)
                *found = true;
            return ok ? value : QString();
        }
    if (found)
        *found = false;
    return {};
}

QByteArrayView XmlScanner::RawAttribute(QByteArrayView localName) const
{
    for (const AttributeSpan &attribute : m_attributes)
        if (attribute.name == localName)
            return attribute.value;
    return {};
}

QString XmlScanner::Text()
{
    if (m_cdata)
        return QString::fromUtf8(m_text);
    QString text;
    // A bad reference puts the scanner into its failed state, so the next Next answers Error.
    if (!Resolve(m_text, &text))
        Fail(u"an unknown entity or character reference"_s);
    return text;
}

QString XmlScanner::ElementText()
{
    // This is meant to be called just after a StartElement. It collects text from nested elements
    // too, so "<t>a<b>c</b>d</t>" gives "acd", and it stops once Depth() drops below its value on
    // entry.
    const int depth = Depth();
    QString text;
    while (true) {
        switch (Next()) {
        case Token::Text:
            text += Text();
            break;
        case Token::EndElement:
            if (Depth() < depth)
                return text;
            break;
        case Token::StartElement:
            break;
        case Token::End:
        case Token::Error:
            return text;
        }
    }
}

void XmlScanner::SkipElement()
{
    // This stops at the end tag that brings Depth() below its value on entry, or at End or Error.
    // A failure is left for the caller to find through the next Next.
    const int depth = Depth();
    while (true) {
        const Token token = Next();
        if (token == Token::End || token == Token::Error
            || (token == Token::EndElement && Depth() < depth))
            return;
    }
}

} // namespace kw
