#include "aalabel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

AALabel::AALabel(QWidget *parent) : QWidget(parent)
{
    m_image.setColor(m_labelFont.color);
    applyFont();
}

AALabel::~AALabel() = default;

QString AALabel::text() const
{
    return m_image.text();
}

void AALabel::setText(const QString &text)
{
    const bool wasCurrent = m_image.isCurrent();
    const QRect shownWindow = m_image.window();
    if (!m_image.setText(text))
        return;
    if (!wasCurrent || !isVisible() || m_image.contentSize() != size()) {
        relayout();
        return;
    }
    // A ticking text changes a glyph or two: draw them now and repaint (and
    // send to the screen) only the pixels that differ.
    m_image.prepare(size(), devicePixelRatioF(), cacheWindow());
    if (m_image.window() != shownWindow)
        update();
    else
        update(m_image.lastChanged());
}

const LabelFont &AALabel::labelFont() const
{
    return m_labelFont;
}

void AALabel::setLabelFont(const LabelFont &font)
{
    if (font == m_labelFont)
        return;
    const bool colorOnly = font.name == m_labelFont.name && font.size == m_labelFont.size
        && font.style == m_labelFont.style;
    m_labelFont = font;
    m_image.setColor(font.color);
    if (colorOnly) {
        update();
        return;
    }
    applyFont();
}

void AALabel::setFontScale(qreal scale)
{
    if (scale == m_fontScale || scale <= 0)
        return;
    m_fontScale = scale;
    applyFont();
}

void AALabel::applyFont()
{
    m_image.setFont(labelQFont(m_labelFont, logicalDpiY() * m_fontScale));
    relayout();
}

const TextEffects &AALabel::effects() const
{
    return m_image.effects();
}

void AALabel::setEffects(const TextEffects &effects)
{
    if (m_image.setEffects(effects))
        relayout();
}

void AALabel::setTexturePicture(const Picture &picture)
{
    if (picture == effects().texturePicture)
        return;
    m_image.setTexturePicture(picture);
    if (effects().texture)
        update();
}

AALabel::Align AALabel::align() const
{
    return m_align;
}

void AALabel::setAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    m_image.setAlignRight(align == Align::Right);
    update();
}

bool AALabel::isTransparent() const
{
    return m_transparent;
}

void AALabel::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    // The cache holds only the text, so the background is a matter of paint.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

int AALabel::tag() const
{
    return m_tag;
}

void AALabel::setTag(int tag)
{
    m_tag = tag;
}

void AALabel::setHint(const QString &hint)
{
    setToolTip(hint);
}

QSize AALabel::sizeHint() const
{
    return m_image.contentSize();
}

void AALabel::relayout()
{
    update();
    updateGeometry();
    const QSize wanted = m_image.contentSize();
    if (wanted != size())
        resize(wanted); // resize keeps the top-left corner where it is
}

void AALabel::invalidateCache()
{
    m_image.invalidate();
    update();
}

QRect AALabel::cacheWindow() const
{
    // A label of a sensible size is cached whole, so moving it costs nothing.
    const qreal dpr = devicePixelRatioF();
    if (qint64(width()) * height() * dpr * dpr <= kWholeCachePixels || !parentWidget())
        return rect();
    // A larger one only as far as its parent shows it.
    return rect() & parentWidget()->rect().translated(-pos());
}

void AALabel::paintEvent(QPaintEvent *event)
{
    // A hidden widget gets its resize event only when shown, so the image
    // checks the size as well; a label cached in part, where it moved.
    m_image.prepare(size(), devicePixelRatioF(), cacheWindow());
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(event->rect(), palette().window());
    m_image.paint(p, event->rect());
}

void AALabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    invalidateCache();
}

void AALabel::changeEvent(QEvent *event)
{
    // System colour references follow the palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        invalidateCache();
    QWidget::changeEvent(event);
}

void AALabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore(); // the parent's context menu and mouse handling
        return;
    }
    m_pressed = true;
}

void AALabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void AALabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The release that ends a double-click is no second click.
    m_pressed = false;
    emit doubleClicked();
}
