#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace kwtest {

// Sets environment variables for the life of the object and re-reads the program's settings;
// the old values come back when it goes.
class ScopedEnvironment final
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void Set(const char *name, const QString &value);
    void Unset(const char *name);

private:
    void Remember(const char *name);
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// A temporary data directory used as KWDESK_HOME.
class TemporaryHome final
{
public:
    TemporaryHome();
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_env;
};

} // namespace kwtest
