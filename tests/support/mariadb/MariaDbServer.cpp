/*
 * Runs a private MariaDB server for tests. Start installs a fresh data directory, in memory when
 * possible, launches mariadbd on a loopback port with its socket in that directory, creates a
 * schema and a user with a random password, and points the program's KWDESK_DB_* settings at it.
 * An administrator connection over the Unix socket, opened lazily by Admin and closed by
 * EndServer, serves Exec, Rows and ResetTables. Each data directory holds an owner file with the
 * process id, so later runs remove directories whose process is gone. Stop undoes Start: it closes
 * the program's connection, drops the settings, ends the server and deletes the directory.
 */
#include "support/mariadb/MariaDbServer.h"

#include "core/storage/MysqlClient.h"
#include "support/TestEnvironment.h"
#include "support/mariadb/SilentTcpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <mysql.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kwtest {
namespace {

const QString DirectoryPrefix = u"kwdesk-mariadb-"_s;
// Launch is tried up to this many times, each time on a port newly asked of UnusedLoopbackPort.
constexpr int StartAttempts = 3;

// Small and quick: the tests hold a few rows, nothing needs to survive a crash.
const QStringList EngineOptions = {
    u"--innodb-buffer-pool-size=16M"_s,
    u"--innodb-log-file-size=4M"_s,
    u"--innodb-flush-log-at-trx-commit=0"_s,
    u"--innodb-doublewrite=0"_s,
    u"--skip-name-resolve"_s,
};

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

QString FindProgram(const QString &name)
{
    // PATH is searched first, then the usual bin and sbin directories, which a non-root PATH may
    // lack.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/usr/local/sbin"_s, u"/usr/local/bin"_s});
    return path;
}

// Where the data directory goes: memory where it can (installing there takes a second instead
// of several), else the temporary directory.
QString BaseDirectory()
{
    const QFileInfo shm(u"/dev/shm"_s);
    if (shm.isDir() && shm.isWritable())
        return shm.absoluteFilePath();
    return QDir::tempPath();
}

// Removes data directories left by test programs that died before they could.
void RemoveAbandonedDirectories(const QString &base)
{
    const QDir dir(base);
    const QStringList names
        = dir.entryList({DirectoryPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QFile owner(dir.filePath(name + u"/owner"_s));
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        // A directory is removed only when its owner file reads as a positive id with no /proc
        // entry; unreadable owner files and unparsable ids leave it in place.
        const qint64 pid = owner.readAll().trimmed().toLongLong();
        if (pid > 0 && !QFileInfo::exists(u"/proc/%1"_s.arg(pid)))
            QDir(dir.filePath(name)).removeRecursively();
    }
}

QString RandomPassword()
{
    static const QString alphabet
        = u"abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789-_"_s;
    QString password = u"kw"_s;
    for (int i = 0; i < 20; ++i)
        password += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
    return password;
}

} // namespace

MariaDbServer::MariaDbServer() = default;

MariaDbServer::~MariaDbServer()
{
    Stop();
}

QString MariaDbServer::SocketPath() const
{
    return m_dir ? m_dir->filePath(u"mysqld.sock"_s) : QString();
}

bool MariaDbServer::IsRunning() const
{
    return m_server.state() == QProcess::Running;
}

QString MariaDbServer::Start()
{
    // A running server returns the empty string, which callers read as success, and changes
    // nothing.
    if (IsRunning())
        return {};
    const QString base = BaseDirectory();
    RemoveAbandonedDirectories(base);
    // QTemporaryDir replaces XXXXXX with random characters; the prefix is what
    // RemoveAbandonedDirectories matches.
    m_dir = std::make_unique<QTemporaryDir>(base + u'/' + DirectoryPrefix + u"XXXXXX"_s);
    if (!m_dir->isValid())
        return u"cannot make a temporary directory in "_s + base;
    QFile owner(m_dir->filePath(u"owner"_s));
    // The owner file is written before anything can fail, so a directory left by a crash during
    // Install or Launch can still be reclaimed later.
    if (!owner.open(QIODevice::WriteOnly) || owner.write(QByteArray::number(::getpid())) <= 0)
        return u"cannot write "_s + owner.fileName();
    owner.close();

    if (QString error = Install(); !error.isEmpty())
        return error;
    QString error;
    // Install runs once and Launch up to StartAttempts times; the last attempt's error is
    // returned.
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        error = Launch(UnusedLoopbackPort());
        if (error.isEmpty())
            break;
    }
    if (!error.isEmpty())
        return error;
    if (error = PrepareSchema(); !error.isEmpty())
        return error;
    // The settings are set only after the schema is ready, and they last until Stop resets them.
    m_settings = std::make_unique<ScopedEnvironment>();
    m_settings->Set("KWDESK_DB_HOST", u"127.0.0.1"_s);
    m_settings->Set("KWDESK_DB_PORT", QString::number(m_port));
    m_settings->Set("KWDESK_DB_USER", QLatin1StringView(User));
    m_settings->Set("KWDESK_DB_PASSWORD", m_password);
    m_settings->Set("KWDESK_DB_NAME", QLatin1StringView(Schema));
    return {};
}

