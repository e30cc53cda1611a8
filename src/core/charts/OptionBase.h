#pragma once

#include "core/runtime/KavObject.h"

#include <QList>
#include <QMap>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <deque>
#include <initializer_list>

// The option object of an ECharts chart, built in memory and written as the script text that
// the chart page assigns to `window.option`. Every option class keeps its members in one map
// from key to a value that is already script text; sub-objects live beside the map and are
// folded in under their keys when the object is written.
namespace rg_Kavel_ECharts {

// Anything that writes itself into an option: an object or a list of objects.
class OptionPart
{
public:
    virtual ~OptionPart() = default;
    // The script text; empty when nothing is set.
    virtual QString ToText() const = 0;
};

// The members of one option object. QString's ordering is the ordinal one of UTF-16 code
// units, so the map writes its members in that order.
struct EChartsOptionData : QSharedData
{
    QMap<QString, QString> members;
};

// The parameter base of every option class. Copies share their members until one of them is
// written.
class rg_TuBiaoCanShuJiChuLei : public CKavObject, public OptionPart
{
public:
    rg_TuBiaoCanShuJiChuLei();
    rg_TuBiaoCanShuJiChuLei(const rg_TuBiaoCanShuJiChuLei &);
    rg_TuBiaoCanShuJiChuLei &operator=(const rg_TuBiaoCanShuJiChuLei &);
    ~rg_TuBiaoCanShuJiChuLei() override;

    // Sets the member to `script` as it stands. An empty text changes nothing: it never
    // removes a member.
    void SetRaw(const QString &key, const QString &script);
    // Sets the member to the text in double quotation marks. The text is not escaped, so
    // callers pass texts without quotation marks, backslashes or line breaks. An empty text
    // changes nothing.
    void SetText(const QString &key, const QString &text);
    // The member's script text, empty when it is not set.
    QString Get(const QString &key) const;

    // Typed setters over the two above.
    void SetBool(const QString &key, bool value);
    void SetInt(const QString &key, qint64 value);
    void SetNumber(const QString &key, double value);
    void SetIntArray(const QString &key, const QList<int> &values);
    // left, top, right, bottom, width, height: quoted when the value holds "%", else as it
    // stands (a number; a word must be passed in quotes of its own).
    void SetPosition(const QString &key, const QString &value);
    void SetColour(const QString &key, const QString &colour) { SetText(key, colour); }
    // "show", which most parts of an option have.
    void SetShow(bool show) { SetBool(QStringLiteral("show"), show); }

    // "{" + the members in key order as "key":value joined by "," + "}", or the empty text
    // when there are none; non-empty sub-objects are members under their keys (replacing a
    // member set directly under the same key).
    QString ToText() const override;

protected:
    struct SubObject
    {
        QString key;
        const OptionPart *part;
    };
    // The sub-objects of a composite class, with their keys.
    virtual QList<SubObject> SubObjects() const { return {}; }

private:
    QSharedDataPointer<EChartsOptionData> m_data;
};

// A list of option objects (series, axes, data items, ...): "[" + the elements joined by ","
// + "]", or nothing at all while the list is empty. An element with nothing set is written
// "{}", so every element keeps its place. References to elements stay valid while others are
// appended.
template<typename T> class OptionList : public OptionPart
{
public:
    T &Append() { return m_items.emplace_back(); }
    void Append(const T &item) { m_items.push_back(item); }
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T &At(int index) { return m_items.at(size_t(index)); }
    const T &At(int index) const { return m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }

    QString ToText() const override
    {
        if (m_items.empty())
            return {};
        QString out(1, u'[');
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0)
                out += u',';
            const QString item = m_items[i].ToText();
            out += item.isEmpty() ? QStringLiteral("{}") : item;
        }
        return out + u']';
    }

private:
    std::deque<T> m_items;
};

// Writes `"key":text` after a comma (none while `out` is empty); nothing for an empty text.
void AppendMember(QString &out, QStringView key, const QString &text);

// AppendMember for each part's text, in order.
struct NamedPart
{
    QStringView key;
    const OptionPart *part;
};
void AppendMembers(QString &out, std::initializer_list<NamedPart> parts);

} // namespace rg_Kavel_ECharts
