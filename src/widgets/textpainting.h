#pragma once

#include "texteffects.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QTransform>

class GlyphCache;
struct LabelFont;

// Where a label's text and its effects land, in logical pixels. Text
// coordinates put the pen start of the line at x = 0 and the top of the line
// at y = 0; the baseline lies at `ascent`.
struct TextGeometry
{
    QRectF textBox; // the upright text: its advance by its line height, plus overhanging ink
    qreal ascent = 0;
    QTransform transform; // rotation and mirrors about the text box's centre
    QRectF layerRect; // the drawn text after the transform, with room for outline, blur and spray
    QRectF shadowRect; // what the shadow covers; null without a shadow
    QRectF contentRect; // everything drawn: the label's size when it sizes itself
    qreal outlineWidth = 0;
    qreal blurRadius = 0;
    qreal sprayRadius = 0;
    qreal shadowRadius = 0;
};

// The points a stored font size is drawn at: 0 gives the default size, a
// negative size its magnitude, and the result is held to 1..1500 points so a
// damaged setting can't ask for an image of gigabytes.
int labelPoints(int stored);

// The font a label draws with: pixel-sized from labelPoints at `dpi`.
QFont labelQFont(const LabelFont &font, qreal dpi);

// How far, in logical pixels, a blur or spray amount of 0..255 reaches. It
// grows with the font so an effect looks alike at every size; 100 at 48 pt
// (64 px) is a little over 5 px.
qreal effectReach(int amount, const QFont &font);

TextGeometry measureText(const QString &text, const QFont &font, const TextEffects &effects);

// The part of a label of `size` (logical pixels) that can look different
// when its text changes from `before` to `after` and the geometry `g` stays:
// the columns of the characters that differ and of their neighbours, with
// room for overhanging ink and the effects' reach, the label's full height.
// Null when the label must be drawn whole: texts of different lengths, text
// that is turned, mirrored, noisy or sprayed, or that runs right to left.
QRect changedTextColumns(const TextGeometry &g, const QString &before, const QString &after,
    const QFont &font, const TextEffects &effects, QSize size, bool alignRight);

// Renders text and effects into a transparent image of `size` logical pixels at
// `dpr`, the content aligned left or right and centred vertically. Stored
// colours (system colour references included) are resolved here. With
// `glyphs`, upright one-colour text is composed from the glyphs kept there
// (and adds to them), which looks the same and costs far less when only a
// few glyphs of the text change.
// With a `window` (logical pixels of the label), the image holds only that
// part of the label, and only what reaches it is drawn: a text far larger
// than the board costs what the board shows of it.
QImage renderText(const TextGeometry &geometry, const QString &text, const QFont &font,
    qint32 color, const TextEffects &effects, QSize size, qreal dpr, bool alignRight,
    GlyphCache *glyphs = nullptr, const QRect &window = QRect());
