/*
 * Checks that text composed from cached glyphs matches the same text drawn whole, and that the
 * glyph cache is kept correctly. `compare` scores two images pixel by pixel. `Rendering` builds a
 * label font, effects and geometry, then calls `renderText` with or without a `GlyphCache`. A null
 * cache draws the text whole; a cache makes the renderer compose. The parameterized cases vary
 * face, size, pixel ratio, alignment and shadow. Further tests check that whole-text effects
 * bypass the cache, that the cache is reused and dropped on a size change, that `AALabel` keeps up
 * with changing text, and how `addMaskInto` clips and saturates.
 */
#include "platform/fonts.h"
#include "widgets/aalabel.h"
#include "widgets/effectfilters.h"
#include "widgets/glyphcache.h"
#include "widgets/textpainting.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <ostream>

namespace {

// Digits repeat across this text, so the composed path draws the same cached glyph at several
// places.
const QString kDiff = QStringLiteral("1234天05时06分07秒");

struct Comparison
{
    int inked = 0; // pixels either image covers
    int off = 0; // pixels where a channel differs by more than a faint edge can
    // Largest single channel difference over all inked pixels; it stays 0 when the images match
    // exactly.
    int worst = 0;
};

// A pixel counts only when either image has alpha there, so the empty background does not dilute
// the score.
Comparison compare(const QImage &a, const QImage &b)
{
    Comparison c;
    if (a.size() != b.size()) {
        // `inked` stays 0 here, so a size mismatch also fails every `off <= inked / 500` check.
        c.off = c.worst = std::numeric_limits<int>::max();
        return c;
    }
    for (int y = 0; y < a.height(); ++y) {
        // Reading scan lines as `QRgb` assumes both images use a 32-bit pixel format.
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(p[x]) == 0 && qAlpha(q[x]) == 0)
                continue;
            ++c.inked;
            const int d = std::max(
                {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            c.worst = std::max(c.worst, d);
            // Only differences above 24 count: a channel off by 30 is counted, while an
            // antialiased edge off by 20 is not.
            c.off += d > 24 ? 1 : 0;
        }
    }
    return c;
}

struct Rendering
{
    QString face;
    int points = 48;
    QString text;
    qreal dpr = 1.0;
    bool alignRight = false;
    // The default does nothing, so `TextEffects` keeps its defaults unless a case overrides them.
    std::function<void(TextEffects &)> setup = [](TextEffects &) {};

