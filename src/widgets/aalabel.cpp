#include "aalabel.h"

#include "glyphcache.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

AALabel::AALabel(QWidget *parent) : QWidget(parent)
{
    m_font = labelQFont(m_labelFont, logicalDpiY());
    relayout();
}

AALabel::~AALabel() = default;

QString AALabel::text() const
{
    return m_text;
}

void AALabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A text that changes after it was drawn will likely change again (a
    // clock, a countdown): from now on it is composed from kept glyphs.
    // Labels that never change keep no glyphs.
    if (!m_glyphs && m_renderCount > 0)
        m_glyphs = std::make_unique<GlyphCache>();
    relayout();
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
    if (colorOnly) {
        invalidateCache();
        return;
    }
    m_font = labelQFont(m_labelFont, logicalDpiY());
    relayout();
}

const TextEffects &AALabel::effects() const
{
    return m_effects;
}

void AALabel::setEffects(const TextEffects &effects)
{
    if (effects == m_effects)
        return;
    m_effects = effects;
    relayout();
}

void AALabel::setTexturePicture(const Picture &picture)
{
    if (picture == m_effects.texturePicture)
        return;
    m_effects.texturePicture = picture;
    // The picture only shows while the texture effect is on; its size never
    // changes the label's.
    if (m_effects.texture)
        invalidateCache();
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
    invalidateCache();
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
    return contentSize();
}

QSize AALabel::contentSize() const
{
    return QSize(qCeil(m_geometry.contentRect.width()), qCeil(m_geometry.contentRect.height()));
}

void AALabel::relayout()
{
    m_geometry = measureText(m_text, m_font, m_effects);
    invalidateCache();
    updateGeometry();
    const QSize wanted = contentSize();
    if (wanted != size())
        resize(wanted); // resize keeps the top-left corner where it is
}

void AALabel::invalidateCache()
{
    m_cacheValid = false;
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

void AALabel::renderCache()
{
    ++m_renderCount;
    m_cacheSize = size();
    m_cacheRect = cacheWindow();
    m_cache = renderText(m_geometry, m_text, m_font, m_labelFont.color, m_effects, m_cacheSize,
        devicePixelRatioF(), m_align == Align::Right, m_glyphs.get(),
        m_cacheRect == rect() ? QRect() : m_cacheRect);
    m_cacheValid = true;
}

void AALabel::paintEvent(QPaintEvent *event)
{
    // A hidden widget gets its resize event only when shown, so the size is
    // checked here as well; a label cached in part, when it moved.
    if (!m_cacheValid || m_cacheSize != size()
        || !qFuzzyCompare(m_cache.devicePixelRatio(), devicePixelRatioF())
        || (m_cacheRect != rect() && !m_cacheRect.contains(cacheWindow())))
        renderCache();
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(event->rect(), palette().window());
    if (m_cache.isNull())
        return;
    const QRect r = event->rect() & m_cacheRect;
    if (r.isEmpty())
        return;
    const qreal dpr = m_cache.devicePixelRatio();
    const QPoint at = r.topLeft() - m_cacheRect.topLeft();
    const QRectF source(at.x() * dpr, at.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), m_cache, source);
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
