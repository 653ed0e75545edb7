#pragma once

#include <QColor>
#include <QImage>

#include <utility>

// Pixel filters behind the label's text effects. All work on
// ARGB32_Premultiplied images (the mask filters on Alpha8) and are
// deterministic: the same input gives the same pixels, so a re-render of an
// unchanged label never shimmers.

// Three box passes per direction in place, each of the given radius: close to
// a Gaussian with a support of 3 * radius on each side.
void boxBlurAlpha8(QImage &mask, int radius);
void boxBlurArgb(QImage &image, int radius);

// Blurs an image in place so that its edges soften over about `radius`
// pixels; large radii work on a reduced copy, which keeps the cost flat.
// The reduction a blur of `radius` device pixels works at: its result lines
// up with the image's origin in steps of this many pixels.
int blurReduction(qreal radius);
void blurArgb(QImage &image, qreal radius);

// The first and last rows of an Alpha8 mask that hold anything; first > last
// when there are none.
std::pair<int, int> maskRows(const QImage &mask);

// The alpha of `image` averaged over factor x factor blocks, with `pad` empty
// pixels around it: pixel (i, j) of the result covers source pixels from
// ((i - pad) * factor, (j - pad) * factor) on.
QImage downsampleAlpha(const QImage &image, int factor, int pad);

// A premultiplied image of `color` whose alpha is the mask's times opacity (0..1).
QImage colorizeMask(const QImage &mask, const QColor &color, qreal opacity);
// The same, written into `target` with its top-left corner at `at`, clipped:
// it replaces what lies there, so it is for a target still empty there.
void tintMaskInto(
    QImage &target, QPoint at, const QImage &mask, const QColor &color, qreal opacity);

// Adds an Alpha8 mask into an Alpha8 target at `at`, clipped, saturating
// at 255: glyph masks side by side sum to the mask of the whole text.
void addMaskInto(QImage &target, QPoint at, const QImage &mask);

// Grain: each covered pixel is lightened or darkened by up to `amount` levels.
void addNoise(QImage &image, int amount);

// Scatter: each pixel is taken from a pseudo-random place up to `radius` pixels away.
QImage sprayPixels(const QImage &image, int radius);
