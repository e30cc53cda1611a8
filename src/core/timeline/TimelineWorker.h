#pragma once

#include "core/runtime/FileAside.h"
#include "core/timeline/TimelineSchema.h"
#include "core/timeline/TimelineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// The thread of a timeline store, for the store's own files alone.
namespace kw {

// Runs `work` (which answers an error text, empty when it went well) in one transaction when
// `transaction`: committed when it went well, rolled back otherwise.
inline QString InTransaction(
    QSqlDatabase &database, bool transaction, const std::function<QString()> &work)
{
    if (transaction && !database.transaction())
        return database.lastError().text();
    const QString failed = work();
    if (!transaction)
        return failed;
    if (failed.isEmpty() && database.commit())
        return {};
    const QString error = failed.isEmpty() ? database.lastError().text() : failed;
    database.rollback();
    return error;
}

// SQLite's codes for a file that is no database, or a damaged one (and their extended forms).
inline bool IsDamagedFileCode(const QString &code)
{
    bool ok = false;
    const int primary = code.toInt(&ok) & 0xFF;
    return ok && (primary == 26 || primary == 11);
}

// MariaDB client codes of a connection the server dropped.
inline bool IsLostConnectionCode(const QString &code)
{
    return code == u"2006" || code == u"2013";
}

class TimelineWorker final
{
public:
    using Job = std::function<QString(QSqlDatabase &)>;

    explicit TimelineWorker(TimelineLocation location)
        : m_location(std::move(location))
        , m_name(QStringLiteral("kwdesk-timeline-%1").arg(quintptr(this)))
    {
        m_thread = std::thread([this] { Loop(); });
    }

    ~TimelineWorker()
    {
        {
            std::lock_guard guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Runs the job on the store's thread and waits for it; the reason it failed, else empty.
    QString Call(const Job &job)
    {
        if (std::this_thread::get_id() == m_thread.get_id())
            return RunJob(job);
        std::promise<QString> done;
        std::future<QString> result = done.get_future();
        Post([this, &job, &done] { done.set_value(RunJob(job)); });
        return result.get();
    }

    void Post(std::function<void()> work)
    {
        {
            std::lock_guard guard(m_lock);
            m_jobs.push_back(std::move(work));
        }
        m_wake.notify_one();
    }

    QString RunJob(const Job &job)
    {
        QString error;
        m_lastCode.clear();
        QSqlDatabase *database = Open(&error);
        if (!database)
            return error;
        error = job(*database);
        // A connection the server dropped is made again, and the work tried once more.
        if (!error.isEmpty() && IsLostConnectionCode(m_lastCode)) {
            Close();
            database = Open(&error);
            if (!database)
                return error;
            error = job(*database);
        }
        return error;
    }

    // Runs a prepared statement; keeps the driver's code of a failure.
    bool Exec(QSqlQuery &query, QString *error)
    {
        if (query.exec())
            return true;
        m_lastCode = query.lastError().nativeErrorCode();
        *error = query.lastError().text();
        return false;
    }

private:
    void Loop()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock guard(m_lock);
                m_wake.wait(guard, [this] { return m_stop || !m_jobs.empty(); });
                if (m_jobs.empty())
                    break;
                work = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            work();
        }
        Close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    QSqlDatabase *Open(QString *error)
    {
        if (m_database.isOpen())
            return &m_database;
        m_lastCode.clear();
        *error = m_location.kind == TimelineLocation::Kind::File ? OpenFile(true) : OpenServer();
        if (!error->isEmpty()) {
            Close();
            return nullptr;
        }
        return &m_database;
    }

    void Close()
    {
        if (m_database.isValid())
            m_database.close();
    }

    QSqlDatabase &Connection(const QString &driver)
    {
        if (!m_database.isValid())
            m_database = QSqlDatabase::addDatabase(driver, m_name);
        return m_database;
    }

    QString OpenFile(bool putAsideWhenDamaged)
    {
        const QFileInfo file(m_location.file);
        if (!QDir().mkpath(file.absolutePath()))
            return file.absolutePath() + QStringLiteral(": 无法创建文件夹");
        QSqlDatabase &database = Connection(QStringLiteral("QSQLITE"));
        database.setDatabaseName(file.absoluteFilePath());
        // Writers of other processes are waited for, never failed at once.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!database.open())
            return database.lastError().text();
        QString code;
        QString error;
        for (const QString &pragma : {QStringLiteral("PRAGMA journal_mode=WAL"),
                 QStringLiteral("PRAGMA synchronous=NORMAL")}) {
            QSqlQuery query(database);
            if (!query.exec(pragma)) {
                code = query.lastError().nativeErrorCode();
                error = query.lastError().text();
                break;
            }
        }
        if (error.isEmpty())
            error = MoveTimelineSchemaForward(database, TimelineDialect::Sqlite, &code);
        if (error.isEmpty() || !IsDamagedFileCode(code) || !putAsideWhenDamaged)
            return error;
        database.close();
        const QString keptAs = PutFileAside(file.absoluteFilePath());
        if (keptAs.isEmpty())
            return error;
        // The log and index beside it belong to the damaged file.
        for (const QString &part : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(file.absoluteFilePath() + part))
                QFile::rename(file.absoluteFilePath() + part, keptAs + part);
        TellTimelineNotice(QStringLiteral("时间线文件已损坏，已另存为 %1").arg(keptAs));
        return OpenFile(false);
    }

    QString OpenServer()
    {
        if (m_location.host.isEmpty())
            return QStringLiteral("没有设置数据库（database/host）");
        QSqlDatabase &database = Connection(QStringLiteral("QMYSQL"));
        database.setHostName(m_location.host);
        database.setPort(m_location.port);
        database.setUserName(m_location.user);
        database.setPassword(m_location.password);
        database.setDatabaseName(m_location.schema);
        // A stalled server holds no thread for long.
        database.setConnectOptions(
            QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=10;"
                           "MYSQL_OPT_WRITE_TIMEOUT=10"));
        if (!database.open()) {
            m_lastCode = database.lastError().nativeErrorCode();
            return database.lastError().text();
        }
        return MoveTimelineSchemaForward(database, TimelineDialect::Mariadb, &m_lastCode);
    }

    const TimelineLocation m_location;
    const QString m_name; // the connection's name among the process's Qt SQL connections
    QSqlDatabase m_database; // the store thread's alone
    QString m_lastCode; // the store thread's alone: the driver's code of the last failure

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs; // guarded by m_lock
    bool m_stop = false; // guarded by m_lock
    std::thread m_thread;
};

} // namespace kw
