/*
 * Tests AALabel and the rendering functions under it, painting into transparent ARGB images and
 * measuring the result. The measures are the ink's bounding box, counts of pixels meeting a test,
 * the highest alpha, the mean colour of opaque ink and the summed channel difference of two
 * images. Sizing, alignment and the label's render cache come first. Next, a parameterised suite
 * turns on one effect at a time over a plain, shadowless rendering. The last groups cover stored
 * values out of range, system colours, background, mouse handling and face substitution. Colours
 * are stored with red in the lowest byte: 0x0000FF draws red and 0xFF0000 blue.
 */
#include "platform/fonts.h"
#include "platform/picture.h"
#include "widgets/aalabel.h"
#include "widgets/glyphcache.h"
#include "widgets/textpainting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>
#include <set>

namespace {

// Latin and Chinese characters together, so both kinds of glyph are measured and drawn.
const QString kText = QStringLiteral("Orvane工作室");

// What the label shows, on a transparent ground.
QImage paint(AALabel &label)
{
    // Making the label transparent stops it from drawing its window colour, so alpha stays 0
    // wherever no ink falls. The image is the label's own size.
    label.setTransparent(true);
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Uniting one-pixel rects grows r from the null rect to the smallest box holding every pixel above
// threshold. An image with no such pixel gives a null rect.
QRect inkBounds(const QImage &image, int threshold = 0)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > threshold)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// Visits every pixel once. Some callers use it only to walk the image, collecting inside pred and
// returning false.
int countPixels(const QImage &image, const std::function<bool(QRgb)> &pred)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += pred(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

int maxAlpha(const QImage &image)
{
    int m = 0;
    countPixels(image, [&](QRgb p) {
        m = std::max(m, qAlpha(p));
        return false;
    });
    return m;
}

// Mean colour of the opaque ink inside a part of the image.
QColor meanInk(const QImage &image, const QRect &part)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            // Only fully opaque pixels count, so the blended edges of glyphs do not pull the mean
            // toward the ground.
            const QRgb p = image.pixel(x, y); // unpremultiplied by pixel()
            if (qAlpha(p) < 255)
                continue;
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    // With no opaque pixel, an invalid QColor comes back, which no real colour equals.
    if (n == 0)
        return {};
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Sum of absolute channel differences over two images of one size.
qint64 difference(const QImage &a, const QImage &b)
{
    // Images of different sizes give the largest qint64, so any upper bound on the difference
    // fails.
    if (a.size() != b.size())
        return std::numeric_limits<qint64>::max();
    qint64 d = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Each pixel adds at most 4 * 255. Opaque red against a transparent pixel, for
            // example, adds 255 for red and 255 for alpha, 510 in all.
            d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return d;
}

// A LabelFont with face, size and colour set and every other field left at its default.
LabelFont font(const QString &face, int size, qint32 color = 0)
{
    LabelFont f;
    f.name = face;
    f.size = size;
    f.color = color;
    return f;
}

// Most tests start from these effects, so the ink is the text's alone.
TextEffects noShadow()
{
    TextEffects e;
    e.shadow = false;
    return e;
}

class LabelTest : public ::testing::Test
{
protected:
    // Runs once before the suite's tests, so the Chinese face names used below resolve to
    // installed faces.
    static void SetUpTestSuite() { installFontSubstitutions(); }
};

// ---- size and place

TEST_F(LabelTest, SizesToTextKeepingLeftAndTopEdges)
{
    QWidget board;
    board.resize(1200, 800);
    AALabel label(&board);
    // The label sits at a fixed place in a parent. A change that moved its left or top edge would
    // show as a changed pos.
    label.move(37, 52);

    struct Step
    {
        const char *name;
        std::function<void(AALabel &)> change;
        int widthSign; // +1 grows, -1 shrinks, 0 don't care
    };
    // The steps run in order on one label, so each widthSign compares with the width the previous
    // step left.
    const Step steps[] = {
        {"text", [](AALabel &l) { l.setText(kText); }, +1},
        {"longer text", [](AALabel &l) { l.setText(kText + kText); }, +1},
        {"shorter text", [](AALabel &l) { l.setText(QStringLiteral("工")); }, -1},
        {"bigger font", [](AALabel &l) { l.setLabelFont(font(QStringLiteral("宋体"), 96)); }, +1},
        {"smaller font", [](AALabel &l) { l.setLabelFont(font(QStringLiteral("宋体"), 9)); }, -1},
        {"turned",
            [](AALabel &l) {
                // The text is set back after the small font, so the quarter turn applies to a long
                // text. Turning changes both sides, so its width sign is 0.
                l.setText(kText);
                TextEffects e = l.effects();
                e.angle = 90;
                l.setEffects(e);
            },
            0},
        {"right aligned", [](AALabel &l) { l.setAlign(AALabel::Align::Right); }, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        const int before = label.width();
        s.change(label);
        EXPECT_EQ(label.pos(), QPoint(37, 52));
        // Every change resizes the label to its sizeHint while keeping pos.
        EXPECT_EQ(label.size(), label.sizeHint());
        if (s.widthSign > 0) {
            EXPECT_GT(label.width(), before);
        } else if (s.widthSign < 0) {
            EXPECT_LT(label.width(), before);
        }
    }
    // The right alignment that follows the turn does not change the size, so the turned long text
    // still stands taller than wide.
    EXPECT_GT(label.height(), label.width()) << "a long text turned upright stands tall";
}

TEST(TextGeometry, EffectsMakeRoomForThemselves)
{
    const QFont f = labelQFont(font(QStringLiteral("DejaVu Sans"), 48), 96);
    // The plain measurement, with no effect, that every case compares with.
    const TextGeometry plain = measureText(kText, f, noShadow());

    struct Case
    {
        const char *name;
        std::function<void(TextEffects &)> set;
        std::function<void(const TextGeometry &)> check;
    };
    const Case cases[] = {
        {"shadow down right",
            [](TextEffects &e) {
                e.shadow = true;
                e.shadowBlur = 0;
                e.shadowOffsetX = 10;
                e.shadowOffsetY = 6;
            },
            [&](const TextGeometry &g) {
                EXPECT_DOUBLE_EQ(g.contentRect.width(), plain.contentRect.width() + 10);
                EXPECT_DOUBLE_EQ(g.contentRect.height(), plain.contentRect.height() + 6);
                // With no blur, a shadow down and right widens the content by exactly its offsets,
                // 10 across and 6 down. The text layer keeps the content's top-left corner.
                EXPECT_EQ(g.contentRect.topLeft(), g.layerRect.topLeft());
            }},
        {"shadow up left",
            [](TextEffects &e) {
                e.shadow = true;
                e.shadowBlur = 0;
                e.shadowOffsetX = -10;
                e.shadowOffsetY = -6;
            },
            [&](const TextGeometry &g) {
                EXPECT_DOUBLE_EQ(g.contentRect.width(), plain.contentRect.width() + 10);
                // Up and left, the layer starts 10 right of and 6 below the content's corner,
                // leaving room before it for the shadow.
                EXPECT_DOUBLE_EQ(g.layerRect.left() - g.contentRect.left(), 10);
                EXPECT_DOUBLE_EQ(g.layerRect.top() - g.contentRect.top(), 6);
            }},
        {"soft shadow",
            [](TextEffects &e) {
                e.shadow = true;
                e.shadowOffsetX = 0;
                e.shadowOffsetY = 0;
            },
            [&](const TextGeometry &g) {
                EXPECT_GT(g.shadowRadius, 2.0);
                // A soft shadow with no offset still grows the content by at least its radius on
                // each side.
                EXPECT_GE(g.contentRect.width(), plain.contentRect.width() + 2 * g.shadowRadius);
            }},
        {"blur", [](TextEffects &e) { e.blur = 50; },
            [&](const TextGeometry &g) {
                // Blur spreads the drawing, so it needs more room.
                EXPECT_GT(g.contentRect.height(), plain.contentRect.height());
            }},
        {"quarter turn", [](TextEffects &e) { e.angle = 90; },
            [&](const TextGeometry &g) {
                // A quarter turn swaps width and height, to within a pixel.
                EXPECT_NEAR(g.contentRect.width(), plain.contentRect.height(), 1.0);
                EXPECT_NEAR(g.contentRect.height(), plain.contentRect.width(), 1.0);
            }},
        {"half turn", [](TextEffects &e) { e.angle = 180; },
            [&](const TextGeometry &g) {
                EXPECT_NEAR(g.contentRect.width(), plain.contentRect.width(), 1.0);
            }},
        {"mirrors keep the size", [](TextEffects &e) { e.horzMirror = e.vertMirror = true; },
            [&](const TextGeometry &g) {
                // Mirrors flip the drawing but not its box, so the size is exactly the plain one.
                EXPECT_EQ(g.contentRect.size(), plain.contentRect.size());
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no shadow, so only the effect under test adds room.
        TextEffects e = noShadow();
        c.set(e);
        c.check(measureText(kText, f, e));
    }
}

TEST_F(LabelTest, AlignsAndCentresVerticallyInALargerLabel)
{
    AALabel label;
    label.setLabelFont(font(QStringLiteral("DejaVu Sans"), 24));
    label.setEffects(noShadow());
    label.setText(QStringLiteral("Ag 工"));
    // The ink while the label is exactly the size of its content.
    const QRect fitted = inkBounds(paint(label));
    const QSize content = label.size();

    // With 200 more across and 60 more down, the ink keeps its left edge and moves down by half of
    // 60. Both its top and its bottom are checked for that 30.
    label.resize(content.width() + 200, content.height() + 60);
    ASSERT_EQ(label.width(), content.width() + 200);

    const QRect left = inkBounds(paint(label));
    EXPECT_EQ(left.left(), fitted.left());
    EXPECT_EQ(left.top(), fitted.top() + 30);
    EXPECT_EQ(left.bottom(), fitted.bottom() + 30);

    label.setAlign(AALabel::Align::Right);
    const QRect right = inkBounds(paint(label));
    // Right alignment moves the ink the whole 200, give or take the one pixel a fractional content
    // width allows.
    EXPECT_NEAR(right.left(), fitted.left() + 200, 1) << "the content's width is fractional";
    EXPECT_EQ(right.top(), left.top());
}

// ---- the cache

TEST_F(LabelTest, SettersThatChangeNothingKeepTheCache)
{
    AALabel label;
    label.setText(kText);
    TextEffects e;
    e.gradual = true;
    label.setEffects(e);
    paint(label);
    // renderCount counts renders of the label's image. A setter given the value it already holds,
    // or a repeated paint, must leave the count as it is.
    const int rendered = label.labelImage().renderCount();
    ASSERT_GE(rendered, 1);

    // Each setter gets a value equal to the current one but built anew, so only equality of
    // contents can let it skip the render. Tag and hint do not change what is drawn.
    const std::pair<const char *, std::function<void(AALabel &)>> same[] = {
        {"text", [](AALabel &l) { l.setText(QString(kText)); }},
        {"font", [](AALabel &l) { l.setLabelFont(LabelFont(l.labelFont())); }},
        {"effects", [](AALabel &l) { l.setEffects(TextEffects(l.effects())); }},
        {"align", [](AALabel &l) { l.setAlign(AALabel::Align::Left); }},
        {"transparency", [](AALabel &l) { l.setTransparent(l.isTransparent()); }},
        {"texture picture", [](AALabel &l) { l.setTexturePicture(l.effects().texturePicture); }},
        {"size", [](AALabel &l) { l.resize(l.size()); }},
        {"tag and hint",
            [](AALabel &l) {
                l.setTag(6);
                l.setHint(QStringLiteral("hint"));
            }},
        {"paint again", [](AALabel &) {}},
    };
    for (const auto &[name, change] : same) {
        SCOPED_TRACE(name);
        change(label);
        paint(label);
        EXPECT_EQ(label.labelImage().renderCount(), rendered);
    }
}

TEST_F(LabelTest, EachRealChangeRendersOnce)
{
    AALabel label;
    label.setText(kText);
    // The first paint renders once, so every case starts with a filled cache.
    paint(label);

    const std::pair<const char *, std::function<void(AALabel &)>> changes[] = {
        {"text", [](AALabel &l) { l.setText(QStringLiteral("星期四")); }},
        {"colour",
            [](AALabel &l) {
                LabelFont f = l.labelFont();
                f.color = 255;
                l.setLabelFont(f);
            }},
        {"face",
            [](AALabel &l) {
                LabelFont f = l.labelFont();
                f.name = QStringLiteral("黑体");
                l.setLabelFont(f);
            }},
        {"effects",
            [](AALabel &l) {
                TextEffects e = l.effects();
                e.shadowAlpha = 20;
                l.setEffects(e);
            }},
        {"align", [](AALabel &l) { l.setAlign(AALabel::Align::Right); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        const int before = label.labelImage().renderCount();
        change(label);
        paint(label);
        paint(label);
        // Each change is painted twice. The first paint renders, and the second must reuse the
        // cache, so the count rises by exactly one.
        EXPECT_EQ(label.labelImage().renderCount(), before + 1);
    }
}

// A text that changes once it was drawn (a clock, a countdown) is composed
// from kept glyphs; a label that is only set up, or only recoloured, keeps none.
TEST_F(LabelTest, OnlyATextThatChangesAfterItWasDrawnKeepsGlyphs)
{
    // Changes only the colour: the text and its glyph shapes stay the same.
    const auto recolour = [](AALabel &l) {
        LabelFont f = l.labelFont();
        f.color = 255;
        l.setLabelFont(f);
    };
    const struct
    {
        const char *name;
        std::function<void(AALabel &)> steps;
        bool kept;
    } cases[] = {
        {"set up before the first paint",
            [](AALabel &l) {
                // Two texts set before any paint replace each other without drawing.
                l.setText(QStringLiteral("12:00"));
                l.setText(QStringLiteral("12:01"));
                paint(l);
                paint(l);
            },
            false},
        {"recoloured after a paint",
            [&](AALabel &l) {
                l.setText(QStringLiteral("12:00"));
                paint(l);
                recolour(l);
                paint(l);
            },
            false},
        {"changed after a paint",
            [](AALabel &l) {
                l.setText(QStringLiteral("12:00"));
                paint(l);
                l.setText(QStringLiteral("12:01"));
                paint(l);
            },
            true},
    };
    // A new label for each case, so glyphs kept by one cannot show in another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AALabel label;
        c.steps(label);
        const GlyphCache *glyphs = label.labelImage().glyphs();
        // glyphs() is null when no glyphs were kept, so the pointer's presence is the flag under
        // test.
        ASSERT_EQ(glyphs != nullptr, c.kept);
        if (glyphs) {
            EXPECT_GT(glyphs->count(), 0) << "the new text was composed from them";
        }
    }
}

TEST_F(LabelTest, ColourChangeKeepsTheSize)
{
    AALabel label;
    label.setEffects(noShadow());
    label.setText(kText);
    const QSize before = label.size();
    LabelFont f = label.labelFont();
    f.color = 0x00FF00;
    label.setLabelFont(f);
    // Colour takes no room, so the size stays. The mean opaque ink must be pure green.
    EXPECT_EQ(label.size(), before);
    EXPECT_EQ(meanInk(paint(label), label.rect()).green(), 255);
}

TEST_F(LabelTest, TexturePictureMattersOnlyWhileTextureIsOn)
{
    AALabel label;
    label.setEffects(noShadow());
    label.setText(kText);
    paint(label);
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    const int before = label.labelImage().renderCount();
    // While texture is off, a new picture must not cause a render.
    label.setTexturePicture(Picture::fromImage(green));
    paint(label);
    EXPECT_EQ(label.labelImage().renderCount(), before);

    TextEffects e = label.effects();
    e.texture = true;
    label.setEffects(e);
    QImage blue = green;
    blue.fill(Qt::blue);
    label.setTexturePicture(Picture::fromImage(blue));
    // A picture set after texture was turned on must be the one drawn: blue replaces the green.
    EXPECT_EQ(meanInk(paint(label), label.rect()), QColor(Qt::blue));
}

// ---- what each effect draws

struct EffectCase
{
    const char *name;
    QString face;
    std::function<void(TextEffects &)> set;
    // The plain rendering and the one with the effect, same label settings otherwise.
    std::function<void(const QImage &plain, const QImage &drawn)> check;
};

class EffectPixelsTest : public LabelTest, public ::testing::WithParamInterface<EffectCase>
{
};

// A plain picture of one colour for the texture cases, 8 by 8 unless a size is given.
QImage solid(const QColor &c, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

TEST_P(EffectPixelsTest, ChangesTheOutputAsExpected)
{
    const EffectCase &c = GetParam();
    AALabel label;
    label.setLabelFont(font(c.face, 48, 0x0000FF)); // red
    label.setText(kText);
    label.setEffects(noShadow());
    // Both images come from the same label with the same font and text, so what differs between
    // them is due to the effect alone.
    const QImage plain = paint(label);
    TextEffects e = noShadow();
    c.set(e);
    label.setEffects(e);
    const QImage drawn = paint(label);
    // An effect that draws nothing new fails here, before its own check.
    EXPECT_NE(plain, drawn);
    c.check(plain, drawn);
}

const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");

INSTANTIATE_TEST_SUITE_P(Effects, EffectPixelsTest,
    ::testing::Values(EffectCase {"alpha", kSong, [](TextEffects &e) { e.alpha = 40; },
                          [](const QImage &plain, const QImage &drawn) {
                              EXPECT_EQ(maxAlpha(plain), 255);
                              // alpha 40 brings the highest alpha from 255 to 255 * 40 / 100 =
                              // 102, within two. The ink's box stays where it was.
                              EXPECT_NEAR(maxAlpha(drawn), 102, 2);
                              EXPECT_EQ(inkBounds(drawn), inkBounds(plain));
                          }},
        EffectCase {"blur", kSong, [](TextEffects &e) { e.blur = 60; },
            [](const QImage &plain, const QImage &drawn) {
                const auto soft = [](QRgb p) { return qAlpha(p) > 0 && qAlpha(p) < 200; };
                // Soft pixels (alpha 1 to 199) must more than double, and no pixel may stay fully
                // opaque.
                EXPECT_GT(countPixels(drawn, soft), 2 * countPixels(plain, soft));
                EXPECT_LT(maxAlpha(drawn), 255);
            }},
        EffectCase {"noise", kHei, [](TextEffects &e) { e.noise = 80; },
            [](const QImage &plain, const QImage &drawn) {
                std::set<QRgb> colours;
                countPixels(drawn, [&](QRgb p) {
                    if (qAlpha(p) == 255)
                        colours.insert(p);
                    return false;
                });
                // More than 20 distinct opaque colours show grain on a single font colour.
                EXPECT_GT(colours.size(), 20u);
                EXPECT_EQ(inkBounds(drawn), inkBounds(plain)) << "grain, no spread";
            }},
        EffectCase {"spray", kSong, [](TextEffects &e) { e.spray = 60; },
            [](const QImage &plain, const QImage &drawn) {
                const auto ink = [](QRgb p) { return qAlpha(p) > 128; };
                const int before = countPixels(plain, ink);
                const int after = countPixels(drawn, ink);
                // The count of pixels above half alpha changes by at most a quarter. The summed
                // difference, taken in whole 255 steps, must still exceed half that count: the ink
                // moved, it was not lost.
                EXPECT_LE(std::abs(after - before), before / 4) << "scattered, not lost";
                EXPECT_GT(difference(plain, drawn) / 255, countPixels(plain, ink) / 2);
            }},
        EffectCase {"angle", kSong, [](TextEffects &e) { e.angle = 90; },
            [](const QImage &plain, const QImage &drawn) {
                EXPECT_GT(plain.width(), plain.height());
                // The plain text is wider than tall, and a quarter turn makes it taller than wide.
                EXPECT_GT(drawn.height(), drawn.width());
            }},
        EffectCase {"outline", kHei, [](TextEffects &e) { e.outline = true; },
            [](const QImage &plain, const QImage &drawn) {
                const auto opaque = [](QRgb p) { return qAlpha(p) > 200; };
                // The outline leaves fewer than three quarters of the plain opaque pixels, but it
                // still leaves some.
                EXPECT_LT(countPixels(drawn, opaque), countPixels(plain, opaque) * 3 / 4);
                EXPECT_GT(countPixels(drawn, opaque), 0);
            }},
        EffectCase {"horz_mirror", kSong, [](TextEffects &e) { e.horzMirror = true; },
            [](const QImage &plain, const QImage &drawn) {
                // Mirroring the drawn image back must come at least four times closer to the plain
                // image than the drawn one is.
                EXPECT_LT(
                    difference(drawn.mirrored(true, false), plain) * 4, difference(drawn, plain));
            }},
        EffectCase {"vert_mirror", kSong, [](TextEffects &e) { e.vertMirror = true; },
            [](const QImage &plain, const QImage &drawn) {
                EXPECT_LT(
                    difference(drawn.mirrored(false, true), plain) * 4, difference(drawn, plain));
            }},
        EffectCase {"shadow", kSong,
            [](TextEffects &e) {
                e.shadow = true;
                e.shadowColor = 0xFF0000;
                e.shadowAlpha = 100;
                e.shadowBlur = 0;
                e.shadowOffsetX = 6;
                e.shadowOffsetY = 6;
            },
            [](const QImage &plain, const QImage &drawn) {
                // Offsets of 6 grow the image by 6 each way and move the ink's bottom-right corner
                // by (6, 6). shadowColor 0xFF0000 is blue, so over 100 pure opaque blue pixels
                // must show.
                EXPECT_EQ(drawn.size(), plain.size() + QSize(6, 6));
                // Hard blue shadow below and right of the red text.
                const auto blue
                    = [](QRgb p) { return qAlpha(p) == 255 && qBlue(p) == 255 && qRed(p) == 0; };
                EXPECT_GT(countPixels(drawn, blue), 100);
                EXPECT_EQ(
                    inkBounds(drawn).bottomRight(), inkBounds(plain).bottomRight() + QPoint(6, 6));
            }},
        EffectCase {"soft_shadow_at_half_alpha", kSong,
            [](TextEffects &e) {
                e.shadow = true;
                e.shadowAlpha = 50;
                e.shadowColor = 0;
            },
            [](const QImage &plain, const QImage &drawn) {
                (void)plain;
                // Where only shadow lies its alpha stays under half.
                const QRect ink = inkBounds(drawn);
                // The ink box's bottom-right corner is taken as lying in the shadow alone. At
                // shadowAlpha 50, its alpha may not exceed 128.
                const QRgb corner = drawn.pixel(ink.right(), ink.bottom());
                EXPECT_LE(qAlpha(corner), 128);
            }},
        EffectCase {"gradual_left_to_right", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                // The leftmost and rightmost eighths of the ink: the start colour, red, must lead
                // on the left, and the end colour, blue, on the right.
                const QColor first = meanInk(drawn, ink.adjusted(0, 0, -ink.width() * 7 / 8, 0));
                const QColor last = meanInk(drawn, ink.adjusted(ink.width() * 7 / 8, 0, 0, 0));
                EXPECT_GT(first.red(), 200);
                EXPECT_LT(first.blue(), 60);
                EXPECT_GT(last.blue(), 200);
                EXPECT_LT(last.red(), 60);
            }},
        EffectCase {"gradual_right_to_left", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
                e.gradualStyle = GradualStyle::RightToLeft;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                // The same colours reversed: blue in the left eighth, red in the right one.
                EXPECT_GT(meanInk(drawn, ink.adjusted(0, 0, -ink.width() * 7 / 8, 0)).blue(), 200);
                EXPECT_GT(meanInk(drawn, ink.adjusted(ink.width() * 7 / 8, 0, 0, 0)).red(), 200);
            }},
        EffectCase {"gradual_top_to_bottom", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
                e.gradualStyle = GradualStyle::TopToBottom;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                // Top and bottom quarters of the ink, each compared by which of red and blue is
                // stronger.
                const QColor top = meanInk(drawn, ink.adjusted(0, 0, 0, -ink.height() * 3 / 4));
                const QColor bottom = meanInk(drawn, ink.adjusted(0, ink.height() * 3 / 4, 0, 0));
                EXPECT_GT(top.red(), top.blue());
                EXPECT_GT(bottom.blue(), bottom.red());
            }},
        EffectCase {"gradual_bottom_to_top", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
                e.gradualStyle = GradualStyle::BottomToTop;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                const QColor top = meanInk(drawn, ink.adjusted(0, 0, 0, -ink.height() * 3 / 4));
                const QColor bottom = meanInk(drawn, ink.adjusted(0, ink.height() * 3 / 4, 0, 0));
                // Blue must be stronger at the top and red at the bottom.
                EXPECT_GT(top.blue(), top.red());
                EXPECT_GT(bottom.red(), bottom.blue());
            }},
        EffectCase {"gradual_centre_to_sides", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
                e.gradualStyle = GradualStyle::CenterToLR;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                const int w = ink.width();
                // The end colour, blue, lies in both outer eighths, and the start colour, red, in
                // the middle fifth, from 2/5 to 3/5 of the width.
                EXPECT_GT(meanInk(drawn, ink.adjusted(0, 0, -w * 7 / 8, 0)).blue(), 180);
                EXPECT_GT(meanInk(drawn, ink.adjusted(w * 7 / 8, 0, 0, 0)).blue(), 180);
                EXPECT_GT(meanInk(drawn, ink.adjusted(w * 2 / 5, 0, -w * 2 / 5, 0)).red(), 180);
            }},
        EffectCase {"gradual_centre_to_top_and_bottom", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0x0000FF;
                e.gradualEndColor = 0xFF0000;
                e.gradualStyle = GradualStyle::CenterToTB;
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                // The middle fifth of the height must hold more of the start colour, red, than of
                // blue.
                const QColor middle = meanInk(
                    drawn, ink.adjusted(0, ink.height() * 2 / 5, 0, -ink.height() * 2 / 5));
                EXPECT_GT(middle.red(), middle.blue());
            }},
        EffectCase {"texture_tiled", kHei,
            [](TextEffects &e) {
                e.texture = true;
                e.texturePicture = Picture::fromImage(solid(Qt::green));
            },
            [](const QImage &, const QImage &drawn) {
                // A tiled plain picture turns every opaque pixel of the ink green.
                EXPECT_EQ(meanInk(drawn, drawn.rect()), QColor(Qt::green));
            }},
        EffectCase {"texture_stretched_keeps_picture_layout", kHei,
            [](TextEffects &e) {
                // A 2 by 1 picture, green on the left and blue on the right. Stretched over the
                // ink, it must keep green in the left quarter and blue in the right one.
                QImage halves(2, 1, QImage::Format_RGB32);
                halves.setPixel(0, 0, qRgb(0, 255, 0));
                halves.setPixel(1, 0, qRgb(0, 0, 255));
                e.texture = true;
                e.textureMode = TextureMode::Stretched;
                e.texturePicture = Picture::fromImage(halves);
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                EXPECT_GT(meanInk(drawn, ink.adjusted(0, 0, -ink.width() * 3 / 4, 0)).green(), 200);
                EXPECT_GT(meanInk(drawn, ink.adjusted(ink.width() * 3 / 4, 0, 0, 0)).blue(), 200);
            }},
        EffectCase {"texture_center_leaves_the_ends_in_colour", kHei,
            [](TextEffects &e) {
                e.texture = true;
                e.textureMode = TextureMode::Center;
                // A 40-pixel-wide picture centred on the text leaves the left eighth in the font's
                // red, yet still covers more than 20 pixels with exact green.
                e.texturePicture = Picture::fromImage(solid(Qt::green, QSize(40, 200)));
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                EXPECT_EQ(
                    meanInk(drawn, ink.adjusted(0, 0, -ink.width() * 7 / 8, 0)), QColor(Qt::red));
                EXPECT_GT(countPixels(drawn,
                              [](QRgb p) { return qAlpha(p) == 255 && p == qRgb(0, 255, 0); }),
                    20);
            }},
        EffectCase {"texture_normal_starts_top_left", kHei,
            [](TextEffects &e) {
                e.texture = true;
                e.textureMode = TextureMode::Normal;
                // A 60-pixel-wide picture placed from the top left colours the left eighth green
                // and ends before the right eighth, which stays red.
                e.texturePicture = Picture::fromImage(solid(Qt::green, QSize(60, 200)));
            },
            [](const QImage &, const QImage &drawn) {
                const QRect ink = inkBounds(drawn);
                EXPECT_EQ(
                    meanInk(drawn, ink.adjusted(0, 0, -ink.width() * 7 / 8, 0)), QColor(Qt::green));
                EXPECT_EQ(
                    meanInk(drawn, ink.adjusted(ink.width() * 7 / 8, 0, 0, 0)), QColor(Qt::red));
            }},
        EffectCase {"gradual_and_texture_texture_wins", kHei,
            [](TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0xFF0000;
                e.texture = true;
                e.texturePicture = Picture::fromImage(solid(Qt::green));
            },
            [](const QImage &, const QImage &drawn) {
                // With both effects on, the texture is drawn and the gradient is not.
                EXPECT_EQ(meanInk(drawn, drawn.rect()), QColor(Qt::green));
            }}),
    [](const ::testing::TestParamInfo<EffectCase> &info) { return std::string(info.param.name); });

TEST_F(LabelTest, TextureWithoutPictureDrawsTheColour)
{
    AALabel label;
    label.setLabelFont(font(kHei, 48, 0x0000FF));
    TextEffects e = noShadow();
    e.texture = true;
    label.setEffects(e);
    label.setText(kText);
    // Texture on with no picture falls back to the font colour, 0x0000FF, which is red.
    EXPECT_EQ(meanInk(paint(label), label.rect()), QColor(Qt::red));
}

TEST(TextRender, HighDensityCacheHasTwiceThePixels)
{
    const QFont f = labelQFont(font(QStringLiteral("DejaVu Sans"), 30), 96);
    const TextEffects e; // shadow as built
    const TextGeometry g = measureText(kText, f, e);
    // One pixel is added to the fractional content size, so the edges are not cut when rounding.
    const QSize size = g.contentRect.size().toSize() + QSize(1, 1);
    const QImage one = renderText(g, kText, f, 0, e, size, 1.0, false);
    const QImage two = renderText(g, kText, f, 0, e, size, 2.0, false);
    // At ratio 2, the image has twice the pixels each way and carries that ratio. The ink above
    // half alpha doubles in size, within 4 pixels.
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 2.0);
    const QRect a = inkBounds(one, 128);
    const QRect b = inkBounds(two, 128);
    EXPECT_NEAR(b.width(), 2 * a.width(), 4);
    EXPECT_NEAR(b.height(), 2 * a.height(), 4);
}

