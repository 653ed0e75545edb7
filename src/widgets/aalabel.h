#pragma once

#include "labelfont.h"
#include "labelimage.h"
#include "texteffects.h"

#include <QWidget>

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
    // The font is drawn this many times its size: a layout shown on a board
    // larger or smaller than it was made for. The label font keeps its size.
    qreal fontScale() const { return m_fontScale; }
    void setFontScale(qreal scale);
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
    // The size the text and its effects need.
    QSize sizeHint() const override;
    // The text as drawn: its font and its cache, which holds all of the
    // label unless the label is so large that only what its parent shows of
    // it is kept. A setter that changes nothing leaves the cache alone.
    const LabelImage &labelImage() const { return m_image; }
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
    void relayout();
    void invalidateCache();
    QRect cacheWindow() const;

    void applyFont();

    LabelFont m_labelFont;
    qreal m_fontScale = 1;
    LabelImage m_image;
    Align m_align = Align::Left;
    bool m_transparent = false;
    bool m_pressed = false;
    int m_tag = 0;
};
