/*
 * Sets up the settings-dialog tests: a fake board over a settings file in a temporary folder,
 * helpers that seed and inspect that file, and a dialog made on demand. The constructor makes the
 * board, and open() makes the dialog with the board as its parent. The destructor takes them down
 * in the reverse order.
 */
#include "configfixture.h"

#include <QFile>
#include <QImage>

ConfigFixture::ConfigFixture()
{
    m_board = std::make_unique<FakeBoard>(iniPath());
}

ConfigFixture::~ConfigFixture()
{
    // The board is the dialog's Qt parent, so freeing the board first would delete the dialog and
    // leave m_dialog pointing at freed memory.
    m_dialog.reset();
    m_board.reset();
    if (QFile::exists(iniPath()))
        QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
}

QString ConfigFixture::iniPath() const
{
    return m_dir.filePath(QStringLiteral("Orvane.ini"));
}

QString ConfigFixture::path(const QString &name) const
{
    return m_dir.filePath(name);
}

void ConfigFixture::store(std::initializer_list<std::pair<const char *, QString>> entries)
{
    IniFile ini(iniPath(), FormatSettings::neutral());
    for (const auto &[key, value] : entries)
        ini.writeString(QStringLiteral("SYSTEM"), QLatin1String(key), value);
}

void ConfigFixture::writeRaw(const QByteArray &bytes)
{
    QFile f(iniPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray ConfigFixture::fileBytes() const
{
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

IniFile ConfigFixture::reader() const
{
    return IniFile(iniPath(), FormatSettings::neutral());
}

TfrmConfig &ConfigFixture::open()
{
    m_dialog = std::make_unique<TfrmConfig>(*m_board, m_board.get());
    return *m_dialog;
}

QString writePng(const QString &path, QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "PNG");
    return path;
}

QByteArray withoutSection(const QByteArray &bytes, const char *header)
{
    const qsizetype start = bytes.indexOf(header);
    if (start < 0)
        return bytes;
    // The section ends at the next line opening with '['; with no section after it, everything
    // from the header on is dropped.
    const qsizetype end = bytes.indexOf("\n[", start);
    return bytes.left(start) + (end < 0 ? QByteArray() : bytes.mid(end + 1));
}
