#pragma once

#include <QByteArray>
#include <QString>

#include <rapidjson/document.h>

#include <mutex>
#include <string_view>
#include <unordered_map>

// Reads of RapidJSON values by the rules of the pointer-path readers. Every function takes
// nullptr for "nothing" and gives nothing, the empty text or 0 back for it.
namespace kw::json {

// Finds the members of large objects through a table of their keys, made on the first lookup,
// so that reading every member of a large object by key stays linear. Small objects are
// scanned. The objects' members must not change while the index lives (parsed documents never
// change them). Safe to use from several threads.
class MemberIndex
{
public:
    rapidjson::Value *Find(rapidjson::Value *object, std::string_view key);

private:
    using KeyTable = std::unordered_map<std::string_view, rapidjson::SizeType>;
    std::mutex m_mutex;
    std::unordered_map<const rapidjson::Value *, KeyTable> m_tables; // guarded by m_mutex
};

// The first member of an object whose key has exactly these UTF-8 bytes.
rapidjson::Value *FindMember(
    rapidjson::Value *object, std::string_view key, MemberIndex *index = nullptr);

// "" selects `from` itself; "/..." is a JSON Pointer (RFC 6901): "~1" stands for "/", "~0" for
// "~" and any other "~" fails; an array index is "0" or up to 19 digits without a leading zero.
// Any other path selects nothing.
rapidjson::Value *ResolvePointer(
    rapidjson::Value *from, std::string_view path, MemberIndex *index = nullptr);

// Element `index` of an array; nothing when out of range or not an array.
rapidjson::Value *ElementAt(rapidjson::Value *array, qsizetype index);

// A string's text, decoded up to its first NUL; empty for anything else.
QString TextOf(const rapidjson::Value *value);

// The low 32 bits of a number written as an integer that fits 64 bits; 0 for anything else.
int IntOf(const rapidjson::Value *value);

// A number written with a fraction or exponent, or an integer beyond 64 bits; 0 otherwise.
double RealOf(const rapidjson::Value *value);

// Elements of an array; 0 for anything else.
int CountOf(const rapidjson::Value *value);

enum class Layout { Compact, Pretty };

// The value as JSON text (UTF-8); empty for nothing. Pretty: four-space indentation, one
// member or element per line. Written without recursion, so any depth is fine.
QByteArray WriteJson(const rapidjson::Value *value, Layout layout);

} // namespace kw::json
