/*
 * Binds a settings file and a section name so callers read and write schema rows by their key
 * objects. Reads pass each row's default to the file's typed readers, and writes skip OnceChanged
 * rows that still hold their default while the file lacks the key.
 */
#include "settingsgroup.h"

#include "settings/inifile.h"

namespace {

QString keyName(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

ConstSettingsGroup::ConstSettingsGroup(const IniFile &ini, const QString &section)
    : m_ini(ini), m_section(section)
{ }

bool ConstSettingsGroup::held(const char *name) const
{
    // Two defaults tell "absent" from any stored text, even one that reads as neither.
    const QString key = keyName(name);
    // When the key is absent, the two reads return "0" and "1" and differ; when it is present,
    // both return the stored text.
    return m_ini.readString(m_section, key, QStringLiteral("0"))
        == m_ini.readString(m_section, key, QStringLiteral("1"));
}

bool ConstSettingsGroup::read(const BoolKey &key) const
{
    return m_ini.readBool(m_section, keyName(key.name), key.def);
}

int ConstSettingsGroup::read(const IntKey &key) const
{
    return m_ini.readInteger(m_section, keyName(key.name), key.def);
}

QString ConstSettingsGroup::read(const TextKey &key) const
{
    return m_ini.readString(m_section, keyName(key.name), QString::fromUtf8(key.def));
}

DateTime ConstSettingsGroup::read(const DateTimeKey &key, DateTime now) const
{
    // The default is counted from the moment given: for dateTime, now plus ten days.
    return m_ini.readDateTime(m_section, keyName(key.name), now + key.daysFromNow);
}

bool ConstSettingsGroup::read(KeyName key, bool def) const
{
    return m_ini.readBool(m_section, keyName(key.name), def);
}

int ConstSettingsGroup::read(KeyName key, int def) const
{
    return m_ini.readInteger(m_section, keyName(key.name), def);
}

DateTime ConstSettingsGroup::read(KeyName key, DateTime def) const
{
    return m_ini.readDateTime(m_section, keyName(key.name), def);
}

SettingsGroup::SettingsGroup(IniFile &ini, const QString &section)
    : ConstSettingsGroup(ini, section), m_file(ini)
{ }

void SettingsGroup::write(const BoolKey &key, bool value)
{
    // For example, a default value on a file that lacks the key writes nothing, but once the file
    // holds the key, going back to the default is written so the file follows it.
    if (key.write == KeyWrite::OnceChanged && value == key.def && !held(key.name))
        return;
    m_file.writeBool(section(), keyName(key.name), value);
}

void SettingsGroup::write(const IntKey &key, int value)
{
    if (key.write == KeyWrite::OnceChanged && value == key.def && !held(key.name))
        return;
    m_file.writeInteger(section(), keyName(key.name), value);
}

void SettingsGroup::write(const TextKey &key, const QString &value)
{
    // The default is compared as decoded from UTF-8, so a non-ASCII default matches too.
    if (key.write == KeyWrite::OnceChanged && value == QString::fromUtf8(key.def)
        && !held(key.name))
        return;
    m_file.writeString(section(), keyName(key.name), value);
}

void SettingsGroup::write(const DateTimeKey &key, DateTime value)
{
    // Date-time and KeyName rows have no write rule and are written every time.
    m_file.writeDateTime(section(), keyName(key.name), value);
}

void SettingsGroup::write(KeyName key, bool value)
{
    m_file.writeBool(section(), keyName(key.name), value);
}

void SettingsGroup::write(KeyName key, int value)
{
    m_file.writeInteger(section(), keyName(key.name), value);
}
