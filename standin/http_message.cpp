/*
 * Parses one HTTP/1.1 request out of the bytes received so far, and builds responses that close
 * the connection. ParseHttpRequest looks for the blank line that ends the head, checks the request
 * line, and takes the body length from contentLength. It answers Incomplete until the whole
 * announced body is there, and only then fills the head. HttpResponse picks the content type from
 * the body's first bytes and leaves the head to HttpResponseHead, which takes its phrase from
 * ReasonPhrase.
 */
#include "http_message.h"

namespace {

// The announced body length: 0 without the header, -1 when it cannot be accepted.
qsizetype contentLength(const QList<QByteArray>& headerLines)
{
    // Only the first Content-Length line counts. Its name is matched after trimming and lowering,
    // so "content-LENGTH :" also matches; a line with no colon, or one that starts with it, is
    // skipped.
    for (const QByteArray& line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool valid = false;
        const qlonglong length = line.mid(colon + 1).trimmed().toLongLong(&valid);
        // "Content-Length: 12" gives 12, while "abc", "-5" or anything above kMaxHttpBody gives
        // -1, which the parser reports as TooLarge.
        return valid && length >= 0 && length <= kMaxHttpBody ? qsizetype(length) : -1;
    }
    return 0;
}

} // namespace

HttpParse ParseHttpRequest(const QByteArray& received, HttpRequestHead& head)
{
    const qsizetype end = received.indexOf("\r\n\r\n");
    // With no blank line yet the head is still arriving, unless more than kMaxHttpHead bytes have
    // come without one.
    if (end < 0)
        return received.size() > kMaxHttpHead ? HttpParse::Malformed : HttpParse::Incomplete;
    // Splitting on '\n' leaves a trailing '\r' on each line, which the trimmed() calls below
    // remove.
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // The request line needs exactly three space-separated parts, as in "GET /a?x=1 HTTP/1.1".
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return HttpParse::Malformed;
    const qsizetype length = contentLength(lines.mid(1));
    if (length < 0)
        return HttpParse::TooLarge;
    // Counts the body bytes after the 4-byte separator; while fewer than announced have arrived,
    // the caller must read more. Extra bytes beyond the length are dropped by the mid() below.
    if (received.size() - (end + 4) < length)
        return HttpParse::Incomplete;
    const QByteArray target = requestLine[1];
    const qsizetype query = target.indexOf('?');
    // "/a?x=1" gives the path "/a".
    head.path = QString::fromUtf8(query < 0 ? target : target.left(query));
    // Cleared so that a head object used again does not collect old headers.
    head.headers.clear();
    for (const QByteArray& line : lines.mid(1))
        head.headers.append(line.trimmed());
    head.body = received.mid(end + 4, length);
    return HttpParse::Complete;
}

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray HttpResponseHead(int status, qsizetype contentLength, const QByteArray& contentType,
                            const QByteArray& location)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + ReasonPhrase(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    if (!location.isEmpty())
        head += "Location: " + location + "\r\n";
    // A negative length leaves the Content-Length header out.
    if (contentLength >= 0)
        head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    return head + "Connection: close\r\n\r\n";
}

QByteArray HttpResponse(int status, const QByteArray& body, const QByteArray& location)
{
    // These statuses get no body and no length, whatever body is passed.
    if (status == 204 || status == 304)
        return HttpResponseHead(status, -1, "text/html; charset=utf-8", location);
    if (body.startsWith("\x89PNG\r\n"))
        return HttpResponseHead(status, body.size(), "image/png", location) + body;
    if (body.startsWith("\xFF\xD8\xFF"))
        return HttpResponseHead(status, body.size(), "image/jpeg", location) + body;
    return HttpResponseHead(status, body.size(), "text/html; charset=utf-8", location) + body;
}
