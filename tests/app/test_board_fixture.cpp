/*
 * Builds and drives a board under test. Settings go through the test's own file object into a
 * temporary folder, and the board gets an injected clock and no running timer. Each tick is
 * therefore a direct call to the timer handler, made after the test sets the time.
 */
#include "test_board_fixture.h"

void BoardFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_now = at(2024, 3, 7, 9, 5, 3, 250); // a Thursday
}

void BoardFixture::TearDown()
{
    m_board.reset();
}

IniFile &BoardFixture::file()
{
    if (!m_file)
        m_file = std::make_unique<IniFile>(iniPath(), FormatSettings::neutral());
    return *m_file;
}

void BoardFixture::set(const char *key, const QString &value)
{
    file().writeString(QStringLiteral("SYSTEM"), QString::fromLatin1(key), value);
}

void BoardFixture::set(const char *key, int value)
{
    file().writeInteger(QStringLiteral("SYSTEM"), QString::fromLatin1(key), value);
}

Tfrmmain &BoardFixture::makeBoard()
{
    BoardOptions options;
    options.settings.file = m_dir.filePath(QStringLiteral("Orvane.ini"));
    options.now = [this] { return instant(); };
    options.startTimer = false;
    options.formatSettings = FormatSettings::neutral();
    m_board = std::make_unique<Tfrmmain>(options);
    return *m_board;
}

void BoardFixture::tickAt(DateTime now)
{
    m_now = now;
    // Drops any instant set earlier, so the clock reads m_now again.
    m_instant.reset();
    m_board->Timer1Timer();
}

void BoardFixture::tickAtInstant(UtcMs now)
{
    m_instant = now;
    m_board->Timer1Timer();
}

UtcMs BoardFixture::instant() const
{
    return m_instant ? *m_instant : utcFromLocal(m_now);
}

DateTime plusSeconds(DateTime base, double seconds)
{
    // DateTime counts in days, so one second adds 1/86400.
    return base + seconds / 86400.0;
}
