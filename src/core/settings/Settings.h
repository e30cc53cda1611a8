#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <array>

namespace kw {

// Every setting of the program. Compiled-in defaults, overridden by the settings file,
// overridden by the environment.
enum class Setting {
    ItemscoutUrl,
    PandarankUrl,
    NaverSearchUrl,
    PapagoUrl,
    NoticeUrl,
    FullNoticeUrl,
    DocsUrl,
    DbHost,
    DbPort,
    DbUser,
    DbPassword,
    DbName,
    MallName,
    CaFile,
    Home,
    TimelineStore,
    ItemscoutRate,
    PandarankRate,
    ExpandDepth,
    ExpandLimit,
    ExpandMinVolume,
    TrackRankStep,
    TrackVolumePercent,
    UiLanguage,
    Count
};

struct SettingKey
{
    Setting id;
    const char *environment; // e.g. "KWDESK_DB_HOST"
    const char *iniKey;      // e.g. "database/host"
    const char *defaultUtf8; // compiled-in default; empty for none
    bool secret;             // never logged or shown
    const char *meaning;     // one line for --help and the README
};

class Settings final
{
public:
    static constexpr int SettingCount = int(Setting::Count);

    // The table of keys, in the order above.
    static const std::array<SettingKey, SettingCount> &Keys();
    static const SettingKey &Key(Setting id) { return Keys()[std::size_t(id)]; }

    // Reads the settings file named by KWDESK_CONFIG (else $XDG_CONFIG_HOME/kwdesk/kwdesk.ini)
    // and the environment given. In the file (UTF-8 INI), a value is the text after "=" as
    // written, commas and semicolons included; see the README for quoting and comments.
    static Settings Load(const QProcessEnvironment &environment);
    static QString ConfigFilePath(const QProcessEnvironment &environment);
    // Writes `value` for `id` into the settings file (made, with its folder, when there is
    // none), keeping every other line as it was: the key's last line in its section is
    // replaced, or a line is added under the section, or the section at the end. Answers
    // why it could not be written, or nothing.
    static QString WriteToFile(
        const QProcessEnvironment &environment, Setting id, const QString &value);

    // The process-wide settings, read once from the process environment on first use.
    static Settings Current();
    // Reads them again (tests that change the environment or the file call this).
    static void Reload();

    QString Value(Setting id) const { return m_values[std::size_t(id)]; }
    // Where the value came from: "default", "file" or "environment".
    QString Source(Setting id) const { return m_sources[std::size_t(id)]; }
    // The value as it may be shown: secrets are masked.
    QString DisplayValue(Setting id) const;

    int DbPort() const;
    // The data directory (KWDESK_HOME, else the application data location), created on demand.
    QString DataDirectory() const;
    QString DataFilePath(const QString &fileName) const;

private:
    std::array<QString, SettingCount> m_values;
    std::array<QString, SettingCount> m_sources;
};

// An address setting's value followed by `path`, which starts with "/" and is taken exactly as
// it stands; a trailing "/" of the address is dropped, so that "https://host/" and
// "https://host" mean the same.
QString AddressWithPath(QString address, QStringView path);

} // namespace kw
