// The dialog on the real board: previews reach the board's own controls, and the board's
// settings application after the dialog puts back what was not stored.
#include "app/tfrmmain.h"
#include "dialog/tfrmconfig.h"
#include "platform/errorreport.h"
#include "settings/inifile.h"
#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/filenameedit.h"
#include "widgets/picturebox.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class ConfigOnBoard : public ::testing::Test
{
protected:
    ConfigOnBoard()
    {
        IniFile ini(dir.filePath(QStringLiteral("Orvane.ini")), FormatSettings::neutral());
        const QString sys = QStringLiteral("SYSTEM");
        ini.writeString(sys, QStringLiteral("ShowMode"), QStringLiteral("0"));
        ini.writeString(sys, QStringLiteral("Width"), QStringLiteral("640"));
        ini.writeString(sys, QStringLiteral("Height"), QStringLiteral("480"));
        ini.writeString(sys, QStringLiteral("Caption1"), QStringLiteral("存好的标题"));
        BoardOptions options;
        options.settings.file = dir.filePath(QStringLiteral("Orvane.ini"));
        options.startTimer = false;
        options.formatSettings = FormatSettings::neutral();
        board = std::make_unique<Tfrmmain>(options);
    }
    // The board is released here, before any member is torn down, so it goes away while the error
    // seam is still installed and the temporary directory still exists.
    ~ConfigOnBoard() override { board.reset(); }

    QTemporaryDir dir;
    // Collects the text of every error report; each test ends by expecting it to be empty.
    QStringList errors;
    // Declared before board, so error reports are already routed into errors while the board's
    // constructor runs.
    const SeamGuard<void(const QString &)> m_reporter {
        errorReportSeam(), [this](const QString &text) { errors << text; }};
    std::unique_ptr<Tfrmmain> board;
};

