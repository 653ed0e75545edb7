#pragma once

#include "platform/picture.h"

#include <QString>
#include <QtGlobal>

class IniFile;

enum class GradualStyle : quint8 {
    LeftToRight,
    RightToLeft,
    TopToBottom,
    BottomToTop,
    CenterToLR,
    CenterToTB
};
enum class TextureMode : quint8 { Tiled, Stretched, Center, Normal };

// The twenty text effects of a label, with their values as built, and its texture picture.
struct TextEffects
{
    quint8 alpha = 100;
    quint8 blur = 0;
    quint8 noise = 0;
    quint8 spray = 0;
    qint16 angle = 0;
    bool outline = false;
    bool horzMirror = false;
    bool vertMirror = false;
    bool shadow = true;
    quint8 shadowAlpha = 70;
    quint8 shadowBlur = 80;
    qint32 shadowColor = 0x444444;
    qint8 shadowOffsetX = 2;
    qint8 shadowOffsetY = 2;
    bool gradual = false;
    qint32 gradualStartColor = 0xFFFFFF;
    qint32 gradualEndColor = 0;
    GradualStyle gradualStyle = GradualStyle::LeftToRight;
    bool texture = false;
    TextureMode textureMode = TextureMode::Tiled;
    Picture texturePicture;

    bool operator==(const TextEffects &other) const;
};

// The effect persistence: the twenty keys in their fixed order, and back with the
// current values as defaults and the width rules of each key.
void writeTextEffects(IniFile &ini, const QString &section, const TextEffects &effects);
void readTextEffects(const IniFile &ini, const QString &section, TextEffects &effects);
