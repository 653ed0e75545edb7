/*
 * Measures a label's text and renders it, with its effects, into an image. measureText turns text,
 * font and effects into a TextGeometry: the ink box, a rotation and mirror transform about its
 * centre, and the rects that the outline, blur, spray and shadow reach. renderText uses that
 * geometry to size a layer and draws the filled, transformed text into it through drawTextLayer.
 * It then runs noise, spray and blur over the layer, lays a blurred shadow made from the layer's
 * alpha underneath, and composites the layer at the label's alignment. Images larger than
 * kMaxPixels are not drawn: the result is a null or transparent image instead.
 */
#include "textrender.h"

#include "aalabel.h"
#include "effectfilters.h"
#include "platform/colors.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound on the point size that labelQFont accepts; at 96 dpi, 1500 pt is 2000 px.
constexpr int kMaxPoints = 1500;
// A cache larger than this (about 256 MB) is not drawn at all.
constexpr qint64 kMaxPixels = qint64(64) * 1024 * 1024;

// The Center styles put the start colour in the middle and the end colour at both edges, so
// CenterToLR runs end, start, end from left to right across `box`.
QBrush gradientBrush(const TextEffects &e, const QRectF &box)
{
    const QColor start = resolveColor(e.gradualStartColor);
    const QColor end = resolveColor(e.gradualEndColor);
    QLinearGradient g;
    switch (e.gradualStyle) {
    case GradualStyle::LeftToRight:
    case GradualStyle::CenterToLR:
        g = QLinearGradient(box.topLeft(), box.topRight());
        break;
    case GradualStyle::RightToLeft:
        g = QLinearGradient(box.topRight(), box.topLeft());
        break;
    case GradualStyle::TopToBottom:
    case GradualStyle::CenterToTB:
        g = QLinearGradient(box.topLeft(), box.bottomLeft());
        break;
    case GradualStyle::BottomToTop:
        g = QLinearGradient(box.bottomLeft(), box.topLeft());
        break;
    }
    if (e.gradualStyle == GradualStyle::CenterToLR || e.gradualStyle == GradualStyle::CenterToTB) {
        g.setColorAt(0.0, end);
        g.setColorAt(0.5, start);
        g.setColorAt(1.0, end);
    } else {
        g.setColorAt(0.0, start);
        g.setColorAt(1.0, end);
    }
    return QBrush(g);
}

// Tiled repeats the picture over all of `area`, with the tiles anchored at the box's top-left so
// they stay fixed to the text. Stretched scales the picture to the box, Center draws it unscaled
// at the box's centre, and Normal draws it unscaled at the box's top-left.
void drawTexture(QPainter &p, const TextEffects &e, const QRectF &box, const QRectF &area)
{
    const QImage &image = e.texturePicture.image();
    switch (e.textureMode) {
    case TextureMode::Tiled: {
        QBrush brush(image);
        brush.setTransform(QTransform::fromTranslate(box.left(), box.top()));
        p.fillRect(area, brush);
        break;
    }
    case TextureMode::Stretched:
        p.drawImage(box, image);
        break;
    case TextureMode::Center: {
        const QPointF at(
            box.center().x() - image.width() / 2.0, box.center().y() - image.height() / 2.0);
        p.drawImage(at, image);
        break;
    }
    case TextureMode::Normal:
        p.drawImage(box.topLeft(), image);
        break;
    }
}

// The text in its fill, already turned and mirrored, on a transparent layer.
QImage drawTextLayer(const TextGeometry &g, const QString &text, const QFont &font, qint32 color,
    const TextEffects &e, QSize deviceSize, qreal dpr)
{
    QImage layer(deviceSize, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    layer.fill(Qt::transparent);

    const bool textured = e.texture && !e.texturePicture.image().isNull();
    // Gradient and texture replace the colour of what was drawn, so the text
    // goes down opaque first and the fill is composited into it.
    const QColor ink = (e.gradual || textured) ? QColor(Qt::white) : resolveColor(color);
    // The fills cover the text box widened by the outline width plus 2 px, so a stroke that sticks
    // out of the box still gets the gradient or colour.
    const QRectF area = g.textBox.adjusted(
        -g.outlineWidth - 2, -g.outlineWidth - 2, g.outlineWidth + 2, g.outlineWidth + 2);

    QPainter p(&layer);
    p.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Order matters: scale to device pixels, shift the layer's top-left to the origin, then apply
    // the text transform, so text coordinates land inside the layer.
    p.scale(dpr, dpr);
    p.translate(-g.layerRect.topLeft());
    p.setTransform(g.transform, true);
    // An outline strokes only the edge of the glyph path, leaving its inside empty, at the width
    // that measureText chose.
    if (e.outline) {
        QPainterPath path;
        path.addText(QPointF(0, g.ascent), font, text);
        p.strokePath(path, QPen(ink, g.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QPointF(0, g.ascent), text);
    }
    if (e.gradual) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(area, gradientBrush(e, g.textBox));
    } else if (textured) {
        // With a texture and no gradient, the white text is first recoloured to the label colour,
        // which shows wherever the picture does not reach.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(area, resolveColor(color));
    }
    if (textured) {
        // Atop keeps the text's coverage: where a centred or unrepeated picture
        // doesn't reach, the text keeps its colour or gradient.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        drawTexture(p, e, g.textBox, area);
    }
    return layer;
}

} // namespace

