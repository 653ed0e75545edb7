
#include "aalabel.h"
#include "platform/apperror.h"
#include "platform/atomicfile.h"
#include "platform/jpegcodec.h"
#include "platform/picture.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "settings/settingsgroup.h"
#include "settings/settingslocation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// Textures lie beside the settings file in use, wherever that is.
QString texturePath(const IniFile &ini, const QString &section)
{
    return besideSettings(ini.path(), section + QStringLiteral(".jpg"));
}

QByteArray textureJpeg(const Picture &picture)
{
    switch (picture.kind()) {
    case Picture::Kind::Jpeg:
        // The compressed data as loaded: no second loss of quality.
        if (!picture.jpegData().isEmpty())
            return picture.jpegData();
        return encodeJpeg(picture.image(), 90);
    case Picture::Kind::Bitmap:
        return encodeJpeg(picture.image(), 90);
    default:
        throw AppError(QStringLiteral("Cannot assign a %1 to a %2")
                           .arg(picture.className(), QStringLiteral("TJPEGImage")));
    }
}

void saveTexture(const QString &path, const QByteArray &bytes)
{
    // A rename would replace a read-only file as easily as any other; it is
    // refused by its mode bits, like the settings file, for root as well.
    if (!canReplaceFile(path))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(EACCES))));
    // Through a temporary file and a rename: a failed write keeps the texture
    // file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

} // namespace

void WriteLabelFont(IniFile &ini, AALabel &label, const QString &section)
{
    const LabelFont &font = label.labelFont();
    SettingsGroup group(ini, section);
    group.write(labelkey::fontSize, font.size);
    group.write(labelkey::fontName, font.name);
    group.write(labelkey::fontColor, font.color);
    group.write(labelkey::fontStyle, FontStyleToText(font.style));

    // The picture is kept whether or not the texture effect is on.
    const Picture &picture = label.effects().texturePicture;
    if (!picture.isEmpty())
        saveTexture(texturePath(ini, section), textureJpeg(picture));

    writeTextEffects(ini, section, label.effects());
}

void ReadLabelFont(IniFile &ini, AALabel &label, const QString &section)
{
    LabelFont font = label.labelFont();
    const ConstSettingsGroup group(ini, section);
    font.name = group.read(labelkey::fontName);
    font.size = group.read(labelkey::fontSize);
    font.color = group.read(labelkey::fontColor);
    font.style = TextToFontStyle(group.read(labelkey::fontStyle));
    label.setLabelFont(font);

    TextEffects effects = label.effects();
    readTextEffects(ini, section, effects);
    // In force before the texture file is read, whose loader may throw.
    label.setEffects(effects);

    if (!effects.texture)
        return;
    const QString path = texturePath(ini, section);
    if (!QFileInfo(path).isFile())
        return;
    try {
        label.setTexturePicture(loadPictureFile(path));
    } catch (const AppError &e) {
        // The decoder's text alone does not say which of six files is damaged.
        throw AppError(QStringLiteral("Texture file \"%1\": %2")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(path)), e.text()));
    }
}
