// Adjust mode: selection, keyboard moves, the frame band, the drag, the readout
// and the layout save.
#include "tfrmmain.h"

#include "elementfilter.h"
#include "hittest.h"
#include "layoutrules.h"
#include "selectionmark.h"

#include "platform/windowplatform.h"
#include "platform/windowstates.h"
#include "platform/windowsystem.h"
#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

namespace {

// Smallest board the user can size it to by hand: both bands still fit.
constexpr int kMinBoardSide = 2 * kFrameBand;

// How far the pointer goes before a press on the board becomes a drag, in
// pixels along both axes: enough to tell a click, small enough that the board
// visibly starts with the first steps.
constexpr int kMoveThreshold = 4;

// Often enough that the readout keeps up with a hand moving the board.
constexpr int kReadoutRefreshMs = 200;

} // namespace

bool Tfrmmain::isAdjusting() const
{
    return N_adjust && N_adjust->isChecked();
}

// The menu item checks itself before it reports the click; the mode switch
// inverts the mark itself, after the layout is safely stored.
void Tfrmmain::onAdjustTriggered(bool checked)
{
    {
        const QSignalBlocker blocker(N_adjust);
        N_adjust->setChecked(!checked);
    }
    N_adjustClick();
}

void Tfrmmain::N_adjustClick()
{
    m_selected = 0;
    markSelection();
    // A failed write ends the switch here: the mode, readout and hints stay on.
    if (isAdjusting())
        SaveLayout();
    N_adjust->setChecked(!N_adjust->isChecked());
    const bool on = isAdjusting();
    if (on)
        updateReadout();
    lbl_info->setVisible(on);
    m_showHints = on;
    // A window manager that moves the board itself may tell it nothing, so
    // the readout asks the window system while it shows.
    if (on && !m_readoutTimer) {
        m_readoutTimer = new QTimer(this);
        m_readoutTimer->setInterval(kReadoutRefreshMs);
        connect(m_readoutTimer, &QTimer::timeout, this, &Tfrmmain::updateReadout);
    }
    if (on)
        m_readoutTimer->start();
    else if (m_readoutTimer)
        m_readoutTimer->stop();

    m_gesture = Gesture::None;
    m_boardClickPending = false;
    m_swallowRelease = false;
    setElementTracking(on);
    if (!on) {
        unsetCursor();
        m_frameCursor = -1;
    }
}

void Tfrmmain::lbl_diffClick(AALabel *sender)
{
    if (!isAdjusting() || !sender)
        return;
    m_selected = sender->tag();
    markSelection();
}

void Tfrmmain::lbl_1DblClick(AALabel *sender)
{
    if (!isAdjusting() || !sender)
        return;
    m_selected = sender->tag();
    CenterLabel(sender);
    markSelection();
}

void Tfrmmain::FormClick()
{
    if (isAdjusting()) {
        m_selected = 0;
        markSelection();
    }
}

void Tfrmmain::FormDblClick()
{
    // The only way to pick the clock, and it works while the clock is hidden.
    if (isAdjusting()) {
        m_selected = kClockTag;
        markSelection();
    }
}

void Tfrmmain::FormKeyDown(QKeyEvent *event)
{
    const BoardElement *selected = boardElement(m_selected);
    if (!isAdjusting() || !selected || !m_ini)
        return;
    const AdjustKey key = adjustKeyFor(event->key(), event->modifiers());
    if (key == AdjustKey::None)
        return;
    event->accept();
    QWidget *widget = element(*selected);
    if (!widget)
        return;

    if (const std::optional<QPoint> offset = moveOffset(key)) {
        // A centred title stays where centring put it; only the settings dialog
        // switches centring off.
        if (offset->x() != 0 && selected->centerKey
            && ConstSettingsGroup(*m_ini, kSystemSection).read(*selected->centerKey))
            return;
        widget->move(widget->pos() + *offset);
        return;
    }

    const int sign = key == AdjustKey::Bigger ? 1 : -1;
    if (m_selected == kClockTag) {
        const int h = steppedSize(Clock->height(), sign * kClockStep, kMinClockSide, kMaxClockSide);
        const int w = steppedSize(Clock->width(), sign * kClockStep, kMinClockSide, kMaxClockSide);
        // Both sides or neither, so the clock keeps the difference between them.
        if (h == Clock->height() || w == Clock->width())
            return;
        Clock->resize(Clock->width(), h);
        Clock->resize(w, Clock->height());
        Clock->refreshTransparency();
        return;
    }
    AALabel *l = label(m_selected);
    LabelFont font = l->labelFont();
    const int size = steppedSize(font.size, sign * kFontStep, kMinFontSize, kMaxFontSize);
    if (size == font.size)
        return;
    font.size = size;
    l->setLabelFont(font);
}

// Shown only while adjust mode is on; no element, so nothing of it is saved.
void Tfrmmain::markSelection()
{
    const BoardElement *selected = isAdjusting() ? boardElement(m_selected) : nullptr;
    if (!selected && !m_selectionMark)
        return;
    if (!m_selectionMark)
        m_selectionMark = new SelectionMark(this);
    m_selectionMark->follow(selected ? element(*selected) : nullptr);
}

