#pragma once

#include <QObject>

class QDialog;

// A fixed-size modal window whose frame offers only a close box. Qt's flags
// still let the window manager resize it (and so maximise it), so the frame
// hints are narrowed before each map, when the manager reads them; and as
// some managers offer minimising whatever the hints say, the window comes
// straight back when minimised: a minimised modal window (with the board
// hidden under About, or taken along with it under 设置) leaves an empty
// screen that only a taskbar could undo.
class CloseBoxOnly : public QObject
{
public:
    explicit CloseBoxOnly(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *m_dialog;
};
