#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The project headers a source file includes ("core/results/ResultTable.h", ...).
QStringList ProjectIncludes(const QString &path)
{
    static const QRegularExpression include(
        u"^\\s*#\\s*include\\s+\"([^\"]+)\""_s, QRegularExpression::MultilineOption);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const auto &match : include.globalMatch(QString::fromUtf8(file.readAll())))
        names.append(match.captured(1));
    return names;
}

} // namespace

// Arrows between the parts of the program point down only: a part that includes a header of a
// part above it has reached up.
class tst_Layering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingReachesUp_data()
    {
        QTest::addColumn<QString>("folder"); // below src/
        QTest::addColumn<QString>("forbidden"); // an include that starts with this
        QTest::newRow("the core needs no window") << u"core"_s << u"gui/"_s;
        QTest::newRow("the core needs no command line") << u"core"_s << u"cli/"_s;
        QTest::newRow("result lists need no research") << u"core/results"_s << u"core/research/"_s;
        QTest::newRow("result lists read no program state")
            << u"core/results"_s << u"core/app/ProgramState.h"_s;
        QTest::newRow("the timeline needs no research")
            << u"core/timeline"_s << u"core/research/"_s;
        QTest::newRow("research needs no tracking") << u"core/research"_s << u"core/tracking/"_s;
        QTest::newRow("the timeline needs no tracking")
            << u"core/timeline"_s << u"core/tracking/"_s;
    }

    void nothingReachesUp()
    {
        QFETCH(QString, folder);
        QFETCH(QString, forbidden);
        const QString root = QStringLiteral(KWDESK_SOURCE_DIR) + u'/' + folder;
        QStringList reaching;
        QDirIterator files(root, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            for (const QString &name : ProjectIncludes(path))
                if (name.startsWith(forbidden))
                    reaching.append(path.mid(root.size() + 1) + u": "_s + name);
        }
        QVERIFY2(reaching.isEmpty(), qPrintable(reaching.join(u", "_s)));
    }

    // The check itself sees includes (a folder missing from the tree would pass every row).
    void theSourcesAreThere()
    {
        const QStringList names = ProjectIncludes(
            QStringLiteral(KWDESK_SOURCE_DIR) + u"/core/results/ResultTable.cpp"_s);
        QVERIFY(names.contains(u"core/results/ResultTable.h"_s));
    }
};

QTEST_GUILESS_MAIN(tst_Layering)
#include "tst_layering.moc"
