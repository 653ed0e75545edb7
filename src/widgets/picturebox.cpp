#include "picturebox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted here (a picture with alpha over the board's
    // colour), so nothing behind needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) {
        parent->installEventFilter(this);
        fillParent();
    }
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
    update();
}

void PictureBox::setPicture(QImage &&picture)
{
    m_scaled = QImage();
    m_picture = std::move(picture);
    // Painting converts anything else on every paint, and a 16-bit picture
    // holds twice the memory it can show.
    const QImage::Format shown
        = m_picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (!m_picture.isNull() && m_picture.format() != shown)
        m_picture.convertTo(shown);
    update();
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fillParent();
    return QWidget::eventFilter(watched, event);
}

void PictureBox::fillParent()
{
    if (auto *p = parentWidget())
        setGeometry(p->rect());
}

void PictureBox::changeEvent(QEvent *event)
{
    // The board's colour shows through a picture with alpha, and is baked into the cache.
    if (event->type() == QEvent::PaletteChange && m_picture.hasAlphaChannel()) {
        m_scaled = QImage();
        update();
    }
    QWidget::changeEvent(event);
}

void PictureBox::renderCache(QSize target, qreal dpr)
{
    m_scaled = m_picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_scaled.hasAlphaChannel()) {
        // Blended once here, so a repaint is a plain copy and the window never
        // shows what was there before through the picture.
        QImage over(m_scaled.size(), QImage::Format_RGB32);
        over.fill(palette().color(QPalette::Window));
        QPainter(&over).drawImage(0, 0, m_scaled);
        m_scaled = std::move(over);
    }
    m_scaled.setDevicePixelRatio(dpr);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QPainter(this).fillRect(event->rect(), palette().window());
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * dpr).toSize();
    if (target.isEmpty())
        return;
    if (m_scaled.size() != target)
        renderCache(target, dpr);
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r, m_scaled, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect());
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Handled here: the board must not take a press on the picture for one on
    // its bare surface.
    event->accept();
    emit mousePressed(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked();
}
