// The once-a-second update of the time texts.
#include "tfrmmain.h"

#include "tick.h"

#include "platform/formatdatetime.h"
#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "widgets/aalabel.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

// Each tick's instant and texts, for checks of the running program
// (QT_LOGGING_RULES="orvane.tick.debug=true").
Q_LOGGING_CATEGORY(lcTick, "orvane.tick", QtWarningMsg)

// The first tick comes about a second after the board exists, on a second
// boundary like all the others.
constexpr int kFirstTickAtLeastMs = 500;

} // namespace

UtcMs Tfrmmain::currentInstant()
{
    return m_options.now();
}

void Tfrmmain::armTimer(UtcMs now, bool first)
{
    int delay = nextTickDelay(now);
    if (first && delay < kFirstTickAtLeastMs)
        delay += 1000;
    Timer1->start(delay);
}

void Tfrmmain::Timer1Timer()
{
    // The settings file object is gone once the board has closed.
    if (!m_ini) {
        Timer1->stop();
        return;
    }
    const UtcMs instant = currentInstant();
    if (m_options.startTimer)
        armTimer(instant, false);
    followSettingsFile();
    followBackgroundPicture();
    // The local time once per tick, from the instant: inside a repeated autumn
    // hour only the instant knows which pass it is.
    const LocalInstant local = localAt(instant);
    const DateTime now = local.value;
    const CivilDateTime today = decodeDateTime(now);
    // The notice before the schedule moves on: an occurrence not held past
    // its start gives way at the very tick that reaches it.
    announceTargetWhenDue(instant);
    followSchedule(instant, calendarDate(today));
    const ConstSettingsGroup system(*m_ini, kSystemSection);

    if (const auto text = countText(
            system.read(systemkey::cbbDiff), local, TargetDateTime, m_scheduleSettings.countToday))
        lbl_diff->setText(*text);

    lbl_sfm->setText(FormatDateTime(system.read(systemkey::cbbSfm), now, m_fs));

    if (dateRedrawDue(DateRefreshPending, today, m_lastDateRedraw)) {
        m_lastDateRedraw = calendarDate(today);
        lbl_nyr->setText(FormatDateTime(system.read(systemkey::cbbNyr), now, m_fs));
        if (const auto name = weekdayName(system.read(systemkey::cbbWeek), weekDay(now)))
            lbl_week->setText(*name);
    }

    DateRefreshPending = false;
    qCDebug(lcTick).noquote() << "tick" << instant << lbl_sfm->text() << lbl_diff->text();
}
