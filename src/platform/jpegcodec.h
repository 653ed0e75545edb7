#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// JPEG through libjpeg directly, so that errors carry libjpeg's message number.
QByteArray encodeJpeg(const QImage &image, int quality = 90); // baseline, colour
QImage decodeJpeg(const QByteArray &data); // throws AppError "JPEG error #%d"

// Decoding refuses pictures beyond this many pixels before allocating anything,
// so a forged header costs neither minutes nor gigabytes.
constexpr qint64 kMaxPicturePixels = 50'000'000;
// A progressive file may hold any number of scans; real ones hold a dozen.
constexpr int kMaxJpegScans = 500;
// The blocks of all scans together: a largest picture with about fifteen
// full scans, a fraction of a second of decoding. Real files stay far below.
constexpr qint64 kMaxJpegScanBlocks = 40'000'000;
