#include "textpainting.h"

#include "effectfilters.h"
#include "glyphcache.h"
#include "labelfont.h"
#include "platform/colors.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int kMaxPoints = 1500;
constexpr int kDefaultPoints = 48; // the size a label section without FontSize gets
// A cache larger than this (about 256 MB) is not drawn at all.
constexpr qint64 kMaxPixels = qint64(64) * 1024 * 1024;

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
    const TextEffects &e, const QRect &part, qreal dpr)
{
    const QSize deviceSize = part.size();
    QImage layer(deviceSize, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    layer.fill(Qt::transparent);

    const bool textured = e.texture && !e.texturePicture.image().isNull();
    // Gradient and texture replace the colour of what was drawn, so the text
    // goes down opaque first and the fill is composited into it.
    const QColor ink = (e.gradual || textured) ? QColor(Qt::white) : resolveColor(color);
    const QRectF area = g.textBox.adjusted(
        -g.outlineWidth - 2, -g.outlineWidth - 2, g.outlineWidth + 2, g.outlineWidth + 2);

    QPainter p(&layer);
    p.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.translate(-part.topLeft());
    p.scale(dpr, dpr);
    p.translate(-g.layerRect.topLeft());
    p.setTransform(g.transform, true);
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

// How the shadow is blurred: on an alpha mask reduced by `factor` when the
// blur is wide, so a soft shadow costs about what a hard one does, with
// three box passes of `box` and `pad` empty pixels around for them to spread.
struct ShadowPlan
{
    bool on = false;
    int factor = 1;
    int box = 0;
    int pad = 0;
};

ShadowPlan planShadow(const TextGeometry &g, const TextEffects &e, qreal dpr)
{
    ShadowPlan plan;
    plan.on = e.shadow && e.shadowAlpha > 0;
    const qreal reach = g.shadowRadius * dpr;
    plan.factor = std::max(1, qRound(reach / 6.0));
    plan.box = reach < 0.5 ? 0 : std::max(1, qRound(reach / (3.0 * plan.factor)));
    plan.pad = 3 * plan.box + 1;
    return plan;
}

// Pens are placed to a 64th of a device pixel, the precision the text
// engine itself keeps, so a glyph lands where the whole-text drawing puts it
// (small glyphs are snapped to whole pixels there, and ties must fall the
// same way). Where advances are whole pixels, as with most CJK faces, a
// glyph has one variant.
constexpr int kPhases = 64;

int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Text that can be put together from single glyphs: upright, in one colour,
// with no effect that works across the whole text or lines through it.
bool composable(const QString &text, const QFont &font, const TextEffects &e)
{
    if (e.angle != 0 || e.horzMirror || e.vertMirror || e.outline || e.gradual
        || (e.texture && !e.texturePicture.image().isNull()) || e.noise > 0 || e.spray > 0
        || e.blur > 0 || font.underline() || font.strikeOut() || font.overline())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// One glyph drawn as the whole text would draw it, its pen a fraction of a
// pixel into its first whole pixel, and its shadow mask reduced and blurred.
GlyphCache::Entry renderGlyph(
    const QRawFont &font, const GlyphCache::Key &key, qreal dpr, const ShadowPlan &shadow)
{
    GlyphCache::Entry entry;
    const QRectF ink = font.boundingRect(key.glyph);
    if (ink.isEmpty())
        return entry; // a space
    const QPointF phase(key.phaseX / double(kPhases), key.phaseY / double(kPhases));
    const int f = shadow.on ? shadow.factor : 1;
    // Two spare pixels for the anti-aliased edge; the corner sits on a block
    // of the reduced shadow mask so the glyph's mask adds in exactly.
    const int left
        = floorDiv(key.alignX + qFloor(phase.x() + ink.left() * dpr) - 2, f) * f - key.alignX;
    const int top
        = floorDiv(key.alignY + qFloor(phase.y() + ink.top() * dpr) - 2, f) * f - key.alignY;
    const int right = qCeil(phase.x() + ink.right() * dpr) + 2;
    const int bottom = qCeil(phase.y() + ink.bottom() * dpr) + 2;
    QImage image(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return entry;
    image.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({key.glyph});
    run.setPositions({QPointF()});
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.translate(phase.x() - left, phase.y() - top);
    p.scale(dpr, dpr);
    p.setPen(Qt::white);
    p.drawGlyphRun(QPointF(), run);
    p.end();

    entry.coverageAt = QPoint(left, top);
    if (shadow.on) {
        entry.shadow = downsampleAlpha(image, f, shadow.pad);
        boxBlurAlpha8(entry.shadow, shadow.box);
        entry.shadowAt = QPoint((key.alignX + left) / f, (key.alignY + top) / f);
    }
    entry.coverage = image.convertToFormat(QImage::Format_Alpha8);
    return entry;
}

// The text's coverage (Alpha8, the layer's size) and, with a shadow, its
// reduced and blurred shadow mask, summed from cached glyphs placed where the
// text's layout puts them. Blurring is linear, so the sum of blurred glyphs is
// the blurred text wherever glyphs don't overlap. False when the text doesn't
// lay out as one line.
bool composeFromGlyphs(GlyphCache &cache, const TextGeometry &g, const QString &text,
    const QFont &font, qreal dpr, const QRect &part, const ShadowPlan &shadow, QImage &coverage,
    QImage &shadowMask)
{
    const QSize layerSize = part.size();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(g.textBox.width() + 1);
        line.setPosition(QPointF());
    }
    layout.endLayout();
    if (!line.isValid() || layout.lineCount() != 1 || line.textLength() != text.size())
        return false;

    // Pens are counted in steps of a pixel: a layer too wide for that in an
    // int is drawn whole.
    constexpr int kMaxExtent = std::numeric_limits<int>::max() / kPhases / 2;
    if (layerSize.width() > kMaxExtent || layerSize.height() > kMaxExtent)
        return false;
    const int f = shadow.on ? shadow.factor : 1;
    cache.prepare(font.key() + QLatin1Char('|') + QString::number(dpr) + QLatin1Char('|')
        + QString::number(shadow.on ? f : 0) + QLatin1Char('|') + QString::number(shadow.box));
    coverage = QImage(layerSize, QImage::Format_Alpha8);
    if (coverage.isNull())
        return false;
    coverage.fill(0);
    if (shadow.on) {
        shadowMask = QImage((layerSize.width() + f - 1) / f + 2 * shadow.pad,
            (layerSize.height() + f - 1) / f + 2 * shadow.pad, QImage::Format_Alpha8);
        if (shadowMask.isNull())
            return false;
        shadowMask.fill(0);
    }

    // Pens in the layer's device pixels; the layout's baseline is moved to
    // the one the whole-text drawing uses.
    const QPointF origin = g.layerRect.topLeft() + QPointF(0, line.ascent() - g.ascent);
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const int fontId = cache.fontId(raw);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QPointF pen = (positions[i] - origin) * dpr - QPointF(part.topLeft());
            const auto phasedX = static_cast<int>(std::lround(pen.x() * kPhases));
            const auto phasedY = static_cast<int>(std::lround(pen.y() * kPhases));
            const QPoint whole(floorDiv(phasedX, kPhases), floorDiv(phasedY, kPhases));
            GlyphCache::Key key;
            key.font = fontId;
            key.glyph = indexes[i];
            key.phaseX = static_cast<quint8>(phasedX - kPhases * whole.x());
            key.phaseY = static_cast<quint8>(phasedY - kPhases * whole.y());
            key.alignX = whole.x() - floorDiv(whole.x(), f) * f;
            key.alignY = whole.y() - floorDiv(whole.y(), f) * f;
            const GlyphCache::Entry *entry = cache.find(key);
            if (!entry)
                entry = &cache.insert(key, renderGlyph(raw, key, dpr, shadow));
            if (!entry->coverage.isNull())
                addMaskInto(coverage, whole + entry->coverageAt, entry->coverage);
            if (!entry->shadow.isNull()) {
                addMaskInto(shadowMask,
                    entry->shadowAt + QPoint(floorDiv(whole.x(), f), floorDiv(whole.y(), f)),
                    entry->shadow);
            }
        }
    }
    return true;
}

} // namespace

