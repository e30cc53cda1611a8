/*
 * Writes JSON string literals into a byte buffer by hand and checks stored JSON texts with
 * rapidjson. AppendJsonText quotes a text's UTF-8 bytes, escaping quotes, backslashes and control
 * characters; AppendJsonTextOrNull writes null for no text; CheckedJsonArray passes a text through
 * only when it parses as one array.
 */
#include "core/timeline/TimelineJson.h"

namespace kw {

void AppendJsonText(QByteArray &out, QStringView text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += Hex[(c >> 4) & 0xF];
                out += Hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendJsonTextOrNull(QByteArray &out, const std::optional<QString> &text)
{
    if (text)
        AppendJsonText(out, *text);
    else
        out += "null";
}

} // namespace kw

#include <rapidjson/document.h>

namespace kw {

QByteArray CheckedJsonArray(const QByteArray &json)
{
    rapidjson::Document document;
    document.Parse(json.constData(), size_t(json.size()));
    return !document.HasParseError() && document.IsArray() ? json : QByteArray("[]");
}

} // namespace kw