// Previews change the board at once: the title label and the maximised state. Cancel stores
// nothing, so a later ApplySettings must bring back the stored caption, user mode and the 640x480
// size.
TEST_F(ConfigOnBoard, CancelLeavesTheStoredSettingsToComeBack)
{
    {
        // The dialog lives only in this block, so it is destroyed before ApplySettings runs.
        TfrmConfig dialog(*board, board.get());
        dialog.show();
        EXPECT_EQ(board->lbl_1->text(), QStringLiteral("存好的标题"));
        dialog.title1->setText(QStringLiteral("预览"));
        // RB_Full is the full-screen choice, and its preview maximises the board's window.
        QTest::mouseClick(dialog.RB_Full, Qt::LeftButton);
        EXPECT_EQ(board->lbl_1->text(), QStringLiteral("预览"));
        EXPECT_TRUE(board->windowState().testFlag(Qt::WindowMaximized));
        QTest::mouseClick(dialog.btncancel, Qt::LeftButton);
    }
    board->ApplySettings();
    EXPECT_EQ(board->lbl_1->text(), QStringLiteral("存好的标题"));
    EXPECT_FALSE(board->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(board->size(), QSize(640, 480));
    EXPECT_TRUE(errors.isEmpty());
}

// Only OK writes the dialog's values to the file, and the board applies what was written.
TEST_F(ConfigOnBoard, OkStoresWhatTheBoardThenApplies)
{
    {
        TfrmConfig dialog(*board, board.get());
        dialog.show();
        dialog.title1->setText(QStringLiteral("新标题"));
        QTest::mouseClick(dialog.btnok, Qt::LeftButton);
    }
    // The label is cleared first, so any title seen afterwards can only have come from
    // ApplySettings reading the stored value.
    board->lbl_1->setText(QString());
    board->ApplySettings();
    EXPECT_EQ(board->lbl_1->text(), QStringLiteral("新标题"));
    EXPECT_TRUE(errors.isEmpty());
}

// A font that is chosen reaches the settings file even though the settings dialog is then
// cancelled. ApplySettings reads it back as size 21, italic and no shadow.
TEST_F(ConfigOnBoard, AFontChosenInTheDialogIsReadBackByTheBoard)
{
    // The seam runs this lambda instead of the font dialog. It edits the font dialog's font and
    // effects and returns true, which counts as confirming them.
    const SeamGuard fontDialog(AAFontDialog::executeSeam(), [](AAFontDialog &d) {
        LabelFont font = d.labelFont();
        font.size = 21;
        font.style = FontStyle::Italic;
        d.setLabelFont(font);
        TextEffects effects = d.effects();
        effects.shadow = false;
        d.setEffects(effects);
        return true;
    });
    {
        TfrmConfig dialog(*board, board.get());
        dialog.show();
        QTest::mouseClick(dialog.btn_font_sfm, Qt::LeftButton);
        QTest::mouseClick(dialog.btncancel, Qt::LeftButton);
    }
    // The label's font is reset to a default LabelFont, so the values checked below can only come
    // from the file.
    board->lbl_sfm->setLabelFont(LabelFont());
    board->ApplySettings();
    EXPECT_EQ(board->lbl_sfm->labelFont().size, 21);
    EXPECT_EQ(board->lbl_sfm->labelFont().style, FontStyles(FontStyle::Italic));
    EXPECT_FALSE(board->lbl_sfm->effects().shadow);
    EXPECT_TRUE(errors.isEmpty());
}

// A picture preview happens as the file edit's text changes, with no show() and no OK. A readable
// PNG shows the board's Image, and a path with no file behind it hides the Image again.
TEST_F(ConfigOnBoard, APictureShowsOnTheBoardAtOnce)
{
    QImage image(16, 9, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(image.save(png, "PNG"));
    TfrmConfig dialog(*board, board.get());
    dialog.file_back->lineEdit()->setText(png);
    EXPECT_FALSE(board->Image->isHidden());
    dialog.file_back->lineEdit()->setText(png + QStringLiteral(".missing"));
    EXPECT_TRUE(board->Image->isHidden());
    EXPECT_TRUE(errors.isEmpty());
}

// A fresh install: no settings file. Opening the dialog and pressing OK without touching
// anything stores what the board was already showing, so the board stays as it was.
TEST(ConfigOnFreshBoard, OkWithoutChangesLeavesTheBoardAsItWas)
{
    QTemporaryDir dir;
    QStringList errors;
    const SeamGuard reporter(errorReportSeam(), [&errors](const QString &text) { errors << text; });
    BoardOptions options;
    options.settings.file = dir.filePath(QStringLiteral("Orvane.ini"));
    options.startTimer = false;
    options.formatSettings = FormatSettings::neutral();
    // The board's clock is fixed at 2026-12-12 10:20:30 local time. utcFromLocal turns that into
    // the instant that options.now returns.
    const DateTime now = encodeDateTime(2026, 12, 12, 10, 20, 30).value();
    options.now = [now] { return utcFromLocal(now); };
    Tfrmmain board(options);

    // A snapshot of what the board shows: the target, four label texts and six clock colours. The
    // defaulted == compares these fields one by one.
    struct Shown
    {
        DateTime target;
        QStringList texts;
        std::array<quint32, 6> clock;
        bool operator==(const Shown &) const = default;
    };
    // The timer is never started, so one tick is run by hand. DateRefreshPending is set before
    // each tick so that both snapshots are taken the same way.
    const auto shown = [&board] {
        board.DateRefreshPending = true;
        board.Timer1Timer();
        const AnalogClock &c = *board.Clock;
        return Shown {board.TargetDateTime,
            {board.lbl_diff->text(), board.lbl_nyr->text(), board.lbl_sfm->text(),
                board.lbl_week->text()},
            {c.hourColor(), c.minuteColor(), c.secondColor(), c.majorTicksColor(),
                c.centerTopColor(), c.centerBottomColor()}};
    };
    const Shown before = shown();
    {
        TfrmConfig dialog(board, &board);
        dialog.show();
        QTest::mouseClick(dialog.btnok, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    board.ApplySettings();
    const Shown after = shown();
    // Pressing OK with nothing changed must leave the board exactly as it was before the dialog
    // opened.
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.target, before.target);
    EXPECT_TRUE(after.clock == before.clock);

    IniFile ini(dir.filePath(QStringLiteral("Orvane.ini")), FormatSettings::neutral());
    const QString sys = QStringLiteral("SYSTEM");
    // The target stored by OK is the fixed now plus 10. This is the target the board worked out
    // for itself with no file, and not a default from the dialog.
    EXPECT_EQ(ini.readDateTime(sys, QStringLiteral("DateTime"), 0), now + 10);
    EXPECT_EQ(ini.readString(sys, QStringLiteral("cbb_nyr"), {}), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(ini.readString(sys, QStringLiteral("cbb_sfm"), {}), QStringLiteral("hh:nn:ss"));
    // The clock's hour colour is stored as 0x800080, the plain RGB form the dialog's picker holds.
    EXPECT_EQ(ini.readInteger(sys, QStringLiteral("color_ClockHour"), 0), 0x800080);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
