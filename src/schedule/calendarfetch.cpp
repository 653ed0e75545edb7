/*
 * Runs one HTTP GET at a time for a calendar address through a network manager the fetcher owns,
 * sending the kept copy's validators so the server may answer 304. While the reply streams,
 * checkSize aborts it once the announced or buffered size passes the cap. When the reply finishes,
 * finish sorts it into Changed, Unchanged or Failed and emits that result. Failure texts are
 * English and leave out the address's user name and password.
 */
#include "calendarfetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

QString seconds(int ms)
{
    // 'g' with three significant digits: 30000 ms gives "30 s" and 1500 gives "1.5 s".
    return QString::number(double(ms) / 1000, 'g', 3) + QStringLiteral(" s");
}

// Qt's own texts may carry the whole address, password and all.
QString withoutUserInfo(QString text, const QUrl &address)
{
    // Both encodings are tried because an error text may carry the user info in either form.
    for (const auto form : {QUrl::FullyEncoded, QUrl::PrettyDecoded}) {
        const QString userInfo = address.userInfo(form);
        // An empty user info is skipped; otherwise every bare "@" in the text would be removed.
        if (!userInfo.isEmpty())
            text.replace(userInfo + QLatin1Char('@'), QString());
    }
    return text;
}

// The board's own messages are English; Qt's texts come in the language of
// its translations, so the common failures are told here.
QString networkFailure(const QNetworkReply &reply, const QUrl &address)
{
    // Reached only when no HTTP status arrived; anything not listed falls back to Qt's text with
    // the credentials removed.
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("host not found");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("no secure connection to the server");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("no network");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("redirected to a less safe address");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("too many redirects");
    default:
        return withoutUserInfo(reply.errorString(), address);
    }
}

} // namespace

QString largerThan(qint64 bytes)
{
    // 8388608 gives "larger than 8 MiB"; 1000 gives "larger than 1000 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("larger than %1 MiB").arg(bytes / kMiB);
    return QStringLiteral("larger than %1 bytes").arg(bytes);
}

CalendarFetch::CalendarFetch(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{ }

CalendarFetch::~CalendarFetch()
{
    // Disconnects and aborts a pending reply, so finish never runs on a fetcher being destroyed.
    cancel();
}

void CalendarFetch::start(
    const QUrl &address, const std::optional<CalendarCopy> &kept, const FetchLimits &limits)
{
    // A start while a reply is pending is ignored, and the earlier address, limits and validators
    // stay in force.
    if (m_reply)
        return;
    m_limits = limits;
    m_address = address;
    // Reset because finish reads it to tell an abort by checkSize from a timeout.
    m_tooLarge = false;
    QNetworkRequest request(address);
    request.setTransferTimeout(limits.timeoutMs);
    // Redirects are followed unless they lead from https to http, which ends as
    // InsecureRedirectError.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Skips any cache, so whether the answer is 304 rests only on the validators sent here.
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (kept) {
        if (!kept->etag.isEmpty())
            request.setRawHeader("If-None-Match", kept->etag);
        if (!kept->lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", kept->lastModified);
    }
    // metaDataChanged catches an announced length over the cap before any body arrives; readyRead
    // catches a body that grows past it.
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CalendarFetch::checkSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &CalendarFetch::checkSize);
    connect(m_reply, &QNetworkReply::finished, this, &CalendarFetch::finish);
}

void CalendarFetch::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared and disconnected before abort, because abort makes the reply finish and finish must
    // not emit a result for a dropped fetch.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void CalendarFetch::checkSize()
{
    // The answer is kept in memory until it ends: one past the cap goes at once.
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // A missing Content-Length reads as 0, so only the buffered size can trip the check then; with
    // the 8 MiB default, an announced 8388609 aborts at once.
    if (announced > m_limits.maxBytes || m_reply->bytesAvailable() > m_limits.maxBytes) {
        m_tooLarge = true;
        m_reply->abort();
    }
}

void CalendarFetch::finish()
{
    QNetworkReply *reply = m_reply;
    // Cleared before anything is emitted, so a slot on finished may start the next fetch straight
    // away.
    m_reply = nullptr;
    reply->deleteLater();

    FetchResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked before the error code because the size abort also ends in OperationCanceledError.
    if (m_tooLarge) {
        result.failure = QStringLiteral("the answer is ") + largerThan(m_limits.maxBytes);
    } else if (reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError) {
        // Nothing here aborts but the size check: this is the transfer timeout.
        result.failure = QStringLiteral("no answer within %1").arg(seconds(m_limits.timeoutMs));
    } else if (status == 304) {
        // No body is read; the caller keeps using its own copy.
        result.kind = FetchResult::Kind::Unchanged;
    } else if (status == 200 && reply->error() == QNetworkReply::NoError) {
        result.kind = FetchResult::Kind::Changed;
        result.copy.address = m_address;
        result.copy.body = reply->readAll();
        // A missing header gives an empty array, which start then leaves out of the next request.
        result.copy.etag = reply->rawHeader("ETag");
        result.copy.lastModified = reply->rawHeader("Last-Modified");
    } else if (status != 0) {
        // Covers any other status, including 200 with a transport error; trimmed drops the space
        // left by an empty reason, as in "the server answered 404".
        const QString reason
            = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        result.failure
            = QStringLiteral("the server answered %1 %2").arg(status).arg(reason).trimmed();
    } else {
        result.failure = networkFailure(*reply, m_address);
    }
    emit finished(result);
}
