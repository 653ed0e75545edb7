#pragma once

#include <QString>

class AALabel;
class IniFile;

// A label's font, effects and texture picture in the settings file: the keys
// in `section`, the texture as <section>.jpg beside the settings file.
void WriteLabelFont(IniFile &ini, AALabel &label, const QString &section);
void ReadLabelFont(IniFile &ini, AALabel &label, const QString &section);
