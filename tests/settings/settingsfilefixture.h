#pragma once

#include "settings/inifile.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// A settings file of its own in a temporary folder, read with neutral
// regional settings.
class SettingsFileTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Orvane.ini")); }
    IniFile file() const { return IniFile(path(), FormatSettings::neutral()); }
    void store(const QByteArray &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray bytes() const { return testutil::readAll(path()); }

private:
    QTemporaryDir m_dir;
};
