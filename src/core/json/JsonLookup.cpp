/*
 * Locates and converts RapidJSON values for the wrapper classes. FindMember scans an object's
 * members, or hands objects of 32 members or more to a MemberIndex whose per-object key table is
 * built once under its mutex; ResolvePointer walks a JSON Pointer token by token through
 * FindMember and ElementByToken. The *Of functions turn a found value into a result, empty or zero
 * for other kinds, and WriteJson serialises through WriteTree, which keeps an explicit stack of
 * open containers instead of recursing.
 */
#include "core/json/JsonLookup.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <string>
#include <vector>

namespace kw::json {

namespace {

// Lengths are compared first, so memcmp runs only on keys of equal length; NUL bytes inside a key
// compare like any other byte.
bool SameBytes(const rapidjson::Value &text, std::string_view bytes)
{
    return text.GetStringLength() == bytes.size()
        && std::memcmp(text.GetString(), bytes.data(), bytes.size()) == 0;
}

// Undoes "~1" and "~0"; false for any other "~".
bool UnescapeToken(std::string_view token, std::string &out)
{
    // Reuses the caller's buffer. The pass runs left to right once, so "~01" becomes "~1", not
    // "/": the "~0" is decoded first and the "1" is copied as it stands.
    out.clear();
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '~') {
            out += token[i];
            continue;
        }
        if (i + 1 == token.size() || (token[i + 1] != '0' && token[i + 1] != '1'))
            return false;
        out += token[++i] == '1' ? '/' : '~';
    }
    return true;
}

rapidjson::Value *ElementByToken(rapidjson::Value *array, std::string_view token)
{
    // At most 19 digits keeps the value below 2^64, so the accumulation below cannot overflow; "0"
    // passes, but "01" and "" do not.
    if (token.empty() || token.size() > 19 || (token.size() > 1 && token.front() == '0'))
        return nullptr;
    std::uint64_t index = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return nullptr;
        index = index * 10 + std::uint64_t(c - '0');
    }
    return index < array->Size() ? &(*array)[rapidjson::SizeType(index)] : nullptr;
}

template<typename Writer> void WriteScalar(Writer &writer, const rapidjson::Value &value)
{
    if (value.IsString())
        writer.String(value.GetString(), value.GetStringLength());
    else if (value.IsDouble())
        writer.Double(value.GetDouble());
    else if (value.IsInt64())
        writer.Int64(value.GetInt64());
    else if (value.IsUint64())
        writer.Uint64(value.GetUint64());
    else if (value.IsBool())
        writer.Bool(value.GetBool());
    else
        writer.Null();
}

template<typename Writer> void WriteTree(Writer &writer, const rapidjson::Value &root)
{
    struct Open
    {
        const rapidjson::Value *container;
        rapidjson::SizeType next;
    };
    // Each open container with the position of its next child; this stack stands in for recursion,
    // so depth is bounded only by memory.
    std::vector<Open> open;
    // Writes a value; a container is opened and its children follow from the loop below.
    auto begin = [&](const rapidjson::Value &value) {
        if (value.IsObject()) {
            writer.StartObject();
            open.push_back({&value, 0});
        } else if (value.IsArray()) {
            writer.StartArray();
            open.push_back({&value, 0});
        } else {
            WriteScalar(writer, value);
        }
    };
    begin(root);
    while (!open.empty()) {
        const rapidjson::Value &container = *open.back().container;
        // The cursor advances before begin may push a child, so when that child closes, the parent
        // resumes at its following member or element.
        const rapidjson::SizeType next = open.back().next++;
        if (container.IsObject()) {
            if (next == container.MemberCount()) {
                writer.EndObject();
                open.pop_back();
                continue;
            }
            const auto member = container.MemberBegin() + next;
            writer.Key(member->name.GetString(), member->name.GetStringLength());
            begin(member->value);
        } else {
            if (next == container.Size()) {
                writer.EndArray();
                open.pop_back();
                continue;
            }
            begin(container[next]);
        }
    }
}

} // namespace

