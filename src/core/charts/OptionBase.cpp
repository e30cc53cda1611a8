/*
 * The shared member map and the text writers of the option classes. Setters store each value
 * already turned into script text and skip empty texts. ToText later joins the map with the texts
 * of the non-empty sub-objects. AppendMember and AppendMembers serve containers that write bare
 * members instead of whole objects.
 */
#include "core/charts/OptionBase.h"

#include <QLocale>

#include <cmath>

namespace rg_Kavel_ECharts {

// Each new object owns its own empty map. Copies share it through QSharedDataPointer until a
// setter's non-const access detaches it.
rg_TuBiaoCanShuJiChuLei::rg_TuBiaoCanShuJiChuLei()
    : m_data(new EChartsOptionData)
{ }

rg_TuBiaoCanShuJiChuLei::rg_TuBiaoCanShuJiChuLei(const rg_TuBiaoCanShuJiChuLei &) = default;
rg_TuBiaoCanShuJiChuLei &rg_TuBiaoCanShuJiChuLei::operator=(const rg_TuBiaoCanShuJiChuLei &)
    = default;
rg_TuBiaoCanShuJiChuLei::~rg_TuBiaoCanShuJiChuLei() = default;

void rg_TuBiaoCanShuJiChuLei::SetRaw(const QString &key, const QString &script)
{
    if (!script.isEmpty())
        m_data->members.insert(key, script);
}

void rg_TuBiaoCanShuJiChuLei::SetText(const QString &key, const QString &text)
{
    if (!text.isEmpty())
        m_data->members.insert(key, u'"' + text + u'"');
}

QString rg_TuBiaoCanShuJiChuLei::Get(const QString &key) const
{
    return m_data->members.value(key);
}

void rg_TuBiaoCanShuJiChuLei::SetBool(const QString &key, bool value)
{
    SetRaw(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void rg_TuBiaoCanShuJiChuLei::SetInt(const QString &key, qint64 value)
{
    SetRaw(key, QString::number(value));
}

void rg_TuBiaoCanShuJiChuLei::SetNumber(const QString &key, double value)
{
    // "inf" and "nan" are no script numbers: such a value sets nothing.
    if (std::isfinite(value))
        SetRaw(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void rg_TuBiaoCanShuJiChuLei::SetIntArray(const QString &key, const QList<int> &values)
{
    // An empty list yields [], which is not empty text, so it is still set; {4,5} yields [4,5].
    QString text(1, u'[');
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += u',';
        text += QString::number(values[i]);
    }
    SetRaw(key, text + u']');
}

void rg_TuBiaoCanShuJiChuLei::SetPosition(const QString &key, const QString &value)
{
    // "50%" is stored quoted, while "120" is stored as the number 120.
    if (value.contains(u'%'))
        SetText(key, value);
    else
        SetRaw(key, value);
}

QString rg_TuBiaoCanShuJiChuLei::ToText() const
{
    const QList<SubObject> subObjects = SubObjects();
    QMap<QString, QString> folded;
    // members points at the object's own map until a sub-object has text. Only then is the map
    // copied into folded, so an object without sub-object text is written without a copy.
    const QMap<QString, QString> *members = &m_data->members;
    for (const SubObject &sub : subObjects) {
        QString text = sub.part->ToText();
        if (text.isEmpty())
            continue;
        if (members != &folded) {
            folded = m_data->members;
            members = &folded;
        }
        folded.insert(sub.key, std::move(text));
    }
    // An object with no members and no sub-object text writes nothing, which lets its parent leave
    // it out.
    if (members->isEmpty())
        return {};
    QString out(1, u'{');
    for (auto it = members->cbegin(); it != members->cend(); ++it) {
        if (it != members->cbegin())
            out += u',';
        // Keys are quoted and values are already script, so show true and text A give
        // {"show":true,"text":"A"}.
        out += u'"' + it.key() + QStringLiteral("\":") + it.value();
    }
    return out + u'}';
}

void AppendMember(QString &out, QStringView key, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!out.isEmpty())
        out += u',';
    out += u'"';
    out += key;
    out += QStringLiteral("\":");
    out += text;
}

void AppendMembers(QString &out, std::initializer_list<NamedPart> parts)
{
    for (const NamedPart &named : parts)
        AppendMember(out, named.key, named.part->ToText());
}

} // namespace rg_Kavel_ECharts
