/*
 * Tests two helpers and the `FileNameEdit` widget. `qtFileFilter` turns pipe-separated filters
 * into Qt name filters with case-blind patterns, and `isValidFileName` refuses control characters.
 * The widget tests cover when `fileNameChanged` fires, refusal of invalid names with an
 * `AppError`, and browsing through a replaceable open-file seam.
 */
#include "widgets/filenameedit.h"

#include "platform/apperror.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    const char *pipe;
    const char *qt;
};

class FileFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(FileFilter, KeepsTheDescriptionAndMatchesPatternsCaseBlind)
{
    // Each description and pattern pair becomes "description (patterns)". Patterns are joined by
    // spaces, letters become [xX] classes, and filters are joined by ";;". Empty patterns, as
    // between ";;" in the "Odd" case, are dropped. Input without a pattern part gives an empty
    // string.
    EXPECT_EQ(qtFileFilter(QString::fromUtf8(GetParam().pipe)), QString::fromUtf8(GetParam().qt));
}

INSTANTIATE_TEST_SUITE_P(Filters, FileFilter,
    ::testing::Values(FilterCase {"Image Files(*.bmp;*.jpg)|*.bmp;*.jpg",
                          "Image Files(*.bmp;*.jpg) (*.[bB][mM][pP] *.[jJ][pP][gG])"},
        FilterCase {"All|*.*", "All (*.*)"},
        FilterCase {"图片|*.png|所有文件|*", "图片 (*.[pP][nN][gG]);;所有文件 (*)"},
        FilterCase {"Odd|*.jp?;;*.a1", "Odd (*.[jJ][pP]? *.[aA]1)"}, FilterCase {"", ""},
        FilterCase {"Description without patterns", ""}));

struct NameCase
{
    const char16_t *name;
    bool valid;
};

class FileNameValidity : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNameValidity, RefusesControlCharacters)
{
    EXPECT_EQ(isValidFileName(QString::fromUtf16(GetParam().name)), GetParam().valid);
}

// Wildcards and non-ASCII text pass; tab, newline and DEL are refused.
INSTANTIATE_TEST_SUITE_P(Names, FileNameValidity,
    ::testing::Values(NameCase {u"", true}, NameCase {u"/tmp/背景 1.jpg", true},
        NameCase {u"C:\\pic\\a.bmp", true}, NameCase {u"a*b?.jpg", true},
        NameCase {u"a\tb.jpg", false}, NameCase {u"a\nb", false}, NameCase {u"a\x7f", false}));

class FileNameEditTest : public ::testing::Test
{
protected:
    FileNameEdit edit;
};

TEST_F(FileNameEditTest, SettingAndTypingBothChangeTheName)
{
    QSignalSpy spy(&edit, &FileNameEdit::fileNameChanged);
    edit.setFileName(QStringLiteral("/a/b.jpg"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("/a/b.jpg"));
    // Setting the same name again emits nothing.
    edit.setFileName(QStringLiteral("/a/b.jpg"));
    EXPECT_EQ(spy.count(), 1);
    // Typing into the inner line edit changes the name and emits too.
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(edit.fileName(), QStringLiteral("/a/b.jpgx"));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(FileNameEditTest, AnInvalidNameIsRefusedAndTheTextStays)
{
    edit.setFileName(QStringLiteral("/keep.jpg"));
    QSignalSpy spy(&edit, &FileNameEdit::fileNameChanged);
    try {
        edit.setFileName(QStringLiteral("a\tb.jpg"));
        FAIL() << "no error";
    } catch (const AppError &e) {
        // The message shows the name with its control character written as '?'.
        EXPECT_TRUE(e.text().contains(QStringLiteral("a?b.jpg"))) << e.text().toStdString();
    }
    // The refused name neither replaces the text nor emits.
    EXPECT_EQ(edit.fileName(), QStringLiteral("/keep.jpg"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FileNameEditTest, BrowsingAsksWithTitleFilterAndFolder)
{
    edit.setDialogTitle(QStringLiteral("请选择背景文件"));
    edit.setFilter(QStringLiteral("Pics(*.bmp)|*.bmp"));
    edit.setFileName(QStringLiteral("/pics/old.bmp"));
    QString title, dir, filter;
    // The fake dialog records its title, folder and filter, then returns a new path as if a file
    // were picked.
    const SeamGuard fileDialog(
        FileNameEdit::openFileSeam(), [&](const QString &t, const QString &d, const QString &f) {
            title = t;
            dir = d;
            filter = f;
            return QStringLiteral("/pics/new.bmp");
        });
    QSignalSpy spy(&edit, &FileNameEdit::fileNameChanged);
    QTest::mouseClick(edit.browseButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("请选择背景文件"));
    // The folder passed is the directory of the current name.
    EXPECT_EQ(dir, QStringLiteral("/pics"));
    EXPECT_EQ(filter, QStringLiteral("Pics(*.bmp) (*.[bB][mM][pP])"));
    EXPECT_EQ(edit.fileName(), QStringLiteral("/pics/new.bmp"));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(FileNameEditTest, ACancelledBrowseLeavesTheName)
{
    edit.setFileName(QStringLiteral("/pics/old.bmp"));
    // An empty string from the fake dialog stands for a cancel.
    const SeamGuard fileDialog(FileNameEdit::openFileSeam(),
        [](const QString &, const QString &, const QString &) { return QString(); });
    QSignalSpy spy(&edit, &FileNameEdit::fileNameChanged);
    QTest::mouseClick(edit.browseButton(), Qt::LeftButton);
    EXPECT_EQ(edit.fileName(), QStringLiteral("/pics/old.bmp"));
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
