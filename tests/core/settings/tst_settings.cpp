/*
 * Tests kw::Settings, which is layered as built-in defaults, then an INI file, then KWDESK_
 * environment variables, with Source naming the layer that won. Every Load here gets a
 * KWDESK_CONFIG inside a temporary directory, and writeIni and loadIni put chosen bytes there. The
 * cases cover how file lines are parsed and where the file is looked for. They also cover hiding
 * the secret setting, validating the port and creating the data directory. Finally they cover
 * rewriting one key in place with WriteToFile and turning the language setting plus the system
 * locale into a UiLanguage.
 */
#include "core/app/UiLanguage.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::Setting;
using kw::Settings;

Q_DECLARE_METATYPE(kw::Setting)
Q_DECLARE_METATYPE(kw::UiLanguage)

class tst_Settings : public QObject
{
    Q_OBJECT

private:
    // Shared by every case: writeIni truncates the same kwdesk.ini in it each time, so one case's
    // content never leaks into the next.
    QTemporaryDir m_dir;

    QString writeIni(const QByteArray &content)
    {
        const QString path = m_dir.filePath(u"kwdesk.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    // The settings of a file with this content, under the environment given.
    Settings loadIni(const QByteArray &content, QProcessEnvironment env = {})
    {
        // insert replaces any KWDESK_CONFIG the caller already put in env, so the file just
        // written is always the one loaded.
        env.insert(u"KWDESK_CONFIG"_s, writeIni(content));
        return Settings::Load(env);
    }

private Q_SLOTS:
    // A config path to a file that does not exist and no other variables leave every setting at
    // its built-in default; the port reads 3306 and Source reports "default".
    void defaultsWithoutFileOrEnvironment()
    {
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"missing.ini"_s));
        const Settings s = Settings::Load(env);
        QCOMPARE(s.Value(Setting::ItemscoutUrl), u"https://api.itemscout.io"_s);
        QCOMPARE(s.Value(Setting::PandarankUrl), u"https://pandarank.net"_s);
        QCOMPARE(s.Value(Setting::NaverSearchUrl), u"https://search.shopping.naver.com"_s);
        QCOMPARE(s.Value(Setting::PapagoUrl), u"https://papago.naver.com"_s);
        QCOMPARE(s.Value(Setting::NoticeUrl), QString());
        QCOMPARE(s.Value(Setting::DocsUrl), u"https://docs.qq.com"_s);
        QCOMPARE(s.Value(Setting::DbHost), QString());
        QCOMPARE(s.DbPort(), 3306);
        QCOMPARE(s.Value(Setting::DbName), u"qelmarn1"_s);
        QCOMPARE(s.Value(Setting::MallName), u"켈마른"_s);
        QCOMPARE(s.Source(Setting::DbName), u"default"_s);
    }

    // KWDESK_DB_HOST beats host= in the file, while port, name and mall come from the file and
    // untouched keys keep their defaults; the quoted mall value loses its quotes.
    void fileOverridesDefaultsAndEnvironmentOverridesFile()
    {
        QProcessEnvironment env;
        env.insert(u"KWDESK_DB_HOST"_s, u"127.0.0.1"_s);
        const Settings s = loadIni("[database]\nhost=db.example\nport=3307\nname=other\n"
                                   "password=s3cret\n[lookup]\nmall=\"\xEA\xB0\x80\xEA\xB2\x8C\"\n",
            env);
        QCOMPARE(s.Value(Setting::DbHost), u"127.0.0.1"_s);
        QCOMPARE(s.Source(Setting::DbHost), u"environment"_s);
        QCOMPARE(s.DbPort(), 3307);
        QCOMPARE(s.Source(Setting::DbPort), u"file"_s);
        QCOMPARE(s.Value(Setting::DbName), u"other"_s);
        QCOMPARE(s.Value(Setting::MallName), u"가게"_s);
        QCOMPARE(s.Value(Setting::ItemscoutUrl), u"https://api.itemscout.io"_s);
    }

