/*
 * Holds a label's text, font, colour, effects and alignment, and caches both their measured
 * geometry and the last rendered image. Changing text, font or effects remeasures the geometry,
 * while colour, alignment and texture picture only mark the image stale. prepare renders again
 * only when the image is stale or the size, pixel ratio or window is no longer covered. paint
 * copies the exposed part of whatever the last prepare produced.
 */
#include "textrenderer.h"

#include "glyphcache.h"

#include <QPainter>
#include <QtMath>

TextRenderer::TextRenderer()
{
    // Measuring at construction makes contentSize valid before any setter runs.
    remeasure();
}

TextRenderer::~TextRenderer() = default;

QSize TextRenderer::contentSize() const
{
    return QSize(qCeil(m_geometry.contentRect.width()), qCeil(m_geometry.contentRect.height()));
}

// Returns true only when the text actually differs.
bool TextRenderer::setText(const QString &text)
{
    if (text == m_text)
        return false;
    m_text = text;
    // A text that changes after it was drawn will likely change again (a
    // clock, a countdown): from now on it is composed from kept glyphs.
    // Texts that never change keep no glyphs.
    if (!m_glyphs && m_drawn)
        m_glyphs = std::make_unique<GlyphCache>();
    remeasure();
    return true;
}

bool TextRenderer::setFont(const QFont &font)
{
    if (font == m_font)
        return false;
    m_font = font;
    remeasure();
    return true;
}

bool TextRenderer::setEffects(const TextEffects &effects)
{
    if (effects == m_effects)
        return false;
    m_effects = effects;
    remeasure();
    return true;
}

void TextRenderer::setColor(qint32 color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_valid = false;
}

void TextRenderer::setAlignRight(bool right)
{
    if (right == m_alignRight)
        return;
    m_alignRight = right;
    m_valid = false;
}

void TextRenderer::setTexturePicture(const Picture &picture)
{
    if (picture == m_effects.texturePicture)
        return;
    m_effects.texturePicture = picture;
    // The picture only shows while the texture effect is on; its size never
    // changes the text's.
    if (m_effects.texture)
        m_valid = false;
}

void TextRenderer::remeasure()
{
    m_geometry = measureText(m_text, m_font, m_effects);
    m_valid = false;
}

void TextRenderer::prepare(QSize size, qreal dpr, const QRect &window)
{
    const QRect whole(QPoint(), size);
    // An image kept from earlier still serves a new window if it was rendered for the whole label
    // or for a window that contains the new one.
    if (m_valid && size == m_size && qFuzzyCompare(m_dpr, dpr)
        && (m_window == whole || m_window.contains(window)))
        return;
    ++m_renderCount;
    m_drawn = true;
    m_size = size;
    m_dpr = dpr;
    m_window = window;
    m_image = renderText(m_geometry, m_text, m_font, m_color, m_effects, size, dpr, m_alignRight,
        m_glyphs.get(), window == whole ? QRect() : window);
    m_valid = true;
}

void TextRenderer::paint(QPainter &p, const QRect &exposed) const
{
    if (m_image.isNull())
        return;
    const QRect r = exposed & m_window;
    if (r.isEmpty())
        return;
    const qreal dpr = m_image.devicePixelRatio();
    // For example, window (100,0,50,20), exposed (110,5,10,10) and dpr 2 give the source rect
    // (20,10,20,20) in image pixels.
    const QPoint at = r.topLeft() - m_window.topLeft();
    const QRectF source(at.x() * dpr, at.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), m_image, source);
}
