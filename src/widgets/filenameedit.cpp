/*
 * Turns "description|patterns" filters into Qt filters, checks names for control characters, and
 * implements FileNameEdit, a line edit with a browse button whose text is the file name. Both
 * typing and browsing change the text, and either change reaches fileNameChanged through
 * textChanged. Browsing starts in the current name's folder and asks through askOpenFileName,
 * which uses the test seam's answer when one is set and the platform dialog otherwise.
 */
#include "filenameedit.h"

#include "platform/apperror.h"
#include "qtdialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

// "*.jpg" -> "*.[jJ][pP][gG]": Qt's filters follow the file system's case rules.
QString caseBlindPattern(const QString &pattern)
{
    QString out;
    for (const QChar c : pattern) {
        // Letters with no case pair, such as CJK, are copied as they stand.
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            out += QLatin1Char('[');
            out += c.toLower();
            out += c.toUpper();
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString qtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // A trailing description with no patterns is dropped. For example, "Images|*.jpg;*.png" gives
    // "Images (*.[jJ][pP][gG] *.[pP][nN][gG])".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << caseBlindPattern(p.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

bool isValidFileName(const QString &name)
{
    for (const QChar c : name) {
        // Codes below 0x20 cover NUL, tab and line breaks, and 0x7F is DEL.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

FileNameEdit::FileNameEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    m_browse->setText(QStringLiteral("…"));
    m_browse->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameEdit::fileNameChanged);
    connect(m_browse, &QToolButton::clicked, this, &FileNameEdit::browse);
}

QString FileNameEdit::fileName() const
{
    return m_edit->text();
}

void FileNameEdit::setFileName(const QString &name)
{
    if (!isValidFileName(name)) {
        QString shown = name;
        // The message shows '?' in place of each refused character, so it holds no control
        // characters itself.
        for (QChar &c : shown) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QChar(u'?');
        }
        throw AppError(QStringLiteral("Invalid file name - %1").arg(shown));
    }
    m_edit->setText(name);
}

QString FileNameEdit::askOpenFileName(
    QWidget *parent, const QString &title, const QString &dir, const QString &qtFilter)
{
    // When the seam is set, its answer replaces the dialog, and the parent widget is not passed to
    // it.
    if (openFileSeam())
        return openFileSeam()(title, dir, qtFilter);
    return chooseFileToOpen(parent, title, dir, qtFilter);
}

FileNameEdit::OpenFileSeam &FileNameEdit::openFileSeam()
{
    static OpenFileSeam seam;
    return seam;
}

void FileNameEdit::browse()
{
    const QString current = fileName();
    // An empty name passes no folder.
    const QString dir = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = askOpenFileName(this, m_title, dir, qtFileFilter(m_filter));
    // An empty answer means cancelled and leaves the text as it was.
    if (!chosen.isEmpty())
        m_edit->setText(chosen);
}