void Tfrmmain::SaveLayout()
{
    if (!m_ini)
        return;
    captureDesignLayout();
    SettingsGroup system(*m_ini, kSystemSection);
    for (const BoardElement &e : boardElements()) {
        const QRect &design = m_design.at(e.tag);
        system.write(KeyName {e.topKey}, design.y());
        system.write(KeyName {e.leftKey}, design.x());
    }
    for (const BoardElement *e : boardLabels(&BoardElement::fontOrder)) {
        SettingsGroup(*m_ini, QString::fromLatin1(e->fontSizeSection))
            .write(labelkey::fontSize, label(e->tag)->labelFont().size);
    }
    for (const BoardElement &e : boardElements()) {
        const QRect &design = m_design.at(e.tag);
        if (e.heightKey)
            system.write(KeyName {e.heightKey}, design.height());
        if (e.widthKey)
            system.write(KeyName {e.widthKey}, design.width());
    }
    // A layout saved for the first time was made for this board: unscaled,
    // the numbers above are its own.
    if (!m_designSize.isValid()) {
        const QSize board = layoutSize();
        SettingsGroup desktop(*m_ini, kDesktopSection);
        desktop.write(desktopkey::designWidth, board.width());
        desktop.write(desktopkey::designHeight, board.height());
        m_designSize = board;
        m_scale = layoutScale(m_designSize, board);
    }
    if (isBoardMaximized())
        return;
    const ReportedGeometry board = reportedBoardGeometry();
    // A place the window system does not tell is no place to store: the stored one stays.
    if (board.topLeft) {
        system.write(systemkey::layoutLeft, board.topLeft->x());
        system.write(systemkey::layoutTop, board.topLeft->y());
    }
    system.write(systemkey::layoutWidth, board.size.width());
    system.write(systemkey::layoutHeight, board.size.height());
}

// Qt believes the place it asked for last, which a window manager may have ignored.
ReportedGeometry Tfrmmain::reportedBoardGeometry() const
{
    if (QWindow *window = windowHandle(); window && isVisible())
        return reportedGeometry(window);
    return {geometry().topLeft(), size()};
}

// Setting what is already there changes nothing, so the refresh from the
// paint handler never asks for another paint.
void Tfrmmain::updateReadout()
{
    if (!lbl_info)
        return;
    const ReportedGeometry board = reportedBoardGeometry();
    const QString text = positionReadoutText(board.topLeft, board.size);
    if (lbl_info->text() != text) {
        lbl_info->setText(text);
        lbl_info->adjustSize();
    }
    const QPoint place = positionReadoutPlace(size(), lbl_info->size());
    if (lbl_info->pos() != place)
        lbl_info->move(place);
}

void Tfrmmain::FormResize()
{
    updateReadout();
}

void Tfrmmain::FormPaint()
{
    if (isAdjusting())
        updateReadout();
}

void Tfrmmain::FormMouseDown(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton || !isAdjusting() || isBoardMaximized())
        return;
    // The system move starts once the pointer leaves the press point, so a
    // plain click still selects and a double-click still reaches the board.
    beginGesture(Gesture::PendingMove, event);
}

// The frame band: a press within it sizes the board, whatever element lies under it.
bool Tfrmmain::pressInFrameBand(QMouseEvent *event, QPoint local)
{
    if (event->button() != Qt::LeftButton || !isAdjusting())
        return false;
    const FrameHit hit = frameHitTest(local, size());
    if (hit == FrameHit::Client)
        return false;
    m_swallowRelease = true;
    // A maximised board keeps its size, as the window system keeps it.
    if (isBoardMaximized())
        return true;
    const Qt::Edges edges = frameEdges(hit);
    QWindow *window = windowHandle();
    if (window && window->startSystemResize(edges)) {
        m_swallowRelease = false;
        return true;
    }
    beginGesture(Gesture::Resizing, event, edges);
    return true;
}

void Tfrmmain::beginGesture(Gesture gesture, QMouseEvent *event, Qt::Edges edges)
{
    // The user places the board now; no earlier rectangle is asked for again.
    m_userRect.reset();
    m_gesture = gesture;
    m_gestureEdges = edges;
    m_gestureStart = event->globalPosition();
    m_gestureGeometry = geometry();
    if (const ReportedGeometry board = reportedBoardGeometry(); board.topLeft)
        m_gestureGeometry.moveTopLeft(*board.topLeft);
}