    QImage render(GlyphCache *cache) const
    {
        LabelFont lf;
        lf.name = face;
        lf.size = points;
        lf.color = 0x30C0FF;
        const QFont f = labelQFont(lf, 96);
        TextEffects e;
        setup(e);
        const TextGeometry g = measureText(text, f, e);
        // Larger than the content, so placement by alignment is part of it.
        const QSize size = g.contentRect.size().toSize() + QSize(13, 7);
        // A null `cache` draws the text whole; any other cache makes the renderer compose the text
        // from kept glyphs.
        return renderText(g, text, f, lf.color, e, size, dpr, alignRight, cache);
    }
};

struct ComposeCase
{
    const char *name;
    Rendering r;
};

std::ostream &operator<<(std::ostream &os, const ComposeCase &c)
{
    return os << c.name;
}

class GlyphComposeTest : public ::testing::TestWithParam<ComposeCase>
{
protected:
    // Runs once before any case in the suite, so every face name is resolved the same way in each
    // rendering.
    static void SetUpTestSuite() { installFontSubstitutions(); }
};

// Composed from kept glyphs, the text looks as when drawn whole: a glyph out
// of place by a pixel, a shadow off its block or a lost baseline shift would
// put hundreds of pixels far off.
TEST_P(GlyphComposeTest, LooksLikeTheWholeTextDrawn)
{
    const Rendering &r = GetParam().r;
    const QImage whole = r.render(nullptr);
    GlyphCache cache;
    const QImage composed = r.render(&cache);
    ASSERT_FALSE(whole.isNull());
    // A non-empty cache proves the composed path really ran instead of silently drawing whole.
    EXPECT_GT(cache.count(), 0) << "the composition was not used";
    const Comparison c = compare(whole, composed);
    EXPECT_GT(c.inked, 100);
    // For example, with 30000 inked pixels, at most 60 may differ past the threshold.
    EXPECT_LE(c.off, c.inked / 500) << "worst channel difference " << c.worst;
    // The composed image must carry the requested pixel ratio, so 2.0 and 1.5 cases are placed
    // correctly on screen.
    EXPECT_DOUBLE_EQ(composed.devicePixelRatio(), r.dpr);
}

const QString kSong = QStringLiteral("宋体");

// Braces fill `Rendering` in field order: face, points, text, dpr, alignRight, setup. The name
// generator turns each `name` into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, GlyphComposeTest,
    ::testing::Values(ComposeCase {"as_built_72", {kSong, 72, kDiff}},
        ComposeCase {"high_density", {kSong, 36, kDiff, 2.0}},
        ComposeCase {"wide_shadow_reduced", {kSong, 160, QStringLiteral("05时06分")}},
        ComposeCase {"fractional_space",
            {QStringLiteral("微软雅黑"), 48, QStringLiteral("微软雅黑 星期四")}},
        ComposeCase {"proportional_latin_small",
            {QStringLiteral("MS Sans Serif"), 12, QStringLiteral("Wed 09:05:03 AVAfi")}},
        ComposeCase {"proportional_latin_large",
            {QStringLiteral("DejaVu Serif"), 90, QStringLiteral("Tuesday 17:41")}},
        ComposeCase {"right_aligned", {kSong, 40, kDiff, 1.0, true}},
        ComposeCase {
            "no_shadow", {kSong, 48, kDiff, 1.0, false, [](TextEffects &e) { e.shadow = false; }}},
        ComposeCase {"half_transparent_far_shadow",
            {kSong, 48, kDiff, 1.0, false,
                [](TextEffects &e) {
                    // Low alpha plus a large offset and blur push each glyph's shadow well outside
                    // its own block.
                    e.alpha = 40;
                    e.shadowOffsetX = -9;
                    e.shadowOffsetY = 12;
                    e.shadowBlur = 255;
                }}},
        ComposeCase {"hard_shadow",
            {kSong, 48, kDiff, 1.5, false, [](TextEffects &e) { e.shadowBlur = 0; }}},
        ComposeCase {"fallback_face_mix",
            {QStringLiteral("DejaVu Sans"), 60, QStringLiteral("Zeit 12时34分 ΔΩ")}}),
    [](const ::testing::TestParamInfo<ComposeCase> &info) { return std::string(info.param.name); });

// Effects that work across the whole text are drawn whole, and keep nothing.
TEST(GlyphCompose, WholeTextEffectsAreNotComposed)
{
    installFontSubstitutions();
    const std::vector<std::pair<const char *, std::function<void(TextEffects &)>>> cases = {
        {"angle", [](TextEffects &e) { e.angle = 30; }},
        {"mirror", [](TextEffects &e) { e.horzMirror = true; }},
        {"flip", [](TextEffects &e) { e.vertMirror = true; }},
        {"outline", [](TextEffects &e) { e.outline = true; }},
        {"gradient", [](TextEffects &e) { e.gradual = true; }},
        {"noise", [](TextEffects &e) { e.noise = 30; }},
        {"spray", [](TextEffects &e) { e.spray = 20; }},
        {"blur", [](TextEffects &e) { e.blur = 40; }},
    };
    // Each effect must leave the cache empty and give a bitwise-identical image to the whole
    // drawing.
    for (const auto &[name, setup] : cases) {
        Rendering r {kSong, 36, kDiff};
        r.setup = setup;
        GlyphCache cache;
        const QImage composed = r.render(&cache);
        EXPECT_EQ(cache.count(), 0) << name;
        EXPECT_EQ(composed, r.render(nullptr)) << name;
    }

    // Lines through the text, and line breaks, likewise.
    LabelFont lf;
    lf.name = kSong;
    // Underline applies only to the first text, because the loop clears `style` after each pass.
    lf.style = FontStyle::Underline;
    for (const QString &text : {kDiff, QStringLiteral("12\n34"), QStringLiteral("12\t34")}) {
        const QFont f = labelQFont(lf, 96);
        const TextEffects e;
        const TextGeometry g = measureText(text, f, e);
        GlyphCache cache;
        // No margin is added here, unlike `Rendering::render`.
        const QSize size = g.contentRect.size().toSize();
        const QImage composed = renderText(g, text, f, 0, e, size, 1.0, false, &cache);
        EXPECT_EQ(cache.count(), 0) << text.toStdString();
        EXPECT_EQ(composed, renderText(g, text, f, 0, e, size, 1.0, false)) << text.toStdString();
        // Clearing the style lets the newline and tab texts test line breaks on their own.
        lf.style = {};
    }
}

