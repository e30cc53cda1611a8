/*
 * Tests the loader that fills a table of ExternalFunction entries by opening shared libraries and
 * looking up named symbols. The load helper turns the loader's outcomes (a false return, a
 * CKavException, or success) into one comparable string. The fixture finds the test library in a
 * folder beside the test program. cleanup frees every library after each test, so
 * LoadedExternalLibraryCount starts from zero. Rows cover path resolution, the system search, the
 * current directory during loading, entries that reuse the previous library, and where loading
 * stops on failure.
 */
#include "core/runtime/ExternalFunctions.h"
#include "core/runtime/KavException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString TestLibrary = u"libkwtestlibrary.so"_s;
const QString TestLibraryFolder = u"testlibrary"_s;

// Expected description when a library cannot be loaded; failures compares the loader's message
// with it text for text.
QString missingLibraryText(const QString &library)
{
    return u"载入运行时所需要的外部动态链接库文件\"%1\"失败!"_s.arg(library);
}

// Expected description when a library loads but lacks the named symbol.
QString missingFunctionText(const QString &library, const QString &function)
{
    return u"在外部动态链接库\"%1\"中未找到所需要的输出函数\"%2\"!"_s.arg(library, function);
}

// Loads the table, answering the error's description ("" when it loaded).
QString load(std::vector<kw::ExternalFunction> &table, const QString &programDirectory)
{
    try {
        if (!kw::LoadExternalFunctions(table, programDirectory))
            return u"returned false"_s;
    } catch (const CKavException &error) {
        // Only code -1 is compared by its description. Any other code is reported by number, so a
        // mismatch shows which code arrived.
        if (error.Code() != -1)
            return u"code %1"_s.arg(error.Code());
        return error.Description();
    }
    // An empty string means success, so each test compares against QString().
    return {};
}

} // namespace

class tst_ExternalFunctions : public QObject
{
    Q_OBJECT

private:
    QString m_programDirectory; // with a trailing "/"
    QString m_libraryDirectory; // the test library's folder, with a trailing "/"

private Q_SLOTS:
    void initTestCase()
    {
        m_programDirectory = QCoreApplication::applicationDirPath() + u'/';
        m_libraryDirectory = m_programDirectory + TestLibraryFolder + u'/';
        // Fails the run early if the library is missing beside the program, instead of letting
        // every load test fail on its own.
        QVERIFY2(QFileInfo::exists(m_libraryDirectory + TestLibrary),
            qPrintable(m_libraryDirectory + TestLibrary));
    }

    // Runs after each test function, so libraries loaded by one test never count toward the next
    // test's LoadedExternalLibraryCount.
    void cleanup() { kw::FreeExternalLibraries(); }

    void programDirectory()
    {
        // ProgramDirectory ends with a slash, matching the form built in initTestCase.
        QCOMPARE(kw::ProgramDirectory(), m_programDirectory);
        // The program binds nothing on this platform; its table loads.
        QVERIFY(kw::LoadExternalFunctions());
        QCOMPARE(kw::LoadedExternalLibraryCount(), 0);
    }

    void resolveLibraryName_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("resolved");

