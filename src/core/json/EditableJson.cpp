/*
 * Wraps a jsoncpp value as the root of an editable JSON object or array, addressed by the plain
 * names and "//" paths the header describes. StepsOf turns a name into member and element steps,
 * judged against the root. Find walks those steps read-only and stops at the first missing one.
 * SetMember walks them through jsoncpp's creating operator[], so missing members and elements
 * appear as null on the way. GetText and ToText write non-ASCII characters as UTF-8 rather than
 * escapes.
 */
#include "core/json/EditableJson.h"

#include "core/runtime/DefinitionText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <QList>

#include <memory>
#include <optional>

namespace rg_KavelShiChuang_JSONCaoZuo {

namespace {

// One step of a name: a member (by its UTF-8 name) or an array element.
struct Step
{
    std::string member;
    int index = -1; // >= 0: an element
};

// The steps of a name, or nothing when the path fails.
std::optional<QList<Step>> StepsOf(QStringView name, const Json::Value &root)
{
    if (!name.startsWith(u"//")) {
        if (!root.isArray())
            return QList<Step> {{name.toUtf8().toStdString()}};
        const int index = kw::ReadDefinitionInt(name);
        // On an array root the whole name is read as an index, and a negative reading fails.
        if (index < 0)
            return std::nullopt;
        return QList<Step> {{{}, index}};
    }
    QList<Step> steps;
    for (const QString &segment : kw::SplitText(name.mid(2), u".")) {
        const qsizetype open = segment.indexOf(u'[');
        if (open < 0) {
            steps.append({segment.toUtf8().toStdString()});
            continue;
        }
        const qsizetype close = segment.indexOf(u']', open + 1);
        // Empty brackets or a missing "]" fail the whole path, not just that segment.
        if (close < 0 || close == open + 1)
            return std::nullopt;
        const int index = kw::ReadDefinitionInt(QStringView(segment).mid(1, close - 1));
        if (index < 0)
            return std::nullopt;
        steps.append({{}, index});
    }
    return steps;
}

QString Utf8Text(const Json::Value &value)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    // getString hands back the bytes with their end, so a string holding a NUL keeps all its text.
    value.getString(&begin, &end);
    return QString::fromUtf8(begin, end - begin);
}

QString JsonText(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    return QString::fromStdString(Json::writeString(builder, value));
}

} // namespace

rg_JSONJiChuLei::rg_JSONJiChuLei(Json::Value root)
    : m_root(std::move(root))
{ }

bool rg_JSONJiChuLei::Parse(const QString &text)
{
    return Parse(text.toUtf8());
}

bool rg_JSONJiChuLei::Parse(const QByteArray &utf8)
{
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(utf8.constData(), utf8.constData() + utf8.size(), &m_root, &errors);
    } catch (const Json::Exception &) {
        parsed = false; // nested too deeply for the reader
    }
    // A text holding only a scalar such as "3" parses but is refused, though m_root keeps that
    // value.
    return parsed && (m_root.isArray() || m_root.isObject());
}

const Json::Value *rg_JSONJiChuLei::Find(QStringView name) const
{
    const auto steps = StepsOf(name, m_root);
    if (!steps)
        return nullptr;
    const Json::Value *current = &m_root;
    for (const Step &step : *steps) {
        if (step.index >= 0) {
            // An index at or past the size selects nothing, so a missing element is told apart
            // from a null one.
            if (!current->isArray() || Json::ArrayIndex(step.index) >= current->size())
                return nullptr;
            current = &(*current)[Json::ArrayIndex(step.index)];
        } else {
            if (!current->isObject())
                return nullptr;
            // Matching by begin and end pointers also finds names that hold NUL bytes; nullptr
            // means no such member.
            current = current->find(step.member.data(), step.member.data() + step.member.size());
            if (!current)
                return nullptr;
        }
    }
    return current;
}

QString rg_JSONJiChuLei::GetText(QStringView name) const
{
    const Json::Value *value = Find(name);
    // A null value and a missing one both give the empty text.
    if (!value || value->isNull())
        return {};
    if (value->isString())
        return Utf8Text(*value);
    if (value->isArray() || value->isObject())
        return JsonText(*value);
    // Numbers and Booleans use asString, so 3 gives "3" and true gives "true".
    return QString::fromStdString(value->asString());
}

QString rg_JSONJiChuLei::ToText() const
{
    return JsonText(m_root);
}

rg_JSONDuiXiangLei::rg_JSONDuiXiangLei()
    : rg_JSONJiChuLei(Json::Value(Json::objectValue))
{ }

bool rg_JSONDuiXiangLei::SetMember(QStringView name, const Json::Value &value)
{
    const auto steps = StepsOf(name, m_root);
    if (!steps)
        return false;
    // Only values that exist can refuse a step; what is created here is null and takes any.
    Json::Value *current = &m_root;
    for (const Step &step : *steps) {
        if (step.index >= 0) {
            // jsoncpp's operator[] on an array with too few elements grows it: setting [2] on an
            // empty array leaves elements 0 and 1 null.
            if (!current->isNull() && !current->isArray())
                return false;
            current = &(*current)[Json::ArrayIndex(step.index)];
        } else {
            if (!current->isNull() && !current->isObject())
                return false;
            current = &(*current)[step.member];
        }
    }
    *current = value;
    return true;
}

bool rg_JSONDuiXiangLei::SetMember(QStringView name, const rg_JSONJiChuLei &value)
{
    return SetMember(name, value.Root());
}

bool rg_JSONDuiXiangLei::SetMember(QStringView name, const QString &text)
{
    // toStdString gives the UTF-8 bytes that jsoncpp stores strings as.
    return SetMember(name, Json::Value(text.toStdString()));
}

rg_JSONShuZuLei::rg_JSONShuZuLei()
    : rg_JSONJiChuLei(Json::Value(Json::arrayValue))
{ }

bool rg_JSONShuZuLei::Append(int value)
{
    // A root that has become null still accepts the value, since jsoncpp's append turns null into
    // an array.
    if (!m_root.isNull() && !m_root.isArray())
        return false;
    m_root.append(Json::Value(value));
    return true;
}

int ToInt(const Json::Value &value)
{
    switch (value.type()) {
    case Json::stringValue:
        // Strings go through ReadDefinitionInt on their UTF-8 text; arrays and objects give 0
        // here, because asInt throws for them.
        return kw::ReadDefinitionInt(Utf8Text(value));
    case Json::arrayValue:
    case Json::objectValue:
        return 0;
    default:
        return value.asInt();
    }
}

} // namespace rg_KavelShiChuang_JSONCaoZuo