// A window of the label holds exactly that part of the whole image, effects
// that spread and the shadow included.
TEST(TextRender, AWindowHoldsThatPartOfTheWholeImage)
{
    const QFont f = labelQFont(font(QStringLiteral("DejaVu Sans"), 45), 96);
    struct Case
    {
        const char *name;
        std::function<void(TextEffects &)> set;
        bool glyphs = false;
    };
    const Case cases[] = {
        {"plain", [](TextEffects &e) { e.shadow = false; }},
        {"plain from glyphs", [](TextEffects &e) { e.shadow = false; }, true},
        {"shadow as built", [](TextEffects &) {}},
        {"shadow as built from glyphs", [](TextEffects &) {}, true},
        {"wide soft shadow",
            [](TextEffects &e) {
                e.shadowBlur = 200;
                e.shadowOffsetX = 12;
                e.shadowOffsetY = -7;
            }},
        {"blur and outline, turned",
            [](TextEffects &e) {
                e.blur = 120;
                e.outline = true;
                e.angle = 30;
            }},
        {"gradient", [](TextEffects &e) { e.gradual = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextEffects e;
        c.set(e);
        const TextGeometry g = measureText(kText, f, e);
        const QSize size = g.contentRect.size().toSize() + QSize(1, 1);
        for (const qreal dpr : {1.0, 2.0}) {
            GlyphCache cache;
            // A null cache means each rendering starts from scratch. Otherwise one cache serves
            // the whole image and every window at that ratio.
            GlyphCache *glyphs = c.glyphs ? &cache : nullptr;
            const QImage whole = renderText(g, kText, f, 0xC08040, e, size, dpr, false, glyphs);
            // In logical pixels: the left half, a small window at an odd place inside, and the
            // bottom-right corner.
            const QRect windows[] = {
                {0, 0, size.width() / 2, size.height()},
                {size.width() / 3 + 1, size.height() / 4 + 3, 37, 23},
                {size.width() - 50, size.height() - 20, 50, 20},
            };
            for (const QRect &w : windows) {
                const QImage part
                    = renderText(g, kText, f, 0xC08040, e, size, dpr, false, glyphs, w);
                // Both corner and size scale by dpr. A 37 by 23 window at ratio 2, for example, is
                // 74 by 46 device pixels.
                const QRect device(w.topLeft() * dpr, w.size() * dpr);
                ASSERT_EQ(part.size(), device.size());
                QImage expected = whole.copy(device);
                expected.setDevicePixelRatio(dpr);
                // A wide blur is resampled to the size of what it blurs, so a
                // part may differ by a level here and there; a misplaced part
                // differs by far more.
                EXPECT_LE(difference(part, expected), device.width() * device.height() * 4)
                    << w.x() << "," << w.y() << " at " << dpr;
            }
        }
    }
}

// A label far larger than its parent keeps only what the parent shows, and
// follows when it moves.
TEST_F(LabelTest, AHugeLabelCachesOnlyWhatItsParentShows)
{
    QWidget parent;
    parent.resize(400, 300);
    auto *label = new AALabel(&parent);
    label->setTransparent(true);
    label->setLabelFont(font(kSong, 1500));
    label->setText(kText);
    label->move(-50, -900); // the parent shows a part of the first glyph
    // The windowed cache is used only above kWholeCachePixels, and 1500-point text ensures that.
    ASSERT_GT(qint64(label->width()) * label->height(), AALabel::kWholeCachePixels);
    parent.show();
    const QImage shown = parent.grab().toImage();
    // The window is what the parent shows, in the label's own coordinates. With the label at (-50,
    // -900), the parent's 400 by 300 starts at (50, 900).
    EXPECT_EQ(label->labelImage().window(), QRect(50, 900, 400, 300));
    // The cached image is no larger than the parent in device pixels, rounded up.
    EXPECT_LE(label->labelImage().image().width(), qCeil(400 * parent.devicePixelRatioF()));
    EXPECT_LE(label->labelImage().image().height(), qCeil(300 * parent.devicePixelRatioF()));
    EXPECT_GT(maxAlpha(label->labelImage().image()), 0)
        << "the glyphs that reach the parent are drawn";

    // After the move to (-1000, -200), a fresh grab must shift the window to (1000, 200).
    label->move(-1000, -200);
    parent.grab();
    EXPECT_EQ(label->labelImage().window(), QRect(1000, 200, 400, 300));
}

// ---- robustness against what a damaged settings file can hold

// A stored size is kept as it is; what is drawn stays readable and bounded.
TEST(TextGeometry, StoredFontSizesGiveReadableBoundedText)
{
    struct Case
    {
        int stored, points;
    };
    // labelPoints takes the magnitude of the stored size, gives 48 for zero and caps at 1500.
    // int's minimum, whose magnitude no int holds, still gives 1500.
    const Case cases[] = {
        {30, 30},
        {1, 1},
        {0, 48}, // a default size, not a dot
        {-30, 30}, // the magnitude
        {-1, 1},
        {1500, 1500},
        {999999999, 1500},
        {std::numeric_limits<int>::max(), 1500},
        {std::numeric_limits<int>::min(), 1500},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(labelPoints(c.stored), c.points) << c.stored;
        const QFont f = labelQFont(font(QStringLiteral("DejaVu Sans"), c.stored), 72);
        // With 72 passed to labelQFont, the font's pixel size equals the points.
        EXPECT_EQ(f.pixelSize(), c.points) << c.stored;
    }
}

TEST_F(LabelTest, ExtremeSettingsDrawSafely)
{
    struct Case
    {
        const char *name;
        int size;
        qint16 angle;
        int repeat;
    };
    const Case cases[] = {
        {"size zero", 0, 0, 1},
        {"negative size", -20, 0, 1},
        {"huge size", 100000, 0, 1},
        {"odd angle", 20, 32767, 1},
        {"long huge text", 1500, 45, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AALabel label;
        label.setLabelFont(font(kSong, c.size));
        TextEffects e;
        e.angle = c.angle;
        e.blur = 255;
        e.spray = 255;
        label.setEffects(e);
        label.setText(kText.repeated(c.repeat));
        // Each case only has to finish with a width of at least 1.
        EXPECT_GE(label.width(), 1);
        // Painting is skipped above 8 million pixels, to keep the image in memory small.
        if (label.width() * qint64(label.height())
            < 8'000'000) // a size we can afford to paint here
            paint(label);
        label.repaint();
    }
}

TEST_F(LabelTest, EmptyTextHasNoWidthAndDrawsNothing)
{
    AALabel label;
    label.setText(QString());
    // An empty text takes no width but keeps a height. Forced to 50 by 50, it paints nothing.
    EXPECT_EQ(label.width(), 0);
    EXPECT_GT(label.height(), 0);
    label.resize(50, 50);
    EXPECT_EQ(maxAlpha(paint(label)), 0);
}

// ---- colours that follow the system

TEST_F(LabelTest, SystemColourIsResolvedWhenPainting)
{
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Text, QColor(0, 160, 0));
    QApplication::setPalette(palette);

    AALabel label;
    // The test expects this value to draw in the application palette's Text colour.
    label.setLabelFont(font(kHei, 40, static_cast<qint32>(0xFF000008u))); // window text
    label.setEffects(noShadow());
    label.setText(kText);
    EXPECT_EQ(meanInk(paint(label), label.rect()), QColor(0, 160, 0));

    palette.setColor(QPalette::Text, QColor(0, 0, 200));
    QApplication::setPalette(palette);
    // Delivering the posted palette change lets the next paint use the new colour without a new
    // setLabelFont.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(meanInk(paint(label), label.rect()), QColor(0, 0, 200));
    // The palette belongs to the whole application, so it is put back for later tests.
    QApplication::setPalette(saved);
}

// ---- background

TEST_F(LabelTest, TransparentShowsTheParentOpaqueShowsWindowColour)
{
    QWidget board;
    board.resize(400, 200);
    QPalette bp = board.palette();
    bp.setColor(QPalette::Window, QColor(200, 0, 0));
    board.setPalette(bp);
    board.setAutoFillBackground(true);
    AALabel label(&board);
    label.setText(QStringLiteral("工"));
    QPalette lp = label.palette();
    lp.setColor(QPalette::Window, QColor(0, 0, 220));
    label.setPalette(lp);

    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        label.setTransparent(transparent);
        const QImage shot = board.grab().toImage();
        // A pixel just inside the label's top-left corner shows the board's red when the label is
        // transparent and the label's own blue when it is opaque.
        const QColor corner = shot.pixelColor(label.x() + 1, label.y() + 1);
        EXPECT_EQ(corner, transparent ? QColor(200, 0, 0) : QColor(0, 0, 220));
    }
}

// ---- mouse

class Recorder : public QWidget
{
public:
    // How many context-menu events and mouse presses reached this widget, the label's parent.
    int menus = 0;
    int presses = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *) override { ++menus; }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TEST_F(LabelTest, LeftClicksSignalRightClicksReachTheParent)
{
    Recorder board;
    board.resize(400, 200);
    AALabel label(&board);
    label.setText(kText);
    QSignalSpy clicked(&label, &AALabel::clicked);
    QSignalSpy doubled(&label, &AALabel::doubleClicked);

    // A left click emits clicked and does not reach the parent.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(board.presses, 0);

    // As a window system delivers it: press, release, double-click, release.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(doubled.count(), 1);
    EXPECT_EQ(clicked.count(), 2) << "the double-click's second release is no click";

    const int before = clicked.count();
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), before);
    // A right click emits nothing on the label and is passed to the parent as a press.
    EXPECT_EQ(board.presses, 1);

    QContextMenuEvent menu(
        QContextMenuEvent::Mouse, QPoint(10, 10), label.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&label, &menu);
    // A context-menu event sent to the label is handled by the parent.
    EXPECT_EQ(board.menus, 1);
}

