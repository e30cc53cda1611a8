#pragma once

#include "core/json/JsonWrapper.h"

#include <QByteArray>

// JSON documents read by key or by JSON Pointer path, with typed reads that never fail. The
// service answers are read through the read-only pair; the mutable pair takes arrays out of
// an answer and writes them back as JSON text.
//
// Keys and paths are exact UTF-8 bytes: "/data/0/keyword" reaches a member, "data" as a path
// selects nothing, and "" selects the wrapped value itself. Typed reads take only their own
// kind: text only from strings, integers only from numbers written as integers (their low 32
// bits), reals only from numbers written with a fraction or an exponent (or beyond 64 bits).
namespace rg_KavelShiChuang_JSONZhiChi {

class rg_YYJSONZhiDouShuZuLei;

// Read-only JSON object.
class rg_YYJSONZhiDouDuiXiangLei : public kw::JsonWrapper
{
public:
    static constexpr QStringView ClassKey = u"KAV_YYJSON_JsonObject";

    rg_YYJSONZhiDouDuiXiangLei() = default;

    // True when the text is one strict JSON document (any root). The previous document is
    // released either way; after a failure the wrapper points at nothing.
    bool Parse(const QString &text);
    bool Parse(QByteArray utf8);

    using JsonWrapper::GetInt;
    using JsonWrapper::GetIntAt;
    using JsonWrapper::GetReal;
    using JsonWrapper::GetRealAt;
    using JsonWrapper::GetText;
    using JsonWrapper::GetTextAt;
    using JsonWrapper::KeyText;

    rg_YYJSONZhiDouDuiXiangLei GetObject(QAnyStringView key) const;
    rg_YYJSONZhiDouDuiXiangLei GetObjectAt(QAnyStringView path) const;
    rg_YYJSONZhiDouShuZuLei GetArray(QAnyStringView key) const;
    rg_YYJSONZhiDouShuZuLei GetArrayAt(QAnyStringView path) const;

    // Members in document order (duplicates included): MemberKey(i).KeyText() is the key of
    // member i, MemberValue(i) its value. No members unless the value is an object.
    using JsonWrapper::MemberCount;
    rg_YYJSONZhiDouDuiXiangLei MemberKey(int index) const;
    rg_YYJSONZhiDouDuiXiangLei MemberValue(int index) const;

    // Stream form: ClassKey, then the wrapped value as JSON text. Load gives kw::StreamOk,
    // kw::StreamWrongClass (-7) or kw::StreamParseFailed (-2).
    void Save(QDataStream &out) const;
    int Load(QDataStream &in);

private:
    friend class rg_YYJSONZhiDouShuZuLei;
    rg_YYJSONZhiDouDuiXiangLei(std::shared_ptr<Document> document, rapidjson::Value *value);
};

// Read-only JSON array.
class rg_YYJSONZhiDouShuZuLei : public kw::JsonWrapper
{
public:
    rg_YYJSONZhiDouShuZuLei() = default;

    // Number of elements if the value is an array, else 0.
    using JsonWrapper::Count;
    // An object wrapper on element `index`; on nothing unless 0 <= index < Count().
    rg_YYJSONZhiDouDuiXiangLei ObjectAt(int index) const;
    // Text of element `index` if it is a string.
    using JsonWrapper::TextAt;

private:
    friend class rg_YYJSONZhiDouDuiXiangLei;
    rg_YYJSONZhiDouShuZuLei(std::shared_ptr<Document> document, rapidjson::Value *value);
};

class rg_YYJSONShuZuLei;

// JSON object of a mutable document.
class rg_YYJSONDuiXiangLei : public kw::JsonWrapper
{
public:
    static constexpr QStringView ClassKey = u"KAV_YYJSON_JsonMutObject";

    rg_YYJSONDuiXiangLei() = default;

    // Parses the text into a new document. On a parse error the wrapper gets a new, empty
    // document (no root) and the result is false.
    bool Parse(const QString &text);
    bool Parse(QByteArray utf8);

    rg_YYJSONDuiXiangLei GetObject(QAnyStringView key) const;
    rg_YYJSONShuZuLei GetArray(QAnyStringView key) const;

    void Save(QDataStream &out) const;
    int Load(QDataStream &in);

private:
    friend class rg_YYJSONShuZuLei;
    rg_YYJSONDuiXiangLei(std::shared_ptr<Document> document, rapidjson::Value *value);
};

// JSON array of a mutable document.
class rg_YYJSONShuZuLei : public kw::JsonWrapper
{
public:
    rg_YYJSONShuZuLei() = default;

    // The wrapped value, as an object wrapper for reading its members. When the wrapper points
    // at nothing but has a document, a new empty array becomes the document's root (values
    // taken earlier keep what they read) and this wrapper points at it from then on.
    rg_YYJSONDuiXiangLei Root();

private:
    friend class rg_YYJSONDuiXiangLei;
    rg_YYJSONShuZuLei(std::shared_ptr<Document> document, rapidjson::Value *value);
};

} // namespace rg_KavelShiChuang_JSONZhiChi
