// The dialog on the real board: previews reach the board's own controls, and the board's
// settings application after the dialog puts back what was not stored.
#include "app/tfrmmain.h"
#include "dialog/tfrmconfig.h"
#include "platform/errorreport.h"
#include "settings/inifile.h"
#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"
#include "widgets/filenameedit.h"
#include "widgets/picturebox.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ConfigOnBoard : public ::testing::Test
{
protected:
    ConfigOnBoard()
    {
        setErrorReportHandler([this](const QString &text) { errors << text; });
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
    ~ConfigOnBoard() override
    {
        board.reset();
        setErrorReportHandler({});
        AAFontDialog::setExecuteHook({});
    }

    QTemporaryDir dir;
    QStringList errors;
    std::unique_ptr<Tfrmmain> board;
};

TEST_F(ConfigOnBoard, CancelLeavesTheStoredSettingsToComeBack)
{
    {
        TfrmConfig dialog(*board, board.get());
        dialog.show();
        EXPECT_EQ(board->lbl_1->text(), QStringLiteral("存好的标题"));
        dialog.title1->setText(QStringLiteral("预览"));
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

TEST_F(ConfigOnBoard, OkStoresWhatTheBoardThenApplies)
{
    {
        TfrmConfig dialog(*board, board.get());
        dialog.show();
        dialog.title1->setText(QStringLiteral("新标题"));
        QTest::mouseClick(dialog.btnok, Qt::LeftButton);
    }
    board->lbl_1->setText(QString());
    board->ApplySettings();
    EXPECT_EQ(board->lbl_1->text(), QStringLiteral("新标题"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ConfigOnBoard, AFontChosenInTheDialogIsReadBackByTheBoard)
{
    AAFontDialog::setExecuteHook([](AAFontDialog &d) {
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
    board->lbl_sfm->setLabelFont(LabelFont());
    board->ApplySettings();
    EXPECT_EQ(board->lbl_sfm->labelFont().size, 21);
    EXPECT_EQ(board->lbl_sfm->labelFont().style, FontStyles(FontStyle::Italic));
    EXPECT_FALSE(board->lbl_sfm->effects().shadow);
    EXPECT_TRUE(errors.isEmpty());
}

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

} // namespace
