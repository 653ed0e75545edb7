// The board: its controls as designed, creation, putting the settings into
// effect, and the once-a-second update of the time texts.
#include "tfrmmain.h"

#include "difftext.h"
#include "elementfilter.h"
#include "paintbounds.h"
#include "screenchoice.h"
#include "tick.h"

#include "platform/apperror.h"
#include "platform/colors.h"
#include "platform/errorreport.h"
#include "platform/formatdatetime.h"
#include "platform/picture.h"
#include "platform/windowstates.h"
#include "platform/windowsystem.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/labelfontstore.h"
#include "widgets/picturebox.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Each tick's instant and texts, for checks of the running program
// (QT_LOGGING_RULES="orvane.tick.debug=true").
Q_LOGGING_CATEGORY(lcTick, "orvane.tick", QtWarningMsg)

QString labelHint()
{
    return QStringList({QStringLiteral("单击选中后："), QStringLiteral("Ctrl+←：左移"),
                           QStringLiteral("Ctrl+→：右移"), QStringLiteral("Ctrl+↑：上移"),
                           QStringLiteral("Ctrl+↓：下移"), QStringLiteral("Ctrl+F11：减小字号"),
                           QStringLiteral("Ctrl+F12：增大字号")})
        .join(QStringLiteral("\r\n"));
}

// How long the board asks again for its rectangle after leaving full screen,
// and how often at most: long enough for a busy window manager to answer.
constexpr int kUserRectHoldMs = 2000;
constexpr int kUserRectRequests = 4;

// No setting may make the board or the clock larger than the screens justify:
// resize holds every caller (settings, dialog, adjust mode) to the maximum.
void boundPaintedSizes(QWidget &board, QWidget &clock)
{
    const QScreen *screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
    const QSize limit = paintedSizeLimit(screen ? screen->virtualGeometry() : QRect());
    board.setMaximumSize(limit);
    clock.setMaximumSize(limit);
}

// The first tick comes about a second after the board exists, on a second
// boundary like all the others.
constexpr int kFirstTickAtLeastMs = 500;

} // namespace

