// Feeds arbitrary bytes to both families of JSON classes and checks what must always hold.
// Input: a key line, a path line, then the JSON text ("data\n/data/0/keyword\n{...}").

#include "core/json/EditableJson.h"
#include "core/json/PointerJson.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace rg_KavelShiChuang_JSONZhiChi;
using namespace rg_KavelShiChuang_JSONCaoZuo;
using namespace Qt::StringLiterals;

namespace {

// Visits at most 64 members or elements of each level, so a large input does not slow every run.
constexpr int MembersVisited = 64;

void Check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A key as a pointer token.
QString Token(QString key)
{
    // Escapes for a JSON Pointer token. '~' must be replaced before '/': "a/b~" becomes "a/b~0"
    // and then "a~1b~0". In the other order the "~1" made for '/' would turn into "~01".
    return key.replace(u'~', u"~0"_s).replace(u'/', u"~1"_s);
}

void ReadAll(const rg_YYJSONZhiDouDuiXiangLei &object, const QString &key, const QString &path)
{
    // A key finds object members only; a path token also indexes arrays.
    if (object.GetArrayAt(u"").Count() == 0) {
        const QString keyPath = u'/' + Token(key);
        Check(object.GetText(key) == object.GetTextAt(keyPath), "text by key and path");
        Check(object.GetInt(key) == object.GetIntAt(keyPath), "integer by key and path");
        const double real = object.GetReal(key);
        const double realAt = object.GetRealAt(keyPath);
        // real != real is true only for NaN, so two NaNs count as the same value.
        Check(real == realAt || (real != real && realAt != realAt), "real by key and path");
    }
    (void)object.GetTextAt(path);
    (void)object.GetIntAt(path);
    (void)object.GetRealAt(path);
    (void)object.KeyText();
    const auto array = object.GetArrayAt(path);
    const int count = array.Count();
    Check(count >= 0, "count");
    // An index equal to the count is one past the last element and must give nothing.
    Check(array.ObjectAt(count).IsNothing(), "element past the end");
    for (int i = 0; i < std::min(count, MembersVisited); ++i) {
        (void)array.TextAt(i);
        (void)array.ObjectAt(i).GetText(key);
    }
    const auto selected = object.GetObjectAt(path);
    // A missing object must also answer nothing for a key lookup and write empty text.
    if (selected.IsNothing())
        Check(selected.GetObject(key).IsNothing() && selected.ToText().isEmpty(), "nothing");
}

void FuzzPointerJson(const QByteArray &text, const QString &key, const QString &path)
{
    rg_YYJSONZhiDouDuiXiangLei object;
    const bool parsed = object.Parse(text);
    // Reads are run before the parse result is checked, so they are also exercised on a document
    // that failed to parse.
    ReadAll(object, key, path);
    if (!parsed) {
        Check(object.IsNothing() && object.ToText().isEmpty(), "failed parse gives nothing");
        return;
    }
    // Each member's key is used both as a key and as a one-token path, and its value is read again
    // with the input's key and path.
    for (int i = 0; i < std::min(object.MemberCount(), MembersVisited); ++i) {
        const QString memberKey = object.MemberKey(i).KeyText();
        ReadAll(object, memberKey, u'/' + Token(memberKey));
        ReadAll(object.MemberValue(i), key, path);
    }

    // What ToText writes reads back to the same document.
    const QString written = object.ToText();
    rg_YYJSONZhiDouDuiXiangLei again;
    Check(again.Parse(written), "written text parses");
    // Writing the parsed text and writing it again must give the same text.
    Check(again.ToText() == written, "written text is stable");

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        object.Save(out);
    }
    QDataStream in(bytes);
    rg_YYJSONZhiDouDuiXiangLei loaded;
    // Load must report StreamOk, and the loaded document must write the same text.
    Check(loaded.Load(in) == kw::StreamOk && loaded.ToText() == written, "stream form");

    rg_YYJSONDuiXiangLei writable;
    // Reached only after the first class parsed the text, so the editable class must accept that
    // same text.
    Check(writable.Parse(text), "both documents parse alike");
    auto array = writable.GetArray(key);
    const auto root = array.Root();
    Check(!root.IsNothing(), "a root is always there");
    // Fetching an array by key must leave the document's written text unchanged.
    Check(writable.ToText() == written, "a new root leaves the old one");
}

void FuzzEditableJson(const QByteArray &text, const QString &key, const QString &path)
{
    rg_JSONDuiXiangLei json;
    // The parse result is ignored: every read below must work on whatever state a failed parse
    // leaves.
    json.Parse(text);
    (void)json.GetText(path);
    (void)json.GetText(key);
    (void)json.GetText(u"//"_s + key);
    (void)json.ToText();
    const Json::Value &root = json.Root();
    if (root.isObject() || root.isArray()) {
        int visited = 0;
        for (const Json::Value &member : root) {
            if (++visited > MembersVisited)
                break;
            // ToInt raises Json::LogicError for values out of the int range. That error is caught,
            // so only other failures stop the run.
            try {
                (void)ToInt(member);
            } catch (const Json::LogicError &) {
                // out of the int range: raised by design
            }
        }
    }
    // Edits a copy, so json itself is unchanged.
    rg_JSONDuiXiangLei edited = json;
    if (edited.SetMember(path, Json::Value(1)))
        Check(edited.GetText(path) == u"1"_s, "a member set reads back");
    rg_JSONShuZuLei array;
    array.Parse(text);
    // Append must succeed exactly when the root is an array or null.
    Check(array.Append(2) == (array.Root().isArray() || array.Root().isNull()), "append");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // fromRawData does not copy the bytes, and libFuzzer's buffer outlives this call.
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // For "data\n/data/0/keyword\n{...}", keyEnd is 4 and pathEnd is 5 + 15 = 20, giving key
    // "data", path "/data/0/keyword" and the text from index 21.
    const qsizetype keyEnd = input.indexOf('\n');
    const qsizetype pathEnd = keyEnd < 0 ? -1 : input.indexOf('\n', keyEnd + 1);
    if (pathEnd < 0)
        return -1; // keep only inputs of the three parts
    const QString key = QString::fromUtf8(input.first(keyEnd));
    const QString path = QString::fromUtf8(input.sliced(keyEnd + 1, pathEnd - keyEnd - 1));
    const QByteArray text = input.sliced(pathEnd + 1);
    FuzzPointerJson(text, key, path);
    FuzzEditableJson(text, key, path);
    return 0;
}
