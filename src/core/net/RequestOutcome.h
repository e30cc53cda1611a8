#pragma once

#include <QString>

namespace kw {

// How a request failed, in the terms the user is told.
enum class RequestFailure {
    None, // answered with a status below 400 (and, where a reader looked, readable)
    Connect, // no connection, or it broke before the whole answer had come
    Timeout, // no connection within the time limit, or the answer stalled
    Certificate, // the server's certificate (or host name) was refused
    HttpStatus, // the server answered with an error status (400 and above)
    Unreadable, // an answer came but is not what its reader reads
    Abandoned, // given up by the program (a superseded query, a cancelled run)
};

// How one request ended. The request functions fill it in from the transfer; a service client
// then marks an answer that it cannot read. Its texts never hold an address, a cookie or a
// password: only the kind of failure and the HTTP status.
struct RequestOutcome
{
    RequestFailure failure = RequestFailure::None;
    int httpStatus = 0; // the status of the last answer; 0 when none came

    bool Failed() const { return failure != RequestFailure::None; }

    // In the user's words: "连接失败", "超时", "证书无效", "服务器错误 503", "答复无法读取",
    // "已取消"; empty when the request was answered.
    QString Text() const;
    // A stable name for scripts: "connect", "timeout", "certificate", "status", "unreadable",
    // "abandoned"; empty when the request was answered.
    QString KindName() const;

    // An answered request whose answer its reader cannot read counts as failed.
    void MarkUnreadable(bool readable)
    {
        if (!readable && failure == RequestFailure::None)
            failure = RequestFailure::Unreadable;
    }

    // From libcurl's result of the transfer and the HTTP status of the last answer.
    static RequestOutcome FromTransfer(int curlResult, int httpStatus);

    bool operator==(const RequestOutcome &) const = default;
};

} // namespace kw