rapidjson::Value *MemberIndex::Find(rapidjson::Value *object, std::string_view key)
{
    // The lock covers both building and lookup, so two threads asking about the same object never
    // build its table twice.
    const std::lock_guard lock(m_mutex);
    auto [table, made] = m_tables.try_emplace(object);
    if (made) {
        // Keys are views of the document's own key strings, each mapped to its member position.
        table->second.reserve(object->MemberCount());
        rapidjson::SizeType i = 0;
        for (auto member = object->MemberBegin(); member != object->MemberEnd(); ++member, ++i) {
            const std::string_view name(member->name.GetString(), member->name.GetStringLength());
            table->second.try_emplace(name, i); // the first of equal keys stays
        }
    }
    const auto found = table->second.find(key);
    return found == table->second.end() ? nullptr : &(object->MemberBegin() + found->second)->value;
}

rapidjson::Value *FindMember(rapidjson::Value *object, std::string_view key, MemberIndex *index)
{
    if (!object || !object->IsObject())
        return nullptr;
    // Below this a scan (most keys differ in length) is faster than hashing the key.
    constexpr rapidjson::SizeType IndexedMembers = 32;
    // Both paths give the first member with the key: the scan stops at the first match, and the
    // table keeps the first position of equal keys.
    if (index && object->MemberCount() >= IndexedMembers)
        return index->Find(object, key);
    for (auto member = object->MemberBegin(); member != object->MemberEnd(); ++member) {
        if (SameBytes(member->name, key))
            return &member->value;
    }
    return nullptr;
}

rapidjson::Value *ResolvePointer(rapidjson::Value *from, std::string_view path, MemberIndex *index)
{
    if (!from || path.empty())
        return from;
    if (path.front() != '/')
        return nullptr;
    rapidjson::Value *current = from;
    std::string unescaped;
    std::size_t start = 1;
    while (current) {
        // A token runs from start to the next '/' or the end: for "/a/0" the tokens are "a" then
        // "0"; for "/" it is the empty key.
        const std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view token = path.substr(start, end - start);
        if (token.find('~') != std::string_view::npos) {
            if (!UnescapeToken(token, unescaped))
                return nullptr;
            // The view now points into `unescaped`, which is rewritten only when a later token is
            // unescaped, after this token has been used.
            token = unescaped;
        }
        if (current->IsObject())
            current = FindMember(current, token, index);
        else if (current->IsArray())
            current = ElementByToken(current, token);
        else
            return nullptr;
        // A trailing '/' ("/a/") makes one more, empty token; a null current ends the loop and the
        // result is nothing.
        if (end == path.size())
            break;
        start = end + 1;
    }
    return current;
}

rapidjson::Value *ElementAt(rapidjson::Value *array, qsizetype index)
{
    if (!array || !array->IsArray() || index < 0 || index >= qsizetype(array->Size()))
        return nullptr;
    return &(*array)[rapidjson::SizeType(index)];
}

QString TextOf(const rapidjson::Value *value)
{
    if (!value || !value->IsString())
        return {};
    const char *text = value->GetString();
    const void *nul = std::memchr(text, 0, value->GetStringLength());
    const qsizetype length = nul ? static_cast<const char *>(nul) - text : value->GetStringLength();
    return QString::fromUtf8(text, length);
}

int IntOf(const rapidjson::Value *value)
{
    if (!value || !value->IsNumber() || value->IsDouble())
        return 0;
    // Negative integers come from GetInt64 and are reinterpreted as 64 bits; the casts keep the
    // low 32, so 4294967297 reads as 1 and -1 stays -1.
    const std::uint64_t bits
        = value->IsUint64() ? value->GetUint64() : static_cast<std::uint64_t>(value->GetInt64());
    return static_cast<int>(static_cast<std::uint32_t>(bits));
}

double RealOf(const rapidjson::Value *value)
{
    return value && value->IsDouble() ? value->GetDouble() : 0.0;
}

int CountOf(const rapidjson::Value *value)
{
    return value && value->IsArray() ? int(value->Size()) : 0;
}

QByteArray WriteJson(const rapidjson::Value *value, Layout layout)
{
    if (!value)
        return {};
    rapidjson::StringBuffer buffer;
    if (layout == Layout::Pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 4);
        WriteTree(writer, *value);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        WriteTree(writer, *value);
    }
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

} // namespace kw::json