    // Every value is the text written after "=", commas and semicolons included; double quotes
    // keep blanks at the ends and let a value hold a quotation mark (\") or a backslash (\\).
    void fileValuesAsWritten_data()
    {
        QTest::addColumn<QByteArray>("line"); // in [database]
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QString>("value");
        QTest::newRow("semicolon") << "user=kw;desk"_ba << Setting::DbUser << u"kw;desk"_s;
        QTest::newRow("comma") << "password=s3cr,et"_ba << Setting::DbPassword << u"s3cr,et"_s;
        // Unquoted values are trimmed at both ends: " a, b ;c " becomes "a, b ;c".
        QTest::newRow("comma, blank and semicolon")
            << "password= a, b ;c "_ba << Setting::DbPassword << u"a, b ;c"_s;
        QTest::newRow("quoted with blanks at the ends")
            << "password=\" p;w, \""_ba << Setting::DbPassword << u" p;w, "_s;
        // The file holds the quoted text a\"b\\c; after the escapes the value is a, quote, b,
        // backslash, c.
        QTest::newRow("quoted with escapes")
            // (no raw string here: moc misreads a backslash before a quotation mark in one)
            << "password=\"a\\\"b\\\\c\""_ba << Setting::DbPassword << u"a\"b\\c"_s;
        // Quotes only count when they open the value; here they stay as written.
        QTest::newRow("quote inside an unquoted value")
            << R"(password=it's "x")"_ba << Setting::DbPassword << uR"(it's "x")"_s;
        QTest::newRow("backslash as written")
            << R"(password=a\nb)"_ba << Setting::DbPassword << uR"(a\nb)"_s;
        QTest::newRow("empty") << "host="_ba << Setting::DbHost << QString();
        QTest::newRow("equals sign") << "password=a=b"_ba << Setting::DbPassword << u"a=b"_s;
        // Blanks before the key and around the equals sign are dropped, giving port 3310.
        QTest::newRow("blanks around the key")
            << "  port = 3310"_ba << Setting::DbPort << u"3310"_s;
    }
    void fileValuesAsWritten()
    {
        QFETCH(QByteArray, line);
        QFETCH(Setting, setting);
        QFETCH(QString, value);
        // CRLF endings surround the tested line, and a later [other] section repeats user=; the
        // "semicolon" row shows the [database] value is kept, not overwritten with "no".
        const Settings s = loadIni("[database]\r\n" + line + "\r\n[other]\nuser=no\n");
        QCOMPARE(s.Value(setting), value);
        QCOMPARE(s.Source(setting), u"file"_s);
    }

    // Comments are whole lines beginning with ";" or "#"; a key of another section, a key
    // before any section and a line without "=" set nothing; a later line of a key wins.
    void fileStructure()
    {
        // Indented comment lines still count as comments, so the port stays 3306. The header "[
        // services ]" matches despite blanks inside its brackets. A comma in the mall value is
        // kept.
        const Settings s
            = loadIni("\xEF\xBB\xBFhost=top.example\n; user=commented\n"
                      "[database]\n# name=commented\n  ; port=1\nname=first\n"
                      "nonsense\nname=second\n[lookup]\nmall=\xEA\xB0\x80,\xEB\x82\x98\n"
                      "[ services ]\nitemscout=http://127.0.0.1:1/;x\n");
        QCOMPARE(s.Source(Setting::DbHost), u"default"_s);
        QCOMPARE(s.Source(Setting::DbUser), u"default"_s);
        QCOMPARE(s.DbPort(), 3306);
        QCOMPARE(s.Value(Setting::DbName), u"second"_s);
        QCOMPARE(s.Value(Setting::MallName), u"가,나"_s);
        QCOMPARE(s.Value(Setting::ItemscoutUrl), u"http://127.0.0.1:1/;x"_s);
    }

    // Lookup order: KWDESK_CONFIG if set, else XDG_CONFIG_HOME/kwdesk/kwdesk.ini, else
    // HOME/.config/kwdesk/kwdesk.ini.
    void configFileLocation()
    {
        QProcessEnvironment env;
        env.insert(u"XDG_CONFIG_HOME"_s, u"/x/config"_s);
        QCOMPARE(Settings::ConfigFilePath(env), u"/x/config/kwdesk/kwdesk.ini"_s);
        env.insert(u"KWDESK_CONFIG"_s, u"/y/my.ini"_s);
        QCOMPARE(Settings::ConfigFilePath(env), u"/y/my.ini"_s);
        QProcessEnvironment homeOnly;
        homeOnly.insert(u"HOME"_s, u"/home/u"_s);
        QCOMPARE(Settings::ConfigFilePath(homeOnly), u"/home/u/.config/kwdesk/kwdesk.ini"_s);
    }

