/*
 * Runs a small HTTP/1.1 server for tests on a thread of its own. Start makes a certificate when
 * TLS is asked for, moves a Worker onto a new QThread and blocks until it listens; Stop ends that
 * thread, and the worker is deleted with it. The Worker parses each request from a per-connection
 * buffer, records it, asks the current handler for an answer and then, by the answer's action,
 * stays silent, aborts, or writes it after any hold and delay, whole or dripped. A connection has
 * at most one answer in flight, and the next buffered request is parsed only when that one
 * finishes. Recorded requests and counters sit under m_lock because the test thread reads them
 * while the worker writes them.
 */
#include "support/http/LocalHttpServer.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace kwtest {
namespace {

QByteArray ReasonPhrase(int status)
{
    // Any code not listed gets the generic "Status", so every status number still yields a
    // well-formed status line; a response's own reason takes precedence in Send.
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool HasHeader(const QList<QByteArray> &lines, const QByteArray &name)
{
    // A name matches only when a colon follows it directly, ignoring case: "content-length: 5"
    // matches "Content-Length", but "Content-Length-X: 1" does not.
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith(name.toLower() + ':'))
            return true;
    return false;
}

} // namespace

QByteArray HttpRequest::Header(const QByteArray &name) const
{
    // For "Content-Length" and the line "content-length:  12" this returns "12". A missing header
    // gives a null array, which toLongLong reads as 0.
    const QByteArray wanted = name.toLower() + ':';
    for (const QByteArray &line : headerLines)
        if (line.toLower().startsWith(wanted))
            return line.mid(wanted.size()).trimmed();
    return {};
}

QByteArray HttpRequest::Path() const
{
    // Splits at the first '?': for "/a?b=1?c" the path is "/a" and the query is "b=1?c"; with no
    // '?' the query is null.
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QByteArray HttpRequest::Query() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

HttpResponse HttpResponse::Text(QByteArray body, QByteArray contentType)
{
    HttpResponse r;
    r.headerLines.append("Content-Type: " + contentType);
    r.body = std::move(body);
    return r;
}

HttpResponse HttpResponse::Redirect(QByteArray location, int status)
{
    HttpResponse r;
    r.status = status;
    r.headerLines.append("Location: " + location);
    return r;
}

bool MakeSelfSignedCertificate(const QString &certificateFile, const QString &keyFile)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certificateFile,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // Success requires a normal exit with code 0 within 30 seconds; when openssl cannot be
    // started, waitForFinished returns false.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
           && openssl.exitCode() == 0;
}

