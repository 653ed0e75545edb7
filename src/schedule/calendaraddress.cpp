/*
 * Classifies a value by the scheme before "://", turns an accepted one into the URL to request,
 * and renders a URL for display; fetchedAddress calls namesAddress, so both agree on which schemes
 * count.
 */
#include "calendaraddress.h"

namespace {

QString schemeOf(const QString &value)
{
    const qsizetype end = value.indexOf(QStringLiteral("://"));
    // end > 0 also rejects a value that starts with "://"; "C:\cal.ics" has no "://" and yields an
    // empty scheme.
    return end > 0 ? value.left(end).toLower() : QString();
}

} // namespace

bool namesAddress(const QString &value)
{
    const QString scheme = schemeOf(value.trimmed());
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("webcal");
}

QUrl fetchedAddress(const QString &value)
{
    if (!namesAddress(value))
        return {};
    QUrl url(value.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme().compare(QLatin1String("webcal"), Qt::CaseInsensitive) == 0)
        url.setScheme(QStringLiteral("https"));
    return url;
}

QString shownAddress(const QUrl &address)
{
    return address.toDisplayString(QUrl::RemoveUserInfo);
}
