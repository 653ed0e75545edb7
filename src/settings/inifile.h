#pragma once

#include "platform/datetime.h"
#include "platform/formatsettings.h"

#include <QString>

// The settings file object.
class IniFile
{
public:
    explicit IniFile(const QString &path, FormatSettings fs = FormatSettings::system());
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    DateTime readDateTime(const QString &section, const QString &key, DateTime def) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void writeDateTime(const QString &section, const QString &key, DateTime value);
    QString path() const;
};