TEST_F(LabelTest, ReleaseOutsideIsNoClick)
{
    AALabel label;
    label.setText(kText);
    QSignalSpy clicked(&label, &AALabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // Releasing 20 pixels past the right edge ends the press without a click.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 20, 5));
    EXPECT_EQ(clicked.count(), 0);
}

// ---- faces

TEST_F(LabelTest, ChineseFacesDrawRealGlyphs)
{
    // A missing glyph draws as an empty box: few pixels, in a rectangle. Real
    // glyphs of different characters differ from each other.
    for (const QString &face : {QStringLiteral("宋体"), QStringLiteral("楷体_GB2312"),
             QStringLiteral("黑体"), QStringLiteral("微软雅黑"), QStringLiteral("MS Sans Serif")}) {
        SCOPED_TRACE(face.toStdString());
        AALabel a;
        a.setLabelFont(font(face, 40));
        a.setEffects(noShadow());
        a.setText(QStringLiteral("天"));
        AALabel b;
        b.setLabelFont(font(face, 40));
        b.setEffects(noShadow());
        b.setText(QStringLiteral("秒"));
        // Equal sizes are checked first, because difference returns its maximum for unequal ones,
        // which would pass for the wrong reason.
        ASSERT_EQ(a.size(), b.size());
        // The two characters must differ by more than 200 pixels' worth of full channel change
        // (255 * 200), far beyond two near-identical boxes.
        EXPECT_GT(difference(paint(a), paint(b)), 255 * 200);
    }
}

// These faces have no bold of their own; bold must still be heavier, at the
// board's sizes too (48 pt is 64 px, where the renderer stopped emboldening).
TEST_F(LabelTest, BoldIsHeavierInFacesWithoutABold)
{
    // The summed alpha of every pixel, as a measure of how much ink was drawn.
    auto ink = [](const QImage &image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                sum += qAlpha(image.pixel(x, y));
        }
        return sum;
    };
    for (const char *face : {"宋体", "楷体", "黑体"}) {
        for (int size : {24, 48, 96}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(size));
            AALabel regular;
            regular.setLabelFont(font(QString::fromUtf8(face), size));
            regular.setEffects(noShadow());
            regular.setText(QStringLiteral("距离高考"));
            AALabel bold;
            LabelFont f = font(QString::fromUtf8(face), size);
            f.style = FontStyle::Bold;
            bold.setLabelFont(f);
            bold.setEffects(noShadow());
            bold.setText(QStringLiteral("距离高考"));
            // Bold must carry more than five quarters of the regular ink, for example over 125000
            // when the regular ink sums to 100000.
            EXPECT_GT(ink(paint(bold)), ink(paint(regular)) * 5 / 4);
        }
    }
}

