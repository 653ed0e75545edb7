#include "aboutlogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The logo in its own 70 x 69 coordinates, on whatever the painter is set to.
void paintAboutLogo(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Tile.
    const QRectF tile(1.5, 1.5, kAboutLogoWidth - 3, kAboutLogoHeight - 3);
    QLinearGradient tileFill(tile.topLeft(), tile.bottomLeft());
    tileFill.setColorAt(0, QColor(0xa8, 0xa8, 0x20));
    tileFill.setColorAt(1, QColor(0x60, 0x60, 0x00));
    p.setPen(QPen(QColor(0x40, 0x40, 0x00), 1.5));
    p.setBrush(tileFill);
    p.drawRoundedRect(tile, 12, 12);

    const QPointF centre(35, 39);
    const qreal radius = 22;

    // Crown and side button of the stopwatch.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xf0, 0xe8));
    p.drawRoundedRect(QRectF(centre.x() - 5, 6, 10, 6), 2, 2);
    p.drawRect(QRectF(centre.x() - 2, 11, 4, 6));
    p.save();
    p.translate(centre);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-3, -radius - 7, 6, 6), 1.5, 1.5);
    p.restore();

    // Dial.
    p.setPen(QPen(QColor(0x30, 0x30, 0x00), 2));
    p.setBrush(QColor(0xfc, 0xfc, 0xf6));
    p.drawEllipse(centre, radius, radius);

    // The time still to run, from twelve o'clock clockwise.
    const qreal remaining = 0.70;
    QPainterPath sector;
    sector.moveTo(centre);
    const QRectF inner(
        centre.x() - radius + 4, centre.y() - radius + 4, 2 * radius - 8, 2 * radius - 8);
    sector.arcTo(inner, 90, -360 * remaining);
    sector.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0x20, 0x20));
    p.drawPath(sector);

    // Twelve ticks.
    p.setPen(QPen(QColor(0x30, 0x30, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const qreal outer = radius - 2;
        const qreal len = i % 3 == 0 ? 5 : 3;
        p.drawLine(QPointF(centre.x() + std::sin(a) * outer, centre.y() - std::cos(a) * outer),
            QPointF(centre.x() + std::sin(a) * (outer - len),
                centre.y() - std::cos(a) * (outer - len)));
    }

    // The hand at the end of the remaining time, and the cap.
    const qreal a = remaining * 2 * M_PI;
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre,
        QPointF(centre.x() + std::sin(a) * (radius - 6), centre.y() - std::cos(a) * (radius - 6)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(centre, 3, 3);
    p.restore();
}

} // namespace

QImage aboutLogo(qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(qRound(kAboutLogoWidth * dpr), qRound(kAboutLogoHeight * dpr),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintAboutLogo(p);
    return image;
}

QImage appIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The logo is one pixel wider than high: centre it on the square.
    const qreal scale = qreal(size) / kAboutLogoWidth;
    p.scale(scale, scale);
    p.translate(0, (kAboutLogoWidth - kAboutLogoHeight) / 2.0);
    paintAboutLogo(p);
    return image;
}
