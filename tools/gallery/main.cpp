// orvane_gallery <folder>: every text effect of the label alone and a few
// together, each on a dark and a light ground, as PNG files in <folder>, plus
// contact sheets of all of them. Run with QT_QPA_PLATFORM=offscreen.

#include "platform/fonts.h"
#include "widgets/aalabel.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// The name serves as caption and file name; setup changes the font and effects from their built
// values.
struct Case
{
    QString name;
    QString text;
    std::function<void(LabelFont &, TextEffects &)> setup;
};

// ring lies between 0 and 1, a sine of x bent by a sine of y, so red runs 150 to 230, green 90 to
// 140 and blue 30 to 50.
QImage woodTexture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double ring = std::sin((x * 0.35) + 3 * std::sin(y * 0.13)) * 0.5 + 0.5;
            const int r = 150 + static_cast<int>(80 * ring);
            const int g = 90 + static_cast<int>(50 * ring);
            const int b = 30 + static_cast<int>(20 * ring);
            image.setPixel(x, y, qRgb(r, g, b));
        }
    }
    // A blue corner mark shows where the picture starts and how it is laid out.
    QPainter p(&image);
    p.fillRect(0, 0, 12, 12, QColor(40, 90, 220));
    return image;
}

// The label sits 20 pixels from the left and 26 from the top under its caption; the image adds 40
// to the label's width, but is at least 260 wide, and adds 46 to its height.
QImage renderOn(AALabel &label, const QColor &ground, const QColor &caption, const QString &name)
{
    const QSize content = label.size();
    QImage image(std::max(content.width() + 40, 260), content.height() + 46,
        QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    {
        QPainter p(&image);
        p.setPen(caption);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QPointF(8, 16), name);
        // Dotted frame: the label's own rectangle, to judge its autosize.
        p.setPen(QPen(QColor(128, 128, 128, 140), 1, Qt::DotLine));
        // Shrinking by one pixel puts the one-pixel frame on the label's outermost pixels instead
        // of one past them.
        p.drawRect(QRect(QPoint(20, 26), content).adjusted(0, 0, -1, -1));
    }
    // Only DrawChildren is passed, leaving out DrawWindowBackground, so the ground painted above
    // shows through the label; the empty region renders the whole widget.
    label.render(&image, QPoint(20, 26), QRegion(), QWidget::DrawChildren);
    return image;
}

