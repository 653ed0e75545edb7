#pragma once

#include "app/tfrmmain.h"
#include "platform/datetime.h"
#include "platform/errorreport.h"
#include "platform/formatsettings.h"
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include "common/testutil.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A board on a settings file in a temporary folder, with an injected clock
// and no running timer; error reports are recorded instead of shown.
class BoardFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString iniPath() const { return m_dir.path() + QStringLiteral("/Orvane.ini"); }
    QString filePath(const QString &name) const { return m_dir.path() + u'/' + name; }
    // Writes through a settings file object of our own, as another process would.
    IniFile &file();
    void set(const char *key, const QString &value);
    void set(const char *key, int value);

    Tfrmmain &makeBoard();
    void tickAt(DateTime now);
    void tickAtInstant(UtcMs now);
    // The board's clock: m_now read as local time, or m_instant once a test set one.
    UtcMs instant() const;

    QTemporaryDir m_dir;
    DateTime m_now = 0;
    std::optional<UtcMs> m_instant;
    std::unique_ptr<IniFile> m_file;
    std::unique_ptr<Tfrmmain> m_board;
    QStringList m_reports;
    const SeamGuard<void(const QString &)> m_reporter {
        errorReportSeam(), [this](const QString &text) { m_reports << text; }};
};

using testutil::at;
DateTime plusSeconds(DateTime base, double seconds);
