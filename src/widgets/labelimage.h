#pragma once

#include "textpainting.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <memory>

class QPainter;

// A label's text as drawn: what it shows, its measured geometry, the glyphs a
// changing text is composed from and the image a paint blits. Setters only
// mark the image stale; prepare() draws it again when something it depends on
// changed, so a paint that changes nothing costs a blit.
class LabelImage
{
public:
    LabelImage();
    ~LabelImage();
    LabelImage(const LabelImage &) = delete;
    LabelImage &operator=(const LabelImage &) = delete;

    const QString &text() const { return m_text; }
    const QFont &font() const { return m_font; }
    const TextEffects &effects() const { return m_effects; }
    const TextGeometry &geometry() const { return m_geometry; }
    // The whole pixels the text and its effects need.
    QSize contentSize() const;

    // True when the text's measure was taken again.
    bool setText(const QString &text);
    bool setFont(const QFont &font);
    bool setEffects(const TextEffects &effects);
    void setColor(qint32 color);
    void setAlignRight(bool right);
    void setTexturePicture(const Picture &picture);
    void invalidate() { markStale(); }
    // Whether the image shows the current text and settings.
    bool isCurrent() const { return m_valid; }

    // Draws the image again unless it already holds `window` of a label of
    // `size` at `dpr`. A window smaller than the label is kept while the
    // label's next window lies inside it. After texts that kept the geometry,
    // only the columns where they differ are drawn again.
    void prepare(QSize size, qreal dpr, const QRect &window);
    // Blits the part of `exposed` the image holds.
    void paint(QPainter &p, const QRect &exposed) const;

    // The part of the label the image holds, and the image.
    QRect window() const { return m_window; }
    const QImage &image() const { return m_image; }
    // Null until a text changes after it was drawn.
    const GlyphCache *glyphs() const { return m_glyphs.get(); }
    // How often the image was drawn, whole or in part, for tests and benchmarks.
    int renderCount() const { return m_renderCount; }
    // The part of the label drawn last, and the pixels in it that changed
    // (all of it when the label's size or window changed), in logical pixels.
    QRect lastDrawn() const { return m_lastDrawn; }
    const QRegion &lastChanged() const { return m_lastChanged; }

private:
    void remeasure();
    void markStale();

    QString m_text;
    QFont m_font;
    qint32 m_color = 0;
    TextEffects m_effects;
    bool m_alignRight = false;
    TextGeometry m_geometry;

    QImage m_image;
    QSize m_size;
    qreal m_dpr = 1.0;
    QRect m_window;
    bool m_valid = false;
    // While valid is false: the columns to draw again, or null for all.
    QRect m_staleColumns;
    QRect m_lastDrawn;
    QRegion m_lastChanged;
    bool m_drawn = false;
    int m_renderCount = 0;
    std::unique_ptr<GlyphCache> m_glyphs;
};
