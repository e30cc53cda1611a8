/*
 * Builds each setting's value from three layers and keeps one process-wide copy: the compiled-in
 * table, then a UTF-8 INI file, then the process environment. Load walks the key table and reads
 * the file once through ReadSettingsFile, which unquotes values with Unquoted. It records which
 * layer gave each value. Current loads lazily under a mutex and hands out copies, and Reload
 * replaces the shared copy. WriteToFile edits one key of the same file line by line and replaces
 * the file as a whole. The accessors turn raw values into a port, a data directory or an address.
 */
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

using namespace Qt::StringLiterals;

namespace kw {
namespace {

// Key(id) looks rows up by position, so row i must carry the Setting whose value is i, with one
// row per setting up to Count. Load reads the default strings as UTF-8 and the names as Latin-1.
constexpr std::array<SettingKey, Settings::SettingCount> kKeys {{
    {Setting::ItemscoutUrl, "KWDESK_ITEMSCOUT_URL", "services/itemscout",
        "https://api.itemscout.io", false, "itemscout endpoint; request paths are appended"},
    {Setting::PandarankUrl, "KWDESK_PANDARANK_URL", "services/pandarank", "https://pandarank.net",
        false, "PANDA Rank endpoint"},
    {Setting::NaverSearchUrl, "KWDESK_NAVER_SEARCH_URL", "services/naverSearch",
        "https://search.shopping.naver.com", false, "Naver shopping search address"},
    {Setting::PapagoUrl, "KWDESK_PAPAGO_URL", "services/papago", "https://papago.naver.com", false,
        "Papago address"},
    {Setting::NoticeUrl, "KWDESK_NOTICE_URL", "update/notice", "", false,
        "version notice document; empty: no update check"},
    {Setting::FullNoticeUrl, "KWDESK_FULL_NOTICE_URL", "update/fullNotice", "", false,
        "full-version document"},
    {Setting::DocsUrl, "KWDESK_DOCS_URL", "update/docs", "https://docs.qq.com", false,
        "document service whose content API the fetch uses"},
    {Setting::DbHost, "KWDESK_DB_HOST", "database/host", "", false,
        "MySQL/MariaDB host; empty: no database"},
    {Setting::DbPort, "KWDESK_DB_PORT", "database/port", "3306", false, "port"},
    {Setting::DbUser, "KWDESK_DB_USER", "database/user", "", false, "user"},
    {Setting::DbPassword, "KWDESK_DB_PASSWORD", "database/password", "", true,
        "password; never logged or shown"},
    {Setting::DbName, "KWDESK_DB_NAME", "database/name", "qelmarn1", false, "schema"},
    {Setting::MallName, "KWDESK_MALL_NAME", "lookup/mall", "\xEC\xBC\x88\xEB\xA7\x88\xEB\xA5\xB8",
        false, "mall whose product rank is looked up"},
    {Setting::CaFile, "KWDESK_CA_FILE", "network/caFile", "", false,
        "PEM file of extra trusted certificate authorities"},
    {Setting::Home, "KWDESK_HOME", "paths/home", "", false,
        "data directory: log.txt, favourites.json, downloads (default: the application data "
        "location)"},
    {Setting::TimelineStore, "KWDESK_TIMELINE_STORE", "timeline/store", "file", false,
        "where the keyword timeline is kept: file (timeline.sqlite in the data directory) or "
        "database (the database/* schema, shared)"},
    {Setting::ItemscoutRate, "KWDESK_ITEMSCOUT_RATE", "services/itemscoutRate", "5", false,
        "requests a second to itemscout in batch runs; 0: unpaced"},
    {Setting::PandarankRate, "KWDESK_PANDARANK_RATE", "services/pandarankRate", "5", false,
        "requests a second to PANDA Rank in batch runs; 0: unpaced"},
    {Setting::ExpandDepth, "KWDESK_EXPAND_DEPTH", "expand/depth", "2", false,
        "keyword discovery: deepest depth asked (the seed is depth 0)"},
    {Setting::ExpandLimit, "KWDESK_EXPAND_LIMIT", "expand/limit", "300", false,
        "keyword discovery: most keywords asked, the seed included"},
    {Setting::ExpandMinVolume, "KWDESK_EXPAND_MIN_VOLUME", "expand/minVolume", "500", false,
        "keyword discovery: search volume that ranks a keyword first"},
    {Setting::TrackRankStep, "KWDESK_TRACK_RANK_STEP", "track/rankStep", "5", false,
        "tracking: places the mall's rank moves before it is alerted"},
    {Setting::TrackVolumePercent, "KWDESK_TRACK_VOLUME_PERCENT", "track/volumePercent", "30", false,
        "tracking: percent a search volume changes before it is alerted"},
    {Setting::UiLanguage, "KWDESK_LANGUAGE", "ui/language", "zh", false,
        "the window's language, from the next start: zh, ko, en or system"},
}};

// A value in double quotes: the text between them, \" a quotation mark and \\ a backslash.
// None when the value is not one quoted text.
std::optional<QString> Unquoted(QStringView value)
{
    // Two characters at least, so a lone quotation mark is not taken as an empty quoted text.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return std::nullopt;
    const QStringView inside = value.sliced(1, value.size() - 2);
    QString text;
    // Example: "a\"b" gives a"b. A backslash before any other character stays as written. A bare
    // quote inside, as in "a"b", means the value is not one quoted text.
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (c == u'\\' && i + 1 < inside.size()
            && (inside[i + 1] == u'"' || inside[i + 1] == u'\\'))
            text += inside[++i];
        else if (c == u'"')
            return std::nullopt;
        else
            text += c;
    }
    return text;
}

// The settings file, UTF-8: "[section]" lines, "key=value" lines, and comment lines that begin
// with ";" or "#". A value is the text after the first "=" without the blanks at its ends, as
// written: commas, semicolons and backslashes belong to it. Quoted (see Unquoted), it may keep
// blanks at its ends. Keys are "section/key"; a later line of a key wins.
QHash<QString, QString> ReadSettingsFile(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    // A leading byte-order mark is dropped so that the first line's section or key still matches.
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(u'\uFEFF'))
        text.remove(0, 1);
    QString section;
    // Trimming each line also removes the carriage return left by CRLF line ends.
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // The General section stands for keys with no section, so its keys are stored bare.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.sliced(1, line.size() - 2).trimmed().toString();
            if (section == u"General")
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines with no '=' are skipped, and so are lines whose '=' comes first and leaves no key.
        if (equals <= 0)
            continue;
        // A backslash in a key is read as the section separator, so database\host= outside any
        // section counts as database/host.
        QString key = line.first(equals).trimmed().toString().replace(u'\\', u'/');
        if (!section.isEmpty())
            key = section + u'/' + key;
        const QStringView value = line.sliced(equals + 1).trimmed();
        // A value that is not one quoted text is kept trimmed, as written. Inserting overwrites,
        // so the last line of a key wins. Example: name = "  x " gives two blanks, x and a blank.
        values.insert(key, Unquoted(value).value_or(value.toString()));
    }
    return values;
}

