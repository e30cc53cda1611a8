#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kwtest {

// The simulator's fixture files (tests/fixtures/services): which keywords have answers of their
// own, their ids, the answer files, the keyword records of the data list, category answers and
// pictures. Files are read when asked for, so an edited fixture takes effect at once.
class FixtureStore final
{
public:
    struct Keyword
    {
        QString keyword;
        QString directory; // folder name below itemscout/ and pandarank/
        qint64 id = 0;
    };

    // Reads the keyword index and the keyword records; false when the index is missing or
    // unreadable.
    bool Load(const QString &directory);
    QString Directory() const { return m_directory; }

    const Keyword *FindKeyword(const QString &keyword) const;
    const Keyword *FindId(qint64 id) const;
    QList<Keyword> Keywords() const { return m_keywords; }

    // The file <service>/<keyword's folder>/<name>.json, if there is one.
    std::optional<QByteArray> Answer(
        const QString &service, const Keyword &keyword, const QString &name) const;
    // The category answer itemscout/categories/<id>.json, if there is one.
    std::optional<QByteArray> CategoryAnswer(qint64 category) const;
    // The record of a keyword for the keyword data list, as it stands in the fixture.
    std::optional<QByteArray> KeywordRecord(const QString &keyword) const;
    // A picture of images/ by file name (letters, digits, "-" and ".png" only).
    std::optional<QByteArray> Image(const QString &fileName) const;

private:
    std::optional<QByteArray> ReadFile(const QString &relativePath) const;

    QString m_directory;
    QList<Keyword> m_keywords;
    QHash<QString, QByteArray> m_records; // keyword -> its record's JSON text
};

} // namespace kwtest
