/*
 * Keeps the application title in a function-local static and routes error reports. A report goes
 * to the seam's handler when one is set, and otherwise to standard error. errorText prefers an
 * AppError's own text over what().
 */
#include "errorreport.h"

#include "apperror.h"

#include <cstdio>

namespace {

QString &title()
{
    static QString text;
    return text;
}

} // namespace

QString errorText(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->text();
    // For any other exception, what() is read in the local 8-bit encoding.
    return QString::fromLocal8Bit(error.what());
}

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &text)
{
    title() = text;
}

void showErrorReport(const QString &text)
{
    if (errorReportSeam()) {
        errorReportSeam()(text);
        return;
    }
    logErrorReport(text);
}

void logErrorReport(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void showErrorReport(const std::exception &error)
{
    showErrorReport(errorText(error));
}

Seam<void(const QString &)> &errorReportSeam()
{
    static Seam<void(const QString &)> seam;
    return seam;
}