// The section and key of a "section/key" name.
std::pair<QString, QString> SectionAndKey(const QString &name)
{
    // Splits at the first slash. The table's ini keys, which are what Load and WriteToFile pass
    // here, each have one.
    const qsizetype slash = name.indexOf(u'/');
    return {name.first(slash), name.sliced(slash + 1)};
}

QMutex g_currentLock;
// Empty until the first Current or Reload.
std::optional<Settings> g_current; // guarded by g_currentLock

} // namespace

const std::array<SettingKey, Settings::SettingCount> &Settings::Keys()
{
    return kKeys;
}

QString Settings::ConfigFilePath(const QProcessEnvironment &environment)
{
    // A non-empty KWDESK_CONFIG names the file outright. Otherwise XDG_CONFIG_HOME is used,
    // falling back to $HOME/.config, which is just /.config when HOME is unset too.
    const QString explicitPath = environment.value(QStringLiteral("KWDESK_CONFIG"));
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString configHome = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (configHome.isEmpty())
        configHome = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.config");
    return configHome + QStringLiteral("/kwdesk/kwdesk.ini");
}

QString Settings::WriteToFile(
    const QProcessEnvironment &environment, Setting id, const QString &value)
{
    const QString path = ConfigFilePath(environment);
    const auto [wantedSection, wantedKey] = SectionAndKey(QString::fromLatin1(Key(id).iniKey));
    QString text;
    QByteArray byteOrderMark; // kept when the file has one
    // A missing file counts as empty text. An existing file that cannot be opened is reported and
    // left untouched.
    if (QFile file(path); file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return path + u": "_s + file.errorString();
        QByteArray bytes = file.readAll();
        // The UTF-8 byte-order mark is set aside here and written back in front of the new text.
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            byteOrderMark = bytes.first(3);
            bytes.remove(0, 3);
        }
        text = QString::fromUtf8(bytes);
    }
    QStringList lines = text.split(u'\n');
    // Splitting "a\nb\n" leaves a trailing empty piece, which is dropped so the write adds no
    // blank line. An empty or missing file gives no lines at all.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    else if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    const QString newLine = wantedKey + u'=' + value;
    qsizetype keyLine = -1;
    qsizetype sectionLine = -1;
    QString section;
    // Scans every line. A later matching key line replaces an earlier one in keyLine, and
    // sectionLine ends at the last header of the wanted section. Comment lines and keys of other
    // sections are passed over.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = QStringView(lines[i]).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.sliced(1, line.size() - 2).trimmed().toString();
            if (section == wantedSection)
                sectionLine = i;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (section == wantedSection && equals > 0 && !line.startsWith(u';')
            && !line.startsWith(u'#') && line.first(equals).trimmed() == wantedKey)
            keyLine = i;
    }
    // Example: with no [database] section in the file, [database] and port=3307 are appended at
    // the end. With the section present but not the key, the new line goes right under its header.
    if (keyLine >= 0)
        lines[keyLine] = newLine;
    else if (sectionLine >= 0)
        lines.insert(sectionLine + 1, newLine);
    else
        lines << u"["_s + wantedSection + u']' << newLine;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Lines are joined with '\n' and end with one. QSaveFile replaces the settings file only on
    // commit, so a failed write leaves the old file as it was.
    const QByteArray bytes = byteOrderMark + (lines.join(u'\n') + u'\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return path + u": "_s + file.errorString();
    // An empty answer means the value was written.
    return {};
}

