// The desktop's part of the board: its opacity and workspaces, and the notice
// at the target.
#include "tfrmmain.h"

#include "platform/desktopid.h"
#include "platform/desktopnotice.h"
#include "platform/errorreport.h"
#include "platform/formatdatetime.h"
#include "platform/programtitle.h"
#include "platform/windowsystem.h"
#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "widgets/aalabel.h"

#include <QTimer>
#include <QWindow>

namespace {

// The count flashes for ten seconds, twice a second.
constexpr int kFlashIntervalMs = 250;
constexpr int kFlashToggles = 10 * 1000 / kFlashIntervalMs;

} // namespace

void Tfrmmain::applyDesktopSettings()
{
    m_desktop = readDesktopSettings(*m_ini);
    setBoardOpacity(m_desktop.opacity);
    applyWorkspaces();
    m_notice.setTarget(noticeTarget(), currentInstant());
}

void Tfrmmain::applyWorkspaces()
{
    // A board that was never sticky leaves its window's desktop to the window manager.
    if (!m_desktop.allWorkspaces && !m_stickyAsked)
        return;
    m_stickyAsked = m_desktop.allWorkspaces;
    if (QWindow *window = windowHandle(); window && isVisible())
        setOnAllWorkspaces(window, m_desktop.allWorkspaces);
}

void Tfrmmain::setBoardOnAllWorkspaces(bool on)
{
    // A preview that made the window sticky must be taken back by the next apply,
    // even where the stored choice never was.
    m_stickyAsked = m_stickyAsked || on;
    BoardView::setBoardOnAllWorkspaces(on);
}

void Tfrmmain::announceTargetWhenDue(UtcMs now)
{
    if (!m_notice.due(now))
        return;
    if (m_desktop.notice) {
        const std::optional<Occurrence> &event = m_schedule.inEffect;
        const QString caption = event
            ? m_cursor.events().value(event->event).name.trimmed()
            : ConstSettingsGroup(*m_ini, kSystemSection).read(systemkey::caption1).trimmed();
        sendBoardNotice(caption.isEmpty() ? programTitle() : caption,
            QStringLiteral("已到达目标时间：")
                + FormatDateTime(
                    QStringLiteral("yyyy-mm-dd hh:nn:ss"), localFromUtc(noticeTarget()), m_fs),
            QStringLiteral("alarm-clock-elapsed"));
    }
    if (m_desktop.noticeFlash)
        startFlash();
}

void Tfrmmain::sendBoardNotice(const QString &summary, const QString &body, const QString &sound)
{
    DesktopNotice notice;
    notice.appName = applicationTitle();
    notice.appIcon = QString::fromLatin1(kDesktopId);
    notice.summary = summary;
    notice.body = body;
    notice.soundName = sound;
    notice.desktopEntry = QString::fromLatin1(kDesktopId);
    sendDesktopNotice(notice);
}

void Tfrmmain::startFlash()
{
    if (!m_flashTimer) {
        m_flashTimer = new QTimer(this);
        m_flashTimer->setInterval(kFlashIntervalMs);
        connect(m_flashTimer, &QTimer::timeout, this, [this] {
            if (--m_flashesLeft <= 0) {
                m_flashTimer->stop();
                lbl_diff->show();
                return;
            }
            lbl_diff->setVisible(!lbl_diff->isVisible());
        });
    }
    m_flashesLeft = kFlashToggles;
    lbl_diff->hide();
    m_flashTimer->start();
}

bool Tfrmmain::isFlashing() const
{
    return m_flashTimer && m_flashTimer->isActive();
}
