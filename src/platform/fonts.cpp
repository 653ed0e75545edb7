#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace {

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
        if (s.faces.contains(face, Qt::CaseInsensitive))
            return s.substitutes;
    }
    return {};
}

void installFontSubstitutions()
{
    const QStringList installed = QFontDatabase::families();
    for (const Substitution &s : substitutionTable()) {
        for (const QString &face : s.faces) {
            if (installed.contains(face, Qt::CaseInsensitive))
                continue; // the real face wins where it exists
            QStringList present;
            for (const QString &candidate : s.substitutes) {
                if (installed.contains(candidate, Qt::CaseInsensitive))
                    present << candidate;
            }
            if (!present.isEmpty() && QFont::substitutes(face) != present) {
                QFont::removeSubstitutions(face);
                QFont::insertSubstitutions(face, present);
            }
        }
    }
}
