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
        bool sameCache; // the scaled image of the step before is reused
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

} // namespace
