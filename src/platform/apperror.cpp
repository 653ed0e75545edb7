/*
 * Carries a QString through std::runtime_error and throws it for a path that could not be written.
 */
#include "apperror.h"

// toStdString gives UTF-8 and fromStdString reads UTF-8, so non-ASCII text survives the round trip
// through what().
AppError::AppError(const QString &text) : std::runtime_error(text.toStdString())
{ }

QString AppError::text() const
{
    return QString::fromStdString(what());
}

void throwWriteFailure(const QString &path)
{
    throw AppError(QStringLiteral("Unable to write to %1").arg(path));
}