    // Value still returns the password while DisplayValue must not contain it; among all Keys()
    // exactly DbPassword is marked secret.
    void passwordIsNeverShown()
    {
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"missing.ini"_s));
        env.insert(u"KWDESK_DB_PASSWORD"_s, u"hunter2"_s);
        const Settings s = Settings::Load(env);
        QCOMPARE(s.Value(Setting::DbPassword), u"hunter2"_s);
        QVERIFY(!s.DisplayValue(Setting::DbPassword).contains(u"hunter2"_s));
        QVERIFY(Settings::Key(Setting::DbPassword).secret);
        for (const auto &key : Settings::Keys())
            QCOMPARE(key.secret, key.id == Setting::DbPassword);
    }

    // Text, 0 and 70000 are rejected and fall back to 3306, while blanks around an otherwise valid
    // number are ignored.
    void badPortFallsBackToTheDefault_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("expected");
        QTest::newRow("text") << u"abc"_s << 3306;
        QTest::newRow("zero") << u"0"_s << 3306;
        QTest::newRow("too large") << u"70000"_s << 3306;
        QTest::newRow("blanks around") << u" 3310 "_s << 3310;
    }

    void badPortFallsBackToTheDefault()
    {
        QFETCH(QString, port);
        QFETCH(int, expected);
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"missing.ini"_s));
        env.insert(u"KWDESK_DB_PORT"_s, port);
        QCOMPARE(Settings::Load(env).DbPort(), expected);
    }

    // KWDESK_HOME names a directory two levels below one that exists; Load makes the whole path,
    // and DataFilePath joins a file name onto it.
    void dataDirectoryIsCreated()
    {
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"missing.ini"_s));
        env.insert(u"KWDESK_HOME"_s, m_dir.filePath(u"home/deeper"_s));
        const Settings s = Settings::Load(env);
        QCOMPARE(s.DataFilePath(u"log.txt"_s), m_dir.filePath(u"home/deeper/log.txt"_s));
        QVERIFY(QFileInfo(m_dir.filePath(u"home/deeper"_s)).isDir());
    }

    // 帮助 > 语言 writes one setting into the file a person may have written by hand: every
    // other line stays as it was, the key's line is replaced where it stands, and the program
    // reads the new value at its next start.
    void writingOneSettingKeepsTheRest_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // No file and no directory exist beforehand; WriteToFile creates the config/kwdesk
        // directories and a file holding just the new section and key.
        QTest::newRow("no file") << QByteArray() << QByteArray("[ui]\nlanguage=ko\n");
        // The new section is appended after the existing content, and the leading bytes, the
        // comment and a ';' inside a value all stay as they were.
        QTest::newRow("no such section")
            << QByteArray("\xEF\xBB\xBF; mine\n[database]\nhost=db.example ; not a comment\n")
            << QByteArray("\xEF\xBB\xBF; mine\n[database]\nhost=db.example ; not a comment\n"
                          "[ui]\nlanguage=ko\n");
        // "language = en" with blanks is recognised and replaced by language=ko, and the last
        // line, which lacked a newline, gets one.
        QTest::newRow("the key replaced where it stands")
            << QByteArray("[ui]\nlanguage = en\nother=1\n[lookup]\nmall=x")
            << QByteArray("[ui]\nlanguage=ko\nother=1\n[lookup]\nmall=x\n");
        // The new line goes directly under the "[ ui ]" header, ahead of the commented-out key,
        // and the [other] section's language line is untouched.
        QTest::newRow("the section without the key, comments and another section's key kept")
            << QByteArray("[other]\nlanguage=en\n[ ui ]\n; language=en\nother=1\n")
            << QByteArray("[other]\nlanguage=en\n[ ui ]\nlanguage=ko\n; language=en\nother=1\n");
        // Only the last language line in [ui] is replaced, matching the reading rule that a later
        // line of a key wins.
        QTest::newRow("the last of two lines, the one that counts")
            << QByteArray("[ui]\nlanguage=en\nlanguage=zh\n")
            << QByteArray("[ui]\nlanguage=en\nlanguage=ko\n");
    }

    void writingOneSettingKeepsTheRest()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config/kwdesk/kwdesk.ini"_s);
        // A null before marks the "no file" row, in which neither the directory nor the file is
        // made first.
        if (!before.isNull()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, path);
        // An empty string from WriteToFile means success; the result is then checked byte for byte
        // and again through Load.
        QCOMPARE(Settings::WriteToFile(env, Setting::UiLanguage, u"ko"_s), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
        const Settings read = Settings::Load(env);
        QCOMPARE(read.Value(Setting::UiLanguage), u"ko"_s);
        QCOMPARE(read.Source(Setting::UiLanguage), u"file"_s);
    }

    // A file that cannot be written is answered with why, the old file left as it was.
    void unwritableSettingsFileIsReported()
    {
        QTemporaryDir dir;
        // KWDESK_CONFIG points beneath a regular file, so no directory can be made there; the
        // returned error must name that file.
        const QString blocker = dir.filePath(u"file"_s);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, blocker + u"/kwdesk.ini"_s);
        const QString error = Settings::WriteToFile(env, Setting::UiLanguage, u"en"_s);
        QVERIFY(error.contains(blocker));
    }

    // An explicit setting wins over the locale. Matching ignores case and surrounding blanks, so "
    // EN " gives English. An empty or unknown setting gives Chinese, and so does "system" with a
    // locale other than Korean or English.
    void languageOfTheSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<kw::UiLanguage>("language");
        const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        const QLocale french(QLocale::French, QLocale::France);
        QTest::newRow("default") << u"zh"_s << korean << kw::UiLanguage::Chinese;
        QTest::newRow("Korean") << u"ko"_s << english << kw::UiLanguage::Korean;
        QTest::newRow("English, as typed") << u" EN "_s << korean << kw::UiLanguage::English;
        QTest::newRow("system: Korean") << u"system"_s << korean << kw::UiLanguage::Korean;
        QTest::newRow("system: English") << u"system"_s << english << kw::UiLanguage::English;
        QTest::newRow("system: another") << u"system"_s << french << kw::UiLanguage::Chinese;
        QTest::newRow("unknown") << u"ja"_s << korean << kw::UiLanguage::Chinese;
        QTest::newRow("empty") << QString() << korean << kw::UiLanguage::Chinese;
    }

    void languageOfTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QLocale, system);
        QFETCH(kw::UiLanguage, language);
        QCOMPARE(kw::UiLanguageOf(setting, system), language);
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
