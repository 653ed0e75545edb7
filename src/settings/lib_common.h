#pragma once

#include "platform/fontstyles.h"
#include "platform/seam.h"

#include <QString>

class IniFile;
class AALabel;

QString GetAppDir();
// Tests answer GetAppDir with a folder of their own.
Seam<QString()> &appDirSeam();
QString FontStyleToText(FontStyles styles);
FontStyles TextToFontStyle(const QString &text);
QString PadText(const QString &text, const QString &fill, int width, bool padRight);

// Defined with the label control in the widgets library (labelfont.cpp), which
// is what keeps settings free of widget code.
void WriteLabelFont(IniFile &ini, AALabel &label, const QString &section);
void ReadLabelFont(IniFile &ini, AALabel &label, const QString &section);
