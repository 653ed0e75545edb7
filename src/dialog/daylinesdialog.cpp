/*
 * Builds the fixed-size 每日一句 dialog by hand: a text box of lines, a combo for the title that shows
 * them and a spin box for the minutes between changes, each placed at fixed coordinates through
 * the page helpers caption and place. The controls are public and keep their values between
 * openings. exec snapshots them before running and restores them on any result but Accepted.
 * lines() and summary() read the controls directly, so while the dialog is open they reflect
 * unsaved edits.
 */
#include "daylinesdialog.h"

#include "tfrmconfig_page.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

DayLinesDialog::DayLinesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDayLines"));
    setWindowTitle(QStringLiteral("每日一句"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(360, 300);
    // The settings dialog's font, as on its pages.
    setAttribute(Qt::WA_WindowPropagation);

    caption(QStringLiteral("每行一句："), this, 12, 12, 200);
    mem_lines = place(new QPlainTextEdit(this), "mem_lines", 12, 32, 336, 180);
    mem_lines->setLineWrapMode(QPlainTextEdit::NoWrap);

    caption(QStringLiteral("显示在"), this, 12, 227, 44);
    cbb_linesTitle = place(new QComboBox(this), "cbb_linesTitle", 60, 223, 80, 22);
    cbb_linesTitle->addItems(
        {QStringLiteral("不显示"), QStringLiteral("标题1"), QStringLiteral("标题2")});
    caption(QStringLiteral("更换"), this, 160, 227, 32);
    sp_linesMinutes = place(new QSpinBox(this), "sp_linesMinutes", 196, 223, 152, 22);
    // Zero shows the special text for one line a day; the top is a full day, 24 * 60 minutes.
    sp_linesMinutes->setRange(0, 24 * 60);
    sp_linesMinutes->setSpecialValueText(QStringLiteral("每天一句（按日期）"));
    sp_linesMinutes->setSuffix(QStringLiteral(" 分钟一句"));

    auto *ok = place(new QPushButton(QStringLiteral("确 定"), this), "btnok", 184, 264, 75, 25);
    auto *cancel
        = place(new QPushButton(QStringLiteral("取 消"), this), "btncancel", 272, 264, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList DayLinesDialog::lines() const
{
    QStringList result;
    for (const QString &line : mem_lines->toPlainText().split(u'\n')) {
        // Blank and whitespace-only rows drop out, but kept rows keep their own spaces: "  a "
        // stays as it is.
        if (!line.trimmed().isEmpty())
            result << line;
    }
    return result;
}

void DayLinesDialog::setLines(const QStringList &lines)
{
    mem_lines->setPlainText(lines.join(u'\n'));
}

QString DayLinesDialog::summary() const
{
    const qsizetype count = lines().size();
    if (count == 0)
        return QStringLiteral("未设置");
    // Index 0 reads 不显示; other indexes use the combo's item text.
    const QString where = cbb_linesTitle->currentIndex() > 0 ? cbb_linesTitle->currentText()
                                                             : QStringLiteral("不显示");
    const int minutes = sp_linesMinutes->value();
    const QString pace
        = minutes == 0 ? QStringLiteral("每天一句") : QStringLiteral("%1 分钟一句").arg(minutes);
    // With 3 lines, title 2 and 0 minutes this gives 3 句，标题2，每天一句.
    return QStringLiteral("%1 句，%2，%3").arg(count).arg(where, pace);
}

int DayLinesDialog::exec()
{
    const QString text = mem_lines->toPlainText();
    const int title = cbb_linesTitle->currentIndex();
    const int minutes = sp_linesMinutes->value();
    const int result = QDialog::exec();
    // Any result but Accepted, including closing from the title bar, puts back the snapshot taken
    // above.
    if (result != QDialog::Accepted) {
        mem_lines->setPlainText(text);
        cbb_linesTitle->setCurrentIndex(title);
        sp_linesMinutes->setValue(minutes);
    }
    return result;
}