int labelPoints(int stored)
{
    // As the platform the settings come from reads a font height: 0 asks for
    // a default size, a negative value gives the character height as its
    // magnitude. Both must stay readable rather than become a dot.
    if (stored == 0)
        return kDefaultPoints;
    return int(std::clamp<qint64>(qAbs(qint64(stored)), 1, kMaxPoints));
}

QFont labelQFont(const LabelFont &font, qreal dpi)
{
    QFont f(font.name);
    const int points = labelPoints(font.size);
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
    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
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
    const QRectF ink = fm.boundingRect(text).translated(0, g.ascent);
    g.textBox = QRectF(QPointF(std::min(0.0, ink.left()), std::min(0.0, ink.top())),
        QPointF(std::max(advance, ink.right()), std::max(lineHeight, ink.bottom())));

    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : lineHeight;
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
    const qreal spread = std::ceil(g.blurRadius + g.sprayRadius);
    g.layerRect = g.transform.mapRect(g.textBox.adjusted(-stroke, -stroke, stroke, stroke))
                      .adjusted(-spread, -spread, spread, spread);
    g.contentRect = g.layerRect;
    if (e.shadow) {
        const qreal r = std::ceil(g.shadowRadius);
        g.shadowRect
            = g.layerRect.translated(e.shadowOffsetX, e.shadowOffsetY).adjusted(-r, -r, r, r);
        g.contentRect = g.contentRect.united(g.shadowRect);
    }
    return g;
}

