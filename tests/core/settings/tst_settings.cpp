#include "core/settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kw::Setting;
using kw::Settings;

class tst_Settings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeIni(const QByteArray &content)
    {
        const QString path = m_dir.filePath(u"kwdesk.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

private Q_SLOTS:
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

    void fileOverridesDefaultsAndEnvironmentOverridesFile()
    {
        const QString ini = writeIni("[database]\nhost=db.example\nport=3307\nname=other\n"
                                     "password=s3cret\n[lookup]\nmall=\"\xEA\xB0\x80\xEA\xB2\x8C\"\n");
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, ini);
        env.insert(u"KWDESK_DB_HOST"_s, u"127.0.0.1"_s);
        const Settings s = Settings::Load(env);
        QCOMPARE(s.Value(Setting::DbHost), u"127.0.0.1"_s);
        QCOMPARE(s.Source(Setting::DbHost), u"environment"_s);
        QCOMPARE(s.DbPort(), 3307);
        QCOMPARE(s.Source(Setting::DbPort), u"file"_s);
        QCOMPARE(s.Value(Setting::DbName), u"other"_s);
        QCOMPARE(s.Value(Setting::MallName), u"가게"_s);
        QCOMPARE(s.Value(Setting::ItemscoutUrl), u"https://api.itemscout.io"_s);
    }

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

    void dataDirectoryIsCreated()
    {
        QProcessEnvironment env;
        env.insert(u"KWDESK_CONFIG"_s, m_dir.filePath(u"missing.ini"_s));
        env.insert(u"KWDESK_HOME"_s, m_dir.filePath(u"home/deeper"_s));
        const Settings s = Settings::Load(env);
        QCOMPARE(s.DataFilePath(u"log.txt"_s), m_dir.filePath(u"home/deeper/log.txt"_s));
        QVERIFY(QFileInfo(m_dir.filePath(u"home/deeper"_s)).isDir());
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
