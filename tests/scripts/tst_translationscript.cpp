/*
 * Runs the repository's translations script as a child process and checks what it reports and
 * writes. Translations starts the script with KWDESK_TRANSLATIONS_TREE naming the tree to work on.
 * For each data row, tree() builds such a tree: one window source with two translatable texts,
 * plus Korean and English files made by TsFile. One test checks the real sources. Another checks
 * that --check names missing and vanished texts without touching the files, and a third checks
 * that a plain run updates them.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Messages = QList<std::pair<QString, QString>>;

// A translation file of `language` holding these finished translations.
QByteArray TsFile(const char *language, const Messages &messages)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                      "<TS version=\"2.1\" language=\"" + QByteArray(language)
        + "\">\n<context>\n    <name>kwdesk</name>\n";
    // Each message gets a plain translation element, so none is marked unfinished; an empty
    // translation gives an empty element, which the "empty translation" row relies on.
    for (const auto &[source, translation] : messages)
        text += "    <message>\n        <source>" + source.toUtf8()
            + "</source>\n        <translation>" + translation.toUtf8()
            + "</translation>\n    </message>\n";
    return text + "</context>\n</TS>\n";
}

struct Run
{
    // The value -1 stays when the script did not finish, so a timed-out run fails any expected
    // exit code of 0 or 1.
    int exitCode = -1;
    QString err;
};

Run Translations(const QString &tree, const QStringList &arguments)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KWDESK_TRANSLATIONS_TREE"_s, tree);
    script.setProcessEnvironment(environment);
    // The script path comes from KWDESK_SOURCE_DIR at build time; "--check" makes it only report,
    // while no arguments makes it update the files.
    script.start(QStringLiteral(KWDESK_SOURCE_DIR) + u"/scripts/translations"_s, arguments);
    // A script that fails to start or runs past two minutes gives the default Run: exit code -1
    // and no error text.
    if (!script.waitForFinished(120000))
        return {};
    // The error output is kept because the checks look for the file's name and the texts in it.
    return {script.exitCode(), QString::fromUtf8(script.readAllStandardError())};
}

} // namespace

// The window's translations: a test fails when a text of the window's sources has no finished
// Korean or English translation, or a translation's text has left the sources; the script
// that keeps the files brings new texts in and takes vanished ones out.
class tst_TranslationScript : public QObject
{
    Q_OBJECT

private:
    // Holds one tree per data row for the life of the test object and is removed with it.
    QTemporaryDir m_dir;

    // A tree whose window code shows 一 and 二, with translations of `translated`.
    QString tree(const Messages &translated)
    {
        // The data tag keeps each row's tree apart, so rows never see each other's files.
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QDir().mkpath(root + u"/src/gui"_s);
        QDir().mkpath(root + u"/translations"_s);
        QFile source(root + u"/src/gui/Window.cpp"_s);
        source.open(QIODevice::WriteOnly);
        source.write("#include <QCoreApplication>\n"
                     "QString One() { return QCoreApplication::translate(\"kwdesk\", \"一\"); }\n"
                     "const char *Two = QT_TRANSLATE_NOOP(\"kwdesk\", \"二\");\n");
        // Both languages get the same messages, so both are equally finished; the checks read only
        // the Korean file.
        for (const char *language : {"ko", "en"}) {
            QFile ts(root + u"/translations/kwdesk_"_s + QLatin1StringView(language) + u".ts"_s);
            ts.open(QIODevice::WriteOnly);
            ts.write(TsFile(language, translated));
        }
        return root;
    }

private Q_SLOTS:
    void theProgramsTranslationsAreComplete()
    {
        // Runs against the real source tree, so any untranslated or stale text of the program
        // fails here, with the script's message as the failure text.
        const Run run = Translations(QStringLiteral(KWDESK_SOURCE_DIR), {u"--check"_s});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }

    void checkNamesWhatIsMissing_data()
    {
        QTest::addColumn<Messages>("translated");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("named");
        // Both texts translated passes with 0; a missing 二 must be named as unfinished; an extra 三
        // that no source shows must be named as vanished; an empty translation of 二 must be named
        // too.
        QTest::newRow("complete") << Messages {{u"一"_s, u"one"_s},
            {u"二"_s, u"two"_s}} << 0 << QStringList();
        QTest::newRow("unfinished") << Messages {{u"一"_s, u"one"_s}}
                                    << 1 << QStringList {u"unfinished: 二"_s};
        QTest::newRow("vanished") << Messages {{u"一"_s, u"one"_s},
            {u"二"_s, u"two"_s}, {u"三"_s, u"three"_s}} << 1 << QStringList {u"vanished: 三"_s};
        QTest::newRow("empty translation") << Messages {
            {u"一"_s, u"one"_s}, {u"二"_s, QString()}} << 1 << QStringList {u"二"_s};
    }

    void checkNamesWhatIsMissing()
    {
        QFETCH(Messages, translated);
        QFETCH(int, exitCode);
        QFETCH(QStringList, named);
        const QString root = tree(translated);
        QFile ts(root + u"/translations/kwdesk_ko.ts"_s);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        // The Korean file's bytes are taken before the check so they can be compared after it.
        const QByteArray before = ts.readAll();
        ts.close();
        const Run run = Translations(root, {u"--check"_s});
        QCOMPARE(run.exitCode, exitCode);
        // Each expected text must appear together with the file's name; the complete row names
        // nothing and checks only the exit code and the unchanged file.
        for (const QString &text : named) {
            QVERIFY2(run.err.contains(u"kwdesk_ko.ts"_s), qPrintable(run.err));
            QVERIFY2(run.err.contains(text), qPrintable(run.err));
        }
        // The check changes nothing.
        QFile after(root + u"/translations/kwdesk_ko.ts"_s);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void updateBringsNewTextsInAndTakesVanishedOnesOut()
    {
        // Starts with 一 translated, 二 absent from the files and 三 no longer in the sources.
        const QString root = tree({{u"一"_s, u"하나"_s}, {u"三"_s, u"셋"_s}});
        // A plain run updates the files and succeeds even though 二 is still unfinished.
        QCOMPARE(Translations(root, {}).exitCode, 0);
        QFile ts(root + u"/translations/kwdesk_ko.ts"_s);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ts.readAll());
        QVERIFY(text.contains(u"<translation>하나</translation>"_s));
        QVERIFY(!text.contains(u"三"_s));
        // The new text comes in marked unfinished, at the indentation the script writes.
        QVERIFY(text.contains(u"<source>二</source>\n        <translation type=\"unfinished\">"_s));
        // 二 is now present but unfinished, so a check right after the update still fails with 1.
        QCOMPARE(Translations(root, {u"--check"_s}).exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(tst_TranslationScript)
#include "tst_translationscript.moc"