bool Tfrmmain::followGesture(QMouseEvent *event)
{
    if (m_gesture == Gesture::None)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_gesture = Gesture::None;
        return false;
    }
    const QPoint delta = (event->globalPosition() - m_gestureStart).toPoint();
    switch (m_gesture) {
    case Gesture::PendingMove: {
        if (delta.manhattanLength() < kMoveThreshold)
            return true;
        m_boardClickPending = false;
        m_gesture = Gesture::Moving;
        // The board follows the pointer itself, each place worked out from the
        // press, so no step is lost. A window manager's move would anchor the
        // board under the pointer as it stands at the hand-over, losing what
        // the pointer travelled before; it is used only where a client's move
        // is ignored (learnt on the first drag) or a window cannot know its place.
        QWindow *window = windowHandle();
        const std::optional<QPoint> before = reportedBoardGeometry().topLeft;
        if (before && m_clientMoves == ClientMoves::Unknown && window) {
            move(m_gestureGeometry.topLeft() + delta);
            if (windowFollowedMove(window, m_gestureGeometry.topLeft() + delta)) {
                m_clientMoves = ClientMoves::Followed;
                return true;
            }
            m_clientMoves = ClientMoves::Ignored;
            move(*before); // what Qt believes back to where the board is
        }
        if (!before || m_clientMoves == ClientMoves::Ignored) {
            if (window && window->startSystemMove()) {
                m_gesture = Gesture::None;
                return true;
            }
        }
        move(m_gestureGeometry.topLeft() + delta);
        return true;
    }
    case Gesture::Moving:
        move(m_gestureGeometry.topLeft() + delta);
        return true;
    case Gesture::Resizing: {
        const QRect g = draggedGeometry(m_gestureGeometry, m_gestureEdges, delta, kMinBoardSide);
        if (g != geometry())
            setGeometry(g);
        return true;
    }
    case Gesture::None:
        break;
    }
    return false;
}

bool Tfrmmain::endGesture(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const bool wasGesture = m_gesture == Gesture::Moving || m_gesture == Gesture::Resizing;
    m_gesture = Gesture::None;
    if (m_swallowRelease) {
        m_swallowRelease = false;
        return true;
    }
    return wasGesture;
}

void Tfrmmain::updateFrameCursor(QPoint local)
{
    if (!isAdjusting())
        return;
    const FrameHit hit = frameHitTest(local, size());
    const int shape = isBoardMaximized() ? int(Qt::ArrowCursor) : int(frameCursor(hit));
    if (shape == m_frameCursor)
        return;
    m_frameCursor = shape;
    setCursor(static_cast<Qt::CursorShape>(shape));
}

void Tfrmmain::setElementTracking(bool on)
{
    setMouseTracking(on);
    for (QWidget *w : elementWidgets()) {
        if (w)
            w->setMouseTracking(on);
    }
}

// The board's elements: the frame band lies over them in adjust mode, and
// their hints follow the board's hint switch.
bool Tfrmmain::filterElementEvent(QObject *watched, QEvent *event)
{
    // From the event's own place in the element, not from the screen: Qt's
    // idea of where the board is lags behind a window manager's move.
    const auto onBoard = [this, watched](const QMouseEvent *me) {
        const auto *w = qobject_cast<const QWidget *>(watched);
        const QPoint p = me->position().toPoint();
        return w && w != this && isAncestorOf(w) ? w->mapTo(this, p) : p;
    };
    switch (event->type()) {
    case QEvent::ToolTip:
        return !m_showHints;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress)
            return pressInFrameBand(me, onBoard(me));
        // The second press of a double-click in the band belongs to the band too.
        return isAdjusting() && me->button() == Qt::LeftButton
            && frameHitTest(onBoard(me), size()) != FrameHit::Client;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        updateFrameCursor(onBoard(me));
        // An element's press never starts a drag, so only sizing is followed here.
        if (m_gesture == Gesture::Resizing)
            return followGesture(me);
        return false;
    }
    case QEvent::MouseButtonRelease:
        return m_swallowRelease && endGesture(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

void Tfrmmain::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    FormKeyDown(event);
    if (!event->isAccepted() && !menuKey(event))
        QWidget::keyPressEvent(event);
}

void Tfrmmain::mousePressEvent(QMouseEvent *event)
{
    m_boardClickPending = false;
    if (pressInFrameBand(event, event->position().toPoint())) {
        event->accept();
        return;
    }
    // Presses that the clock or the readout pass on are theirs, not the board's.
    if (childAt(event->position().toPoint()) != nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_boardClickPending = true;
    FormMouseDown(event);
}

void Tfrmmain::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_boardClickPending && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_boardClickPending = false;
    if (endGesture(event)) {
        event->accept();
        return;
    }
    if (click) {
        event->accept();
        FormClick();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void Tfrmmain::mouseMoveEvent(QMouseEvent *event)
{
    updateFrameCursor(event->position().toPoint());
    if (followGesture(event)) {
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Tfrmmain::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_boardClickPending = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (isAdjusting() && frameHitTest(event->position().toPoint(), size()) != FrameHit::Client) {
        event->accept();
        return;
    }
    // The clock and the readout have no double-click of their own.
    if (childAt(event->position().toPoint()) != nullptr) {
        event->ignore();
        return;
    }
    event->accept();
    FormDblClick();
}

void Tfrmmain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayoutScale();
    FormResize();
    keepUserRect(event->spontaneous());
}

// A move fires no resize; the readout follows it here as well as from the paint handler.
void Tfrmmain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    FormResize();
    keepUserRect(event->spontaneous());
}

void Tfrmmain::paintEvent(QPaintEvent *event)
{
    FormPaint();
    QWidget::paintEvent(event);
}
