#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct st_mysql;

namespace kwtest {

class ScopedEnvironment;

// A MariaDB server of the test's own: a data directory made for it in a temporary directory (in
// memory where /dev/shm exists), a free loopback port, its own socket and pid file, a user with
// a password, and the schema `qelmarn1` with the tables `keyword` and `cookies`. While it runs
// the program's database settings point at it. Stopped and removed when the object goes; a test
// program shares one across its test functions. Works as root (the server is told to run as
// root) and as any other user.
class MariaDbServer final
{
public:
    static constexpr char Schema[] = "qelmarn1";
    static constexpr char User[] = "kwdesk";

    MariaDbServer();
    ~MariaDbServer();
    MariaDbServer(const MariaDbServer &) = delete;
    MariaDbServer &operator=(const MariaDbServer &) = delete;

    // Makes the data directory, starts the server, creates the user, schema and tables and points
    // the program's settings (host 127.0.0.1, port, user, password, schema) at it. Returns an
    // empty text on success, else what went wrong.
    QString Start();
    // Closes the program's connection, gives the settings back and stops the server.
    void Stop();
    // Stops the server and starts it again on the same port with the same data, leaving the
    // program's connection and settings as they are (so that the program sees its connection
    // lost). Returns an empty text on success, else what went wrong.
    QString Restart();
    bool IsRunning() const;

    quint16 Port() const { return m_port; }
    QString Password() const { return m_password; }
    QString SocketPath() const;

    // Runs one statement as the server's administrator, on a connection of its own (utf8mb4).
    // False on failure, with the server's message in *error when given.
    bool Exec(const QString &statement, QString *error = nullptr);
    // The rows of a query, each value decoded from UTF-8; SQL NULL gives a null text.
    QList<QStringList> Rows(const QString &query);

    // Drops and makes again both tables: empty, in their usual shape.
    void ResetTables();

private:
    QString Install();
    QString Launch(quint16 port);
    QString PrepareSchema();
    void EndServer();
    QString ErrorLogTail() const;
    st_mysql *Admin();

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_password;
    st_mysql *m_admin = nullptr; // owned
    std::unique_ptr<ScopedEnvironment> m_settings;
};

} // namespace kwtest
