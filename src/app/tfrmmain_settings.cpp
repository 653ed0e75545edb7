// Putting the settings into effect: at start, after the dialog, and whenever
// another process rewrote the settings file or the picture it names.
#include "tfrmmain.h"

#include "boardservices.h"

#include "platform/apperror.h"
#include "platform/colors.h"
#include "platform/errorreport.h"
#include "platform/picture.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/labelfontstore.h"
#include "widgets/paintbounds.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// No setting may make the board or the clock larger than the screens justify:
// resize holds every caller (settings, dialog, adjust mode) to the maximum.
void boundPaintedSizes(QWidget &board, QWidget &clock)
{
    const QScreen *screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
    const QSize limit = paintedSizeLimit(screen ? screen->virtualGeometry() : QRect());
    board.setMaximumSize(limit);
    clock.setMaximumSize(limit);
}

} // namespace

void Tfrmmain::FormCreate()
{
    // Double buffering: every Qt widget paints through a backing store already.
    const SettingsLocation where
        = m_options.settings.file.isEmpty() ? locateSettings() : m_options.settings;
    m_ini = std::make_unique<IniFile>(where.file, m_fs);
    m_ini->setMakesFolder(where.makesFolder);
    applySettingsFile(SettingsApply::Start);
}

void Tfrmmain::applySettingsFile(SettingsApply how)
{
    m_appliedRevision = m_ini->revision();
    const bool reload = how == SettingsApply::Reload;
    m_reloading = reload;
    // A picture that fails to load ends ApplySettings at its last step. Neither
    // the constructor nor the tick has an event dispatch to report it, so it is
    // reported here. At start the positions stay as built and the board still
    // shows; a reload puts them into effect all the same.
    try {
        ApplySettings();
    } catch (const std::exception &e) {
        reportSettingsError(errorText(e));
        if (!reload) {
            m_reloading = false;
            return;
        }
    }
    m_reloading = false;
    RestorePositions();
    if (reload)
        centerTitles(); // the file's layout, as the dialog's OK shows it
}

void Tfrmmain::reportSettingsError(const QString &text)
{
    // A box inside the tick would hold the board still until someone answers
    // it, on a screen nobody attends: a reload says it once, on stderr.
    if (!m_reloading) {
        showErrorReport(text);
        return;
    }
    if (m_reportedInReload.contains(text))
        return;
    m_reportedInReload.insert(text);
    logErrorReport(text);
}

void Tfrmmain::centerTitles()
{
    for (const BoardElement &e : boardElements()) {
        if (e.centerKey && m_ini->readBool(kCenterSection, QString::fromLatin1(e.centerKey), true))
            CenterLabel(label(e.tag));
    }
}

void Tfrmmain::ApplySettings()
{
    IniFile &ini = *m_ini;
    DateRefreshPending = true;
    boundPaintedSizes(*this, *Clock);

    // A reload leaves a minimised board minimised; only a new mode shows it.
    const bool fullScreen = ini.readBool(kSystem, QStringLiteral("ShowMode"), true);
    const Qt::WindowStates kept = m_reloading && m_appliedShowMode == fullScreen
        ? windowState() & Qt::WindowMinimized
        : Qt::WindowNoState;
    m_appliedShowMode = fullScreen;
    m_rectAfterRestore.reset();
    if (fullScreen) {
        showFullScreenMode(kept);
    } else if (kept & Qt::WindowMinimized) {
        // A window manager may restore a minimised window that is moved: the
        // new place and size wait for the user's restore.
        const int width = ini.readInteger(kSystem, QStringLiteral("Width"), 800);
        const int height = ini.readInteger(kSystem, QStringLiteral("Height"), 600);
        m_rectAfterRestore
            = QRect(paintedCoordinate(ini.readInteger(kSystem, QStringLiteral("Left"), 0)),
                paintedCoordinate(ini.readInteger(kSystem, QStringLiteral("Top"), 0)),
                width < 10 ? 100 : width, height < 10 ? 100 : height);
    } else {
        const bool leaving = isBoardMaximized();
        setWindowState(kept);
        resize(ini.readInteger(kSystem, QStringLiteral("Width"), 800), height());
        if (width() < 10)
            resize(100, height());
        resize(width(), ini.readInteger(kSystem, QStringLiteral("Height"), 600));
        if (height() < 10)
            resize(width(), 100);
        move(heldWindowCoordinate(ini.readInteger(kSystem, QStringLiteral("Left"), 0)), y());
        move(x(), heldWindowCoordinate(ini.readInteger(kSystem, QStringLiteral("Top"), 0)));
        if (leaving)
            holdUserRect();
    }

    setBoardColor(ini.readInteger(kSystem, QStringLiteral("color_back"), 0));

    lbl_1->setText(ini.readString(kSystem, QStringLiteral("Caption1"), QString()));
    lbl_2->setText(ini.readString(kSystem, QStringLiteral("Caption2"), QString()));

    // A damaged texture file costs only its label's texture: the rest of the
    // settings still go into effect, and the failures are reported at the end.
    QStringList textureFailures;
    for (const BoardElement *e : boardLabels(&BoardElement::fontOrder)) {
        try {
            ReadLabelFont(ini, *label(e->tag), QString::fromLatin1(e->fontSection));
        } catch (const AppError &error) {
            textureFailures << error.text();
        }
    }
    const auto reportTextureFailures = [this, &textureFailures] {
        if (!textureFailures.isEmpty())
            reportSettingsError(textureFailures.join(u'\n'));
    };

    centerTitles();

    TargetDateTime = ini.readDateTime(
        kSystem, QStringLiteral("DateTime"), localFromUtc(currentInstant()) + 10);

    // The clock's own visibility, not whether the board is on screen yet.
    Clock->setVisible(ini.readBool(kSystem, QStringLiteral("ShowClock"), true));
    if (!Clock->isHidden()) {
        Clock->setHourColor(
            toClockColor(ini.readInteger(kSystem, QStringLiteral("color_ClockHour"), 0x800080)));
        Clock->setMinuteColor(
            toClockColor(ini.readInteger(kSystem, QStringLiteral("color_ClockMin"), 0)));
        Clock->setSecondColor(
            toClockColor(ini.readInteger(kSystem, QStringLiteral("color_ClockSec"), 0)));
        Clock->setMajorTicksColor(
            toClockColor(ini.readInteger(kSystem, QStringLiteral("color_ClockMajorTicks"), 0)));
        Clock->refreshTransparency();
    }

    applyDesktopSettings();

    lbl_nyr->setVisible(ini.readBool(kSystem, QStringLiteral("ShowNRY"), true));
    lbl_week->setVisible(ini.readBool(kSystem, QStringLiteral("ShowWeek"), true));
    lbl_sfm->setVisible(ini.readBool(kSystem, QStringLiteral("ShowSFM"), true));

    const QString back
        = besideSettings(ini.path(), ini.readString(kSystem, QStringLiteral("backjpg"), QString()));
    m_wantedBackground = back;
    try {
        if (!back.isEmpty() && QFileInfo(back).isFile())
            loadBackground(back);
        else
            Image->hide();
    } catch (...) {
        reportTextureFailures();
        throw;
    }
    reportTextureFailures();
}