QRect changedTextColumns(const TextGeometry &g, const QString &before, const QString &after,
    const QFont &font, const TextEffects &e, QSize size, bool alignRight)
{
    if (before.size() != after.size() || e.angle != 0 || e.horzMirror || e.vertMirror || e.noise > 0
        || e.spray > 0)
        return {};
    // Lines and text running right to left don't place characters by their prefix.
    const auto unplaced = [](QChar c) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            return false;
        }
    };
    if (std::any_of(before.begin(), before.end(), unplaced)
        || std::any_of(after.begin(), after.end(), unplaced))
        return {};
    qsizetype first = 0;
    while (first < after.size() && before[first] == after[first])
        ++first;
    if (first == after.size())
        return {};
    qsizetype last = after.size() - 1;
    while (before[last] == after[last])
        --last;
    // A neighbour can change its shape with the changed character (kerning,
    // ligatures, marks), and half a character pair stays with its pair.
    first = std::max<qsizetype>(0, first - 1);
    last = std::min(after.size() - 1, last + 1);
    if (first > 0 && after[first].isLowSurrogate())
        --first;
    if (last + 1 < after.size() && after[last].isHighSurrogate())
        ++last;

    const QFontMetricsF fm(font);
    const qreal x0 = std::min(
        fm.horizontalAdvance(before.left(first)), fm.horizontalAdvance(after.left(first)));
    const qreal beforeEnd = fm.horizontalAdvance(before.left(last + 1));
    const qreal afterEnd = fm.horizontalAdvance(after.left(last + 1));
    // What follows moved when the changed part's width did.
    const qreal x1 = qFuzzyCompare(beforeEnd, afterEnd) ? afterEnd : g.textBox.right();

    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
    const qreal reach = 0.25 * px + g.outlineWidth / 2 + g.blurRadius + 2;
    const qreal shift
        = (alignRight ? size.width() - g.contentRect.width() : 0.0) - g.contentRect.left();
    qreal left = x0 - reach;
    qreal right = x1 + reach;
    if (e.shadow) {
        const qreal r = g.shadowRadius + 1;
        left = std::min(left, x0 + e.shadowOffsetX - reach - r);
        right = std::max(right, x1 + e.shadowOffsetX + reach + r);
    }
    const QRect columns(
        QPoint(qFloor(left + shift), 0), QPoint(qCeil(right + shift), size.height() - 1));
    return columns & QRect(QPoint(), size);
}

