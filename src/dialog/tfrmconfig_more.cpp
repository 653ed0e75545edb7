/*
 * Builds the dialog's "more" page and returns it with its keys, all in the Desktop section: flags
 * for the notification, flashing and all-workspaces checkboxes, the opacity, and autostart. The
 * opacity key passes stored values through boundedOpacity before they reach the spin box. The
 * autostart key loads from the session's autostart entry rather than the file, and on save updates
 * that entry before recording 0 or 1 under its key.
 */
#include "tfrmconfig.h"

#include "boardview.h"
#include "desktopsettings.h"
#include "platform/autostart.h"
#include "platform/desktopid.h"
#include "platform/programtitle.h"
#include "platform/windowplatform.h"
#include "settings/inifile.h"
#include "settings/settingslocation.h"
#include "tfrmconfig_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

namespace {

// A stored value outside the opacity range is bounded before display; the spin box's own range
// already holds what is saved.
DialogKey opacityKey(QSpinBox *box)
{
    return controlKey(
        desktopkey::opacity, [box](int stored) { box->setValue(boundedOpacity(stored)); },
        [box] { return box->value(); });
}

// The program as the session should start it: this program with the settings file in use.
AutostartEntry autostartEntry(const IniFile &ini)
{
    // An AppImage runs from a mount that changes at each start; the image itself stays.
    const QString image = qEnvironmentVariable("APPIMAGE");
    // Outside an AppImage the environment variable is empty, so the running executable's path is
    // used.
    const QString program = image.isEmpty() ? QCoreApplication::applicationFilePath() : image;
    AutostartEntry entry;
    entry.desktopId = QString::fromLatin1(kDesktopId);
    entry.name = programTitle();
    entry.icon = entry.desktopId;
    // The entry runs the program with --config pointing at the settings file actually in use; the
    // icon uses the same id as the desktop entry.
    entry.command = {program, QStringLiteral("--config"), settingsFileOnDisk(ini.path())};
    return entry;
}

// The entry in the session's autostart folder is what counts; the key only records it.
DialogKey autostartKey(QCheckBox *box, BoardView &board)
{
    const IntKey &key = desktopkey::autostart;
    // The load lambda ignores the stored key: the checkbox shows whether the session currently has
    // the entry.
    return {key.name,
        [box](const ConstSettingsGroup &) {
            box->setChecked(autostartEnabled(QString::fromLatin1(kDesktopId)));
        },
        [key, box, &board](SettingsGroup &g) {
            // When off and no entry exists, the session is left untouched; only the key is
            // written.
            const bool on = box->isChecked();
            // Written again when on, so it follows a settings file or program that moved.
            if (on || autostartEnabled(QString::fromLatin1(kDesktopId)))
                setAutostart(on, autostartEntry(board.settings()));
            // Written after setAutostart, as 1 or 0, so the key follows whatever was requested of
            // the session.
            g.write(key, on ? 1 : 0);
        }};
}

} // namespace

// The page's keys go out in the order listed here; createControls later reorders every page's keys
// by its write order.
DialogPage TfrmConfig::morePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto box = [](const char *name, const QString &text, QWidget *parent, int y) {
        return place(new QCheckBox(text, parent), name, 12, y, 300, 20);
    };

    auto *atTarget
        = place(new QGroupBox(QStringLiteral("到点时"), page), "GB_notice", 8, 8, 326, 76);
    cb_notice = box("cb_notice", QStringLiteral("到点提醒（桌面通知）"), atTarget, 22);
    cb_notice->setToolTip(QStringLiteral("倒计时到达目标时间时，由桌面显示一条通知并响提示音"));
    cb_noticeFlash = box("cb_noticeFlash", QStringLiteral("倒计时闪烁十秒"), atTarget, 48);

    auto *window = place(new QGroupBox(QStringLiteral("窗口"), page), "GB_window", 8, 92, 326, 104);
    cb_allWorkspaces = box("cb_allWorkspaces", QStringLiteral("在所有工作区显示"), window, 22);
    cb_allWorkspaces->resize(124, cb_allWorkspaces->height());
    // The choices stay stored for a session that can; the notes say which this is not.
    const WindowAbilities can = currentWindowAbilities();
    lbl_workspaces = place(
        new QLabel(QStringLiteral("此桌面会话不支持"), window), "lbl_workspaces", 140, 24, 170, 16);
    lbl_workspaces->setVisible(!can.allWorkspaces);
    caption(QStringLiteral("不透明度"), window, 12, 52, 56);
    sp_opacity = place(new QSpinBox(window), "sp_opacity", 72, 48, 64, 22);
    sp_opacity->setRange(kMinOpacity, kMaxOpacity);
    sp_opacity->setSuffix(QStringLiteral(" %"));
    sp_opacity->setValue(desktopkey::opacity.def);
    tb_opacity = place(new QSlider(Qt::Horizontal, window), "tb_opacity", 146, 48, 168, 22);
    tb_opacity->setRange(kMinOpacity, kMaxOpacity);
    tb_opacity->setValue(desktopkey::opacity.def);
    connect(tb_opacity, &QSlider::valueChanged, sp_opacity, &QSpinBox::setValue);
    connect(sp_opacity, &QSpinBox::valueChanged, tb_opacity, &QSlider::setValue);
    lbl_compositor = place(new QLabel(can.opacity == OpacitySupport::NoCompositor
                                   ? QStringLiteral("没有运行窗口合成器，不透明度暂不生效")
                                   : QStringLiteral("此桌面会话不支持窗口不透明度"),
                               window),
        "lbl_compositor", 12, 78, 300, 16);
    lbl_compositor->setVisible(can.opacity != OpacitySupport::Works);

    auto *session
        = place(new QGroupBox(QStringLiteral("启动"), page), "GB_session", 8, 204, 326, 50);
    cb_autostart = box("cb_autostart", QStringLiteral("随系统启动"), session, 22);
    cb_autostart->setToolTip(QStringLiteral("登录桌面时自动打开计时牌，使用现在的设置文件"));

    connect(
        cb_allWorkspaces, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_allWorkspacesClick));
    connect(sp_opacity, &QSpinBox::valueChanged, this, handler(&TfrmConfig::sp_opacityChange));

    // Title "更多" becomes the tab's text; keys start empty and addKeys stamps each with the Desktop
    // section.
    DialogPage result {page, QStringLiteral("更多"), {}};
    using namespace desktopkey;
    result.addKeys(kDesktopSection,
        {flagKey(notice, cb_notice), flagKey(noticeFlash, cb_noticeFlash),
            flagKey(allWorkspaces, cb_allWorkspaces), opacityKey(sp_opacity),
            autostartKey(cb_autostart, m_board)});
    return result;
}