QFont labelQFont(const LabelFont &font, qreal dpi)
{
    QFont f(font.name);
    const int points = std::clamp(font.size, 1, kMaxPoints);
    f.setPixelSize(std::max(1, qRound(points * dpi / 72.0)));
    f.setBold(font.style.testFlag(FontStyle::Bold));
    f.setItalic(font.style.testFlag(FontStyle::Italic));
    f.setUnderline(font.style.testFlag(FontStyle::Underline));
    f.setStrikeOut(font.style.testFlag(FontStyle::StrikeOut));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

qreal effectReach(int amount, const QFont &font)
{
    // A font sized in points reports pixelSize −1, so its line height stands in.
    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    // Negative amounts count as 0. For example, amount 50 at 20 px gives 0.5 × (1.5 + 1.2) = 1.35
    // px.
    return std::max(0, amount) / 100.0 * (1.5 + 0.06 * px);
}

TextGeometry measureText(const QString &text, const QFont &font, const TextEffects &e)
{
    TextGeometry g;
    const QFontMetricsF fm(font);
    g.ascent = fm.ascent();
    const qreal lineHeight = fm.ascent() + fm.descent();
    if (text.isEmpty()) {
        // Nothing is drawn: no width, and the line's height so a title can
        // still be found and centred.
        g.textBox = QRectF(0, 0, 0, lineHeight);
        g.layerRect = g.contentRect = g.textBox;
        return g;
    }

    const qreal advance = fm.horizontalAdvance(text);
    // boundingRect is given relative to the baseline; shifting it down by the ascent puts it in
    // text coordinates, where the top of the line is 0.
    const QRectF ink = fm.boundingRect(text).translated(0, g.ascent);
    // The union of the advance-by-line-height box and the ink keeps italic overhang and any ink
    // beyond the line inside the box.
    g.textBox = QRectF(QPointF(std::min(0.0, ink.left()), std::min(0.0, ink.top())),
        QPointF(std::max(advance, ink.right()), std::max(lineHeight, ink.bottom())));

    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : lineHeight;
    // The outline stays 1 px up to 48 px and grows linearly after that: 96 px gives 2 px.
    g.outlineWidth = e.outline ? std::max(1.0, px / 48.0) : 0.0;
    g.blurRadius = effectReach(e.blur, font);
    g.sprayRadius = effectReach(e.spray, font);
    g.shadowRadius = e.shadow ? effectReach(e.shadowBlur, font) : 0.0;

    const QPointF c = g.textBox.center();
    g.transform.translate(c.x(), c.y());
    g.transform.rotate(-e.angle); // counter-clockwise, as angles of text are given
    g.transform.scale(e.horzMirror ? -1 : 1, e.vertMirror ? -1 : 1);
    g.transform.translate(-c.x(), -c.y());

    const qreal stroke = g.outlineWidth / 2 + 1; // one pixel for the anti-aliased edge
    // Blur and spray reach are summed and rounded up into one margin around the transformed stroke
    // box.
    const qreal spread = std::ceil(g.blurRadius + g.sprayRadius);
    // mapRect yields the axis-aligned bounds of the turned box, so a rotated text gets a larger
    // layer than an upright one.
    g.layerRect = g.transform.mapRect(g.textBox.adjusted(-stroke, -stroke, stroke, stroke))
                      .adjusted(-spread, -spread, spread, spread);
    g.contentRect = g.layerRect;
    if (e.shadow) {
        const qreal r = std::ceil(g.shadowRadius);
        // The shadow covers the layer moved by its offset and widened by its own blur reach.
        // contentRect becomes the union of both so the label can hold them.
        g.shadowRect
            = g.layerRect.translated(e.shadowOffsetX, e.shadowOffsetY).adjusted(-r, -r, r, r);
        g.contentRect = g.contentRect.united(g.shadowRect);
    }
    return g;
}

QImage renderText(const TextGeometry &g, const QString &text, const QFont &font, qint32 color,
    const TextEffects &e, QSize size, qreal dpr, bool alignRight)
{
    const QSize outSize(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    // Returns a null image for an empty label or an oversized one.
    if (outSize.isEmpty() || qint64(outSize.width()) * outSize.height() > kMaxPixels)
        return {};
    QImage out(outSize, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.fill(Qt::transparent);
    if (text.isEmpty()) {
        out.setDevicePixelRatio(dpr);
        return out;
    }

    const QSize layerSize(qCeil(g.layerRect.width() * dpr), qCeil(g.layerRect.height() * dpr));
    // When the layer would be empty or too large, the label comes back transparent but not null.
    if (layerSize.isEmpty() || qint64(layerSize.width()) * layerSize.height() > kMaxPixels) {
        out.setDevicePixelRatio(dpr);
        return out;
    }

    // Content sits left or right in the label and centred vertically.
    const qreal left = alignRight ? size.width() - g.contentRect.width() : 0.0;
    const qreal top = (size.height() - g.contentRect.height()) / 2.0;
    // This is the layer's position in the output in device pixels. For example, with a 200 px
    // label, 150 px of content aligned right, the layer flush with the content and dpr 2, x is (50
    // + 0) × 2 = 100.
    const QPoint layerAt(qRound((left + g.layerRect.left() - g.contentRect.left()) * dpr),
        qRound((top + g.layerRect.top() - g.contentRect.top()) * dpr));

    QImage layer = drawTextLayer(g, text, font, color, e, layerSize, dpr);
    if (layer.isNull()) {
        out.setDevicePixelRatio(dpr);
        return out;
    }
    // Noise, spray and blur run in that order, in device pixels, so the blur also softens the
    // noise and the sprayed pixels.
    if (e.noise > 0)
        addNoise(layer, e.noise);
    if (e.spray > 0)
        layer = sprayPixels(layer, qRound(g.sprayRadius * dpr));
    if (e.blur > 0)
        blurArgb(layer, g.blurRadius * dpr);

    // A line box holds empty rows above and below the glyphs; the shadow's
    // mask finds them, and the text's composite skips them.
    int inkTop = 0;
    int inkBottom = layer.height() - 1;
    if (e.shadow && e.shadowAlpha > 0) {
        // The shadow is blurred on an alpha mask, reduced when the blur is
        // wide, so a soft shadow costs about what a hard one does.
        const qreal reach = g.shadowRadius * dpr;
        // Worked examples: reach 12 gives factor 2, box 2 and pad 7; reach 3 gives factor 1, box 1
        // and pad 4; reach below 0.5 gives box 0, which means no blur.
        const int factor = std::max(1, qRound(reach / 6.0));
        const int box = reach < 0.5 ? 0 : std::max(1, qRound(reach / (3.0 * factor)));
        const int pad = 3 * box + 1;
        QImage mask = downsampleAlpha(layer, factor, pad);
        const auto [first, last] = maskRows(mask);
        // Mask rows are mapped back to layer rows by removing the pad and scaling by the factor,
        // then clamped to the layer.
        inkTop = std::max(0, (first - pad) * factor);
        inkBottom = std::min(layer.height() - 1, (last - pad + 1) * factor - 1);
        boxBlurAlpha8(mask, box);
        const QColor color = resolveColor(e.shadowColor);
        const qreal opacity = std::min<int>(e.shadowAlpha, 100) / 100.0;
        const QPoint at = layerAt
            + QPoint(qRound(e.shadowOffsetX * dpr), qRound(e.shadowOffsetY * dpr))
            - QPoint(pad * factor, pad * factor);
        if (factor == 1) {
            // Nothing lies under the shadow yet: tint the mask straight into place.
            tintMaskInto(out, at, mask, color, opacity);
        } else {
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The reduced mask is scaled back up by the factor with smoothing. Its origin was
            // already moved up and left by pad × factor.
            p.drawImage(QRect(at, mask.size() * factor), colorizeMask(mask, color, opacity));
        }
    }

    QPainter p(&out); // in device pixels; the ratio is set when done
    // Both the text's alpha and the shadow's alpha are capped at 100 percent.
    p.setOpacity(std::min<int>(e.alpha, 100) / 100.0);
    // If maskRows reports a range that maps to inkTop > inkBottom, no text is composited.
    if (inkTop <= inkBottom) {
        p.drawImage(layerAt + QPoint(0, inkTop), layer,
            QRect(0, inkTop, layer.width(), inkBottom - inkTop + 1));
    }
    p.end();
    // The ratio is set only after painting, so the painter above worked in device pixels.
    out.setDevicePixelRatio(dpr);
    return out;
}