Tfrmmain::Tfrmmain(BoardOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_options(std::move(options)),
      m_fs(m_options.formatSettings ? *m_options.formatSettings : FormatSettings::system())
{
    // One source for the texts, the clock's hands and the dialog's "now".
    m_options.now = timeSourceOrSystem(std::move(m_options.now));
    setWindowTitle(applicationTitle());
    createControls();
    createMenu();
    FormCreate();
    if (m_options.startTimer)
        armTimer(currentInstant(), true);
}

Tfrmmain::~Tfrmmain()
{
    // The element filter calls back into the board: it must go before QWidget's
    // destructor deletes the elements, by which time this is no Tfrmmain.
    delete m_elementFilter;
    m_elementFilter = nullptr;
    if (QWindow *window = windowHandle())
        window->removeEventFilter(this);
}

UtcMs Tfrmmain::currentInstant()
{
    return m_options.now();
}

void Tfrmmain::createControls()
{
    setObjectName(QStringLiteral("frmmain"));
    // The window as designed: 800 x 611 at 109, 44, olive until the settings say otherwise.
    move(109, 44);
    resize(800, 611);
    setAutoFillBackground(true);
    setBoardColor(0x008080);

    // Created bottom to top: the picture under everything, the clock above the labels.
    Image = new PictureBox(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->hide();

    const QString hint = labelHint();
    for (const BoardElement *e : boardLabels(&BoardElement::stackOrder)) {
        auto *l = new AALabel(this);
        m_labels[size_t(e->tag)] = l;
        l->setObjectName(QString::fromLatin1(e->control));
        l->setTag(e->tag);
        l->setTransparent(true);
        l->setHint(hint);
        l->setText(QString::fromUtf8(e->designText));
        l->move(e->designLeft, e->designTop);
        connect(l, &AALabel::clicked, this, [this, l] { lbl_diffClick(l); });
        connect(l, &AALabel::doubleClicked, this, [this, l] { lbl_1DblClick(l); });
    }
    TextEffects gradient = lbl_1->effects();
    gradient.gradual = true;
    gradient.gradualStartColor = 0x000000; // black
    gradient.gradualEndColor = 0x0000FF; // red
    lbl_1->setEffects(gradient);
    lbl_sfm->setAlign(AALabel::Align::Right);

    lbl_info = new QLabel(QStringLiteral("lbl_info"), this);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));
    QFont infoFont(QStringLiteral("Sans Serif"));
    infoFont.setStyleHint(QFont::SansSerif);
    infoFont.setPixelSize(11);
    lbl_info->setFont(infoFont);
    QPalette infoPalette = lbl_info->palette();
    infoPalette.setColor(QPalette::Window, QColor(128, 128, 0));
    infoPalette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    lbl_info->setPalette(infoPalette);
    lbl_info->setAutoFillBackground(true);
    lbl_info->move(680, 520);
    lbl_info->adjustSize();
    lbl_info->hide();

    Clock = new AnalogClock(this);
    Clock->setObjectName(QStringLiteral("Clock"));
    Clock->setGeometry(0, 7, 145, 138);
    Clock->setHourColor(0xFF00FA9A);
    Clock->setMajorTicksColor(0xFFADFF2F);
    Clock->setCenterTopColor(0xFF191970);
    Clock->setCenterBottomColor(0x64808080);
    Clock->setTransparent(true);
    Clock->setToolTip(QStringLiteral("双击窗体选中时钟进行调整"));
    Clock->setTimeSource(m_options.now);

    connect(Image, &PictureBox::mousePressed, this, &Tfrmmain::FormMouseDown);
    connect(Image, &PictureBox::doubleClicked, this, &Tfrmmain::FormDblClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Re-armed after every tick to just past the next second, so a tick that is
    // late or early within its second never skips or repeats a displayed second.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Tfrmmain::Timer1Timer);

    m_userRectTimer = new QTimer(this);
    m_userRectTimer->setSingleShot(true);
    connect(m_userRectTimer, &QTimer::timeout, this, [this] {
        m_userRect.reset();
        // Whatever the window system left of other windows during the change goes.
        update();
    });
}

void Tfrmmain::armTimer(UtcMs now, bool first)
{
    int delay = nextTickDelay(now);
    if (first && delay < kFirstTickAtLeastMs)
        delay += 1000;
    Timer1->start(delay);
}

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

QRect Tfrmmain::fullScreenRect() const
{
    QList<QRect> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.append(s->geometry());
    StoredRect stored;
    if (m_ini) {
        // The rectangle of user size, read as the user-size mode reads it.
        stored.left = m_ini->readInteger(kSystem, QStringLiteral("Left"), 0);
        stored.top = m_ini->readInteger(kSystem, QStringLiteral("Top"), 0);
        stored.width = m_ini->readInteger(kSystem, QStringLiteral("Width"), 800);
        stored.height = m_ini->readInteger(kSystem, QStringLiteral("Height"), 600);
        if (stored.width < 10)
            stored.width = 100;
        if (stored.height < 10)
            stored.height = 100;
    }
    const int index = screenForRect(stored, screens);
    if (index >= 0)
        return screens[index];
    return screen() ? screen()->geometry() : geometry();
}

int Tfrmmain::layoutWidth() const
{
    if (isBoardMaximized() && isVisible())
        return fullScreenRect().width();
    return width();
}

void Tfrmmain::showFullScreenMode()
{
    showFullScreenMode(Qt::WindowNoState);
}

void Tfrmmain::showFullScreenMode(Qt::WindowStates kept)
{
    const Qt::WindowStates full = fullScreenState(windowState()) | kept;
    const QRect target = fullScreenRect();
    if (!(kept & Qt::WindowMinimized) && isVisible() && geometry() != target) {
        // A window manager fills the monitor the window stands on, so the
        // board goes to its monitor first.
        m_userRect.reset();
        if (isBoardMaximized())
            setWindowState(Qt::WindowNoState);
        setGeometry(target);
    }
    setWindowState(full);
}

void Tfrmmain::showUserSize(const QRect &rect)
{
    const bool leaving = isBoardMaximized();
    BoardView::showUserSize(rect);
    if (leaving)
        holdUserRect();
}

void Tfrmmain::holdUserRect()
{
    if (!isVisible())
        return;
    m_userRect = geometry();
    m_userRectRequests = 0;
    m_userRectTimer->start(kUserRectHoldMs);
}

// Called on every move and resize. Our own follow the rectangle the board
// should have; one the window system reports that differs from it came from
// the window manager's restore.
void Tfrmmain::keepUserRect(bool reported)
{
    if (!m_userRect || isBoardMaximized())
        return;
    if (!reported) {
        m_userRect = geometry();
        return;
    }
    if (geometry() == *m_userRect || m_userRectRequests >= kUserRectRequests)
        return;
    ++m_userRectRequests;
    // Not from inside the window system's own report.
    QTimer::singleShot(0, this, [this] {
        if (m_userRect && !isBoardMaximized() && geometry() != *m_userRect)
            setGeometry(*m_userRect);
        update();
    });
}

// The window manager has answered a change of state while the board leaves
// full screen. It may still hold a state that Qt did not know it had set
// (maximised along with full screen), so that goes too. And once it holds
// none, it may have restored the rectangle the board had before full screen
// without a word, after ignoring ours as long as the board was full screen;
// Qt, believing its own request, skips asking for the same rectangle again,
// so it is asked for by way of another.
bool Tfrmmain::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *window = windowHandle();
    if (watched == window && window && event->type() == QEvent::WindowStateChange
        && event->spontaneous() && m_userRect && m_userRectRequests < kUserRectRequests) {
        ++m_userRectRequests;
        if (isMaximizedState(window->windowStates())) {
            requestNormalState(window);
        } else {
            const QRect rect = *m_userRect;
            window->setGeometry(rect.adjusted(0, 0, 0, 1));
            window->setGeometry(rect);
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Without a window manager nobody answers the full-screen request, so the
// board takes its monitor's rectangle itself; with one this changes nothing.
void Tfrmmain::coverScreenWhenFullScreen()
{
    if (!isVisible() || !(windowState() & Qt::WindowFullScreen))
        return;
    // Through the window, not the widget: QWidget::setGeometry would drop the
    // full-screen state that the rest of the board asks about.
    const QRect whole = fullScreenRect();
    if (geometry() != whole && windowHandle())
        windowHandle()->setGeometry(whole);
}

void Tfrmmain::setVisible(bool visible)
{
    // A full-screen board takes its monitor's rectangle before it is shown, so
    // its first frame is drawn once, at the size it keeps, whether or not a
    // window manager answers the full-screen request. QWidget::setGeometry
    // drops the window state, so it is put back.
    if (visible && isHidden() && (windowState() & Qt::WindowFullScreen)) {
        const Qt::WindowStates state = windowState();
        setGeometry(fullScreenRect());
        setWindowState(state);
    }
    // Shown again after a minimise that the user undid (the About window
    // hides the board): it must not come back minimised.
    if (visible && isHidden() && windowHandle() && !(windowState() & Qt::WindowMinimized))
        clearIconicStart(windowHandle());
    QWidget::setVisible(visible);
    // What the window system says of the window's state (eventFilter).
    if (visible && windowHandle()) {
        windowHandle()->installEventFilter(this);
        // Each map starts from what the window asks for itself, and a window made
        // just now holds only an 8-bit copy of the opacity.
        applyWorkspaces();
        setBoardOpacity(m_desktop.opacity);
    }
}

void Tfrmmain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    coverScreenWhenFullScreen();
    if (m_rectAfterRestore && !(windowState() & Qt::WindowMinimized)) {
        const QRect rect = *m_rectAfterRestore;
        m_rectAfterRestore.reset();
        // Not from inside the window system's own report.
        QTimer::singleShot(0, this, [this, rect] {
            if (!isBoardMaximized())
                showUserSize(rect);
        });
    }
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
    IniFile &ini = *m_ini;

    // Real elapsed seconds, so a change of the clocks in between counts as it is.
    const qint64 total
        = diffTotalSeconds(now, TargetDateTime, local.utcOffset, utcOffsetAt(TargetDateTime));
    if (const auto text = diffText(ini.readInteger(kSystem, QStringLiteral("cbb_diff"), 0), total))
        lbl_diff->setText(*text);

    lbl_sfm->setText(FormatDateTime(
        ini.readString(kSystem, QStringLiteral("cbb_sfm"), tickDefaultTimeFormat()), now, m_fs));

    const CivilDateTime today = decodeDateTime(now);
    if (dateRedrawDue(DateRefreshPending, today, m_lastDateRedraw)) {
        m_lastDateRedraw = calendarDate(today);
        lbl_nyr->setText(FormatDateTime(
            ini.readString(kSystem, QStringLiteral("cbb_nyr"), tickDefaultDateFormat()), now,
            m_fs));
        if (const auto name
            = weekdayName(ini.readInteger(kSystem, QStringLiteral("cbb_week"), 0), weekDay(now)))
            lbl_week->setText(*name);
    }

    DateRefreshPending = false;
    announceTargetWhenDue(instant);
    qCDebug(lcTick).noquote() << "tick" << instant << lbl_sfm->text() << lbl_diff->text();
}

// BoardView

QWidget *Tfrmmain::boardWindow()
{
    return this;
}

IniFile &Tfrmmain::settings()
{
    return *m_ini;
}

AALabel *Tfrmmain::label(int tag)
{
    const BoardElement *e = boardElement(tag);
    return e && e->isLabel() ? m_labels[size_t(tag)] : nullptr;
}

QWidget *Tfrmmain::element(const BoardElement &e)
{
    if (e.isLabel())
        return label(e.tag);
    return Clock;
}

QList<QWidget *> Tfrmmain::elementWidgets()
{
    QList<QWidget *> widgets {Image, Clock, lbl_info};
    for (const BoardElement &e : boardElements()) {
        if (e.isLabel())
            widgets << label(e.tag);
    }
    return widgets;
}

AnalogClock *Tfrmmain::clock()
{
    return Clock;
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
