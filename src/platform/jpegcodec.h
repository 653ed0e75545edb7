#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// JPEG through libjpeg directly, so that errors carry libjpeg's message number.
QByteArray encodeJpeg(const QImage &image, int quality = 90); // baseline, colour
// Throws AppError "JPEG error #%d". A picture larger than `shown` both ways is
// decoded at the smallest scale of 1/8, 2/8, ... 7/8 that still covers `shown`
// (libjpeg scales in the inverse transform: a large photo costs no more pixels
// than the screen it is shown on); an empty `shown` decodes at full size.
QImage decodeJpeg(const QByteArray &data, QSize shown = QSize());

// Decoding refuses pictures beyond this many pixels (as decoded, after scaling)
// before allocating anything, so a forged header costs neither minutes nor
// gigabytes.
constexpr qint64 kMaxPicturePixels = 50'000'000;
// A progressive file may hold any number of scans; real ones hold a dozen.
constexpr int kMaxJpegScans = 500;
// The blocks of all scans together: a largest picture with about fifteen
// full scans, a fraction of a second of decoding. Real files stay far below.
constexpr qint64 kMaxJpegScanBlocks = 40'000'000;
