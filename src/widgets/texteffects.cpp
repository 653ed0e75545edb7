#include "texteffects.h"

#include "settings/inifile.h"

namespace {

// Each key keeps only the bits its field holds, so any number in the file
// lands in range: 356 is 100 for an 8-bit key, 255 is -1 for a signed one.
quint8 low8(int value)
{
    return static_cast<quint8>(static_cast<quint32>(value) & 0xFFu);
}

qint8 signed8(int value)
{
    return static_cast<qint8>(low8(value));
}

qint16 signed16(int value)
{
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint32>(value) & 0xFFFFu));
}

} // namespace

bool TextEffects::operator==(const TextEffects &o) const
{
    return alpha == o.alpha && blur == o.blur && noise == o.noise && spray == o.spray
        && angle == o.angle && outline == o.outline && horzMirror == o.horzMirror
        && vertMirror == o.vertMirror && shadow == o.shadow && shadowAlpha == o.shadowAlpha
        && shadowBlur == o.shadowBlur && shadowColor == o.shadowColor
        && shadowOffsetX == o.shadowOffsetX && shadowOffsetY == o.shadowOffsetY
        && gradual == o.gradual && gradualStartColor == o.gradualStartColor
        && gradualEndColor == o.gradualEndColor && gradualStyle == o.gradualStyle
        && texture == o.texture && textureMode == o.textureMode
        && texturePicture == o.texturePicture;
}

void writeTextEffects(IniFile &ini, const QString &section, const TextEffects &e)
{
    ini.writeInteger(section, QStringLiteral("Alpha"), e.alpha);
    ini.writeInteger(section, QStringLiteral("Blur"), e.blur);
    ini.writeInteger(section, QStringLiteral("Noise"), e.noise);
    ini.writeInteger(section, QStringLiteral("Spray"), e.spray);
    ini.writeInteger(section, QStringLiteral("Angle"), e.angle);
    ini.writeBool(section, QStringLiteral("Outline"), e.outline);
    ini.writeBool(section, QStringLiteral("HorzMirror"), e.horzMirror);
    ini.writeBool(section, QStringLiteral("VertMirror"), e.vertMirror);
    ini.writeBool(section, QStringLiteral("Shadow"), e.shadow);
    ini.writeInteger(section, QStringLiteral("ShadowAlpha"), e.shadowAlpha);
    ini.writeInteger(section, QStringLiteral("ShadowBlur"), e.shadowBlur);
    ini.writeInteger(section, QStringLiteral("ShadowColor"), e.shadowColor);
    ini.writeInteger(section, QStringLiteral("ShadowOffsetX"), e.shadowOffsetX);
    ini.writeInteger(section, QStringLiteral("ShadowOffsetY"), e.shadowOffsetY);
    ini.writeBool(section, QStringLiteral("Gradual"), e.gradual);
    ini.writeInteger(section, QStringLiteral("GradualStartColor"), e.gradualStartColor);
    ini.writeInteger(section, QStringLiteral("GradualEndColor"), e.gradualEndColor);
    ini.writeInteger(section, QStringLiteral("GradualStyle"), static_cast<int>(e.gradualStyle));
    ini.writeBool(section, QStringLiteral("Texture"), e.texture);
    ini.writeInteger(section, QStringLiteral("TextureMode"), static_cast<int>(e.textureMode));
}

void readTextEffects(const IniFile &ini, const QString &section, TextEffects &e)
{
    const auto u8 = [&](const char *key, quint8 current) {
        return low8(ini.readInteger(section, QLatin1String(key), current));
    };
    const auto flag = [&](const char *key, bool current) {
        return ini.readBool(section, QLatin1String(key), current);
    };
    const auto whole = [&](const char *key, qint32 current) {
        return ini.readInteger(section, QLatin1String(key), current);
    };

    e.alpha = u8("Alpha", e.alpha);
    e.blur = u8("Blur", e.blur);
    e.noise = u8("Noise", e.noise);
    e.spray = u8("Spray", e.spray);
    e.angle = signed16(whole("Angle", e.angle));
    e.outline = flag("Outline", e.outline);
    e.horzMirror = flag("HorzMirror", e.horzMirror);
    e.vertMirror = flag("VertMirror", e.vertMirror);
    e.shadow = flag("Shadow", e.shadow);
    e.shadowAlpha = u8("ShadowAlpha", e.shadowAlpha);
    e.shadowBlur = u8("ShadowBlur", e.shadowBlur);
    e.shadowColor = whole("ShadowColor", e.shadowColor);
    e.shadowOffsetX = signed8(whole("ShadowOffsetX", e.shadowOffsetX));
    e.shadowOffsetY = signed8(whole("ShadowOffsetY", e.shadowOffsetY));
    e.gradual = flag("Gradual", e.gradual);
    e.gradualStartColor = whole("GradualStartColor", e.gradualStartColor);
    e.gradualEndColor = whole("GradualEndColor", e.gradualEndColor);
    const quint8 style = u8("GradualStyle", static_cast<quint8>(e.gradualStyle));
    e.gradualStyle = style < 6 ? static_cast<GradualStyle>(style) : GradualStyle::LeftToRight;
    e.texture = flag("Texture", e.texture);
    const quint8 mode = u8("TextureMode", static_cast<quint8>(e.textureMode));
    e.textureMode = mode < 4 ? static_cast<TextureMode>(mode) : TextureMode::Tiled;
}
