// Schema rows read and written through a section of a real file.
#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "settings/userrect.h"

#include "settingsfilefixture.h"

#include <gtest/gtest.h>

namespace {

using SettingsGroupTest = SettingsFileTest;

// Absent keys read as their rows say, a text default in UTF-8 and a date-time counted from now.
TEST_F(SettingsGroupTest, AbsentKeysReadAsTheirRows)
{
    store("[SYSTEM]\r\nCaption1=x\r\n");
    const IniFile ini = file();
    const ConstSettingsGroup system(ini, kSystemSection);
    EXPECT_TRUE(system.read(systemkey::showMode));
    EXPECT_EQ(system.read(systemkey::colorClockHour), 0x800080);
    EXPECT_EQ(system.read(systemkey::cbbSfm), QStringLiteral("hh:nn:ss"));
    EXPECT_DOUBLE_EQ(system.read(systemkey::dateTime, 45000.5), 45010.5);
    EXPECT_EQ(ConstSettingsGroup(ini, QStringLiteral("lbl_1")).read(labelkey::fontName),
        QStringLiteral("宋体"));
    // Lookups fold case: the section as another program spells it is the same.
    EXPECT_EQ(ConstSettingsGroup(ini, QStringLiteral("System")).read(systemkey::caption1),
        QStringLiteral("x"));
}

struct OnceChangedCase
{
    const char *name;
    QByteArray file;
    int value;
    bool written;
};

class OnceChangedTable : public SettingsGroupTest,
                         public ::testing::WithParamInterface<OnceChangedCase>
{
};

// A desktop key stays out of a file that never held it until it leaves its default.
TEST_P(OnceChangedTable, WritesOnlyAHeldOrChangedKey)
{
    const OnceChangedCase &c = GetParam();
    store(c.file);
    IniFile ini = file();
    SettingsGroup(ini, kDesktopSection).write(desktopkey::opacity, c.value);
    const QByteArray after = bytes();
    if (c.written)
        EXPECT_TRUE(after.contains("Opacity=" + QByteArray::number(c.value))) << after.data();
    else
        EXPECT_EQ(after, c.file);
}

INSTANTIATE_TEST_SUITE_P(Desktop, OnceChangedTable,
    ::testing::Values(OnceChangedCase {"default_absent", "[SYSTEM]\r\nTop=1\r\n", 100, false},
        OnceChangedCase {"changed_absent", "[SYSTEM]\r\nTop=1\r\n", 60, true},
        OnceChangedCase {"default_held", "[Desktop]\r\nOpacity=60\r\n", 100, true},
        OnceChangedCase {"default_held_unreadable", "[Desktop]\r\nOpacity=x\r\n", 100, true}),
    [](const auto &info) { return std::string(info.param.name); });

struct UserRectCase
{
    const char *name;
    QByteArray file;
    UserRect expected;
};

class UserRectTable : public SettingsGroupTest, public ::testing::WithParamInterface<UserRectCase>
{
};

TEST_P(UserRectTable, ASizeUnderTenIsAHundred)
{
    const UserRectCase &c = GetParam();
    store(c.file);
    const UserRect r = readUserRect(file());
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Stored, UserRectTable,
    ::testing::Values(UserRectCase {"absent", "", {0, 0, 800, 600}},
        UserRectCase {
            "stored", "[SYSTEM]\r\nLeft=-5\r\nTop=7\r\nWidth=10\r\nHeight=11\r\n", {-5, 7, 10, 11}},
        UserRectCase {"too_small", "[SYSTEM]\r\nWidth=9\r\nHeight=-300\r\n", {0, 0, 100, 100}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
