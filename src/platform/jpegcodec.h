#pragma once

#include <QByteArray>
#include <QImage>

// JPEG through libjpeg directly, so that errors carry libjpeg's message number.
QByteArray encodeJpeg(const QImage &image, int quality = 90); // baseline, colour
QImage decodeJpeg(const QByteArray &data);                    // throws AppError "JPEG error #%d"