QImage renderText(const TextGeometry &g, const QString &text, const QFont &font, qint32 color,
    const TextEffects &e, QSize size, qreal dpr, bool alignRight, GlyphCache *glyphs,
    const QRect &window)
{
    // Device pixels of the label that the image holds.
    const QRect whole(0, 0, qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    const QRect wanted = window.isNull()
        ? whole
        : QRect(QPoint(qFloor(window.left() * dpr), qFloor(window.top() * dpr)),
            QPoint(qCeil((window.right() + 1) * dpr) - 1, qCeil((window.bottom() + 1) * dpr) - 1))
              .intersected(whole);
    const QSize outSize = wanted.size();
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

    // Content sits left or right in the label and centred vertically.
    const qreal left = alignRight ? size.width() - g.contentRect.width() : 0.0;
    const qreal top = (size.height() - g.contentRect.height()) / 2.0;
    const QSize layerSize(qCeil(g.layerRect.width() * dpr), qCeil(g.layerRect.height() * dpr));
    const QPoint layerAt(qRound((left + g.layerRect.left() - g.contentRect.left()) * dpr),
        qRound((top + g.layerRect.top() - g.contentRect.top()) * dpr));

    // Only the part of the text layer that reaches the image is drawn: the
    // shown part and the part its shadow comes from, with room for the
    // effects that spread. Steps of the blurs' reductions keep their grids.
    const ShadowPlan shadow = planShadow(g, e, dpr);
    const QPoint shadowShift(qRound(e.shadowOffsetX * dpr), qRound(e.shadowOffsetY * dpr));
    const int reach = qCeil((g.blurRadius + g.sprayRadius + g.shadowRadius) * dpr) + 2;
    QRect part = QRect(QPoint(0, 0), layerSize);
    if (wanted != whole) {
        QRect need = wanted.translated(-layerAt);
        if (shadow.on)
            need |= wanted.translated(-layerAt - shadowShift);
        need.adjust(-reach, -reach, reach, reach);
        const int f = std::max(1,
            std::lcm(
                shadow.on ? shadow.factor : 1, e.blur > 0 ? blurReduction(g.blurRadius * dpr) : 1));
        need.setLeft(floorDiv(need.left(), f) * f);
        need.setTop(floorDiv(need.top(), f) * f);
        part &= need;
    }
    if (part.isEmpty() || qint64(part.width()) * part.height() > kMaxPixels) {
        out.setDevicePixelRatio(dpr);
        return out;
    }
    // Where the drawn part of the layer lands in the image.
    const QPoint partAt = layerAt + part.topLeft() - wanted.topLeft();

    // A line box holds empty rows above and below the glyphs; the text's
    // composite skips them.
    QImage layer;
    QImage mask;
    int inkTop = 0;
    int inkBottom = -1;
    QImage coverage;
    if (glyphs && composable(text, font, e)
        && composeFromGlyphs(*glyphs, g, text, font, dpr, part, shadow, coverage, mask)) {
        std::tie(inkTop, inkBottom) = maskRows(coverage);
        layer = colorizeMask(coverage, resolveColor(color), 1.0);
    } else {
        layer = drawTextLayer(g, text, font, color, e, part, dpr);
        if (layer.isNull()) {
            out.setDevicePixelRatio(dpr);
            return out;
        }
        if (e.noise > 0)
            addNoise(layer, e.noise);
        if (e.spray > 0)
            layer = sprayPixels(layer, qRound(g.sprayRadius * dpr));
        if (e.blur > 0)
            blurArgb(layer, g.blurRadius * dpr);
        inkBottom = layer.height() - 1;
        if (shadow.on) {
            mask = downsampleAlpha(layer, shadow.factor, shadow.pad);
            const auto [first, last] = maskRows(mask);
            inkTop = std::max(0, (first - shadow.pad) * shadow.factor);
            inkBottom = std::min(layer.height() - 1, (last - shadow.pad + 1) * shadow.factor - 1);
            boxBlurAlpha8(mask, shadow.box);
        }
    }

    if (shadow.on && !mask.isNull()) {
        const QColor color = resolveColor(e.shadowColor);
        const qreal opacity = std::min<int>(e.shadowAlpha, 100) / 100.0;
        const int f = shadow.factor;
        const QPoint at = partAt + shadowShift - QPoint(shadow.pad * f, shadow.pad * f);
        if (f == 1) {
            // Nothing lies under the shadow yet: tint the mask straight into place.
            tintMaskInto(out, at, mask, color, opacity);
        } else {
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(at, mask.size() * f), colorizeMask(mask, color, opacity));
        }
    }

    QPainter p(&out); // in device pixels; the ratio is set when done
    p.setOpacity(std::min<int>(e.alpha, 100) / 100.0);
    if (inkTop <= inkBottom) {
        p.drawImage(partAt + QPoint(0, inkTop), layer,
            QRect(0, inkTop, layer.width(), inkBottom - inkTop + 1));
    }
    p.end();
    out.setDevicePixelRatio(dpr);
    return out;
}
