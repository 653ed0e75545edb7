// Renders each page of the settings dialog and each page of the font dialog to PNG,
// with a few settings stored so that the controls show typical values.
#include "dialog/daylinesdialog.h"
#include "dialog/tfrmconfig.h"
#include "fakeboard.h"
#include "platform/fonts.h"
#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Grabs the widget as it is drawn now, saves it as PNG and prints the outcome with the path, so a
// failed write shows in the output as well as in the result.
bool save(QWidget &w, const QString &path)
{
    const bool ok = w.grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The last argument 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    installFontSubstitutions();
    // Images go to the folder named by the first argument, or to the working folder when none is
    // given; the folder is made if missing.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Orvane.ini"));
    {
        IniFile settings(ini, FormatSettings::neutral());
        const std::pair<const char *, QString> values[] = {
            {"ShowMode", QStringLiteral("0")},
            {"Width", QStringLiteral("1280")},
            {"Height", QStringLiteral("720")},
            {"Left", QStringLiteral("-8")},
            {"Top", QStringLiteral("0")},
            {"Caption1", QStringLiteral("距离高考还有")},
            {"Caption2", QStringLiteral("全力以赴")},
            {"Center2", QStringLiteral("0")},
            {"backjpg", QStringLiteral("/home/board/背景.jpg")},
            {"color_back", QStringLiteral("8388608")},
            {"DateTime", QStringLiteral("2027-6-7 9:00:00")},
            {"cbb_nyr", QStringLiteral("yyyy年m月d日")},
            {"cbb_sfm", QStringLiteral("hh:nn:ss")},
            {"cbb_week", QStringLiteral("0")},
            {"cbb_diff", QStringLiteral("0")},
            {"ShowSFM", QStringLiteral("0")},
            {"color_ClockHour", QStringLiteral("8388736")},
            {"color_ClockSec", QStringLiteral("255")},
            {"color_ClockMajorTicks", QStringLiteral("-16777201")},
            {"color_ClockCenter1", QStringLiteral("1193046")},
        };
        for (const auto &[key, value] : values)
            settings.writeString(QStringLiteral("SYSTEM"), QLatin1String(key), value);
        settings.writeInteger(QStringLiteral("Desktop"), QStringLiteral("Notice"), 1);
        settings.writeInteger(QStringLiteral("Desktop"), QStringLiteral("AllWorkspaces"), 1);
        settings.writeInteger(QStringLiteral("Desktop"), QStringLiteral("Opacity"), 90);
        // Count matches the four Event entries, and LineCount matches the three Line entries.
        const std::pair<const char *, QString> schedule[] = {
            {"Count", QStringLiteral("4")},
            {"Event1Time", QStringLiteral("2027-01-05T07:30:00")},
            {"Event1Name", QStringLiteral("升旗仪式")},
            {"Event1Repeat", QStringLiteral("2")},
            {"Event2Time", QStringLiteral("2027-04-20T08:00:00")},
            {"Event2Name", QStringLiteral("春季运动会")},
            {"Event2Repeat", QStringLiteral("0")},
            {"Event3Time", QStringLiteral("2027-06-07T09:00:00")},
            {"Event3Name", QStringLiteral("高考")},
            {"Event3Repeat", QStringLiteral("4")},
            {"Event4Time", QStringLiteral("2027-07-01T08:00:00")},
            {"Event4Name", QStringLiteral("期末考试")},
            {"Event4Repeat", QStringLiteral("0")},
            {"Rotate", QStringLiteral("10")},
            {"Calendar", QStringLiteral("https://school.example/calendar.ics")},
            {"LineCount", QStringLiteral("3")},
            {"Line1", QStringLiteral("天道酬勤")},
            {"Line2", QStringLiteral("不积跬步，无以至千里")},
            {"Line3", QStringLiteral("今天的努力是明天的底气")},
            {"LinesTitle", QStringLiteral("2")},
        };
        for (const auto &[key, value] : schedule)
            settings.writeString(QStringLiteral("Schedule"), QLatin1String(key), value);
    }

    FakeBoard board(ini);
    TfrmConfig dialog(board, &board);
    // The dialog is shown once here; each page is then brought forward by switching the tab.
    dialog.show();
    const char *const pages[] = {"config-system.png", "config-text.png", "config-clock.png",
        "config-more.png", "config-schedule.png"};
    bool ok = true;
    for (int i = 0; i < 5; ++i) {
        dialog.PageControl1->setCurrentIndex(i);
        // Processing events lets the newly selected page update before it is grabbed.
        QApplication::processEvents();
        // save comes first in the expression, so every page is still written after an earlier
        // failure; with ok first, the && would skip it.
        ok = save(dialog, QDir(out).filePath(QLatin1String(pages[i]))) && ok;
    }
    // The day-lines dialog is a separate window held by the settings dialog, so it is shown,
    // grabbed and hidden on its own.
    dialog.dlg_dayLines->show();
    QApplication::processEvents();
    ok = save(*dialog.dlg_dayLines, QDir(out).filePath(QStringLiteral("config-daylines.png")))
        && ok;
    dialog.dlg_dayLines->hide();

    // The font dialog is shown on its own with a bold font, a gradient fill and sample text, so
    // its pages show set values rather than defaults.
    AAFontDialog fonts;
    LabelFont font;
    font.name = QStringLiteral("楷体");
    font.size = 36;
    font.color = 0x0000FF;
    font.style = FontStyle::Bold;
    TextEffects effects;
    effects.gradual = true;
    effects.gradualStartColor = 0;
    effects.gradualEndColor = 0x0000FF;
    fonts.setLabelFont(font);
    fonts.setEffects(effects);
    fonts.setPreviewText(QStringLiteral("距离高考还有"));
    fonts.show();
    // The tab widget is found by its object name; fontPages lists one file per tab, in tab order.
    auto *tabs = fonts.findChild<QTabWidget *>(QStringLiteral("pages"));
    const char *const fontPages[]
        = {"font-font.png", "font-shadow.png", "font-fill.png", "font-effects.png"};
    for (int i = 0; i < 4; ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        ok = save(fonts, QDir(out).filePath(QLatin1String(fontPages[i]))) && ok;
    }
    // The exit status is 1 when any image failed to save.
    return ok ? 0 : 1;
}
