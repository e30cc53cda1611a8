/*
 * Implements the four pointer-path classes over JsonWrapper. Every child wrapper is built from the
 * parent's shared document and a value found in it, so a child keeps the document alive after its
 * parent is gone. The read-only and mutable classes differ in what a failed Parse or Load leaves:
 * nothing for the read-only object, a document without a root for the mutable one.
 */
#include "core/json/PointerJson.h"

#include "core/json/JsonDocument.h"

namespace rg_KavelShiChuang_JSONZhiChi {

using Object = rg_YYJSONZhiDouDuiXiangLei;
using Array = rg_YYJSONZhiDouShuZuLei;
using MutObject = rg_YYJSONDuiXiangLei;
using MutArray = rg_YYJSONShuZuLei;

Object::rg_YYJSONZhiDouDuiXiangLei(std::shared_ptr<Document> document, rapidjson::Value *value)
    : JsonWrapper(std::move(document), value)
{ }

bool Object::Parse(const QString &text)
{
    return Parse(text.toUtf8());
}
bool Object::Parse(QByteArray utf8)
{
    return ParseUtf8(std::move(utf8), nullptr);
}

Object Object::GetObject(QAnyStringView key) const
{
    // A missing key gives a wrapper on nothing that still shares the document.
    return {m_document, Member(key)};
}
Object Object::GetObjectAt(QAnyStringView path) const
{
    return {m_document, At(path)};
}
Array Object::GetArray(QAnyStringView key) const
{
    return {m_document, Member(key)};
}
Array Object::GetArrayAt(QAnyStringView path) const
{
    return {m_document, At(path)};
}
Object Object::MemberKey(int index) const
{
    return {m_document, MemberKeyAt(index)};
}
Object Object::MemberValue(int index) const
{
    return {m_document, MemberValueAt(index)};
}

void Object::Save(QDataStream &out) const
{
    // Each class writes its own ClassKey, so a stream written by the mutable object loads here as
    // StreamWrongClass.
    JsonWrapper::Save(out, ClassKey);
}
int Object::Load(QDataStream &in)
{
    return JsonWrapper::Load(in, ClassKey, nullptr);
}

Array::rg_YYJSONZhiDouShuZuLei(std::shared_ptr<Document> document, rapidjson::Value *value)
    : JsonWrapper(std::move(document), value)
{ }

Object Array::ObjectAt(int index) const
{
    return {m_document, ElementAt(index)};
}

MutObject::rg_YYJSONDuiXiangLei(std::shared_ptr<Document> document, rapidjson::Value *value)
    : JsonWrapper(std::move(document), value)
{ }

bool MutObject::Parse(const QString &text)
{
    return Parse(text.toUtf8());
}
bool MutObject::Parse(QByteArray utf8)
{
    return ParseUtf8(std::move(utf8), Document::Empty());
}

MutObject MutObject::GetObject(QAnyStringView key) const
{
    return {m_document, Member(key)};
}
MutArray MutObject::GetArray(QAnyStringView key) const
{
    return {m_document, Member(key)};
}

void MutObject::Save(QDataStream &out) const
{
    JsonWrapper::Save(out, ClassKey);
}
int MutObject::Load(QDataStream &in)
{
    return JsonWrapper::Load(in, ClassKey, Document::Empty());
}

MutArray::rg_YYJSONShuZuLei(std::shared_ptr<Document> document, rapidjson::Value *value)
    : JsonWrapper(std::move(document), value)
{ }

MutObject MutArray::Root()
{
    // Reached by a wrapper such as GetArray gives for a missing key; once m_value is set, later
    // calls return that same array instead of making another.
    if (!m_value && m_document)
        m_value = m_document->MakeRootArray();
    return {m_document, m_value};
}

} // namespace rg_KavelShiChuang_JSONZhiChi
