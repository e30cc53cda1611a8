#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace kwtest {

// One request as it arrived: method, the raw request target (path and query, undecoded), the
// header lines without their line ends, and the body.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QList<QByteArray> headerLines;
    QByteArray body;
    int connection = 0; // number of the TCP connection it came on (1, 2, ...)

    // Value of the first header of that name (case-insensitive), or null.
    QByteArray Header(const QByteArray &name) const;
    QByteArray Path() const;  // target up to "?"
    QByteArray Query() const; // target after "?"
};

struct HttpResponse
{
    enum class Action {
        Answer,      // send the answer (after delayMs)
        NeverAnswer, // keep the connection open and send nothing
        Close,       // close the connection without an answer
    };

    int status = 200;
    QByteArray reason;               // empty: a standard reason phrase
    QList<QByteArray> headerLines;   // e.g. "Content-Type: application/json"
    QByteArray body;
    int delayMs = 0;
    Action action = Action::Answer;
    // While set and answering true, the answer waits (asked every few milliseconds on the
    // server's thread); delayMs counts from when it answers false.
    std::function<bool()> holdWhile;
    int bodyDripMs = 0; // above 0: the body goes out in pieces, this far apart
    qsizetype bodyDripBytes = 1; // the size of those pieces
    // 0 or more: the answer announces the whole body's length, sends only this many bytes of
    // it and closes the connection (a transfer cut short).
    qsizetype cutAfter = -1;

    static HttpResponse Text(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8");
    static HttpResponse Json(QByteArray body) { return Text(std::move(body), "application/json;charset=UTF-8"); }
    static HttpResponse Redirect(QByteArray location, int status = 302);
};

// A small HTTP/1.1 server on 127.0.0.1 for tests and the service simulator. It runs on a thread
// of its own, so a test may make blocking requests to it from its own thread. Connections are
// kept alive unless the client asks otherwise. With TLS it presents a certificate for 127.0.0.1
// that it makes when it starts (CaFile() names it, to be trusted by a client).
class LocalHttpServer final
{
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;
    enum class Tls { None, SelfSigned };

    explicit LocalHttpServer(Tls tls = Tls::None);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // The handler runs on the server's thread. Without one every request gets 404.
    void SetHandler(Handler handler);
    // Listens on 127.0.0.1 (port 0: any free port). False when that fails.
    bool Start(quint16 port = 0);
    void Stop();

    quint16 Port() const { return m_port; }
    QString BaseUrl() const; // "http://127.0.0.1:<port>" or "https://..."
    QString CaFile() const { return m_certificateFile; }

    QList<HttpRequest> Requests() const;
    // Forgets the requests, and the most answers pending so far (it starts again from those
    // pending now).
    void ClearRequests();
    int ConnectionCount() const;
    // Requests whose answer has not gone out (waiting, held or never to come) while their
    // connection is open; the most there were at once.
    int PendingAnswers() const;
    int MostPendingAnswers() const;

private:
    class Worker;
    friend class Worker;

    void Record(const HttpRequest &request);
    Handler CurrentHandler() const;
    void CountConnection();
    void CountPendingAnswer(int change);

    Tls m_tls;
    quint16 m_port = 0;
    QString m_certificateFile;
    QString m_keyFile;
    std::unique_ptr<QThread> m_thread;
    // Locked by the server thread as it ends and by Stop after waiting for it: QThread::wait
    // synchronises inside Qt, where ThreadSanitizer cannot see that the thread has ended.
    std::mutex m_threadEnded;
    Worker *m_worker = nullptr; // lives on m_thread, deleted when it finishes

    mutable QMutex m_lock;
    Handler m_handler;           // guarded by m_lock
    QList<HttpRequest> m_requests; // guarded by m_lock
    int m_connections = 0;        // guarded by m_lock
    int m_pendingAnswers = 0;     // guarded by m_lock
    int m_mostPendingAnswers = 0; // guarded by m_lock
};

// Makes a self-signed certificate for 127.0.0.1 with openssl; false when that fails.
bool MakeSelfSignedCertificate(const QString &certificateFile, const QString &keyFile);

} // namespace kwtest