Settings Settings::Load(const QProcessEnvironment &environment)
{
    Settings s;
    const QHash<QString, QString> file = ReadSettingsFile(ConfigFilePath(environment));
    // Each setting starts at its default, then takes the file's value, then the environment's, so
    // the last layer found wins. A variable that is present but empty still overrides, with the
    // source "environment".
    for (const SettingKey &key : kKeys) {
        const auto i = std::size_t(key.id);
        s.m_values[i] = QString::fromUtf8(key.defaultUtf8);
        s.m_sources[i] = QStringLiteral("default");
        const auto inFile = file.constFind(QString::fromLatin1(key.iniKey));
        if (inFile != file.constEnd()) {
            s.m_values[i] = *inFile;
            s.m_sources[i] = QStringLiteral("file");
        }
        const QString envName = QString::fromLatin1(key.environment);
        if (environment.contains(envName)) {
            s.m_values[i] = environment.value(envName);
            s.m_sources[i] = QStringLiteral("environment");
        }
    }
    return s;
}

Settings Settings::Current()
{
    QMutexLocker locker(&g_currentLock);
    // Loaded on the first call only. Each caller gets its own copy, so a later Reload does not
    // change copies already handed out.
    if (!g_current)
        g_current = Load(QProcessEnvironment::systemEnvironment());
    return *g_current;
}

void Settings::Reload()
{
    QMutexLocker locker(&g_currentLock);
    g_current = Load(QProcessEnvironment::systemEnvironment());
}

QString Settings::DisplayValue(Setting id) const
{
    const QString value = Value(id);
    // A secret with a value shows "(set)" and an empty one shows empty text, so the value itself
    // is never returned.
    if (Key(id).secret)
        return value.isEmpty() ? QString() : QStringLiteral("(set)");
    return value;
}

int Settings::DbPort() const
{
    bool ok = false;
    const int port = Value(Setting::DbPort).trimmed().toInt(&ok);
    // Example: " 3307 " gives 3307, while "0", "70000", "" or "abc" fall back to 3306.
    return ok && port > 0 && port < 65536 ? port : 3306;
}

QString Settings::DataDirectory() const
{
    QString dir = Value(Setting::Home);
    // A relative home is made absolute against the current working directory. The directory is
    // created on each call, and a failure to create it is not reported.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString Settings::DataFilePath(const QString &fileName) const
{
    // fileName is appended after a slash exactly as given.
    return DataDirectory() + u'/' + fileName;
}

QString AddressWithPath(QString address, QStringView path)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    address.append(path);
    return address;
}

} // namespace kw