QString MariaDbServer::Install()
{
    const QString installer = FindProgram(u"mariadb-install-db"_s);
    if (installer.isEmpty())
        return u"mariadb-install-db not found (package mariadb-server)"_s;
    // --force: the installer would otherwise look up this machine's host name (and then
    // "localhost") and stop where neither resolves, as in many containers; the server here is
    // reached by 127.0.0.1 and its socket only, and grants name no host names.
    // --tmpdir: the installer's server keeps its temporary tables there, and a server starting
    // elsewhere at the same time (another test's) clears the "#sql" files of a shared /tmp
    // from under it.
    QStringList arguments = {u"--no-defaults"_s, u"--force"_s,
        u"--datadir="_s + m_dir->filePath(u"data"_s), u"--tmpdir="_s + m_dir->path(),
        u"--auth-root-authentication-method=normal"_s, u"--skip-test-db"_s};
    // When run as root, mariadb-install-db must be told to use root.
    if (RunningAsRoot())
        arguments << u"--user=root"_s;
    arguments << EngineOptions;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(installer, arguments);
    // The installer gets two minutes. Its output is merged into one channel, so the error message
    // carries all of it.
    if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit
        || install.exitCode() != 0) {
        install.kill();
        install.waitForFinished();
        return u"mariadb-install-db failed: "_s + QString::fromLocal8Bit(install.readAll());
    }
    return {};
}

QString MariaDbServer::Restart()
{
    if (!IsRunning())
        return u"the server is not running"_s;
    // The port and data directory are kept, so the stored rows and the KWDESK_DB_PORT already set
    // still hold.
    EndServer();
    return Launch(m_port);
}

QString MariaDbServer::Launch(quint16 port)
{
    const QString server = FindProgram(u"mariadbd"_s);
    if (server.isEmpty())
        return u"mariadbd not found (package mariadb-server)"_s;
    // m_port is stored before the zero check, so it always holds the port last tried.
    m_port = port;
    if (m_port == 0)
        return u"no free loopback port"_s;
    // The old log is removed first, so ErrorLogTail shows only this launch.
    QFile::remove(m_dir->filePath(u"error.log"_s));
    QStringList arguments = {
        u"--no-defaults"_s,
        u"--datadir="_s + m_dir->filePath(u"data"_s),
        u"--socket="_s + SocketPath(),
        u"--pid-file="_s + m_dir->filePath(u"mysqld.pid"_s),
        u"--log-error="_s + m_dir->filePath(u"error.log"_s),
        u"--tmpdir="_s + m_dir->path(),
        u"--port=%1"_s.arg(m_port),
        u"--bind-address=127.0.0.1"_s,
        u"--character-set-server=utf8mb4"_s,
        u"--collation-server=utf8mb4_unicode_ci"_s,
        u"--max-connections=64"_s,
    };
    if (RunningAsRoot())
        arguments << u"--user=root"_s; // the server refuses root unless told so
    arguments << EngineOptions;
    // The server ends with the test program, even when the program dies.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice()); // what matters goes to error.log
    m_server.start(server, arguments);
    if (!m_server.waitForStarted(30000))
        return u"cannot start mariadbd: "_s + m_server.errorString();

    const QDeadlineTimer deadline(60000);
    // Checks every 50 ms for up to a minute: an exited server returns its log tail, and a working
    // administrator connection means the server is ready.
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running) {
            m_server.waitForFinished(1000);
            return u"mariadbd ended at start: "_s + ErrorLogTail();
        }
        if (Admin())
            return {};
        QThread::msleep(50);
    }
    EndServer();
    return u"mariadbd did not answer within a minute: "_s + ErrorLogTail();
}

QString MariaDbServer::PrepareSchema()
{
    // Each call picks a new password, which Start then puts into KWDESK_DB_PASSWORD.
    m_password = RandomPassword();
    const QStringList statements = {
        u"CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"_s.arg(
            QLatin1StringView(Schema)),
        u"CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'"_s.arg(
            QLatin1StringView(User), m_password),
        u"CREATE USER '%1'@'localhost' IDENTIFIED BY '%2'"_s.arg(
            QLatin1StringView(User), m_password),
        u"GRANT ALL PRIVILEGES ON `%1`.* TO '%2'@'127.0.0.1', '%2'@'localhost'"_s.arg(
            QLatin1StringView(Schema), QLatin1StringView(User)),
    };
    for (const QString &statement : statements) {
        QString error;
        if (!Exec(statement, &error))
            return statement + u": "_s + error;
    }
    // ResetTables only warns on failure, so the schema counts as prepared even then.
    ResetTables();
    return {};
}