// Lives on the server thread: accepts connections, reads requests, writes answers.
class LocalHttpServer::Worker final : public QTcpServer
{
public:
    Worker(LocalHttpServer *owner, QSslCertificate certificate, QSslKey key)
        : m_owner(owner)
        , m_certificate(std::move(certificate))
        , m_key(std::move(key))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = nullptr;
        // With a certificate, each connection becomes a QSslSocket that starts the server-side
        // handshake without asking for a client certificate. Either socket is a child of the
        // worker, so it lives on the server thread.
        if (!m_certificate.isNull()) {
            auto *ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(descriptor);
            ssl->setLocalCertificate(m_certificate);
            ssl->setPrivateKey(m_key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        }
        m_owner->CountConnection();
        auto state = std::make_shared<Connection>();
        // The number is read after counting, and only this thread counts, so connections are
        // numbered 1, 2, ... in the order they arrive.
        state->number = m_owner->ConnectionCount();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, state] { OnReadable(socket, *state); });
        // Deleting the socket also drops the readyRead lambda and with it the Connection that the
        // lambda owns through its shared_ptr.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    struct Connection
    {
        int number = 0;
        QByteArray buffer;
        bool busy = false;   // an answer is pending
        bool silent = false; // never answers again
    };

    void OnReadable(QTcpSocket *socket, Connection &c)
    {
        // A request split over several reads is served only once its last part has arrived.
        c.buffer += socket->readAll();
        ServeNext(socket, c);
    }

    void ServeNext(QTcpSocket *socket, Connection &c)
    {
        // Bytes arriving while an answer is going out, or after a NeverAnswer, are only buffered.
        if (c.busy || c.silent)
            return;
        const qsizetype end = c.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // The request line is trimmed and split on spaces, so "GET /x HTTP/1.1" gives method "GET"
        // and target "/x"; header lines lose their trailing '\r'.
        const QList<QByteArray> lines = c.buffer.left(end).split('\n');
        HttpRequest request;
        request.connection = c.number;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i)
            request.headerLines.append(lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i]);
        const qsizetype length = request.Header("Content-Length").toLongLong();
        // Say the head ends at 40 and Content-Length is 5: the request is ready once 49 bytes are
        // buffered. Those 49 bytes are then removed, leaving any pipelined request that follows.
        if (c.buffer.size() < end + 4 + length)
            return; // the body is still coming
        request.body = c.buffer.mid(end + 4, length);
        c.buffer.remove(0, end + 4 + length);

        // Recording happens before the handler runs, so a request appears in Requests() even if it
        // is never answered.
        m_owner->Record(request);
        // Counts the answer as pending until it goes out or its connection does.
        const auto pending = std::make_shared<PendingAnswer>(m_owner);
        // The handler is copied out under the lock, so the test thread may replace it while this
        // call still runs the old one.
        const Handler handler = m_owner->CurrentHandler();
        HttpResponse response;
        if (handler) {
            response = handler(request);
        } else {
            response = HttpResponse::Text("not found");
            response.status = 404;
        }

        switch (response.action) {
        case HttpResponse::Action::NeverAnswer:
            c.silent = true;
            // The empty lambda exists only to hold a copy of `pending`; it is destroyed with the
            // socket, which is when this silent request stops counting as pending.
            QObject::connect(socket, &QObject::destroyed, socket, [pending] {});
            return;
        case HttpResponse::Action::Close:
            // The connection is dropped at once with nothing sent; the pending mark ends when the
            // last copy of `pending` goes at the end of this call.
            socket->abort();
            return;
        case HttpResponse::Action::Answer:
            break;
        }
        // The connection is closed after the answer only when the client sent "Connection: close";
        // otherwise it stays open for further requests.
        const bool close = request.Header("Connection").toLower() == "close";
        // Setting busy before any send keeps answers in request order, since ServeNext does
        // nothing until finish clears it.
        c.busy = true;
        QPointer<QTcpSocket> guard(socket);
        // A call queued for the socket goes with it, and with the call the pending mark.
        auto send = [this, guard, &c, response, close, head = request.method == "HEAD", pending] {
            // A delayed call can outlive the socket; `guard` detects that. Done runs as writing
            // begins, so a dripping answer no longer counts as pending.
            if (!guard)
                return;
            pending->Done();
            Send(guard, c, response, close, head);
        };
        // The delay is counted from the end of the hold. Its timer uses the socket as context, so
        // it never fires once the socket is gone.
        auto afterHold = [socket, send, delay = response.delayMs] {
            if (delay > 0)
                QTimer::singleShot(delay, socket, send);
            else
                send();
        };
        if (response.holdWhile)
            Hold(socket, response.holdWhile, afterHold);
        else
            afterHold();
    }

    // Asks `held` every few milliseconds until it answers false, then runs `then`; nothing
    // when the socket goes first.
    static void Hold(
        QTcpSocket *socket, const std::function<bool()> &held, const std::function<void()> &then)
    {
        // A holdWhile that is already false sends at once. Each further check is a timer tied to
        // the socket, so the polling stops when the socket is deleted.
        if (!held()) {
            then();
            return;
        }
        QTimer::singleShot(HoldPollMs, socket, [socket, held, then] { Hold(socket, held, then); });
    }

    static constexpr int HoldPollMs = 5;

    // Counted as pending from the request until Done or the end of the last copy.
    class PendingAnswer final
    {
    public:
        explicit PendingAnswer(LocalHttpServer *owner)
            : m_owner(owner)
        {
            m_owner->CountPendingAnswer(+1);
        }
        // The destructor calls Done, so the count drops even when no send ever ran. Done clears
        // m_owner, so a later call does nothing and the count is never lowered twice.
        ~PendingAnswer() { Done(); }
        PendingAnswer(const PendingAnswer &) = delete;
        PendingAnswer &operator=(const PendingAnswer &) = delete;

        void Done()
        {
            if (m_owner)
                m_owner->CountPendingAnswer(-1);
            m_owner = nullptr;
        }

    private:
        LocalHttpServer *m_owner;
    };

    void Send(QTcpSocket *socket, Connection &c, const HttpResponse &response, bool close, bool head)
    {
        // For status 404 with an empty reason this gives "HTTP/1.1 404 Not Found\r\n".
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                         + (response.reason.isEmpty() ? ReasonPhrase(response.status) : response.reason)
                         + "\r\n";
        for (const QByteArray &line : response.headerLines)
            out += line + "\r\n";
        // Content-Length is added only when the handler set neither it nor Transfer-Encoding. It
        // uses the full body size even for HEAD and for cut answers, so a 100-byte body with
        // cutAfter 10 announces 100 and then sends 10.
        if (!HasHeader(response.headerLines, "Content-Length")
            && !HasHeader(response.headerLines, "Transfer-Encoding"))
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        if (close)
            out += "Connection: close\r\n";
        out += "\r\n";
        const QByteArray body = head ? QByteArray() : response.body;
        // After a cut the connection serves nothing more, because busy is never cleared.
        if (response.cutAfter >= 0 && !head) {
            socket->write(out + body.left(response.cutAfter));
            socket->disconnectFromHost(); // after what was written has gone out
            return;
        }
        // Either closes the connection or clears busy and serves the next request already
        // buffered.
        auto finish = [this, socket, &c, close] {
            if (close) {
                socket->disconnectFromHost();
                return;
            }
            c.busy = false;
            ServeNext(socket, c);
        };
        if (response.bodyDripMs <= 0 || body.isEmpty()) {
            socket->write(out + body);
            finish();
            return;
        }
        socket->write(out);
        // A piece is at least one byte. For a 10-byte body, pieces of 4 and 20 ms: 4, 4 and 2
        // bytes are written at 0, 20 and 40 ms, and finish runs at 60 ms.
        Drip(QPointer<QTcpSocket>(socket), body, 0, response.bodyDripMs,
            qMax<qsizetype>(1, response.bodyDripBytes), finish);
    }

    void Drip(QPointer<QTcpSocket> socket, QByteArray body, qsizetype at, int interval,
              qsizetype piece, std::function<void()> finish)
    {
        // Each step runs from a timer tied to the socket and checks the QPointer, so the dripping
        // stops if the socket goes.
        if (!socket)
            return;
        if (at >= body.size()) {
            finish();
            return;
        }
        socket->write(body.mid(at, piece));
        QTimer::singleShot(interval, socket.data(), [=, this] {
            Drip(socket, body, at + piece, interval, piece, finish);
        });
    }

    LocalHttpServer *m_owner; // outlives this worker
    QSslCertificate m_certificate;
    QSslKey m_key;
};

