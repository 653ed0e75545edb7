#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QSpinBox;

// The lines of the day (每日一句), opened from the page 日程: one line per row, the title
// line that shows them and how often the next one comes. Its controls keep what the
// settings dialog's OK saves; its own Cancel puts back what they held when it opened.
class DayLinesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DayLinesDialog(QWidget *parent = nullptr);

    QStringList lines() const; // the rows that hold more than blanks
    void setLines(const QStringList &lines);
    // "3 句，标题2，每天一句", as the page sums it up.
    QString summary() const;

    int exec() override;

    QPlainTextEdit *mem_lines = nullptr;
    QComboBox *cbb_linesTitle = nullptr; // 0 none, title 1, title 2
    QSpinBox *sp_linesMinutes = nullptr; // 0: one a day, picked by the date
};
