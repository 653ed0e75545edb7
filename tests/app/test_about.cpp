// The About window: its frame, its parts and its links.
#include "app/aboutlogo.h"
#include "app/boardservices.h"
#include "app/tfrm_about.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Fixture that installs a lambda on shellSeam() through SeamGuard; the lambda appends every URL
// the window hands to the shell to m_opened, so the tests can inspect the URLs and none of them
// reach the desktop.
class AboutWindow : public ::testing::Test
{
protected:
    // URLs received by the shell seam, in the order they arrived; each test gets a fresh fixture,
    // so this list starts empty.
    QList<QUrl> m_opened;
    // Declared after m_opened, so the list is constructed before any call can reach the lambda
    // that appends to it.
    const SeamGuard<void(const QUrl &)> m_shell {
        shellSeam(), [this](const QUrl &url) { m_opened << url; }};
};

TEST_F(AboutWindow, FixedSizeWithOnlyACloseBox)
{
    Tfrm_about about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about.size(), QSize(414, 343));
    // Equal minimum and maximum sizes mean the frame cannot be resized by dragging, which together
    // with the fixed 414 x 343 size makes the window fixed.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    const Qt::WindowFlags flags = about.windowFlags();
    // The close box is the only caption button: the minimise, maximise and context-help hints must
    // all be cleared.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(AboutWindow, PartsInTheirPlaces)
{
    Tfrm_about about;
    EXPECT_EQ(about.Image1->geometry().size(), QSize(70, 69));
    EXPECT_LT(about.Image1->x(), 20);
    EXPECT_LT(about.Image1->y(), 20);

    EXPECT_EQ(about.P_info->text(), QStringLiteral("Orvane计时牌 Ver 0.34"));
    EXPECT_TRUE(about.P_info->font().bold());
    EXPECT_EQ(about.P_info->font().pixelSize(), 16);
    EXPECT_EQ(about.P_info->font().families().value(0), QStringLiteral("楷体_GB2312"));
    // QRect::right() is x + width - 1, so the title may start at the earliest on the logo's last
    // pixel column.
    EXPECT_GE(about.P_info->x(), about.Image1->geometry().right()) << "right of the logo";
    EXPECT_EQ(about.P_info->size(), about.P_info->sizeHint()) << "sized to its text";

    // Contact lines under the title, the separator under them, then the memo.
    const QLabel *lines[] = {about.lbl_author, about.lbl_phone, about.Email, about.lbl_home,
        about.lbl_shop, about.lbl_im};
    // Each line's top must lie below the previous line's top, and the first below the title's
    // bottom; only tops are compared.
    int top = about.P_info->geometry().bottom();
    for (const QLabel *line : lines) {
        EXPECT_GT(line->y(), top);
        top = line->y();
    }
    EXPECT_GT(about.Bevel1->y(), about.lbl_im->geometry().bottom());
    EXPECT_EQ(about.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_GT(about.Memo->y(), about.Bevel1->geometry().bottom());

    EXPECT_TRUE(about.Memo->isReadOnly());
    EXPECT_EQ(about.Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_NE(about.Memo->frameShape(), QFrame::NoFrame);
    // The memo's background must match the tooltip colour of the window's own palette.
    EXPECT_EQ(
        about.Memo->palette().color(QPalette::Base), about.palette().color(QPalette::ToolTipBase));
    EXPECT_FALSE(about.Memo->toPlainText().isEmpty());

    EXPECT_EQ(about.btn_close->text(), QStringLiteral("关 闭"));
    // With a 414-wide client area the last column is 413, so the button's right edge sits 12
    // pixels in from the window's right side.
    EXPECT_EQ(about.btn_close->geometry().right(), 414 - 1 - 12);
    EXPECT_GT(about.btn_close->y(), about.Memo->geometry().bottom());
    // 342 is the last pixel row of a 343-high client area, so the whole button lies inside the
    // window.
    EXPECT_LE(about.btn_close->geometry().bottom(), 343 - 1);
}

TEST_F(AboutWindow, CloseButtonEndsTheRunWithCancel)
{
    Tfrm_about about;
    about.show();
    // The click goes through a real mouse event, so the button's connection to the dialog's reject
    // path is exercised too.
    QTest::mouseClick(about.btn_close, Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Rejected);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindow, NameVersionAndLicenceInsteadOfMadeUpContacts)
{
    Tfrm_about about;
    const QLabel *lines[] = {about.lbl_author, about.lbl_phone, about.Email, about.lbl_home,
        about.lbl_shop, about.lbl_im};
    // Everything a reader can see or follow is gathered into one string: the memo text, plus each
    // contact line's text and its link target.
    QString shown = about.Memo->toPlainText();
    for (const QLabel *line : lines)
        shown += line->text() + Tfrm_about::linkTarget(line);
    for (const char *placeholder : {"example.org", "5555", "@"})
        EXPECT_FALSE(shown.contains(QLatin1String(placeholder))) << placeholder;
    EXPECT_TRUE(about.lbl_author->text().contains(QStringLiteral("Orvane计时牌")));
    EXPECT_TRUE(about.lbl_phone->text().contains(QStringLiteral(ORVANE_VERSION)));
    EXPECT_TRUE(about.Email->text().contains(QStringLiteral("GPL-3.0-or-later")));

    // The licence opens through the shell.
    const QString licence = Tfrm_about::linkTarget(about.Email);
    EXPECT_TRUE(about.Email->text().contains(QStringLiteral("href"))) << "shown as a link";
    // The signal is emitted with the label's own target, as a click on the link would emit it, so
    // the shell seam should receive exactly one URL.
    emit about.Email->linkActivated(licence);
    // ASSERT stops the test here when no URL arrived, so m_opened[0] is never read from an empty
    // list.
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(m_opened[0].host(), QStringLiteral("www.gnu.org"));
    // Plain-text lines have no link, so their target is empty.
    EXPECT_TRUE(Tfrm_about::linkTarget(about.lbl_author).isEmpty());
    EXPECT_TRUE(Tfrm_about::linkTarget(about.lbl_phone).isEmpty());
}

TEST(AboutLogo, DrawnAtEveryPixelRatio)
{
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QImage logo = aboutLogo(dpr);
        // Pixel size is the logical size times the ratio, rounded: at 1.5 that is 105 x 103.5, and
        // qRound gives 105 x 104.
        EXPECT_EQ(logo.size(), QSize(qRound(70 * dpr), qRound(69 * dpr)));
        // The device-independent size divides the pixel size by the ratio, for example 104 / 1.5 =
        // 69.33, which toSize rounds back to 69.
        EXPECT_EQ(logo.deviceIndependentSize().toSize(), QSize(70, 69));
        // Opaque in the middle, transparent in the rounded-off corner.
        EXPECT_EQ(qAlpha(logo.pixel(logo.width() / 2, logo.height() / 2)), 255);
        EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    }
}

} // namespace
