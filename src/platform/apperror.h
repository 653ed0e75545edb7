#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the program: its text is what the user is shown.
// Nothing catches it but the application's event dispatch (see errorreport.h).
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &text);
    QString text() const;
};

// The system's text for a file that could not be written: "Unable to write to <path>".
[[noreturn]] void throwWriteFailure(const QString &path);
