#pragma once

#include "platform/seam.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

// A file filter in the "description|patterns|description|patterns" form turned into Qt's
// "description (patterns);;..." form. The description is kept as it stands; each pattern
// is matched without regard to letter case, as the file systems the form comes from do.
QString qtFileFilter(const QString &pipeFilter);

// Whether a text can name a file: no control characters (NUL, tab, line breaks ...).
bool isValidFileName(const QString &name);

// A line edit with a browse button. Typing changes the file name as much as browsing.
class FileNameEdit : public QWidget
{
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget *parent = nullptr);

    QString fileName() const;
    // Throws AppError for a name that isValidFileName refuses; the edit keeps its text.
    void setFileName(const QString &name);

    QString dialogTitle() const { return m_title; }
    void setDialogTitle(const QString &title) { m_title = title; }
    // The filter in the "description|patterns" form.
    QString filter() const { return m_filter; }
    void setFilter(const QString &pipeFilter) { m_filter = pipeFilter; }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *browseButton() const { return m_browse; }

    // Opens the file dialog, or asks the test's answer when one is set. Empty when cancelled.
    static QString askOpenFileName(
        QWidget *parent, const QString &title, const QString &dir, const QString &qtFilter);
    using OpenFileSeam
        = Seam<QString(const QString &title, const QString &dir, const QString &qtFilter)>;
    static OpenFileSeam &openFileSeam();

signals:
    void fileNameChanged(const QString &name);

private:
    void browse();

    QLineEdit *m_edit;
    QToolButton *m_browse;
    QString m_title;
    QString m_filter;
};