// Sums sizes along the stacking axis and takes the largest across it; the minimum of 1 keeps the
// image valid for an empty list, and the grey fill shows where shorter images leave gaps.
QImage stack(const QList<QImage> &images, bool vertical)
{
    int w = 0;
    int h = 0;
    for (const QImage &i : images) {
        w = vertical ? std::max(w, i.width()) : w + i.width();
        h = vertical ? h + i.height() : std::max(h, i.height());
    }
    QImage out(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(90, 90, 90));
    QPainter p(&out);
    int at = 0;
    for (const QImage &i : images) {
        p.drawImage(vertical ? QPoint(0, at) : QPoint(at, 0), i);
        at += vertical ? i.height() : i.width();
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: orvane_gallery <output folder>\n";
        return 2;
    }
    // Called before any label is built.
    installFontSubstitutions();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    const QString diff = QStringLiteral("1234天05时06分07秒");
    const QString studio = QStringLiteral("Orvane工作室");
    const QString week = QStringLiteral("星期四");
    const Picture texture = Picture::fromImage(woodTexture());
    const qint32 white = 0xFFFFFF;
    const qint32 teal = 0xC0A000; // 0x00BBGGRR

    // The built effects have the shadow on, so single-effect cases turn it off to show only their
    // own effect.
    const auto noShadow = [](TextEffects &e) { e.shadow = false; };
    QList<Case> cases = {
        {"plain", studio, [&](LabelFont &, TextEffects &e) { noShadow(e); }},
        {"as_built_shadow", studio, [](LabelFont &, TextEffects &) {}},
        {"as_built_shadow_white", diff, [&](LabelFont &f, TextEffects &) { f.color = white; }},
        {"alpha_40", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.alpha = 40;
            }},
        {"blur_30", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.blur = 30;
            }},
        {"blur_100", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.blur = 100;
            }},
        {"noise_60", studio,
            [&](LabelFont &f, TextEffects &e) {
                noShadow(e);
                f.color = teal;
                e.noise = 60;
            }},
        {"spray_40", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.spray = 40;
            }},
        {"angle_30", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.angle = 30;
            }},
        {"angle_-90", week,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.angle = -90;
            }},
        {"outline", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.outline = true;
            }},
        {"horz_mirror", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.horzMirror = true;
            }},
        {"vert_mirror", studio,
            [&](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.vertMirror = true;
            }},
        {"shadow_hard", studio,
            [](LabelFont &, TextEffects &e) {
                e.shadowBlur = 0;
                e.shadowAlpha = 100;
                e.shadowOffsetX = 4;
                e.shadowOffsetY = 4;
            }},
        {"shadow_far_soft", studio,
            [](LabelFont &, TextEffects &e) {
                e.shadowBlur = 150;
                e.shadowAlpha = 90;
                e.shadowColor = 0;
                e.shadowOffsetX = 8;
                e.shadowOffsetY = 8;
            }},
        {"shadow_negative_offset", studio,
            [](LabelFont &f, TextEffects &e) {
                f.color = white;
                e.shadowColor = 0x0000C0;
                e.shadowOffsetX = -6;
                e.shadowOffsetY = -4;
                e.shadowAlpha = 100;
            }},
    };
    const char *gradualNames[] = {"left_to_right", "right_to_left", "top_to_bottom",
        "bottom_to_top", "center_to_lr", "center_to_tb"};
    // The cast takes the enum value from the index, so the names must stay in the order of the
    // values 0 to 5.
    for (int i = 0; i < 6; ++i) {
        cases.append({QStringLiteral("gradual_") + gradualNames[i], studio,
            [i, noShadow](LabelFont &, TextEffects &e) {
                noShadow(e);
                e.gradual = true;
                e.gradualStartColor = 0xFF8000; // blue
                e.gradualEndColor = 0x00C8FF; // amber
                e.gradualStyle = static_cast<GradualStyle>(i);
            }});
    }
    const char *textureNames[] = {"tiled", "stretched", "center", "normal"};
    for (int i = 0; i < 4; ++i) {
        cases.append({QStringLiteral("texture_") + textureNames[i], studio,
            [i, texture, noShadow](LabelFont &f, TextEffects &e) {
                noShadow(e);
                f.style = FontStyle::Bold;
                e.texture = true;
                e.texturePicture = texture;
                e.textureMode = static_cast<TextureMode>(i);
            }});
    }
    // These cases keep the built shadow, so each effect is seen combined with it.
    cases += QList<Case> {
        {"combo_title_as_built", QStringLiteral("距离高考还有"),
            [](LabelFont &, TextEffects &e) {
                e.gradual = true;
                e.gradualStartColor = 0;
                e.gradualEndColor = 255;
            }},
        {"combo_outline_gradual_angle", studio,
            [](LabelFont &, TextEffects &e) {
                e.outline = true;
                e.gradual = true;
                e.gradualStartColor = 0x00D7FF;
                e.gradualEndColor = 0x3030FF;
                e.angle = 12;
            }},
        {"combo_styles", QStringLiteral("Bold 斜体 Under"),
            [](LabelFont &f, TextEffects &) {
                f.style = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline
                    | FontStyle::StrikeOut;
            }},
        {"combo_texture_shadow_angle", week,
            [texture](LabelFont &f, TextEffects &e) {
                f.style = FontStyle::Bold;
                e.texture = true;
                e.texturePicture = texture;
                e.angle = -20;
                e.shadowOffsetX = 5;
                e.shadowOffsetY = 5;
            }},
        {"combo_blur_mirror_alpha", studio,
            [](LabelFont &, TextEffects &e) {
                e.blur = 15;
                e.horzMirror = true;
                e.alpha = 70;
            }},
        {"face_kai", QStringLiteral("楷体 二〇一〇年"),
            [](LabelFont &f, TextEffects &) { f.name = QStringLiteral("楷体_GB2312"); }},
        {"face_hei_yahei", QStringLiteral("微软雅黑 星期四"),
            [](LabelFont &f, TextEffects &) { f.name = QStringLiteral("微软雅黑"); }},
        {"face_ms_sans_small", QStringLiteral("MS Sans Serif 12 pt 中文"),
            [](LabelFont &f, TextEffects &) {
                f.name = QStringLiteral("MS Sans Serif");
                f.size = 12;
            }},
        {"size_160_as_built", QStringLiteral("05时06分"),
            [](LabelFont &f, TextEffects &) { f.size = 160; }},
        {"size_9_as_built", diff, [](LabelFont &f, TextEffects &) { f.size = 9; }},
    };

    QList<QImage> rows;
    // Starts with one empty sheet so the first row has a sheet to join.
    QList<QList<QImage>> sheets(1);
    int sheetHeight = 0;
    for (const Case &c : cases) {
        AALabel label;
        label.setTransparent(true);
        LabelFont font;
        TextEffects effects;
        c.setup(font, effects);
        label.setLabelFont(font);
        label.setEffects(effects);
        label.setText(c.text);
        // Each case renders twice, on a dark and a light ground, placed side by side in one row.
        const QImage dark = renderOn(label, QColor(24, 28, 36), QColor(200, 200, 200), c.name);
        const QImage light = renderOn(label, QColor(240, 240, 236), QColor(60, 60, 60), c.name);
        const QImage row = stack({dark, light}, false);
        row.save(folder + QLatin1Char('/') + c.name + QStringLiteral(".png"));
        // Opens a new sheet when the row would push the current one past 1400 pixels; the
        // emptiness check keeps a tall row from leaving an empty sheet behind, so such a row gets
        // a sheet of its own.
        if (sheetHeight + row.height() > 1400 && !sheets.last().isEmpty()) {
            sheets.append(QList<QImage>());
            sheetHeight = 0;
        }
        sheets.last().append(row);
        sheetHeight += row.height();
    }
    for (int i = 0; i < sheets.size(); ++i)
        stack(sheets[i], true).save(folder + QStringLiteral("/sheet_%1.png").arg(i + 1));
    QTextStream(stdout) << cases.size() << " cases, " << sheets.size() << " sheets in " << folder
                        << "\n";
    return 0;
}
