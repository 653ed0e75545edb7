#pragma once

#include <QString>
#include <QUrl>

// True when a Calendar value names an address (http, https or webcal) rather
// than a file.
bool namesAddress(const QString &value);

// The address such a value names, as it is fetched: http and https as
// written, webcal as https (the scheme only tells calendar programs to
// subscribe). An invalid QUrl when the value is no usable address.
QUrl fetchedAddress(const QString &value);

// The address as the user may be shown it: without a user name or password.
QString shownAddress(const QUrl &address);