LocalHttpServer::LocalHttpServer(Tls tls)
    : m_tls(tls)
{
}

LocalHttpServer::~LocalHttpServer()
{
    Stop();
}

void LocalHttpServer::SetHandler(Handler handler)
{
    QMutexLocker locker(&m_lock);
    m_handler = std::move(handler);
}

LocalHttpServer::Handler LocalHttpServer::CurrentHandler() const
{
    QMutexLocker locker(&m_lock);
    return m_handler;
}

bool LocalHttpServer::Start(quint16 port)
{
    // A server that is already running refuses a second Start.
    if (m_thread)
        return false;
    QSslCertificate certificate;
    QSslKey key;
    if (m_tls == Tls::SelfSigned) {
        // The directory is static and shared by every server in the process, lasting until the
        // process ends. The serial gives each start its own files: server1.crt, then server2.crt.
        static QTemporaryDir dir;
        static int serial = 0;
        const QString base = dir.filePath(QStringLiteral("server%1").arg(++serial));
        m_certificateFile = base + QStringLiteral(".crt");
        m_keyFile = base + QStringLiteral(".key");
        if (!MakeSelfSignedCertificate(m_certificateFile, m_keyFile))
            return false;
        QFile c(m_certificateFile);
        QFile k(m_keyFile);
        if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
            return false;
        certificate = QSslCertificate(c.readAll(), QSsl::Pem);
        // The key is read as EC because MakeSelfSignedCertificate asks openssl for an EC key.
        key = QSslKey(k.readAll(), QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || key.isNull())
            return false;
    }

    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("LocalHttpServer"));
    // The worker is made here and then moved, so its sockets and timers run on the server thread;
    // deleteLater on finished deletes it there.
    m_worker = new Worker(this, certificate, key);
    m_worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    QObject::connect(
        m_thread.get(), &QThread::finished, m_thread.get(),
        [this] { const std::lock_guard ended(m_threadEnded); }, Qt::DirectConnection);
    m_thread->start();
    bool listening = false;
    // BlockingQueuedConnection runs listen on the server thread and waits for it, so m_port is set
    // when Start returns. Port 0 lets the system pick a port, and serverPort reports which one.
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            listening = m_worker->listen(QHostAddress::LocalHost, port);
            m_port = m_worker->serverPort();
        },
        Qt::BlockingQueuedConnection);
    // When listening fails, the thread is stopped and reset, so Start can be called again.
    if (!listening)
        Stop();
    return listening;
}

