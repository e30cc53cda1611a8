#include "core/timeline/TimelineReading.h"

#include "core/timeline/TimelineJson.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

QString TextOf(const rapidjson::Value &value)
{
    return QString::fromUtf8(value.GetString(), qsizetype(value.GetStringLength()));
}

} // namespace

QString ReadingTimeText(const QDateTime &time)
{
    // Written by hand: an export writes a million of these, and a date format is read anew
    // each time.
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QDate date = time.date();
    const QTime clock = time.time();
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
        date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
        offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return QString::fromLatin1(text, std::clamp(length, 0, int(sizeof text) - 1));
}

QDateTime ReadingTimeNow()
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
}

QByteArray FiguresJson(const ReadingFigures &figures)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < figures.size(); ++i) {
        if (i)
            out += ", ";
        AppendJsonText(out, figures[i].label);
        out += ": ";
        AppendJsonTextOrNull(out, figures[i].value);
    }
    return out + '}';
}

ReadingFigures ReadFiguresJson(const QString &json)
{
    using Utf16 = rapidjson::UTF16<char16_t>;
    rapidjson::GenericDocument<Utf16> document;
    // The text as it is, without a copy in UTF-8 (QString's text ends in a null).
    document.Parse(reinterpret_cast<const char16_t *>(json.utf16()));
    ReadingFigures figures;
    if (document.HasParseError() || !document.IsObject())
        return figures;
    // The readings read one after another mostly have the same labels in the same order: a
    // label like the last reading's takes its text rather than a copy of its own.
    thread_local ReadingFigures last;
    const auto textOf = [](const rapidjson::GenericValue<Utf16> &value) {
        return QStringView(value.GetString(), qsizetype(value.GetStringLength()));
    };
    figures.reserve(document.MemberCount());
    for (const auto &member : document.GetObject()) {
        const QStringView name = textOf(member.name);
        const qsizetype i = figures.size();
        ReadingFigure figure {
            i < last.size() && last[i].label == name ? last[i].label : name.toString(),
            std::nullopt};
        if (member.value.IsString())
            figure.value = textOf(member.value).toString();
        figures.append(std::move(figure));
    }
    last = figures;
    return figures;
}

QByteArray SeasonJson(const QStringList &months)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < months.size(); ++i) {
        if (i)
            out += ", ";
        AppendJsonText(out, months[i]);
    }
    return out + ']';
}

QStringList ReadSeasonJson(const QByteArray &json)
{
    rapidjson::Document document;
    document.Parse(json.constData(), size_t(json.size()));
    QStringList months;
    if (document.HasParseError() || !document.IsArray())
        return months;
    for (const auto &value : document.GetArray())
        if (value.IsString())
            months.append(TextOf(value));
    return months;
}

} // namespace kw
