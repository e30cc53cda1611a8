/*
 * Sets and unsets environment variables, remembering each earlier value, restores them on
 * destruction, and re-reads the program's settings after every change.
 */
#include "support/TestEnvironment.h"

#include "core/settings/Settings.h"

#include <optional>

namespace kwtest {

ScopedEnvironment::~ScopedEnvironment()
{
    // Reverse order restores a variable changed twice to its first value: X unset, set to a, then
    // b, comes back as a and then unset.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
    kw::Settings::Reload();
}

void ScopedEnvironment::Remember(const char *name)
{
    // An empty optional marks an unset variable, apart from one set to an empty value.
    std::optional<QByteArray> old;
    if (qEnvironmentVariableIsSet(name))
        old = qgetenv(name);
    m_saved.append({QByteArray(name), old});
}

void ScopedEnvironment::Set(const char *name, const QString &value)
{
    Remember(name);
    qputenv(name, value.toUtf8());
    kw::Settings::Reload();
}

void ScopedEnvironment::Unset(const char *name)
{
    Remember(name);
    qunsetenv(name);
    kw::Settings::Reload();
}

TemporaryHome::TemporaryHome()
{
    m_env.Set("KWDESK_HOME", m_dir.path());
}

} // namespace kwtest