void LocalHttpServer::Stop()
{
    if (!m_thread)
        return;
    // m_thread is reset only after wait returns. m_worker is just cleared, because the worker goes
    // through the thread's finished signal.
    m_thread->quit();
    m_thread->wait();
    { const std::lock_guard ended(m_threadEnded); }
    m_thread.reset();
    m_worker = nullptr;
}

QString LocalHttpServer::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls == Tls::None ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(m_port);
}

void LocalHttpServer::Record(const HttpRequest &request)
{
    QMutexLocker locker(&m_lock);
    m_requests.append(request);
}

QList<HttpRequest> LocalHttpServer::Requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

void LocalHttpServer::ClearRequests()
{
    QMutexLocker locker(&m_lock);
    m_requests.clear();
    // The peak restarts from the answers pending now. With 2 pending at the clear,
    // MostPendingAnswers reads 2 until more are pending at once.
    m_mostPendingAnswers = m_pendingAnswers;
}

void LocalHttpServer::CountPendingAnswer(int change)
{
    QMutexLocker locker(&m_lock);
    m_pendingAnswers += change;
    // Keeps the largest number of answers pending at once.
    m_mostPendingAnswers = std::max(m_mostPendingAnswers, m_pendingAnswers);
}

int LocalHttpServer::PendingAnswers() const
{
    QMutexLocker locker(&m_lock);
    return m_pendingAnswers;
}

int LocalHttpServer::MostPendingAnswers() const
{
    QMutexLocker locker(&m_lock);
    return m_mostPendingAnswers;
}

void LocalHttpServer::CountConnection()
{
    QMutexLocker locker(&m_lock);
    ++m_connections;
}

int LocalHttpServer::ConnectionCount() const
{
    QMutexLocker locker(&m_lock);
    return m_connections;
}

} // namespace kwtest
