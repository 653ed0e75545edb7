#pragma once

#include "dialog/tfrmconfig.h"
#include "fakeboard.h"

#include "platform/errorreport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A settings file in a fresh folder, a fake board on it and the dialog opened on the board.
// Errors the dialog reports are collected instead of shown.
class ConfigFixture
{
public:
    ConfigFixture();
    ~ConfigFixture();

    QString iniPath() const;
    QString path(const QString &name) const; // a file in the settings file's folder
    // Writes keys of section SYSTEM before the dialog opens: "key", "value" pairs.
    void store(std::initializer_list<std::pair<const char *, QString>> entries);
    void writeRaw(const QByteArray &bytes);
    QByteArray fileBytes() const;
    IniFile reader() const; // a second settings file object on the same file

    TfrmConfig &open();
    FakeBoard &board() { return *m_board; }
    TfrmConfig &dialog() { return *m_dialog; }

    QStringList errors;
    const SeamGuard<void(const QString &)> m_reporter {
        errorReportSeam(), [this](const QString &text) { errors << text; }};

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FakeBoard> m_board;
    std::unique_ptr<TfrmConfig> m_dialog; // destroyed before the board that parents it
};

// A small PNG and a file with an extension no decoder takes, in the given folder.
QString writePng(const QString &path, QColor color = Qt::red);

// The file without one section ("[Desktop]"), as a board that knows nothing of it reads it.
QByteArray withoutSection(const QByteArray &bytes, const char *header);
