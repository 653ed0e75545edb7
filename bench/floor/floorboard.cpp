/*
 * Draws the floor widget. tick reads the time source, formats a date, a time and a countdown text,
 * and calls update(). paintEvent then sets up the font and pens from scratch and draws the three
 * texts and a clock, caching nothing between paints. The constructor makes a black, frameless,
 * stay-on-top window and ticks once, so the first paint already has its texts.
 */
#include "floorboard.h"

#include <QPainter>

FloorBoard::FloorBoard(std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    tick();
}

void FloorBoard::tick()
{
    m_shown = m_now();
    m_date = m_shown.toString(QStringLiteral("yyyy-MM-dd"));
    m_time = m_shown.toString(QStringLiteral("HH:mm:ss"));
    // left is the number of seconds to midnight ten days after the shown date. At 09:05:03 that is
    // 831297 seconds, which formats as 9天14时54分57秒.
    const qint64 left = m_shown.secsTo(m_shown.date().addDays(10).startOfDay());
    m_diff = QStringLiteral("%1天%2时%3分%4秒")
                 .arg(left / 86400)
                 .arg(left / 3600 % 24, 2, 10, QLatin1Char('0'))
                 .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
                 .arg(left % 60, 2, 10, QLatin1Char('0'));
    update();
}

void FloorBoard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(96);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QPoint(400, 400), m_date);
    p.drawText(QPoint(900, 550), m_time);
    p.drawText(QPoint(300, 750), m_diff);

    // The clock at the top left, 145 x 138 like the board's, drawn whole.
    p.translate(72.5, 69);
    // The radius is 66 around a centre of (72.5, 69), which keeps the face inside a 145 x 138
    // area.
    const qreal r = 66;
    p.setPen(QPen(Qt::white, 2));
    // Each rotate adds 30 degrees, so twelve turns bring the painter back to where it started
    // before the hands are drawn.
    for (int i = 0; i < 12; ++i) {
        p.drawLine(QPointF(0, -r * 0.9), QPointF(0, -r * 0.85));
        p.rotate(30);
    }
    const QTime t = m_shown.time();
    // Angle 0 points up because each hand is drawn along -y. The tail extends 0.3 of the hand's
    // length past the centre.
    const auto hand = [&p, r](qreal angle, qreal length, qreal width, const QColor &c) {
        p.save();
        p.rotate(angle);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, length * r * 0.3), QPointF(0, -length * r));
        p.restore();
    };
    // Every hour adds 30 degrees and the minutes move the hand between hours, so 09:05 gives 30 ×
    // (9 + 5/60) = 272.5 degrees.
    hand(30.0 * (t.hour() % 12 + t.minute() / 60.0), 0.6, 5, QColor(128, 0, 128));
    hand(6.0 * (t.minute() + t.second() / 60.0), 0.78, 3, Qt::gray);
    hand(6.0 * t.second(), 0.9, 1.5, Qt::red);
    p.setBrush(QColor(25, 25, 112));
    p.drawEllipse(QPointF(0, 0), r * 0.11, r * 0.11);
}
