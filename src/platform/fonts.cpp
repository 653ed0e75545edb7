/*
 * Maps Windows Chinese and UI font names to faces commonly installed on Linux and registers them
 * as QFont substitutions. installedFaces lists each installed family with all its names: Qt's name
 * first, widened by fontconfig's names in other languages. installedFaceName matches any of those
 * names case-insensitively and returns the Qt name. installFontSubstitutions goes through the
 * table and adds substitutes only for faces that are not installed. It queries QFontDatabase, so
 * it needs an existing GUI application.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>

#ifdef ORVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Every name in faces shares the same ordered substitutes, and earlier substitutes are preferred.
struct Substitution
{
    QStringList faces;
    QStringList substitutes;
};

const QList<Substitution> &substitutionTable()
{
    static const QList<Substitution> table = {
        {{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"),
             QStringLiteral("NSimSun")},
            {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                QStringLiteral("WenQuanYi Micro Hei")}},
        {{QStringLiteral("楷体_GB2312"), QStringLiteral("楷体"), QStringLiteral("KaiTi"),
             QStringLiteral("KaiTi_GB2312")},
            {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")}},
        {{QStringLiteral("仿宋_GB2312"), QStringLiteral("仿宋"), QStringLiteral("FangSong")},
            {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")}},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"),
             QStringLiteral("Microsoft YaHei")},
            {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN")}},
        // Latin UI faces: a plain sans, with a Chinese sans behind it for CJK text.
        {{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
             QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"),
             QStringLiteral("Tahoma")},
            {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")}},
    };
    return table;
}

} // namespace

QStringList fontSubstitutesFor(const QString &face)
{
    for (const Substitution &s : substitutionTable()) {
        // The first row holding the face wins. Case is ignored, so "simsun" finds the first row,
        // and an unknown face gives an empty list.
        if (s.faces.contains(face, Qt::CaseInsensitive))
            return s.substitutes;
    }
    return {};
}

QString installedFaceName(const QString &name, const QList<FaceNames> &installed)
{
    for (const FaceNames &face : installed) {
        // front() is the family name from Qt's database, so a match on a fontconfig name in
        // another language still returns a name Qt can resolve.
        if (face.contains(name, Qt::CaseInsensitive))
            return face.front();
    }
    return {};
}

QList<FaceNames> installedFaces()
{
    const QStringList listed = QFontDatabase::families();
    QList<FaceNames> faces;
    // Each entry starts with the name Qt lists, and installedFaceName relies on front() being that
    // name.
    for (const QString &family : listed)
        faces << FaceNames {family};
#ifdef ORVANE_HAVE_FONTCONFIG
    // The database lists each face under the name of the user's language only
    // ("文泉驿微米黑" under zh_CN, "WenQuanYi Micro Hei" under C); fontconfig
    // knows the others.
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    for (int i = 0; set && i < set->nfont; ++i) {
        QStringList names;
        FcChar8 *value = nullptr;
        // A fontconfig pattern holds one family string per index, 0, 1 and so on, which is read
        // until there is no match.
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &value) == FcResultMatch;
             ++k)
            names << QString::fromUtf8(reinterpret_cast<const char *>(value));
        // A fontconfig font joins an entry only when one of its names equals that entry's Qt name.
        // Its other names are then added without duplicates.
        for (FaceNames &face : faces) {
            if (!names.contains(face.front(), Qt::CaseInsensitive))
                continue;
            for (const QString &name : names) {
                if (!face.contains(name, Qt::CaseInsensitive))
                    face << name;
            }
        }
    }
    if (set)
        FcFontSetDestroy(set);
#endif
    return faces;
}

void installFontSubstitutions()
{
    // Qt emboldens a face without a bold only below 64 pixels; the board's text
    // is larger, and bold must show in 宋体 as in any face.
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");

    const QList<FaceNames> installed = installedFaces();
    for (const Substitution &s : substitutionTable()) {
        for (const QString &face : s.faces) {
            if (!installedFaceName(face, installed).isEmpty())
                continue; // the real face wins where it exists
            QStringList present;
            for (const QString &candidate : s.substitutes) {
                const QString name = installedFaceName(candidate, installed);
                // Two candidates may resolve to the same installed family, so present holds each
                // Qt name once, in table order.
                if (!name.isEmpty() && !present.contains(name))
                    present << name;
            }
            // The face's existing substitutions are replaced rather than extended, and only when
            // they differ. When no substitute is installed, the face keeps whatever Qt already
            // had.
            if (!present.isEmpty() && QFont::substitutes(face) != present) {
                QFont::removeSubstitutions(face);
                QFont::insertSubstitutions(face, present);
            }
        }
    }
}
