#include "apperror.h"

AppError::AppError(const QString &text) : std::runtime_error(text.toStdString())
{ }

QString AppError::text() const
{
    return QString::fromStdString(what());
}
