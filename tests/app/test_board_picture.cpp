// The background picture control: fills its parent and stretches its picture,
// caching the scaled image per size.
#include "widgets/picturebox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

TEST(PictureBox, StretchesToItsSizeAndCachesPerSize)
{
    QWidget parent;
    parent.resize(200, 50);
    auto *box = new PictureBox(&parent);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    box->setPicture(picture);
    parent.show();

    struct Step
    {
        QSize parentSize;
        bool sameCache = false; // the scaled image of the step before is reused
    };
    const Step steps[]
        = {{{200, 50}, false}, {{200, 50}, true}, {{60, 300}, false}, {{60, 300}, true}};
    qint64 lastKey = 0;
    for (const Step &s : steps) {
        parent.resize(s.parentSize);
        const QImage shot = box->grab().toImage();
        EXPECT_EQ(box->geometry(), QRect(QPoint(0, 0), s.parentSize));
        const QImage &cache = box->scaledCache();
        EXPECT_EQ(cache.size(), s.parentSize) << "no aspect ratio kept";
        EXPECT_EQ(cache.cacheKey() == lastKey, s.sameCache);
        lastKey = cache.cacheKey();
        // the picture covers the whole control: blue in the far corner
        EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::blue));
    }

    box->setPicture(QImage());
    const QImage empty = box->grab().toImage();
    EXPECT_EQ(empty.pixelColor(5, 5), parent.palette().color(QPalette::Window));
}

// A picture handed over is kept in the screen's format with its colours.
TEST(PictureBox, TakenPicturesAreKeptInTheScreensFormat)
{
    struct Case
    {
        QImage::Format given = QImage::Format_Invalid;
        QColor color;
        QImage::Format kept = QImage::Format_Invalid;
    };
    const Case cases[] = {
        {QImage::Format_RGBX64, QColor(10, 200, 30), QImage::Format_RGB32},
        {QImage::Format_RGBA64, QColor(10, 200, 30, 128), QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_RGB888, QColor(250, 5, 90), QImage::Format_RGB32},
        {QImage::Format_ARGB32, QColor(0, 0, 255, 64), QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_RGB32, QColor(1, 2, 3), QImage::Format_RGB32},
    };
    for (const Case &c : cases) {
        PictureBox box;
        QImage picture(64, 32, c.given);
        picture.fill(c.color);
        const QImage expected = picture.convertToFormat(c.kept);
        box.setPicture(std::move(picture));
        EXPECT_EQ(box.picture().format(), c.kept) << c.given;
        EXPECT_EQ(box.picture(), expected) << c.given;
    }

    // A picture still held elsewhere is left as it is there.
    QImage shared(8, 8, QImage::Format_RGBX64);
    shared.fill(Qt::red);
    PictureBox box;
    box.setPicture(QImage(shared));
    EXPECT_EQ(shared.format(), QImage::Format_RGBX64);
    EXPECT_EQ(box.picture().format(), QImage::Format_RGB32);
}

} // namespace
