/*
 * Builds the fake board as a frameless, always-on-top window with six text labels and a
 * transparent analog clock, reading its settings file with neutral formatting. Requests it cannot
 * show are logged to calls, and their values are kept in public fields.
 */
#include "fakeboard.h"

#include "widgets/aalabel.h"
#include "widgets/analogclock.h"

FakeBoard::FakeBoard(const QString &iniPath) : m_ini(iniPath, FormatSettings::neutral())
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(109, 44, 800, 611);
    const char *const texts[6]
        = {"标题一", "标题二", "2010年", "星期四", "12:00:00", "Orvane工作室"};
    for (int i = 0; i < 6; ++i) {
        m_labels[i] = new AALabel(this);
        // Tags run from 1 to 6, so label(tag) finds each at index tag - 1 and returns null outside
        // that range.
        m_labels[i]->setTag(i + 1);
        m_labels[i]->setText(QString::fromUtf8(texts[i]));
    }
    m_clock = new AnalogClock(this);
    m_clock->move(0, 7); // as the board builds it
    m_clock->setTransparent(true);
}

FakeBoard::~FakeBoard() = default;

AALabel *FakeBoard::label(int tag)
{
    return tag >= 1 && tag <= 6 ? m_labels[tag - 1] : nullptr;
}

void FakeBoard::setBoardColor(qint32 stored)
{
    boardColor = stored;
    calls << QStringLiteral("color:%1").arg(stored);
}

void FakeBoard::loadBackground(const QString &path)
{
    calls << QStringLiteral("load:%1").arg(path);
    background = loadPictureFile(path); // raises for a picture it can't read
    backgroundVisible = true;
}

void FakeBoard::setBackgroundVisible(bool visible)
{
    backgroundVisible = visible;
    calls << QStringLiteral("visible:%1").arg(int(visible));
}
