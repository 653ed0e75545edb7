#pragma once

#include "platform/fontstyles.h"
#include "platform/seam.h"

#include <QString>

QString GetAppDir();
// Tests answer GetAppDir with a folder of their own.
Seam<QString()> &appDirSeam();
QString FontStyleToText(FontStyles styles);
FontStyles TextToFontStyle(const QString &text);
QString PadText(const QString &text, const QString &fill, int width, bool padRight);
