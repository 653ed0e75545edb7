/*
 * Keeps a dashed frame around the board widget being adjusted. follow moves the event filter to
 * the new target, and the filter calls place whenever that target moves or resizes, so the frame
 * tracks it by itself. place hides the mark when there is no target; otherwise it sets the frame
 * kMargin pixels outside the target and raises it above its siblings.
 */
#include "selectionmark.h"

#include <QEvent>
#include <QPainter>

SelectionMark::SelectionMark(QWidget *board) : QWidget(board)
{
    setObjectName(QStringLiteral("selectionMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SelectionMark::follow(QWidget *target)
{
    // Following the same target again only places the frame, so the filter is not installed twice.
    if (m_target == target) {
        place();
        return;
    }
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (m_target)
        m_target->installEventFilter(this);
    place();
}

bool SelectionMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    // The event goes on to the target; the mark only watches it.
    return QWidget::eventFilter(watched, event);
}

void SelectionMark::place()
{
    if (!m_target) {
        hide();
        return;
    }
    // A hidden element (the clock can be) is still what the keys move.
    const QRect around = m_target->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (geometry() != around)
        setGeometry(around);
    // The mark is raised on every placing, so it also stays above elements raised after it.
    raise();
    show();
}

void SelectionMark::paintEvent(QPaintEvent *)
{
    // Black dashes on white: seen on any picture or colour behind.
    QPainter painter(this);
    // The frame is inset by one pixel so that the 2-pixel pens stay inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.drawRect(frame);
}