// A cache that served earlier texts gives what a fresh one gives, grows only
// by glyphs it has not seen, and forgets its glyphs when the font changes.
TEST(GlyphCompose, KeptGlyphsServeLaterTexts)
{
    installFontSubstitutions();
    GlyphCache cache;
    Rendering r {kSong, 48, kDiff};
    r.render(&cache);
    const qsizetype first = cache.count();

    // Same characters in a new order, so no glyph is added. The result must also equal one drawn
    // through an empty cache.
    r.text = QStringLiteral("4321天50时60分70秒"); // the same glyphs, other places
    const QImage again = r.render(&cache);
    EXPECT_EQ(cache.count(), first);
    GlyphCache fresh;
    EXPECT_EQ(again, r.render(&fresh));

    // Only the last digit changes, from 7 to 8; `kDiff` has no 8, so exactly one glyph is added.
    r.text = QStringLiteral("1234天05时06分08秒");
    r.render(&cache);
    EXPECT_EQ(cache.count(), first + 1);

    // A new size drops the old glyphs. Both texts have twelve distinct characters, so the count
    // returns to `first`.
    r.points = 49;
    r.render(&cache);
    EXPECT_EQ(cache.count(), first); // only the new size's glyphs
    EXPECT_GT(cache.bytes(), 0);
}

// A label whose text keeps changing draws each text as a label made for it does.
TEST(GlyphCompose, ChangingLabelMatchesAFreshLabel)
{
    installFontSubstitutions();
    LabelFont lf;
    lf.name = kSong;
    lf.size = 40;
    lf.color = 0xFFFFFF;
    // Renders the label on a transparent ARGB image of the label's own size, so both labels are
    // drawn alike.
    const auto draw = [](AALabel &label) {
        label.setTransparent(true);
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    AALabel changing;
    changing.setLabelFont(lf);
    changing.setText(kDiff);
    // Drawing once first means the later texts are drawn by a label that has already drawn another
    // text.
    draw(changing);
    // The texts change the last digit, change it again, and then change the length and several
    // glyphs at once.
    for (const QString &text : {QStringLiteral("1234天05时06分08秒"),
             QStringLiteral("1234天05时06分09秒"), QStringLiteral("999天23时59分59秒")}) {
        changing.setText(text);
        AALabel fresh;
        fresh.setLabelFont(lf);
        fresh.setText(text);
        const Comparison c = compare(draw(fresh), draw(changing));
        EXPECT_GT(c.inked, 100);
        EXPECT_LE(c.off, c.inked / 500) << text.toStdString() << " worst " << c.worst;
    }
}

// Glyph masks add up clipped to the target and saturate instead of wrapping.
TEST(MaskFilters, AddMaskIntoClipsAndSaturates)
{
    struct Case
    {
        QPoint at;
        int topLeft = 0; // the target's pixel (0, 0) after adding
        int changed = 0; // target pixels the mask changed
    };
    // The mask is 2×2 at 100; the target is 4×4 with 200 at (0, 0). At (-1, -1) only the mask's
    // bottom-right pixel lands, on (0, 0). At (3, 3) only (3, 3) is covered. At (4, 0) and (-2, 0)
    // the mask falls entirely outside.
    const Case cases[] = {
        {QPoint(0, 0), 255, 4}, // 200 + 100 saturates
        {QPoint(-1, -1), 255, 1},
        {QPoint(2, 2), 200, 4},
        {QPoint(3, 3), 200, 1},
        {QPoint(4, 0), 200, 0},
        {QPoint(-2, 0), 200, 0},
    };
    QImage mask(2, 2, QImage::Format_Alpha8);
    mask.fill(100);
    QImage before(4, 4, QImage::Format_Alpha8);
    before.fill(0);
    before.scanLine(0)[0] = 200;
    for (const Case &c : cases) {
        QImage target = before.copy();
        addMaskInto(target, c.at, mask);
        EXPECT_EQ(target.constScanLine(0)[0], c.topLeft) << c.at.x() << "," << c.at.y();
        int changed = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                changed += target.constScanLine(y)[x] != before.constScanLine(y)[x] ? 1 : 0;
        }
        EXPECT_EQ(changed, c.changed) << c.at.x() << "," << c.at.y();
    }
}

} // namespace
