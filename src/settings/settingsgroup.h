#pragma once

#include "settings/settingsschema.h"

#include <QString>

class IniFile;

// One section of a settings file: reads and writes the rows of settingsschema.h
// with their defaults and write rules, so callers name neither the section nor
// the key again.
class ConstSettingsGroup
{
public:
    ConstSettingsGroup(const IniFile &ini, const QString &section);

    const QString &section() const { return m_section; }
    // Whether the file holds the key, whatever its text.
    bool held(const char *name) const;

    bool read(const BoolKey &key) const;
    int read(const IntKey &key) const;
    QString read(const TextKey &key) const;
    DateTime read(const DateTimeKey &key, DateTime now) const;
    // With the reader's own default.
    bool read(KeyName key, bool def) const;
    int read(KeyName key, int def) const;
    DateTime read(KeyName key, DateTime def) const;

private:
    const IniFile &m_ini;
    QString m_section;
};

// A failed write throws AppError.
class SettingsGroup : public ConstSettingsGroup
{
public:
    SettingsGroup(IniFile &ini, const QString &section);

    void write(const BoolKey &key, bool value);
    void write(const IntKey &key, int value);
    void write(const TextKey &key, const QString &value);
    void write(const DateTimeKey &key, DateTime value);
    void write(KeyName key, bool value);
    void write(KeyName key, int value);

private:
    IniFile &m_file;
};
