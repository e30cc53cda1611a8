/*
 * Wraps the MySQL/MariaDB C client library in three layers. CMysqlWraper owns the one process
 * handle and CMysqlResWraper owns one stored result. rg_MysqlShuJuKuLei and rg_MysqlJiLuJiLei are
 * the values callers use. Every rg_MysqlShuJuKuLei shares the holder from ProcessConnection, so
 * connecting, character set, statements, escaping and result storing all act on one handle under
 * its recursive statement lock. A statement that fails because the server dropped the link is
 * retried once, after Reconnect replays the recorded connect and character set.
 */
#include "core/storage/MysqlClient.h"

#include "core/settings/Settings.h"

#include <errmsg.h>
#include <mysql.h>

namespace rg_Kavel_ShiChuang_MYSQLShuJuKu {
namespace {

std::shared_ptr<CMysqlWraper> &ProcessConnection()
{
    // Made on first use and shared by every rg_MysqlShuJuKuLei, it lives until the program ends.
    static auto holder = std::make_shared<CMysqlWraper>();
    return holder;
}

QString TextOf(const char *text)
{
    // A null C string from the library becomes a null QString.
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

// ---- CMysqlWraper

CMysqlWraper::~CMysqlWraper()
{
    Close();
}

MYSQL *CMysqlWraper::Handle()
{
    // Only the creation lock is taken here. The callers in this file already hold the statement
    // lock, so the lock order is statement then creation, the same as in CloseHandle.
    const std::lock_guard creation(m_creation);
    if (!m_handle) {
        static std::once_flag libraryStarted;
        // The library is initialised once per process, even when handles are later closed and made
        // again.
        std::call_once(libraryStarted, [] { mysql_library_init(0, nullptr, nullptr); });
        m_handle = mysql_init(nullptr);
        if (m_handle) {
            const unsigned connectTimeout = rg_MysqlShuJuKuLei::ConnectTimeoutSeconds;
            const unsigned readTimeout = rg_MysqlShuJuKuLei::ReadTimeoutSeconds;
            const unsigned writeTimeout = rg_MysqlShuJuKuLei::WriteTimeoutSeconds;
            // These options must be set before mysql_real_connect. Each new handle, including one
            // made for a reconnect, gets them again.
            mysql_options(m_handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
            mysql_options(m_handle, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
            mysql_options(m_handle, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
        }
    }
    return m_handle;
}

void CMysqlWraper::Close()
{
    const StatementLock statements(m_statements);
    CloseHandle();
    // Forgetting the connection record makes Reconnect answer false until a Connect succeeds
    // again.
    m_connection.reset();
}

void CMysqlWraper::CloseHandle()
{
    const StatementLock statements(m_statements);
    // When called from Close, the recursive statement lock is simply taken again before the
    // creation lock.
    const std::lock_guard creation(m_creation);
    if (m_handle) {
        mysql_close(m_handle);
        m_handle = nullptr;
    }
}

// ---- CMysqlResWraper

CMysqlResWraper::~CMysqlResWraper()
{
    Free();
}

void CMysqlResWraper::Free()
{
    if (m_result)
        mysql_free_result(m_result);
    // Both pointers are cleared, so a second Free, or the destructor after FreeResult, does
    // nothing.
    m_result = nullptr;
    m_row = nullptr;
}

// ---- rg_MysqlJiLuJiLei

bool rg_MysqlJiLuJiLei::HasResult() const
{
    // A record set with no holder, or whose result was freed, counts as empty.
    return m_holder && m_holder->Result();
}

std::uint64_t rg_MysqlJiLuJiLei::RowCount() const
{
    return HasResult() ? mysql_num_rows(m_holder->Result()) : 0;
}

void rg_MysqlJiLuJiLei::NextRow()
{
    // After the last row the library gives null, so there is then no current row.
    if (HasResult())
        m_holder->SetCurrentRow(mysql_fetch_row(m_holder->Result()));
}

QList<QByteArray> rg_MysqlJiLuJiLei::GetRowValues() const
{
    if (!HasResult())
        return {};
    MYSQL_RES *result = m_holder->Result();
    MYSQL_ROW row = m_holder->CurrentRow();
    // Lengths are used rather than terminating zeros, so values containing zero bytes come out
    // whole. A NULL column gives a null buffer.
    const unsigned long *lengths = mysql_fetch_lengths(result);
    const unsigned columns = mysql_num_fields(result);
    if (!row || !lengths || columns == 0)
        return {};
    QList<QByteArray> values;
    values.reserve(columns);
    for (unsigned i = 0; i < columns; ++i)
        values.append(row[i] ? QByteArray(row[i], qsizetype(lengths[i])) : QByteArray());
    return values;
}

QList<rg_MysqlZiDuanXinXiLei> rg_MysqlJiLuJiLei::GetFieldInfos() const
{
    if (!HasResult())
        return {};
    MYSQL_RES *result = m_holder->Result();
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    const unsigned columns = mysql_num_fields(result);
    if (!fields)
        return {};
    QList<rg_MysqlZiDuanXinXiLei> infos;
    infos.reserve(columns);
    for (unsigned i = 0; i < columns; ++i) {
        const MYSQL_FIELD &f = fields[i];
        rg_MysqlZiDuanXinXiLei info;
        info.type = int(f.type);
        info.name = TextOf(f.name);
        info.orgName = TextOf(f.org_name);
        info.table = TextOf(f.table);
        info.orgTable = TextOf(f.org_table);
        info.database = TextOf(f.db);
        info.catalog = TextOf(f.catalog);
        // A default value is copied only when the library gave one with a length.
        if (f.def && f.def_length > 0)
            info.defaultValue = QByteArray(f.def, qsizetype(f.def_length));
        info.length = std::uint32_t(f.length);
        info.maxLength = std::uint32_t(f.max_length);
        info.flags = f.flags;
        info.decimals = f.decimals;
        info.charsetNumber = f.charsetnr;
        info.extension = std::uint64_t(reinterpret_cast<std::uintptr_t>(f.extension));
        infos.append(info);
    }
    return infos;
}

void rg_MysqlJiLuJiLei::FreeResult()
{
    // Frees through the shared holder, so every copy of the record set sees no result afterwards.
    if (m_holder)
        m_holder->Free();
}

// ---- rg_MysqlShuJuKuLei

rg_MysqlShuJuKuLei::rg_MysqlShuJuKuLei()
    : m_holder(ProcessConnection())
{ }

rg_MysqlShuJuKuLei::StatementLock rg_MysqlShuJuKuLei::LockStatements()
{
    return m_holder->LockStatements();
}

bool rg_MysqlShuJuKuLei::Connect(const QString &database, const std::optional<QString> &socket)
{
    const StatementLock lock = LockStatements();
    const bool connected = ConnectHandle(database, socket);
    auto &made = m_holder->MadeConnection();
    // Only a successful connect is recorded, with no character set yet. A failed one clears the
    // record, so that connection is not made again by Reconnect.
    if (connected)
        made = CMysqlWraper::Connection {database, socket, std::nullopt};
    else
        made.reset();
    return connected;
}

bool rg_MysqlShuJuKuLei::ConnectHandle(
    const QString &database, const std::optional<QString> &socket)
{
    MYSQL *handle = m_holder->Handle();
    if (!handle)
        return false;
    // Settings are read at each connect, so values changed and reloaded apply from the next
    // connect on.
    const kw::Settings settings = kw::Settings::Current();
    const QByteArray host = settings.Value(kw::Setting::DbHost).toUtf8();
    if (host.isEmpty())
        return false; // no database configured: never try to reach one
    const QByteArray user = settings.Value(kw::Setting::DbUser).toUtf8();
    const QByteArray password = settings.Value(kw::Setting::DbPassword).toUtf8();
    const QByteArray name = database.toUtf8();
    const std::optional<QByteArray> socketName
        = socket ? std::optional<QByteArray>(socket->toUtf8()) : std::nullopt;
    // A given socket is passed on even when empty; without one the library gets null. The port
    // comes from DbPort, which gives 3306 for an invalid value.
    return mysql_real_connect(handle, host.constData(), user.constData(), password.constData(),
               name.constData(), unsigned(settings.DbPort()),
               socketName ? socketName->constData() : nullptr, 0)
        != nullptr;
}

bool rg_MysqlShuJuKuLei::SetCharacterSet(const QString &name)
{
    const StatementLock lock = LockStatements();
    MYSQL *handle = m_holder->Handle();
    if (!handle || mysql_set_character_set(handle, name.toUtf8().constData()) != 0)
        return false;
    // The name is recorded only on a recorded connection, so that Reconnect can set it again.
    if (auto &made = m_holder->MadeConnection())
        made->characterSet = name;
    return true;
}

bool rg_MysqlShuJuKuLei::Execute(const QByteArray &statement)
{
    const StatementLock lock = LockStatements();
    // An empty statement is sent as a null buffer of length 0.
    const char *bytes = statement.isEmpty() ? nullptr : statement.constData();
    const auto length = static_cast<unsigned long>(statement.size());
    MYSQL *handle = m_holder->Handle();
    if (!handle)
        return false;
    if (mysql_real_query(handle, bytes, length) == 0)
        return true;
    const unsigned error = mysql_errno(handle);
    // Only client errors 2006 and 2013 lead to one reconnect and one retry. Any other error, or a
    // failed reconnect, gives false.
    if ((error != CR_SERVER_GONE_ERROR && error != CR_SERVER_LOST) || !Reconnect())
        return false;
    // The handle is fetched again because Reconnect closed the old one and made a new one.
    handle = m_holder->Handle();
    return handle && mysql_real_query(handle, bytes, length) == 0;
}

bool rg_MysqlShuJuKuLei::Reconnect()
{
    const StatementLock lock = LockStatements();
    // A copy taken before the handle is closed. The record itself stays, so after a failed
    // reconnect the next Execute that meets a dropped link tries again.
    const std::optional<CMysqlWraper::Connection> made = m_holder->MadeConnection();
    if (!made)
        return false;
    // A handle whose connection broke is not connected again in place: a new one is made.
    m_holder->CloseHandle();
    if (!ConnectHandle(made->database, made->socket))
        return false;
    MYSQL *handle = m_holder->Handle();
    // A new handle starts with the library's default character set, so the recorded one is set
    // again. Without a recorded one, the reconnect alone decides the answer.
    return !made->characterSet
        || mysql_set_character_set(handle, made->characterSet->toUtf8().constData()) == 0;
}

rg_MysqlJiLuJiLei rg_MysqlShuJuKuLei::StoreResult()
{
    const StatementLock lock = LockStatements();
    MYSQL *handle = m_holder->Handle();
    if (!handle)
        return {};
    // Null both when the statement gave no result set and when storing fails; either way the
    // caller gets an empty record set.
    MYSQL_RES *result = mysql_store_result(handle);
    if (!result)
        return {};
    return rg_MysqlJiLuJiLei(std::make_shared<CMysqlResWraper>(result));
}

std::optional<QByteArray> rg_MysqlShuJuKuLei::EscapeString(const QByteArray &bytes)
{
    const StatementLock lock = LockStatements();
    MYSQL *handle = m_holder->Handle();
    if (!handle)
        return std::nullopt;
    // The library needs room for twice the input plus a terminating zero, so 3 input bytes need 7.
    QByteArray escaped(bytes.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length = mysql_real_escape_string(
        handle, escaped.data(), bytes.constData(), static_cast<unsigned long>(bytes.size()));
    // (unsigned long)-1 is the library's failure answer.
    if (length == static_cast<unsigned long>(-1))
        return std::nullopt;
    escaped.truncate(qsizetype(length));
    return escaped;
}

void rg_MysqlShuJuKuLei::CloseConnection()
{
    // Acts on the shared holder, so every rg_MysqlShuJuKuLei loses the connection and its record.
    m_holder->Close();
}

} // namespace rg_Kavel_ShiChuang_MYSQLShuJuKu
