#pragma once

#include "support/TestEnvironment.h"
#include "support/http/LocalHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

namespace kwtest {

// The values of a notice document; each one that is not null is written between its markers.
struct NoticeDocument
{
    QString type;
    QString address;
    QString notice;
    QString version;
    QString checksum;
};

// A stand-in for the online document service on 127.0.0.1. A published document has a page at
// /doc/<id> that embeds its content address ("/dop-api/opendoc?id=<id>&outformat=1&normal=1"
// inside double quotes, as the real pages do), and its content at that address. Files are
// served at /files/<name>. Faults make one document's requests fail in the ways a fetch must
// survive.
class DocumentService final
{
public:
    enum class Fault {
        None,
        PageWithoutId, // the page embeds no content address
        PageNotFound, // the page answers 404
        StalledPage, // the page request is never answered
        StalledContent, // the content request is never answered
        ContentNotFound, // the content request answers 404
        TricklingPage, // the page comes a byte at a time, fast enough never to stall, for minutes
    };

    explicit DocumentService(LocalHttpServer::Tls tls = LocalHttpServer::Tls::SelfSigned);
    bool Start();
    // Starts the service and, for the life of this object, makes it the program's document
    // service (KWDESK_DOCS_URL) with its certificate trusted (KWDESK_CA_FILE).
    bool StartAndUse();

    QString BaseUrl() const { return m_server.BaseUrl(); }
    QString CaFile() const { return m_server.CaFile(); }

    // Publishes (or replaces) a document whose content answer is `content`.
    void Publish(const QString &id, const QString &content, Fault fault = Fault::None);
    void Publish(const QString &id, const NoticeDocument &document, Fault fault = Fault::None);
    QString DocumentUrl(const QString &id) const;

    // Answers every request for `path` (without its query) with a redirect to `location`,
    // before anything published there; an empty location ends that.
    void Redirect(const QString &path, const QString &location);

    // Serves `bytes` at /files/<name>, one byte every `dripMs` when that is above 0.
    void PublishFile(const QString &name, const QByteArray &bytes, int dripMs = 0);
    QString FileUrl(const QString &name) const;

    // A content answer as the service gives it: the document's text inside its JSON, where a
    // line break of the document reads as the escaped \\r.
    static QString Content(const NoticeDocument &document);
    // The lower-case hexadecimal SHA-256 of the bytes.
    static QString Sha256Hex(const QByteArray &bytes);

    QList<HttpRequest> Requests() const { return m_server.Requests(); }
    void ClearRequests() { m_server.ClearRequests(); }

private:
    struct Document
    {
        QString content;
        Fault fault = Fault::None;
    };
    struct File
    {
        QByteArray bytes;
        int dripMs = 0;
    };

    HttpResponse Answer(const HttpRequest &request) const;

    LocalHttpServer m_server;
    std::unique_ptr<ScopedEnvironment> m_settings; // set by StartAndUse
    mutable QMutex m_lock;
    QHash<QString, Document> m_documents; // guarded by m_lock
    QHash<QString, File> m_files; // guarded by m_lock
    QHash<QString, QString> m_redirects; // path -> location; guarded by m_lock
};

} // namespace kwtest
