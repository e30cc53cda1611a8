#pragma once

#include "core/json/JsonLookup.h"

#include <QByteArray>

#include <rapidjson/document.h>

#include <memory>

namespace rg_KavelShiChuang_JSONZhiChi {

// A parsed JSON document, shared by every wrapper that points into it and freed with the last
// of them. The values live in the document's memory pool, so a value stays readable for as
// long as its document lives, even after the root has been replaced.
//
// One holder serves the read-only and the mutable wrappers alike: RapidJSON has one document
// type, and the only change ever made to a document is `MakeRootArray`.
class CKavJsonDocument
{
public:
    CKavJsonDocument() = default;
    CKavJsonDocument(const CKavJsonDocument &) = delete;
    CKavJsonDocument &operator=(const CKavJsonDocument &) = delete;

    // Strict JSON (RFC 8259): no comments, trailing commas, NaN or Infinity, byte-order mark,
    // NUL byte, malformed UTF-8 or unpaired surrogate escape, and no number beyond the range of
    // a double (one below it reads as zero). Integers that fit 64 bits are kept as integers,
    // every other number as a real. RapidJSON also refuses a literal whose exponent passes the
    // double range before its digits are counted (0e400) or whose integer part has more than
    // 308 digits, although such a value may fit. Gives nullptr when the text is not a document.
    static std::shared_ptr<CKavJsonDocument> Parse(QByteArray utf8);

    // A document without a root, as a failed parse leaves the mutable wrappers.
    static std::shared_ptr<CKavJsonDocument> Empty();

    // The root value, or nullptr for a document without one.
    rapidjson::Value *Root() { return m_root; }

    // Makes a new, empty array the root and returns it. Values taken from the old root stay
    // as they were.
    rapidjson::Value *MakeRootArray();

    // Key tables of the document's large objects.
    kw::json::MemberIndex &Index() { return m_index; }

private:
    QByteArray m_text; // the parsed text: strings point into it (parsed in place)
    rapidjson::Document m_document;
    rapidjson::Value *m_root = nullptr; // &m_document after a parse, or a pool value
    kw::json::MemberIndex m_index;
};

using CKavJsonObject = CKavJsonDocument;
using CKavJsonArray = CKavJsonDocument;
using CKavJsonMutObject = CKavJsonDocument;
using CKavJsonMutArray = CKavJsonDocument;

} // namespace rg_KavelShiChuang_JSONZhiChi