void MariaDbServer::ResetTables()
{
    const QString schema = QLatin1StringView(Schema);
    for (const QString &statement : {
             // Dropping and recreating gives empty tables with fresh AUTO_INCREMENT on every call.
             u"DROP TABLE IF EXISTS `%1`.`keyword`, `%1`.`cookies`"_s.arg(schema),
             u"CREATE TABLE `%1`.`keyword` (`id` INT AUTO_INCREMENT PRIMARY KEY,"
             " `关键词` VARCHAR(255) NOT NULL, `时间` DATETIME NOT NULL)"
             " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"_s.arg(schema),
             u"CREATE TABLE `%1`.`cookies` (`日期` VARCHAR(10) NOT NULL, `cookie` TEXT)"
             " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"_s.arg(schema),
         }) {
        QString error;
        if (!Exec(statement, &error))
            qWarning("MariaDbServer: %s: %s", qPrintable(statement), qPrintable(error));
    }
}

void MariaDbServer::Stop()
{
    if (m_settings) {
        // The program's connection is closed before the settings are dropped and the server ends.
        rg_Kavel_ShiChuang_MYSQLShuJuKu::rg_MysqlShuJuKuLei().CloseConnection();
        m_settings.reset();
    }
    EndServer();
    m_dir.reset();
}

void MariaDbServer::EndServer()
{
    if (m_admin) {
        mysql_close(m_admin);
        m_admin = nullptr;
    }
    if (m_server.state() != QProcess::NotRunning) {
        // SIGTERM lets the server shut down cleanly within 30 seconds; only then is it killed.
        m_server.terminate();
        if (!m_server.waitForFinished(30000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

MYSQL *MariaDbServer::Admin()
{
    if (m_admin)
        return m_admin;
    if (!m_dir)
        return nullptr;
    MYSQL *handle = mysql_init(nullptr);
    if (!handle)
        return nullptr;
    const unsigned timeout = 5;
    // The 5-second connect timeout bounds each check in Launch's wait loop.
    mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const QByteArray socket = SocketPath().toUtf8();
    // The host "localhost" makes the client library use the given socket path; root logs in with
    // an empty password.
    if (!mysql_real_connect(handle, "localhost", "root", "", nullptr, 0, socket.constData(), 0)) {
        mysql_close(handle);
        return nullptr;
    }
    m_admin = handle;
    return m_admin;
}

bool MariaDbServer::Exec(const QString &statement, QString *error)
{
    MYSQL *admin = Admin();
    if (!admin) {
        if (error)
            *error = u"no administrator connection"_s;
        return false;
    }
    const QByteArray bytes = statement.toUtf8();
    if (mysql_real_query(admin, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
        if (error)
            *error = QString::fromUtf8(mysql_error(admin));
        return false;
    }
    // Results are stored and freed so the connection is ready for the next statement; for
    // statements without a result, mysql_store_result gives null, which mysql_free_result accepts.
    mysql_free_result(mysql_store_result(admin));
    return true;
}

QList<QStringList> MariaDbServer::Rows(const QString &query)
{
    MYSQL *admin = Admin();
    const QByteArray bytes = query.toUtf8();
    if (!admin
        || mysql_real_query(admin, bytes.constData(), static_cast<unsigned long>(bytes.size()))
            != 0) {
        qWarning("MariaDbServer: %s: %s", qPrintable(query), admin ? mysql_error(admin) : "");
        return {};
    }
    MYSQL_RES *result = mysql_store_result(admin);
    if (!result)
        return {};
    QList<QStringList> rows;
    const unsigned columns = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long *lengths = mysql_fetch_lengths(result);
        QStringList values;
        for (unsigned i = 0; i < columns; ++i)
            values << (row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
        rows << values;
    }
    mysql_free_result(result);
    return rows;
}

QString MariaDbServer::ErrorLogTail() const
{
    QFile log(m_dir ? m_dir->filePath(u"error.log"_s) : QString());
    if (!log.open(QIODevice::ReadOnly))
        return u"(no error log)"_s;
    const QByteArray all = log.readAll();
    // Only the last 2000 bytes of the log are kept, so error messages stay short.
    return QString::fromLocal8Bit(all.right(2000));
}

} // namespace kwtest
