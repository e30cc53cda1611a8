/*
 * Serves notice documents, plain files and redirects from a local server for tests, with a fault
 * chosen per document. Tests fill the maps through Publish, PublishFile and Redirect while Answer
 * reads them, each under m_lock. A document takes two requests: /doc/<id> gives an HTML page whose
 * opendocUrl points to /dop-api/opendoc?id=<id>, and that address gives the JSON built by Content.
 * StartAndUse also points the program's settings at this server.
 */
#include "support/http/DocumentService.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kwtest {

DocumentService::DocumentService(LocalHttpServer::Tls tls)
    : m_server(tls)
{
    // Every request the server receives is answered by Answer on this object.
    m_server.SetHandler([this](const HttpRequest &request) { return Answer(request); });
}

bool DocumentService::Start()
{
    return m_server.Start();
}

bool DocumentService::StartAndUse()
{
    if (!Start())
        return false;
    // The settings point at this server until m_settings is destroyed, which restores the old
    // values.
    m_settings = std::make_unique<ScopedEnvironment>();
    m_settings->Set("KWDESK_CA_FILE", CaFile());
    m_settings->Set("KWDESK_DOCS_URL", BaseUrl());
    return true;
}

void DocumentService::Publish(const QString &id, const QString &content, Fault fault)
{
    QMutexLocker locker(&m_lock);
    // Publishing an id again replaces both its content and its fault.
    m_documents.insert(id, {content, fault});
}

void DocumentService::Publish(const QString &id, const NoticeDocument &document, Fault fault)
{
    Publish(id, Content(document), fault);
}

QString DocumentService::DocumentUrl(const QString &id) const
{
    return BaseUrl() + u"/doc/"_s + id;
}

void DocumentService::PublishFile(const QString &name, const QByteArray &bytes, int dripMs)
{
    QMutexLocker locker(&m_lock);
    m_files.insert(name, {bytes, dripMs});
}

void DocumentService::Redirect(const QString &path, const QString &location)
{
    QMutexLocker locker(&m_lock);
    // An empty location removes the redirect for that path.
    if (location.isEmpty())
        m_redirects.remove(path);
    else
        m_redirects.insert(path, location);
}

QString DocumentService::FileUrl(const QString &name) const
{
    return BaseUrl() + u"/files/"_s + name;
}

QString DocumentService::Content(const NoticeDocument &document)
{
    QString text;
    const auto add = [&text](const QString &value, const QString &head, const QString &tail) {
        // A null field is left out, while an empty one still writes its head and tail markers.
        if (!value.isNull())
            text += head + value + tail + u"\\\\r"_s;
    };
    add(document.type, u"类型头"_s, u"类型尾"_s);
    add(document.address, u"地址头"_s, u"地址尾"_s);
    add(document.notice, u"公告头"_s, u"公告尾"_s);
    add(document.version, u"版本头"_s, u"版本尾"_s);
    add(document.checksum, u"校验头"_s, u"校验尾"_s);
    return u"{\"clientVars\":{\"collab_client_vars\":{\"initialAttributedText\":{\"text\":[\""_s
        + text + u"\"]}}}}"_s;
}

QString DocumentService::Sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

HttpResponse DocumentService::Answer(const HttpRequest &request) const
{
    QMutexLocker locker(&m_lock);
    // Paths are matched after percent-decoding, so an encoded id and its plain form find the same
    // document.
    const QString path = QUrl::fromPercentEncoding(request.Path());
    HttpResponse notFound = HttpResponse::Text("not found");
    notFound.status = 404;
    // A redirect wins over a file or document at the same path.
    if (const auto redirect = m_redirects.constFind(path); redirect != m_redirects.cend())
        return HttpResponse::Redirect(redirect->toUtf8());

    if (path.startsWith(u"/files/"_s)) {
        // mid(7) drops the "/files/" prefix.
        const auto file = m_files.constFind(path.mid(7));
        if (file == m_files.cend())
            return notFound;
        HttpResponse response = HttpResponse::Text(file->bytes, "application/octet-stream");
        response.bodyDripMs = file->dripMs;
        return response;
    }

    const bool page = path.startsWith(u"/doc/"_s);
    QString id;
    if (page)
        id = path.mid(5);
    else if (path == u"/dop-api/opendoc"_s)
        id = QUrl::fromPercentEncoding(request.Query()).section(u'&', 0, 0).mid(3);
    const auto document = m_documents.constFind(id);
    // A path that is neither a page nor the content address leaves the id empty and gets 404.
    if (id.isEmpty() || document == m_documents.cend())
        return notFound;

    HttpResponse response;
    switch (document->fault) {
    case Fault::PageNotFound:
        if (page)
            return notFound;
        break;
    case Fault::ContentNotFound:
        if (!page)
            return notFound;
        break;
    case Fault::StalledPage:
    case Fault::StalledContent:
        // StalledPage holds back only the page and StalledContent only the content; the other
        // request of the pair is answered normally.
        if (page == (document->fault == Fault::StalledPage)) {
            response.action = HttpResponse::Action::NeverAnswer;
            return response;
        }
        break;
    default:
        break;
    }
    // The content request ends here with the JSON; the rest builds the page.
    if (!page)
        return HttpResponse::Json(document->content.toUtf8());
    // PageWithoutId gives a page with an empty opendocUrl, so a client finds no content address.
    const QString address = document->fault == Fault::PageWithoutId
        ? QString()
        : u"/dop-api/opendoc?id=%1&outformat=1&normal=1"_s.arg(id);
    HttpResponse answer = HttpResponse::Text(
        u"<!DOCTYPE html><html><head><title>更新公告</title></head><body><script>"
        u"window.basicClientVars={\"padId\":\"%1\",\"opendocUrl\":\"%2\"};"
        u"</script></body></html>"_s.arg(id, address)
            .toUtf8(),
        "text/html; charset=utf-8");
    if (document->fault == Fault::TricklingPage) {
        // Ten bytes a second: far above the stall limit, and ten minutes of it.
        answer.body += QByteArray(6000, ' ');
        answer.bodyDripMs = 100;
    }
    return answer;
}

} // namespace kwtest
