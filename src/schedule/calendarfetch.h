#pragma once

#include "calendarcopy.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

inline constexpr qint64 kMiB = qint64(1) << 20;

// What a fetch may take; tests make them short.
struct FetchLimits
{
    int timeoutMs = 30'000; // without a byte moving
    qint64 maxBytes = 8 * kMiB; // also for a calendar file
    int intervalMs = 15 * 60'000; // from one fetch to the next
};

// "larger than 8 MiB": what a calendar over the cap is told as.
QString largerThan(qint64 bytes);

// How a fetch ended: a new calendar text (not yet read), the kept copy still
// current (304), or a failure told as a reason without the address.
struct FetchResult
{
    enum class Kind { Changed, Unchanged, Failed } kind = Kind::Failed;
    CalendarCopy copy; // Changed: the answer and its validators
    QString failure;
};

// One calendar address fetched in the background, one request at a time.
class CalendarFetch : public QObject
{
    Q_OBJECT
public:
    explicit CalendarFetch(QObject *parent = nullptr);
    ~CalendarFetch() override;

    // Starts a fetch unless one runs; `kept` gives the validators to send.
    void start(
        const QUrl &address, const std::optional<CalendarCopy> &kept, const FetchLimits &limits);
    // Drops a running fetch without a result.
    void cancel();

signals:
    void finished(const FetchResult &result);

private:
    void finish();
    void checkSize();

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    FetchLimits m_limits;
    QUrl m_address;
    bool m_tooLarge = false;
};
