#pragma once

#include "core/runtime/KavObject.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// The client library's handle types (MariaDB Connector/C), kept out of the callers' includes.
struct st_mysql;
struct st_mysql_res;

namespace rg_Kavel_ShiChuang_MYSQLShuJuKu {

class rg_MysqlJiLuJiLei;

// Holds the process's one client handle. The handle is made on first need and closed when the
// holder goes. Two locks:
// - the creation lock guards making and closing the handle;
// - the statement lock serialises the use of the handle: every operation on it holds this lock,
//   and a caller holds it around a statement and the storing of its result (LockStatements).
// Closing takes the statement lock first, so a handle is never closed under a running statement.
//
// The holder also keeps how the connection was made (database, socket, character set), so that
// a connection the server dropped can be made again the same way.
class CMysqlWraper final : public CKavObject
{
public:
    using StatementLock = std::unique_lock<std::recursive_mutex>;

    struct Connection
    {
        QString database;
        std::optional<QString> socket;
        std::optional<QString> characterSet; // set after connecting
    };

    CMysqlWraper() = default;
    ~CMysqlWraper() override;
    CMysqlWraper(const CMysqlWraper &) = delete;
    CMysqlWraper &operator=(const CMysqlWraper &) = delete;

    // The handle, made now when there is none yet (null only when the library cannot make one).
    // Callers hold the statement lock while they use it.
    st_mysql *Handle();
    [[nodiscard]] StatementLock LockStatements() { return StatementLock(m_statements); }
    // Closes the handle and forgets it and how it was connected; the next operation makes a
    // new one.
    void Close();
    // Closes the handle only: how it was connected is kept for connecting it again.
    void CloseHandle();

    // How the live connection was made; none before the first successful connect. Callers hold
    // the statement lock.
    std::optional<Connection> &MadeConnection() { return m_connection; }

private:
    std::mutex m_creation;
    std::recursive_mutex m_statements;
    st_mysql *m_handle
        = nullptr; // owned; made and closed under m_creation, used under m_statements
    std::optional<Connection> m_connection; // guarded by m_statements
};

// Holds one stored result and the row last fetched from it; shared by the copies of a record
// set. The result is freed when the last copy goes, or at once by FreeResult.
class CMysqlResWraper final : public CKavObject
{
public:
    explicit CMysqlResWraper(st_mysql_res *result)
        : m_result(result)
    { }
    ~CMysqlResWraper() override;
    CMysqlResWraper(const CMysqlResWraper &) = delete;
    CMysqlResWraper &operator=(const CMysqlResWraper &) = delete;

    st_mysql_res *Result() const { return m_result; }
    char **CurrentRow() const { return m_row; }
    void SetCurrentRow(char **row) { m_row = row; }
    void Free();

private:
    st_mysql_res *m_result = nullptr; // owned
    char **m_row = nullptr; // inside m_result
};

// The description of one result column, copied from the library's field description.
class rg_MysqlZiDuanXinXiLei final : public CKavObject
{
public:
    int type = 0;
    QString name;
    QString orgName; // the column's name before aliasing
    QString table;
    QString orgTable; // the table's name before aliasing
    QString database;
    QString catalog;
    QByteArray defaultValue;
    std::uint32_t length = 0;
    std::uint32_t maxLength = 0;
    std::uint32_t flags = 0;
    std::uint32_t decimals = 0;
    std::uint32_t charsetNumber = 0;
    std::uint64_t extension = 0; // opaque: the library's extension pointer as a number
};

// A result stored whole on the client, read row by row. Copies share the result.
class rg_MysqlJiLuJiLei final : public CKavObject
{
public:
    rg_MysqlJiLuJiLei() = default;
    explicit rg_MysqlJiLuJiLei(std::shared_ptr<CMysqlResWraper> holder)
        : m_holder(std::move(holder))
    { }

    bool HasResult() const;
    // The number of rows of the stored result; 0 without a result.
    std::uint64_t RowCount() const;
    // Moves to the next row; after the last row there is no current row.
    void NextRow();
    // The values of the current row, one byte buffer per column; SQL NULL gives an empty buffer.
    // Empty without a result or without a current row.
    QList<QByteArray> GetRowValues() const;
    // One description per column, in column order; empty without a result.
    QList<rg_MysqlZiDuanXinXiLei> GetFieldInfos() const;
    // Frees the result now; the record set (and every copy of it) is then empty. Safe to repeat.
    void FreeResult();

private:
    std::shared_ptr<CMysqlResWraper> m_holder;
};

// The database: every object works on the one connection of the process, made on first use.
// Connection parameters come from the settings (host, port, user, password); with no host
// configured no connection is attempted. No operation raises or reports an error: failures show
// as false or an empty record set.
class rg_MysqlShuJuKuLei final : public CKavObject
{
public:
    using StatementLock = CMysqlWraper::StatementLock;

    static constexpr unsigned ConnectTimeoutSeconds = 5;
    // Read and write timeouts of every exchange after connecting, so that a stalled server
    // cannot hold a thread for long.
    static constexpr unsigned ReadTimeoutSeconds = 10;
    static constexpr unsigned WriteTimeoutSeconds = 10;

    rg_MysqlShuJuKuLei();

    // Connects to `database` (an empty name connects without a default database). A socket name
    // that is not given is none; one that is given (even empty) is passed on.
    bool Connect(const QString &database, const std::optional<QString> &socket = std::nullopt);
    bool SetCharacterSet(const QString &name);
    // Sends the statement's bytes as they are, with the buffer's own length. When the server has
    // dropped the connection (client errors 2006 and 2013: closed when idle, killed,
    // restarted), the connection is made again as it was made last (connect, character set)
    // and the statement sent once more; never more than once per statement. All under the
    // statement lock, so no other statement runs meanwhile.
    bool Execute(const QByteArray &statement);
    // The result of the last statement, stored whole; empty when there is none.
    rg_MysqlJiLuJiLei StoreResult();
    // The bytes escaped for use inside a quoted SQL string literal, for the connection's
    // character set and mode (the quotes are not added); none when that cannot be done.
    std::optional<QByteArray> EscapeString(const QByteArray &bytes);

    // Keeps other threads from using the connection while held: take it around a statement and
    // the storing of its result. Every operation also takes it on its own.
    [[nodiscard]] StatementLock LockStatements();

    // Closes the process's connection and forgets it; the next operation starts a new one. The
    // program itself never calls this (the connection lives until exit); tests start afresh
    // with it.
    void CloseConnection();

private:
    // Connects the handle with the configured host, user and password.
    bool ConnectHandle(const QString &database, const std::optional<QString> &socket);
    // Makes a dropped connection again as it was made; false when it was never made or cannot
    // be made now.
    bool Reconnect();

    std::shared_ptr<CMysqlWraper> m_holder;
};

} // namespace rg_Kavel_ShiChuang_MYSQLShuJuKu