TEST(FontSubstitution, InstalledFacesAreFoundByAnyOfTheirNames)
{
    // A Chinese locale lists the sans face under its Chinese name.
    const QList<FaceNames> installed = {
        {QStringLiteral("文泉驿微米黑"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("文泉驛微米黑")},
        {QStringLiteral("AR PL UMing CN")},
    };
    const struct
    {
        const char *name, *listed;
    } cases[] = {
        {"WenQuanYi Micro Hei", "文泉驿微米黑"},
        {"wenquanyi micro hei", "文泉驿微米黑"},
        {"文泉驛微米黑", "文泉驿微米黑"},
        {"AR PL UMing CN", "AR PL UMing CN"},
        {"AR PL UMing", ""}, // a name, not the start of one
        {"SimHei", ""},
    };
    for (const auto &c : cases) {
        // Any of a face's names matches, with letter case ignored, and the first name listed comes
        // back. AR PL UMing is only the start of an installed name and must not match.
        EXPECT_EQ(
            installedFaceName(QString::fromUtf8(c.name), installed), QString::fromUtf8(c.listed))
            << c.name;
    }

    // This machine's faces carry their other names too.
    const QList<FaceNames> here = installedFaces();
    // Checked on this machine's own list, skipping when the face is not installed.
    const QString listed = installedFaceName(QStringLiteral("WenQuanYi Micro Hei"), here);
    if (listed.isEmpty())
        GTEST_SKIP() << "font package missing";
    EXPECT_TRUE(QFontDatabase::families().contains(listed));
    EXPECT_EQ(installedFaceName(QStringLiteral("文泉驿微米黑"), here), listed);
}

TEST(FontSubstitution, WindowsFacesMapToInstalledChineseFaces)
{
    // Called here because a plain TEST has no suite setup.
    installFontSubstitutions();
    struct Case
    {
        const char *face;
        const char *family; // what the face must come out as, where installed
    };
    const Case cases[] = {
        {"宋体", "AR PL UMing"},
        {"楷体_GB2312", "AR PL UKai"},
        {"楷体", "AR PL UKai"},
        {"黑体", "WenQuanYi Micro Hei"},
        {"微软雅黑", "WenQuanYi Micro Hei"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        const QString face = QString::fromUtf8(c.face);
        ASSERT_FALSE(fontSubstitutesFor(face).isEmpty());
        // Skipped when the first substitute is not installed.
        if (!QFontDatabase::families().contains(fontSubstitutesFor(face).first()))
            GTEST_SKIP() << "font package missing";
        // startsWith allows a family such as AR PL UMing CN, which begins with the expected name.
        EXPECT_TRUE(QFontInfo(QFont(face)).family().startsWith(QString::fromUtf8(c.family)))
            << QFontInfo(QFont(face)).family().toStdString();
    }
    // A face with no substitution gets an empty list.
    EXPECT_TRUE(fontSubstitutesFor(QStringLiteral("Some Face")).isEmpty());
}

} // namespace
