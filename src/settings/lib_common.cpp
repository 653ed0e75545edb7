#include "settings/lib_common.h"

#include "platform/textcodec.h"

#include <QCoreApplication>
#include <QDir>

Seam<QString()> &appDirSeam()
{
    static Seam<QString()> seam;
    return seam;
}

QString GetAppDir()
{
    // Callers add names with a leading separator of their own, so the joined
    // path holds two in a row; the file system reads them as one.
    const QString dir = appDirSeam()   ? appDirSeam()()
        : QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                       : QDir::currentPath();
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

namespace {

struct StyleName
{
    FontStyle style;
    const char16_t *name;
};

constexpr StyleName kStyleNames[] = {
    {FontStyle::Bold, u"fsBold"},
    {FontStyle::Italic, u"fsItalic"},
    {FontStyle::Underline, u"fsUnderline"},
    {FontStyle::StrikeOut, u"fsStrikeOut"},
};

bool isTrimmed(QChar c)
{
    return c.unicode() < 33;
}

} // namespace

QString FontStyleToText(FontStyles styles)
{
    QString text = QStringLiteral("[");
    for (const StyleName &s : kStyleNames) {
        if (!styles.testFlag(s.style))
            continue;
        if (text.size() > 1)
            text += u',';
        text += QStringView(s.name);
    }
    return text + u']';
}

FontStyles TextToFontStyle(const QString &text)
{
    // Only the names count, in exact case; brackets, order and anything else don't.
    FontStyles styles;
    for (const StyleName &s : kStyleNames) {
        if (text.contains(QStringView(s.name), Qt::CaseSensitive))
            styles |= s.style;
    }
    return styles;
}

QString PadText(const QString &text, const QString &fill, int width, bool padRight)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    QString trimmed = text.mid(first, last - first);

    // The width counts bytes of the GBK text the settings file holds; the
    // tick's digits are one byte each either way.
    const qsizetype length = gbkByteCount(trimmed);
    if (width <= 0 || width <= length)
        return trimmed;
    const QString padding = fill.repeated(width - length);
    return padRight ? trimmed + padding : padding + trimmed;
}
