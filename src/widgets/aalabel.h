#pragma once

#include "labelfont.h"
#include "texteffects.h"

#include "textrender.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <memory>

class GlyphCache;

// The anti-aliased label: text with effects, rendered into a cached image when
// text, font, effects or size change; a paint that changes nothing blits the cache.
// It sizes itself to its text, keeping its left edge.
class AALabel : public QWidget
{
    Q_OBJECT
public:
    enum class Align { Left, Right };

    explicit AALabel(QWidget *parent = nullptr);
    ~AALabel() override;

    QString text() const;
    void setText(const QString &text);
    const LabelFont &labelFont() const;
    void setLabelFont(const LabelFont &font);
    const TextEffects &effects() const;
    void setEffects(const TextEffects &effects);
    Align align() const;
    void setAlign(Align align);
    bool isTransparent() const;
    void setTransparent(bool transparent);
    int tag() const;
    void setTag(int tag);
    void setHint(const QString &hint); // the tooltip

    // Sizing to the text keeps the left and top edges. A label resized larger
    // than its text shows it by the alignment and centred vertically.
    // Replaces only the texture picture of the effects.
    void setTexturePicture(const Picture &picture);
    // The font as drawn, and the size the text and its effects need.
    QFont drawFont() const { return m_font; }
    QSize sizeHint() const override;
    // How often the cache was rendered: a setter that changes nothing must
    // leave this alone.
    int renderCount() const { return m_renderCount; }
    // The part of the label the cache holds: all of it, unless the label is
    // so large that only what its parent shows of it is kept.
    QRect cachedRect() const { return m_cacheRect; }
    const QImage &cache() const { return m_cache; }
    // Device pixels up to which a label is cached whole.
    static constexpr qint64 kWholeCachePixels = 4096LL * 2048;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QSize contentSize() const;
    void relayout();
    void invalidateCache();
    void renderCache();
    QRect cacheWindow() const;

    QString m_text;
    LabelFont m_labelFont;
    QFont m_font;
    TextEffects m_effects;
    TextGeometry m_geometry;
    Align m_align = Align::Left;
    bool m_transparent = false;
    bool m_cacheValid = false;
    bool m_pressed = false;
    int m_tag = 0;
    int m_renderCount = 0;
    QImage m_cache;
    QSize m_cacheSize;
    QRect m_cacheRect;
    std::unique_ptr<GlyphCache> m_glyphs; // what a changing text is composed from
};
