// The core's texts (a query's progress and failures, an update's failures and progress) as the
// window shows them in each language: made by the core's own functions, so that a change of
// their wording that the window no longer recognises shows here.
#include "core/research/QueryRows.h"
#include "core/research/QuerySteps.h"
#include "core/update/UpdateDownload.h"
#include "gui/ui/CoreTextsShown.h"
#include "gui/ui/Translation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A failed request outcome; status stays 0 unless the failure is an HTTP status.
kw::RequestOutcome Failed(kw::RequestFailure failure, int status = 0)
{
    return {failure, status};
}

// Two itemscout steps that timed out alike, PANDA's every step refused with one status.
kw::QueryOutcomes SomeFailures()
{
    kw::QueryOutcomes outcomes;
    // An empty outcome counts as success, so this step is missing from the expected status text.
    outcomes.Record(kw::QueryStep::KeywordId, {});
    outcomes.Record(kw::QueryStep::RelatedKeywords, Failed(kw::RequestFailure::Timeout));
    outcomes.Record(kw::QueryStep::CategoryKeywords, Failed(kw::RequestFailure::Timeout));
    // Both steps of the second service fail with the same status, and the status text folds them
    // into a single entry.
    outcomes.Record(kw::QueryStep::Realtime, Failed(kw::RequestFailure::HttpStatus, 503));
    outcomes.Record(kw::QueryStep::KeywordTable, Failed(kw::RequestFailure::HttpStatus, 503));
    return outcomes;
}

} // namespace

class CoreTextsShown final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test goes back to Chinese, the language the core's texts are written in, so one row's
    // language does not leak into the next.
    void cleanup() { QVERIFY(kw::gui::InstallTranslations(kw::UiLanguage::Chinese)); }

    void shownInTheWindowsLanguage_data()
    {
        QTest::addColumn<kw::UiLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        const auto ko = kw::UiLanguage::Korean;
        const auto en = kw::UiLanguage::English;
        const auto zh = kw::UiLanguage::Chinese;
        QTest::newRow("fixed progress text")
            << ko << u"正在查询keyword编码"_s << u"키워드 ID 조회 중"_s;
        // A text with a filled-in id is matched through its pattern, and the id is carried into
        // the translation.
        QTest::newRow("the keyword's id after the pattern's text")
            << en << u"正在查询8812034"_s << u"Looking up 8812034"_s;
        // FillStatusText builds the text, so the expected spacing is the core's own padding in
        // front of the count.
        QTest::newRow("filling the list, counted")
            << ko << kw::FillStatusText(3, 40) << u"목록에 추가 중......         3/40"_s;
        QTest::newRow("failed steps by service")
            << en << SomeFailures().StatusText()
            << u"itemscout related keywords, category keywords: timed out; "
               u"PANDA: server error 503"_s;
        QTest::newRow("a list's notice")
            << ko << SomeFailures().ListNotice(kw::ResultListKind::PandaRelated)
            << u"조회 실패, 일부 데이터 누락: PANDA 연관 키워드: 서버 오류 503"_s;
        // 1572864 of 2097152 bytes in 2000 ms: 786432 bytes per second, shown as 768.00 KB/s, so
        // KB here means 1024 bytes.
        QTest::newRow("download progress")
            << en << kw::DownloadProgressText(3 * 1048576 / 2, 2 * 1048576, 2000)
            << u"Progress: 1.50 MB / 2.00 MB  Speed: 768.00 KB/s"_s;
        QTest::newRow("a name inside a pattern")
            << en << u"读取公告页面超时"_s << u"Reading the notice page timed out"_s;
        // A filled-in text that sits inside another pattern's placeholder is translated at both
        // levels.
        QTest::newRow("a filled-in text inside another")
            << en
            << u"时间线记录失败：时间线由更新版本的 kwdesk 写入（版本 9），本程序不能写入（/tmp/t.db）"_s
            << u"Could not record in the timeline: The timeline was written by a newer kwdesk "
               u"(version 9); this one cannot write to it (/tmp/t.db)"_s;
        // Percent signs in a filled-in value are not read as placeholders when the translation is
        // filled in.
        QTest::newRow("a value holding a placeholder stays as it is")
            << en << u"无法写入文件：/tmp/a%2b%1"_s << u"Could not write the file: /tmp/a%2b%1"_s;
        // A text the translations do not know comes back unchanged instead of failing.
        QTest::newRow("an unknown text stays as it is")
            << ko << u"数据库没有应答：连接被拒绝"_s << u"数据库没有应答：连接被拒绝"_s;
        QTest::newRow("Chinese changes nothing")
            << zh << SomeFailures().StatusText() << SomeFailures().StatusText();
    }

    void shownInTheWindowsLanguage()
    {
        QFETCH(kw::UiLanguage, language);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The language must install first, because ShownCoreText translates into whichever
        // language is installed.
        QVERIFY(kw::gui::InstallTranslations(language));
        QCOMPARE(kw::gui::ShownCoreText(text), shown);
    }
};

// A main without a GUI, since only translation lookups are tested.
QTEST_GUILESS_MAIN(CoreTextsShown)
#include "tst_coretextsshown.moc"
