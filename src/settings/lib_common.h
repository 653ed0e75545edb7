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

// A label's font, effects and texture picture in the settings file: the keys
// in `section`, the texture as <section>.jpg beside the settings file.
// Defined with the label control in the widgets library (labelfontstore.cpp),
// which is what keeps settings free of widget code.
void WriteLabelFont(IniFile &ini, AALabel &label, const QString &section);
void ReadLabelFont(IniFile &ini, AALabel &label, const QString &section);
