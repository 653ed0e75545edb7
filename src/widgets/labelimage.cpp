#include "labelimage.h"

#include "glyphcache.h"
#include "imagediff.h"

#include <QPainter>
#include <QtMath>

#include <utility>

LabelImage::LabelImage()
{
    remeasure();
}

LabelImage::~LabelImage() = default;

QSize LabelImage::contentSize() const
{
    return QSize(qCeil(m_geometry.contentRect.width()), qCeil(m_geometry.contentRect.height()));
}

bool LabelImage::setText(const QString &text)
{
    if (text == m_text)
        return false;
    const bool wasCurrent = m_valid;
    const QRect stale = m_staleColumns;
    const TextGeometry before = m_geometry;
    const QString beforeText = m_text;
    // Columns are composed from glyphs, so the rest must have been too.
    const bool composedSoFar = m_glyphs != nullptr;
    m_text = text;
    // A text that changes after it was drawn will likely change again (a
    // clock, a countdown): from now on it is composed from kept glyphs.
    // Texts that never change keep no glyphs.
    if (!m_glyphs && m_drawn)
        m_glyphs = std::make_unique<GlyphCache>();
    remeasure();
    // A ticking text keeps its geometry: only the columns that changed are
    // drawn again, added up until the next prepare.
    const bool sameGeometry = before.contentRect == m_geometry.contentRect
        && before.layerRect == m_geometry.layerRect && before.textBox == m_geometry.textBox;
    const bool drawnSoFar = wasCurrent || !stale.isNull();
    if (sameGeometry && drawnSoFar && composedSoFar && !m_image.isNull()
        && m_window == QRect(QPoint(), m_size)) {
        const QRect columns = changedTextColumns(
            m_geometry, beforeText, m_text, m_font, m_effects, m_size, m_alignRight);
        if (!columns.isNull())
            m_staleColumns = stale | columns;
    }
    return true;
}

bool LabelImage::setFont(const QFont &font)
{
    if (font == m_font)
        return false;
    m_font = font;
    remeasure();
    return true;
}

bool LabelImage::setEffects(const TextEffects &effects)
{
    if (effects == m_effects)
        return false;
    m_effects = effects;
    remeasure();
    return true;
}

void LabelImage::setColor(qint32 color)
{
    if (color == m_color)
        return;
    m_color = color;
    markStale();
}

void LabelImage::setAlignRight(bool right)
{
    if (right == m_alignRight)
        return;
    m_alignRight = right;
    markStale();
}

void LabelImage::setTexturePicture(const Picture &picture)
{
    if (picture == m_effects.texturePicture)
        return;
    m_effects.texturePicture = picture;
    // The picture only shows while the texture effect is on; its size never
    // changes the text's.
    if (m_effects.texture)
        markStale();
}

void LabelImage::remeasure()
{
    m_geometry = measureText(m_text, m_font, m_effects);
    markStale();
}

void LabelImage::markStale()
{
    m_valid = false;
    m_staleColumns = QRect();
}

void LabelImage::prepare(QSize size, qreal dpr, const QRect &window)
{
    const QRect whole(QPoint(), size);
    if (m_valid && size == m_size && qFuzzyCompare(m_dpr, dpr)
        && (m_window == whole || m_window.contains(window)))
        return;
    ++m_renderCount;
    m_drawn = true;
    if (!m_valid && !m_staleColumns.isNull() && size == m_size && qFuzzyCompare(m_dpr, dpr)
        && window == whole && m_window == whole) {
        QImage columns = renderText(m_geometry, m_text, m_font, m_color, m_effects, size, dpr,
            m_alignRight, m_glyphs.get(), m_staleColumns);
        // In device pixels, where renderText put the columns' first pixel.
        const QRect device(
            QPoint(qFloor(m_staleColumns.left() * dpr), qFloor(m_staleColumns.top() * dpr)),
            columns.size());
        QImage replaced = m_image.copy(device);
        m_lastChanged = changedRegion(replaced, columns, m_staleColumns.topLeft());
        columns.setDevicePixelRatio(1);
        m_image.setDevicePixelRatio(1);
        QPainter p(&m_image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(device.topLeft(), columns);
        p.end();
        m_image.setDevicePixelRatio(dpr);
        m_lastDrawn = m_staleColumns;
        m_staleColumns = QRect();
        m_valid = true;
        return;
    }
    m_size = size;
    m_dpr = dpr;
    const QImage before = std::exchange(m_image,
        renderText(m_geometry, m_text, m_font, m_color, m_effects, size, dpr, m_alignRight,
            m_glyphs.get(), window == whole ? QRect() : window));
    m_lastChanged
        = window == m_window ? changedRegion(before, m_image, window.topLeft()) : QRegion(window);
    m_window = window;
    m_lastDrawn = window;
    m_staleColumns = QRect();
    m_valid = true;
}

void LabelImage::paint(QPainter &p, const QRect &exposed) const
{
    if (m_image.isNull())
        return;
    const QRect r = exposed & m_window;
    if (r.isEmpty())
        return;
    const qreal dpr = m_image.devicePixelRatio();
    const QPoint at = r.topLeft() - m_window.topLeft();
    const QRectF source(at.x() * dpr, at.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), m_image, source);
}
