#pragma once

#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <json/value.h>

// Editable JSON objects and arrays. A name is either a plain name or a path:
//  - a plain name selects, when the root is an array, the element whose index is the name read
//    as a decimal number, and otherwise the member of that name ("Item3.4" is a plain name);
//  - a path is "//" followed by segments separated by ".": a segment without "[" selects the
//    member of that name; "[n]" selects element n ("//[0].rank"). Empty brackets, a missing
//    "]" or a negative index fail the path.
namespace rg_KavelShiChuang_JSONCaoZuo {

// JSON base class: owns one value, the root. Copies are deep.
class rg_JSONJiChuLei : public CKavObject
{
public:
    rg_JSONJiChuLei() = default;
    explicit rg_JSONJiChuLei(Json::Value root);

    // Reads the text with jsoncpp's default reader settings. The root becomes what the reader
    // made of the text; true only when it parsed and the root is an array or an object.
    bool Parse(const QString &text);
    bool Parse(const QByteArray &utf8);

    // The selected value as text: a string as itself, a number or Boolean in jsoncpp's text
    // form, an array or object as JSON text; null or nothing as the empty text.
    QString GetText(QStringView name) const;

    // The selected value, or nullptr when the name selects nothing.
    const Json::Value *Find(QStringView name) const;

    // The root as JSON text.
    QString ToText() const;

    const Json::Value &Root() const { return m_root; }
    Json::Value &Root() { return m_root; }

protected:
    Json::Value m_root;
};

// JSON object class: a root that is an object.
class rg_JSONDuiXiangLei : public rg_JSONJiChuLei
{
public:
    rg_JSONDuiXiangLei();

    // Sets the selected member or element, creating it and the objects (or array elements) on
    // its way. False, with nothing changed, when the path fails or passes through a value that
    // can hold no such member or element.
    bool SetMember(QStringView name, const Json::Value &value);
    bool SetMember(QStringView name, const rg_JSONJiChuLei &value);
    bool SetMember(QStringView name, const QString &text);
};

// JSON array class: a root that is an array.
class rg_JSONShuZuLei : public rg_JSONJiChuLei
{
public:
    rg_JSONShuZuLei();

    // Appends the integer as the new last element. False when the root is neither an array nor
    // null.
    bool Append(int value);
};

// Integer value: an int32 integer as it is; a real in the int32 range truncated toward zero; a
// string's leading decimal number (0 if none); a Boolean as 0 or 1; null, arrays and objects
// as 0. An integer or real outside the int32 range throws Json::LogicError ("LargestInt out of
// Int range", "LargestUInt out of Int range", "double out of Int range").
int ToInt(const Json::Value &value);

} // namespace rg_KavelShiChuang_JSONCaoZuo