        const QString dir = u"/opt/kw/bin/"_s;
        QTest::newRow("plain name goes beside the program")
            << u"libz.so.1"_s << dir << u"/opt/kw/bin/libz.so.1"_s;
        QTest::newRow("slash is added to the directory")
            << u"libz.so.1"_s << u"/opt/kw/bin"_s << u"/opt/kw/bin/libz.so.1"_s;
        QTest::newRow("absolute name stays")
            << u"/usr/lib/libz.so.1"_s << dir << u"/usr/lib/libz.so.1"_s;
        QTest::newRow("backslashes become slashes")
            << u"plugins\\net\\libz.so"_s << dir << u"/opt/kw/bin/plugins/net/libz.so"_s;
        QTest::newRow("backslash root is absolute")
            << u"\\usr\\lib\\libz.so"_s << dir << u"/usr/lib/libz.so"_s;
        QTest::newRow("dot components are dropped")
            << u"./a/././libz.so"_s << dir << u"/opt/kw/bin/a/libz.so"_s;
        // "sub" and ".." cancel each other, so the library resolves directly in the program
        // directory.
        QTest::newRow("subdirectory and dot-dot give the program directory")
            << u"sub\\..\\libz.so"_s << dir << u"/opt/kw/bin/libz.so"_s;
        QTest::newRow("dot-dot climbs out of the program directory")
            << u"../../lib/libz.so"_s << dir << u"/opt/lib/libz.so"_s;
        // When ".." would climb above the root, the resolver returns the name with only its
        // backslashes turned into slashes.
        QTest::newRow("dot-dot past the root leaves the name as it is")
            << u"..\\..\\..\\..\\libz.so"_s << dir << u"../../../../libz.so"_s;
        QTest::newRow("without a program directory the name stays")
            << u"sub\\libz.so"_s << QString() << u"sub/libz.so"_s;
    }

    void resolveLibraryName()
    {
        QFETCH(QString, library);
        QFETCH(QString, directory);
        QFETCH(QString, resolved);
        QCOMPARE(kw::ResolveLibraryName(library, directory), resolved);
    }

    void loadsAndBinds_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<bool>("besideLibrary"); // the program directory is the library's
        QTest::addColumn<QString>("function");

        const QString folder = TestLibraryFolder;
        // libc.so.6 is not beside the program, so loading it shows that the loader falls back to
        // the system's library search.
        QTest::newRow("C library by the system's search (not beside the program)")
            << u"libc.so.6"_s << false << u"strlen"_s;
        QTest::newRow("relative path")
            << folder + u'/' + TestLibrary << false << u"kwtest_answer"_s;
        QTest::newRow("backslash path")
            << folder + u'\\' + TestLibrary << false << u"kwtest_answer"_s;
        QTest::newRow("path through dot-dot") << u"no-such-folder/../"_s + folder + u"/./"_s
                + TestLibrary << false << u"kwtest_answer"_s;
        // The folder does not exist. With the library's folder given as the program directory, the
        // loader finds the file there by its last component.
        QTest::newRow("last component beside the program")
            << u"no-such-folder\\"_s + TestLibrary << true << u"kwtest_answer"_s;
    }

    void loadsAndBinds()
    {
        QFETCH(QString, library);
        QFETCH(bool, besideLibrary);
        QFETCH(QString, function);

        // Function names are stored as Latin-1 bytes, the form that symbol lookup takes.
        std::vector<kw::ExternalFunction> table {{library, function.toLatin1()}};
        QCOMPARE(load(table, besideLibrary ? m_libraryDirectory : m_programDirectory), QString());
        QVERIFY(table[0].address);
        QCOMPARE(kw::LoadedExternalLibraryCount(), 1);
        if (function == u"strlen"_s) {
            const auto strlenFunction
                = reinterpret_cast<size_t (*)(const char *)>(table[0].address);
            QCOMPARE(strlenFunction("kwdesk"), size_t(6));
        } else {
            QCOMPARE(reinterpret_cast<int (*)()>(table[0].address)(), 42);
        }
    }

    void absolutePath()
    {
        std::vector<kw::ExternalFunction> table {
            {m_libraryDirectory + TestLibrary, "kwtest_answer"}};
        // An absolute library path ignores the program directory, even one that does not exist.
        QCOMPARE(load(table, u"/nonexistent/"_s), QString());
        QCOMPARE(reinterpret_cast<int (*)()>(table[0].address)(), 42);
    }

    void libraryDirectoryIsCurrentWhileLoading()
    {
        const QString before = QDir::currentPath();
        std::vector<kw::ExternalFunction> table {
            {TestLibraryFolder + u'/' + TestLibrary, "kwtest_load_directory"}};
        QCOMPARE(load(table, m_programDirectory), QString());
        const auto loadDirectory = reinterpret_cast<const char *(*)()>(table[0].address);
        // The test library records the current directory from a load-time constructor, so this
        // shows the loader switched into the library's folder while loading. canonicalPath removes
        // differences such as symlinks and trailing slashes.
        QCOMPARE(QDir(QString::fromLocal8Bit(loadDirectory())).canonicalPath(),
            QDir(m_libraryDirectory).canonicalPath());
        // The loader also restores the previous current directory afterwards.
        QCOMPARE(QDir::currentPath(), before);
    }

    void emptyLibraryNameKeepsThePreviousLibrary()
    {
        const QString library = TestLibraryFolder + u'/' + TestLibrary;
        std::vector<kw::ExternalFunction> table {
            {library, "kwtest_answer"}, {QString(), "kwtest_load_directory"}};
        QCOMPARE(load(table, m_programDirectory), QString());
        QVERIFY(table[0].address);
        QVERIFY(table[1].address);
        QCOMPARE(kw::LoadedExternalLibraryCount(), 1);

        kw::FreeExternalLibraries();
        QCOMPARE(kw::LoadedExternalLibraryCount(), 0);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("description");

        const QString library = TestLibraryFolder + u'/' + TestLibrary;
        QTest::newRow("library found nowhere")
            << u"libkwnowhere.so"_s << u"f"_s << missingLibraryText(u"libkwnowhere.so"_s);
        QTest::newRow("library path found nowhere")
            << u"sub\\libkwnowhere.so"_s << u"f"_s << missingLibraryText(u"sub\\libkwnowhere.so"_s);
        // With no earlier entry to borrow from, an empty name fails as a missing library whose
        // name is empty.
        QTest::newRow("first entry without a library")
            << QString() << u"f"_s << missingLibraryText(QString());
        QTest::newRow("function missing") << library << u"kwtest_question"_s
                                          << missingFunctionText(library, u"kwtest_question"_s);
        // ELF libraries export no ordinals, so "@12" is looked up as a plain symbol name and is
        // not found.
        QTest::newRow("no ordinals in ELF")
            << library << u"@12"_s << missingFunctionText(library, u"@12"_s);
        QTest::newRow("C library without the function")
            << u"libc.so.6"_s << u"kwtest_answer"_s
            << missingFunctionText(u"libc.so.6"_s, u"kwtest_answer"_s);
    }

    void failures()
    {
        QFETCH(QString, library);
        QFETCH(QString, function);
        QFETCH(QString, description);
        std::vector<kw::ExternalFunction> table {
            {library, function.toLatin1()}, {u"libc.so.6"_s, "strlen"}};
        QCOMPARE(load(table, m_programDirectory), description);
        // The loader stops at the failing entry.
        QVERIFY(!table[1].address);
    }
};

QTEST_GUILESS_MAIN(tst_ExternalFunctions)
#include "tst_externalfunctions.moc"
