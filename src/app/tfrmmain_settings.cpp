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
#include "settings/settingsgroup.h"
#include "settings/userrect.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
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
        if (e.centerKey && ConstSettingsGroup(*m_ini, kSystemSection).read(*e.centerKey))
            CenterLabel(label(e.tag));
    }
}

void Tfrmmain::ApplySettings()
{
    IniFile &ini = *m_ini;
    const ConstSettingsGroup system(ini, kSystemSection);
    DateRefreshPending = true;
    boundPaintedSizes(*this, *Clock);

    // A reload leaves a minimised board minimised; only a new mode shows it.
    const bool fullScreen = system.read(systemkey::showMode);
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
        const UserRect r = readUserRect(ini);
        m_rectAfterRestore
            = QRect(paintedCoordinate(r.left), paintedCoordinate(r.top), r.width, r.height);
    } else {
        const UserRect r = readUserRect(ini);
        showUserSize(
            QRect(heldWindowCoordinate(r.left), heldWindowCoordinate(r.top), r.width, r.height));
    }
    // Fonts and centring below already take the board's scale.
    readDesignSize();
    applyLayoutScale();

    setBoardColor(system.read(systemkey::colorBack));

    applySchedule(currentInstant()); // the target and the titles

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

    // The clock's own visibility, not whether the board is on screen yet.
    Clock->setVisible(system.read(systemkey::showClock));
    if (!Clock->isHidden()) {
        Clock->setHourColor(toClockColor(system.read(systemkey::colorClockHour)));
        Clock->setMinuteColor(toClockColor(system.read(systemkey::colorClockMin)));
        Clock->setSecondColor(toClockColor(system.read(systemkey::colorClockSec)));
        Clock->setMajorTicksColor(toClockColor(system.read(systemkey::colorClockMajorTicks)));
        Clock->refreshTransparency();
    }

    applyDesktopSettings();

    lbl_nyr->setVisible(system.read(systemkey::showNyr));
    lbl_week->setVisible(system.read(systemkey::showWeek));
    lbl_sfm->setVisible(system.read(systemkey::showSfm));

    const QString back = besideSettings(ini.path(), system.read(systemkey::backjpg));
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
    const ConstSettingsGroup system(*m_ini, kSystemSection);
    const auto read = [&system](const char *key, int def) {
        return paintedCoordinate(system.read(KeyName {key}, def));
    };
    // A missing size key leaves the clock as large as it is.
    captureDesignLayout();
    // The titles stay on the board as large as it is now; the others go where
    // stored. A scaled layout keeps them on the board it is scaled to: a full-screen
    // board not yet on screen still has its size as built.
    const QSize bound = m_designSize.isValid() ? layoutSize() : size();
    for (const BoardElement &e : boardElements()) {
        QRect &design = m_design.at(e.tag);
        design.moveTopLeft(QPoint(read(e.leftKey, e.leftDefault), read(e.topKey, e.topDefault)));
        if (e.heightKey)
            design.setHeight(read(e.heightKey, design.height()));
        if (e.widthKey)
            design.setWidth(read(e.widthKey, design.width()));
        QPoint place = positionToBoard(design.topLeft(), m_scale);
        if (e.keptOnBoard)
            place = {std::min(std::max(place.x(), 0), bound.width()),
                std::min(std::max(place.y(), 0), bound.height())};
        placeElement(e, place);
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
