/*
 * Stores and loads a label's text effects as boolean and integer keys of one ini section. One
 * visitor walks the twenty fields in a fixed order. Writing widens each number to int. Reading
 * passes each field's current value as the default, truncates the result to the field's width, and
 * replaces enum values outside their range with the first enumerator. The texture picture is
 * compared but not stored here.
 */
#include "texteffects.h"

#include "settings/inifile.h"
#include "settings/settingsgroup.h"

#include <type_traits>

namespace {

// Each key keeps only the bits its field holds, so any number in the file
// lands in range: 356 is 100 for an 8-bit key, 255 is -1 for a signed one.
quint8 low8(int value)
{
    // Cast through unsigned so a negative number keeps its two's-complement bits: -1 gives 255.
    return static_cast<quint8>(static_cast<quint32>(value) & 0xFFu);
}

qint8 signed8(int value)
{
    // e.g. 200 gives -56, and 356 gives 100.
    return static_cast<qint8>(low8(value));
}

qint16 signed16(int value)
{
    // e.g. 65535 gives -1, and 70000 gives 4464.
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

namespace {

// Every key of the effects with its field, in the order they are written.
template<typename Effects, typename Visit> void eachEffectKey(Effects &e, Visit visit)
{
    using namespace labelkey;
    // A template, so the same order serves a const struct when writing and a mutable one when
    // reading; a new field needs a line here and in operator==.
    visit(alpha, e.alpha);
    visit(blur, e.blur);
    visit(noise, e.noise);
    visit(spray, e.spray);
    visit(angle, e.angle);
    visit(outline, e.outline);
    visit(horzMirror, e.horzMirror);
    visit(vertMirror, e.vertMirror);
    visit(shadow, e.shadow);
    visit(shadowAlpha, e.shadowAlpha);
    visit(shadowBlur, e.shadowBlur);
    visit(shadowColor, e.shadowColor);
    visit(shadowOffsetX, e.shadowOffsetX);
    visit(shadowOffsetY, e.shadowOffsetY);
    visit(gradual, e.gradual);
    visit(gradualStartColor, e.gradualStartColor);
    visit(gradualEndColor, e.gradualEndColor);
    visit(gradualStyle, e.gradualStyle);
    visit(texture, e.texture);
    visit(textureMode, e.textureMode);
}

// Reads a key into its field, as the field's type holds it; the field's value
// stands where the file holds none.
struct EffectReader
{
    const ConstSettingsGroup &group;

    // Each overload reads with the field's own value as the default, so a missing key leaves the
    // field as it was.
    void operator()(KeyName key, bool &field) const { field = group.read(key, field); }
    void operator()(KeyName key, quint8 &field) const { field = low8(group.read(key, int(field))); }
    void operator()(KeyName key, qint8 &field) const
    {
        field = signed8(group.read(key, int(field)));
    }
    void operator()(KeyName key, qint16 &field) const
    {
        field = signed16(group.read(key, int(field)));
    }
    // 32-bit colours are kept whole, with no truncation.
    void operator()(KeyName key, qint32 &field) const { field = group.read(key, int(field)); }
    void operator()(KeyName key, GradualStyle &field) const
    {
        const quint8 style = low8(group.read(key, int(field)));
        // Values 6 to 255 fall back to LeftToRight; e.g. 262 truncates to 6 and is replaced as
        // well.
        field = style < 6 ? static_cast<GradualStyle>(style) : GradualStyle::LeftToRight;
    }
    void operator()(KeyName key, TextureMode &field) const
    {
        const quint8 mode = low8(group.read(key, int(field)));
        // Values 4 to 255 fall back to Tiled.
        field = mode < 4 ? static_cast<TextureMode>(mode) : TextureMode::Tiled;
    }
};

} // namespace

void writeTextEffects(IniFile &ini, const QString &section, const TextEffects &e)
{
    SettingsGroup group(ini, section);
    // Fields arrive by value; bools are written as booleans, and every other type, both enums
    // included, as its int value.
    eachEffectKey(e, [&group](KeyName key, auto field) {
        if constexpr (std::is_same_v<decltype(field), bool>)
            group.write(key, field);
        else
            group.write(key, static_cast<int>(field));
    });
}

void readTextEffects(const IniFile &ini, const QString &section, TextEffects &e)
{
    // Fields whose keys the section lacks keep the values e held on entry.
    const ConstSettingsGroup group(ini, section);
    eachEffectKey(e, EffectReader {group});
}
