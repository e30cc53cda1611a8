/*
 * Tests kw::VersionNumber, which reads a version text as an int, and kw::IsUpdateAvailable, which
 * compares the running version with a notice's newest one.
 */
#include "core/update/VersionCheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_VersionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isUpdateAvailable_data()
    {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("update");
        QTest::newRow("dotted newer") << u"2022.08.16.02"_s << true;
        // Dots are ignored, so the current version reads as 2022081601.
        QTest::newRow("equal") << u"2022081601"_s << false;
        QTest::newRow("equal with dots") << u"2022.0816.01"_s << false;
        QTest::newRow("empty") << QString() << false;
        // A leading letter gives 0, which is never newer.
        QTest::newRow("no leading digits") << u"v2022081602"_s << false;
        QTest::newRow("longer saturates and counts as newer") << u"20220816010"_s << true;
        QTest::newRow("smaller") << u"999"_s << false;
        // Leading blanks are skipped, and in the row below trailing text ends the number; both
        // read as 2022081602, one above the current version.
        QTest::newRow("leading blanks") << u"  2022081602"_s << true;
        QTest::newRow("trailing text ignored") << u"2022081602beta"_s << true;
        QTest::newRow("negative") << u"-5"_s << false;
    }

    void isUpdateAvailable()
    {
        QFETCH(QString, newest);
        QFETCH(bool, update);
        QCOMPARE(kw::IsUpdateAvailable(kw::CurrentVersionText(), newest), update);
    }

    void versionNumber()
    {
        QCOMPARE(kw::VersionNumber(u"2022.08.16.02"_s), 2022081602);
        // 20220816010 exceeds INT_MAX and saturates at 2147483647; a number that is too negative
        // gives INT_MIN.
        QCOMPARE(kw::VersionNumber(u"20220816010"_s), 2147483647);
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
        QCOMPARE(kw::VersionNumber(u"-99999999999"_s), int(-2147483647 - 1));
        QCOMPARE(kw::VersionNumber(u"abc"_s), 0);
    }
};

QTEST_GUILESS_MAIN(tst_VersionCheck)
#include "tst_versioncheck.moc"
