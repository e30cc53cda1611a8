/*
 * Serves the simulator's fixture directory. `Load` reads the keyword index into memory and keeps
 * each line of the keyword record file as raw text. Answers, category answers and images are read
 * from disk on every call through `ReadFile`, which drops one trailing newline. `Load` clears all
 * earlier state, so any `Keyword` pointer returned by `FindKeyword` or `FindId` is invalid after
 * it.
 */
#include "support/simulator/FixtureStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kwtest {

bool FixtureStore::Load(const QString &directory)
{
    m_directory = directory;
    m_keywords.clear();
    m_records.clear();
    // The keyword index and every later path are resolved against `m_directory`, which must be set
    // before this read.
    const std::optional<QByteArray> index = ReadFile(u"keywords.json"_s);
    if (!index)
        return false;
    // Invalid JSON gives an empty document, so no keywords are added and `Load` returns false.
    const QJsonDocument document = QJsonDocument::fromJson(*index);
    const QJsonArray keywords = document.object().value("keywords"_L1).toArray();
    for (const QJsonValue &value : keywords) {
        const QJsonObject object = value.toObject();
        // Ids are read as JSON doubles and truncated to qint64.
        m_keywords.append({object.value("keyword"_L1).toString(), object.value("dir"_L1).toString(),
            qint64(object.value("id"_L1).toDouble())});
    }
    // One record per line, kept as written: numbers such as 12.0 must reach the client unchanged.
    const std::optional<QByteArray> records = ReadFile(u"itemscout/keyword-data.jsonl"_s);
    // A missing record file gives no records but does not fail the load. Blank or unparsable lines
    // have no keyword and are skipped. If a keyword appears on several lines, `insert` keeps the
    // last one.
    for (const QByteArray &line : records.value_or(QByteArray()).split('\n')) {
        const QString keyword
            = QJsonDocument::fromJson(line).object().value("keyword"_L1).toString();
        if (!keyword.isEmpty())
            m_records.insert(keyword, line.trimmed());
    }
    return !m_keywords.isEmpty();
}

const FixtureStore::Keyword *FixtureStore::FindKeyword(const QString &keyword) const
{
    // Linear scans that return the first match, pointing into `m_keywords`.
    for (const Keyword &k : m_keywords)
        if (k.keyword == keyword)
            return &k;
    return nullptr;
}

const FixtureStore::Keyword *FixtureStore::FindId(qint64 id) const
{
    for (const Keyword &k : m_keywords)
        if (k.id == id)
            return &k;
    return nullptr;
}

std::optional<QByteArray> FixtureStore::Answer(
    const QString &service, const Keyword &keyword, const QString &name) const
{
    // For example, service "itemscout", folder "a1" and name "stats" give itemscout/a1/stats.json.
    return ReadFile(service + u'/' + keyword.directory + u'/' + name + u".json"_s);
}

std::optional<QByteArray> FixtureStore::CategoryAnswer(qint64 category) const
{
    return ReadFile(u"itemscout/categories/"_s + QString::number(category) + u".json"_s);
}

std::optional<QByteArray> FixtureStore::KeywordRecord(const QString &keyword) const
{
    const auto found = m_records.constFind(keyword);
    if (found == m_records.cend())
        return std::nullopt;
    return *found;
}

std::optional<QByteArray> FixtureStore::Image(const QString &fileName) const
{
    // The anchored pattern allows no slash or extra dot, so a name such as "../x.png" cannot reach
    // outside images/.
    static const QRegularExpression safe(u"^[A-Za-z0-9-]+\\.png$"_s);
    if (!safe.match(fileName).hasMatch())
        return std::nullopt;
    return ReadFile(u"images/"_s + fileName);
}

std::optional<QByteArray> FixtureStore::ReadFile(const QString &relativePath) const
{
    QFile file(QDir(m_directory).filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    // The files end with a line feed; answers of the services do not.
    if (content.endsWith('\n'))
        content.chop(1);
    return content;
}

} // namespace kwtest
