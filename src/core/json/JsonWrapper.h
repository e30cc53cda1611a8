#pragma once

#include "core/runtime/KavObject.h"

#include <QAnyStringView>
#include <QString>

#include <rapidjson/fwd.h>

#include <memory>

class QDataStream;

namespace rg_KavelShiChuang_JSONZhiChi {
class CKavJsonDocument;
}

namespace kw {

// Failure codes of the kit's object stream.
inline constexpr int StreamOk = 0;
inline constexpr int StreamParseFailed = -2;
inline constexpr int StreamWrongClass = -7;

// What the pointer-path wrappers share: a reference to a document holder and a pointer to one
// value in that document (or to nothing). The class of a wrapper says how it is meant to be
// read, never what the value is; every read gives the empty text, 0 or a wrapper on nothing
// when the value is missing or of another kind.
class JsonWrapper : public CKavObject
{
public:
    // True when the wrapper points at no value.
    bool IsNothing() const { return m_value == nullptr; }
    // True when the wrapped value is a JSON object.
    bool IsObject() const;

    // The wrapped value as JSON text: four-space indentation, one member or element per line;
    // the empty text for nothing.
    QString ToText() const;

protected:
    using Document = rg_KavelShiChuang_JSONZhiChi::CKavJsonDocument;

    JsonWrapper() = default;
    JsonWrapper(std::shared_ptr<Document> document, rapidjson::Value *value);

    // Replaces the document by the one parsed from `utf8`; on failure `fallback` (nothing, or
    // an empty document). True when the text parsed.
    bool ParseUtf8(QByteArray utf8, std::shared_ptr<Document> fallback);

    rapidjson::Value *Member(QAnyStringView key) const;
    rapidjson::Value *At(QAnyStringView path) const;

    QString GetText(QAnyStringView key) const;
    QString GetTextAt(QAnyStringView path) const;
    int GetInt(QAnyStringView key) const;
    int GetIntAt(QAnyStringView path) const;
    double GetReal(QAnyStringView key) const;
    double GetRealAt(QAnyStringView path) const;
    QString KeyText() const;
    int Count() const;
    QString TextAt(int index) const;
    rapidjson::Value *ElementAt(int index) const;
    int MemberCount() const;
    rapidjson::Value *MemberKeyAt(int index) const;
    rapidjson::Value *MemberValueAt(int index) const;

    // Stream form: the class key, then the wrapped value as JSON text.
    void Save(QDataStream &out, QStringView classKey) const;
    // Reads what Save wrote: StreamOk, or StreamWrongClass / StreamParseFailed with the
    // stream marked as failed; a failed read leaves the document `fallback`.
    int Load(QDataStream &in, QStringView classKey, std::shared_ptr<Document> fallback);

    std::shared_ptr<Document> m_document;
    rapidjson::Value *m_value = nullptr; // into *m_document; nullptr = nothing
};

} // namespace kw
