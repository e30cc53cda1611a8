/*
 * Tests the CLI's chart command end to end against the simulated world started once in
 * initTestCase. Each case runs the built tool and checks its exit code, the JSON it prints on
 * stdout and the PNG it writes into the temporary folder. drawsThePicture is data-driven over the
 * default size and a size given with --size, and judges the picture by counting pixels near known
 * colours. The failure cases expect exit code 1, nothing on stdout and an explaining message on
 * stderr.
 */
#include "cli/CliRun.h"

#include "support/simulator/SimulatedWorld.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Pixels of about this colour (each channel within 24).
int CountNear(const QImage &image, QRgb colour)
{
    // Every pixel is visited, so the cost grows with width times height; a match needs each
    // channel to differ by less than 24, so for a red of 0xf2 (242) reds from 219 up count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24
                && std::abs(qBlue(p) - qBlue(colour)) < 24)
                ++count;
        }
    return count;
}

} // namespace

// `kwdesk-cli chart`: the trend chart drawn by the real browser engine into a PNG.
class tst_CliChart : public QObject
{
    Q_OBJECT

private:
    kwtest::SimulatedWorld m_world;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_world.Start());
        QVERIFY(m_dir.isValid());
    }

    void drawsThePicture_data()
    {
        QTest::addColumn<QStringList>("sizeArguments");
        QTest::addColumn<QSize>("size");
        QTest::newRow("the window's size") << QStringList() << QSize(728, 320);
        QTest::newRow("a size of its own")
            << QStringList {u"--size"_s, u"1200x500"_s} << QSize(1200, 500);
    }

    void drawsThePicture()
    {
        QFETCH(QStringList, sizeArguments);
        QFETCH(QSize, size);
        // The width in the name keeps the two data rows from writing the same file, and the space
        // means the path must reach the tool as one argument.
        const QString png = m_dir.filePath(u"trend %1.png"_s.arg(size.width()));
        const kwtest::CliOutcome outcome = kwtest::RunCli(
            QStringList {u"chart"_s, u"캠핑 의자"_s, u"--png"_s, png} + sizeArguments);
        // The tool's stderr becomes the failure message, so a broken run shows its own error.
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        const QJsonObject document = QJsonDocument::fromJson(outcome.out).object();
        QCOMPARE(document.value(u"keyword"_s).toString(), u"캠핑 의자"_s);
        QCOMPARE(document.value(u"png"_s).toString(), png);
        QCOMPARE(document.value(u"width"_s).toInt(), size.width());
        QCOMPARE(document.value(u"height"_s).toInt(), size.height());
        QVERIFY(!document.value(u"startDate"_s).toString().isEmpty());

        const QImage image(png, "PNG");
        QCOMPARE(image.size(), size);
        // The orange title and the line in the first colour of the palette are drawn, on white.
        QVERIFY(CountNear(image, qRgb(0xf2, 0x77, 0x05)) > 50);
        QVERIFY(CountNear(image, qRgb(0x54, 0x70, 0xc6)) > 500);
        // Compared exactly, with no tolerance: a point near the bottom edge, mid-width, must be
        // pure white.
        QCOMPARE(image.pixel(size.width() / 2, size.height() - 2), qRgb(255, 255, 255));
    }

    void failuresAreReported()
    {
        const kwtest::CliOutcome outcome = kwtest::RunCli(
            {u"chart"_s, u"캠핑 의자"_s, u"--png"_s, m_dir.filePath(u"no/such/folder/a.png"_s)});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(outcome.err.contains("could not be written"));
    }

    void rootNeedsTheSandboxSwitchedOff()
    {
        if (geteuid() != 0)
            QSKIP("only a process running as root finds its sandbox refused");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed from a copy of the system environment handed to RunCli, so this run goes with
        // the sandbox on.
        environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
        const kwtest::CliOutcome outcome = kwtest::RunCli(
            {u"chart"_s, u"캠핑 의자"_s, u"--png"_s, m_dir.filePath(u"root.png"_s)}, environment);
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(outcome.err.contains("QTWEBENGINE_DISABLE_SANDBOX=1"));
        // A refused run must leave no picture behind.
        QVERIFY(!QFile::exists(m_dir.filePath(u"root.png"_s)));
    }
};

QTEST_GUILESS_MAIN(tst_CliChart)
#include "tst_clichart.moc"
