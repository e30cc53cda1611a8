/*
 * Implements the shared reads of the pointer-path wrappers. Keys and paths arrive as any Qt string
 * view, are turned into UTF-8 bytes by Utf8Bytes for the span of one call, and are passed with the
 * document's MemberIndex to the lookup functions; the typed getters then convert the found value.
 * Parsing and the stream form replace the held document, and a failure leaves the caller's
 * fallback document in place.
 */
#include "core/json/JsonWrapper.h"

#include "core/json/JsonDocument.h"
#include "core/json/JsonLookup.h"

#include <QDataStream>

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace kw {

namespace {

// The UTF-8 bytes of a key or path, converted without allocating for short ASCII texts.
class Utf8Bytes
{
    // The view may point into m_short or m_long, so a copy or move would leave it pointing into
    // the old object.
    Q_DISABLE_COPY_MOVE(Utf8Bytes) // the view may point into this object

public:
    explicit Utf8Bytes(QAnyStringView text)
    {
        text.visit([this](auto view) {
            using View = decltype(view);
            const auto size = std::size_t(view.size());
            if constexpr (std::is_same_v<View, QUtf8StringView>) {
                // UTF-8 is viewed in place; the view is valid only while the caller's text is,
                // which covers one full expression such as Utf8Bytes(key).View() passed into a
                // call.
                m_view = std::string_view(view.data(), size);
            } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
                const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
                // Latin-1 equals UTF-8 only for bytes below 0x80, so such text is viewed in place
                // and anything else is converted.
                if (std::all_of(view.data(), view.data() + size, ascii))
                    m_view = std::string_view(view.data(), size);
                else
                    Keep(QString(view).toUtf8());
            } else {
                const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
                // UTF-16 of at most 128 ASCII characters is narrowed into m_short without
                // allocating; longer or non-ASCII text is converted into m_long.
                if (size <= sizeof(m_short) && std::all_of(view.begin(), view.end(), ascii)) {
                    std::transform(view.begin(), view.end(), m_short,
                        [](QChar c) { return char(c.unicode()); });
                    m_view = std::string_view(m_short, size);
                } else {
                    Keep(view.toUtf8());
                }
            }
        });
    }
    std::string_view View() const { return m_view; }

private:
    void Keep(QByteArray utf8)
    {
        m_long = std::move(utf8);
        m_view = std::string_view(m_long.constData(), std::size_t(m_long.size()));
    }

    char m_short[128];
    QByteArray m_long;
    std::string_view m_view;
};

} // namespace

// A value without its document is dropped, so a non-null m_value always has a document whose
// Index() the lookups below can use.
JsonWrapper::JsonWrapper(std::shared_ptr<Document> document, rapidjson::Value *value)
    : m_document(std::move(document))
    , m_value(m_document ? value : nullptr)
{ }

QString JsonWrapper::ToText() const
{
    return QString::fromUtf8(json::WriteJson(m_value, json::Layout::Pretty));
}

bool JsonWrapper::ParseUtf8(QByteArray utf8, std::shared_ptr<Document> fallback)
{
    m_document = Document::Parse(std::move(utf8));
    const bool parsed = m_document != nullptr;
    // On failure m_value becomes the fallback's root: nullptr both for no fallback and for an
    // empty document.
    if (!parsed)
        m_document = std::move(fallback);
    m_value = m_document ? m_document->Root() : nullptr;
    return parsed;
}

rapidjson::Value *JsonWrapper::Member(QAnyStringView key) const
{
    // Returns before converting the key when the value cannot have members.
    if (!m_value || !m_value->IsObject())
        return nullptr;
    return json::FindMember(m_value, Utf8Bytes(key).View(), &m_document->Index());
}

rapidjson::Value *JsonWrapper::At(QAnyStringView path) const
{
    if (!m_value)
        return nullptr;
    return json::ResolvePointer(m_value, Utf8Bytes(path).View(), &m_document->Index());
}

QString JsonWrapper::GetText(QAnyStringView key) const
{
    return json::TextOf(Member(key));
}
QString JsonWrapper::GetTextAt(QAnyStringView path) const
{
    return json::TextOf(At(path));
}
int JsonWrapper::GetInt(QAnyStringView key) const
{
    return json::IntOf(Member(key));
}
int JsonWrapper::GetIntAt(QAnyStringView path) const
{
    return json::IntOf(At(path));
}
double JsonWrapper::GetReal(QAnyStringView key) const
{
    return json::RealOf(Member(key));
}
double JsonWrapper::GetRealAt(QAnyStringView path) const
{
    return json::RealOf(At(path));
}
QString JsonWrapper::KeyText() const
{
    return json::TextOf(m_value);
}
int JsonWrapper::Count() const
{
    return json::CountOf(m_value);
}
QString JsonWrapper::TextAt(int index) const
{
    return json::TextOf(ElementAt(index));
}

rapidjson::Value *JsonWrapper::ElementAt(int index) const
{
    return json::ElementAt(m_value, index);
}

bool JsonWrapper::IsObject() const
{
    return m_value && m_value->IsObject();
}

int JsonWrapper::MemberCount() const
{
    return m_value && m_value->IsObject() ? int(m_value->MemberCount()) : 0;
}

rapidjson::Value *JsonWrapper::MemberKeyAt(int index) const
{
    if (index < 0 || index >= MemberCount())
        return nullptr;
    // The member's name value, so a wrapper on it reads the key through TextOf.
    return &(m_value->MemberBegin() + index)->name;
}

rapidjson::Value *JsonWrapper::MemberValueAt(int index) const
{
    if (index < 0 || index >= MemberCount())
        return nullptr;
    return &(m_value->MemberBegin() + index)->value;
}

void JsonWrapper::Save(QDataStream &out, QStringView classKey) const
{
    out << classKey.toString() << json::WriteJson(m_value, json::Layout::Compact);
}

int JsonWrapper::Load(QDataStream &in, QStringView classKey, std::shared_ptr<Document> fallback)
{
    QString key;
    in >> key;
    // A wrong class key leaves the current document untouched; only the stream is marked as
    // failed.
    if (in.status() != QDataStream::Ok || key != classKey) {
        in.setStatus(QDataStream::ReadCorruptData);
        return StreamWrongClass;
    }
    QByteArray text;
    in >> text;
    if (in.status() != QDataStream::Ok)
        text.clear(); // a cut-off text does not parse
    // From here the document is always replaced: by the parsed text, or by fallback when parsing
    // fails.
    if (!ParseUtf8(std::move(text), std::move(fallback))) {
        in.setStatus(QDataStream::ReadCorruptData);
        return StreamParseFailed;
    }
    return StreamOk;
}

} // namespace kw
