#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// Qt's colour and file dialogs as the program shows them: within the available
// area of the screen, however small and however scaled (what does not fit
// scrolls, the buttons stay in reach), and in Chinese throughout, whatever the
// locale.

// The colour the user picked, nullopt when cancelled.
std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent);

// An existing file to open, empty when cancelled. `filter` in Qt's form.
QString chooseFileToOpen(
    QWidget *parent, const QString &title, const QString &dir, const QString &filter);

// A file to write, empty when cancelled; a name typed without an extension gets
// `suffix`. Replacing an existing file is confirmed first.
QString chooseFileToSave(QWidget *parent, const QString &title, const QString &dir,
    const QString &filter, const QString &suffix);