void Tfrmmain::RestorePositions()
{
    IniFile &ini = *m_ini;
    const auto read = [&ini](const char *key, int def) {
        return paintedCoordinate(ini.readInteger(kSystem, QString::fromLatin1(key), def));
    };
    // The titles stay on the board as large as it is now; the others go where stored.
    for (const BoardElement &e : boardElements()) {
        QWidget *w = element(e);
        int top = read(e.topKey, e.topDefault);
        if (e.keptOnBoard)
            top = std::min(std::max(top, 0), height());
        w->move(w->x(), top);
        int left = read(e.leftKey, e.leftDefault);
        if (e.keptOnBoard)
            left = std::min(std::max(left, 0), width());
        w->move(left, w->y());
        if (e.heightKey)
            w->resize(w->width(), read(e.heightKey, w->height()));
        if (e.widthKey)
            w->resize(read(e.widthKey, w->width()), w->height());
    }
    Clock->refreshTransparency();
}

void Tfrmmain::CenterLabel(AALabel *label)
{
    const bool transparent = label->isTransparent();
    label->setTransparent(false);
    // Integer division truncates toward zero: 101 pixels too wide gives -50.
    label->move((layoutWidth() - label->width()) / 2, label->y());
    label->setTransparent(transparent);
}

void Tfrmmain::setBoardColor(qint32 stored)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColor(stored));
    setPalette(pal);
}

void Tfrmmain::loadBackground(const QString &path)
{
    // The settings dialog loads the stored picture at each opening; the file
    // the board shows, unchanged since, is not decoded again.
    const FileStamp stamp = statFile(path);
    if (stamp.exists && path == m_backgroundPath && stamp == m_backgroundStamp
        && !Image->picture().isNull()) {
        Image->show();
        return;
    }
    // The loaded picture goes away at once: the picture box holds the only
    // copy of the pixels and can convert them in place.
    // Stretched over the board, which may grow to its whole screen: a larger
    // photo needs no more pixels than that.
    const qreal dpr = devicePixelRatioF();
    QSize shown = (QSizeF(size()) * dpr).toSize();
    if (const QScreen *s = screen())
        shown = shown.expandedTo((QSizeF(s->geometry().size()) * dpr).toSize());
    QImage image;
    try {
        image = loadPictureFile(path, shown).image();
    } catch (...) {
        m_failedBackgroundStamp = stamp; // tried again once the file changes
        throw;
    }
    Image->setPicture(std::move(image));
    m_backgroundPath = path;
    m_backgroundStamp = stamp;
    m_failedBackgroundStamp = {};
    Image->show();
}

void Tfrmmain::setBackgroundVisible(bool visible)
{
    Image->setVisible(visible);
}

void Tfrmmain::applySettings()
{
    ApplySettings();
}

bool Tfrmmain::settingsInUse() const
{
    return isAdjusting() || modalRunning() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget();
}

void Tfrmmain::followBackgroundPicture()
{
    if (m_wantedBackground.isEmpty() || settingsInUse())
        return;
    const FileStamp stamp = statFile(m_wantedBackground);
    if (!m_pictureSettle.settled(stamp, currentInstant()) || stamp == m_failedBackgroundStamp
        || (m_wantedBackground == m_backgroundPath && stamp == m_backgroundStamp
            && !Image->isHidden()))
        return;
    m_reloading = true;
    try {
        loadBackground(m_wantedBackground);
    } catch (const std::exception &e) {
        reportSettingsError(errorText(e));
    }
    m_reloading = false;
}

bool Tfrmmain::followSettingsFile()
{
    if (!m_ini || settingsInUse())
        return false;
    // A file being copied, or removed or emptied for a moment, is not put into
    // effect: only a version that stayed the same from one tick to the next.
    if (!m_settingsSettle.settled(m_ini->diskStamp(), currentInstant())
        || m_ini->revision() == m_appliedRevision)
        return false;
    // Read only: a board that wrote in answer would start the others reloading.
    applySettingsFile(SettingsApply::Reload);
    return true;
}
