/*
 * Tests colour values stored as 0x00BBGGRR: resolving them to QColor, turning them into opaque
 * ARGB for the clock, and converting back from QColor. It also covers system-colour references,
 * which resolve through the application palette or through fixed values, and the names of system
 * and standard colours. The KnownPalette fixture installs distinct colours for the roles in use
 * and restores the saved palette afterwards, so palette-dependent expectations come from SetUp.
 */
#include "platform/colors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QSet>

namespace {

// Installs a palette of known colours for the test and puts the old one back.
class KnownPalette : public ::testing::Test
{
protected:
    // Every role gets a different colour, so a reference mapped to the wrong role shows up.
    // Disabled Text is set on its own, so index 17 can only pass by reading the Disabled group.
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        QPalette p = m_saved;
        p.setColor(QPalette::All, QPalette::Button, QColor(0x33, 0x66, 0x99));
        p.setColor(QPalette::All, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
        p.setColor(QPalette::All, QPalette::ToolTipBase, QColor(0xAB, 0xCD, 0xEF));
        p.setColor(QPalette::All, QPalette::Text, QColor(0x01, 0x02, 0x03));
        p.setColor(QPalette::All, QPalette::Window, QColor(0x44, 0x55, 0x66));
        p.setColor(QPalette::All, QPalette::Link, QColor(0x0A, 0x0B, 0x0C));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x77, 0x77, 0x70));
        QGuiApplication::setPalette(p);
    }
    // The palette is application-wide. Without this, later tests would inherit the fixture's
    // colours.
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

struct ResolveCase
{
    qint32 stored;
    QRgb rgb;
};

// Plain values swap byte order: stored 0x123456 has red 0x56, green 0x34 and blue 0x12, giving
// 0x563412. References either follow a palette role or a fixed value; 25 and anything past 30 give
// black. Only the low 24 bits are compared, which masks out alpha.
TEST_F(KnownPalette, ResolveColor)
{
    const ResolveCase cases[] = {
        {0x000000, 0x000000}, {0x0000FF, 0xFF0000}, // stored red is 0x00BBGGRR
        {0xFF0000, 0x0000FF}, {0x808000, 0x008080}, // teal
        {0x123456, 0x563412}, {systemColorRef(15), 0x336699}, // button face
        {systemColorRef(13), 0x123456}, // highlight
        {systemColorRef(24), 0xABCDEF}, // tooltip background
        {systemColorRef(8), 0x010203}, // window text
        {systemColorRef(17), 0x777770}, // disabled text
        {systemColorRef(1), 0x008080}, // desktop: no palette role, classic value
        {systemColorRef(9), 0xFFFFFF}, // title bar text: classic value
        {systemColorRef(25), 0x000000}, // unassigned
        {systemColorRef(26), 0x0A0B0C}, // hot-tracked item: link colour
        {systemColorRef(27), 0x1084D0}, // caption gradients: classic values
        {systemColorRef(28), 0xC0C0C0}, {systemColorRef(29), 0x123456}, // menu highlight
        {systemColorRef(30), 0x445566}, // menu bar
        {systemColorRef(31), 0x000000}, // past the table
        {-1, 0x000000},
        {qint32(0x80000000u) + 15, 0x336699}, // the older reference form keeps its index
    };
    for (const ResolveCase &c : cases) {
        EXPECT_EQ(resolveColor(c.stored).rgb() & 0xFFFFFF, c.rgb)
            << std::hex << "stored 0x" << quint32(c.stored);
    }
}

// Same lookup, with alpha forced to 0xFF. An unknown reference such as 99 becomes opaque black,
// 0xFF000000.
TEST_F(KnownPalette, ToClockColorIsOpaqueArgb)
{
    const struct
    {
        qint32 stored;
        quint32 argb;
    } cases[] = {
        {0x000000, 0xFF000000},
        {0x800080, 0xFF800080},
        {0x0000FF, 0xFFFF0000},
        {0xFF0000, 0xFF0000FF},
        {0x9AFA00, 0xFF00FA9A},
        {0x123456, 0xFF563412},
        {systemColorRef(15), 0xFF336699},
        {systemColorRef(99), 0xFF000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toClockColor(c.stored), c.argb) << std::hex << "stored 0x" << quint32(c.stored);
}

TEST(Colors, FromQColorIsStoredForm)
{
    const struct
    {
        QColor color;
        qint32 stored = 0;
    } cases[] = {
        {QColor(255, 0, 0), 0x0000FF}, {QColor(0, 0, 255), 0xFF0000},
        {QColor(0x12, 0x34, 0x56), 0x563412},
        {QColor::fromHsv(0, 255, 255), 0x0000FF}, // any colour spec
        {QColor(255, 255, 255, 10), 0xFFFFFF}, // alpha is not stored
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fromQColor(c.color), c.stored);
        EXPECT_EQ(resolveColor(c.stored).rgb() & 0xFFFFFF, c.color.rgb() & 0xFFFFFF);
    }
}

// Every index except 25 has a non-empty name. A set size of one less than the count proves no two
// names repeat. Out-of-range indexes give empty names. The 16 standard colours must be distinct,
// with black first and white last.
TEST(Colors, NamesOfSystemAndStandardColours)
{
    QSet<QString> names;
    for (int i = 0; i < kSystemColorCount; ++i) {
        if (i == 25) {
            EXPECT_TRUE(systemColorName(i).isEmpty()); // unassigned
            continue;
        }
        EXPECT_FALSE(systemColorName(i).isEmpty()) << i;
        names.insert(systemColorName(i));
    }
    EXPECT_EQ(names.size(), kSystemColorCount - 1);
    EXPECT_TRUE(systemColorName(-1).isEmpty());
    EXPECT_TRUE(systemColorName(kSystemColorCount).isEmpty());

    const auto &standard = standardColors();
    EXPECT_STREQ(standard.front().name, "black");
    EXPECT_EQ(standard.front().stored, 0x000000);
    EXPECT_STREQ(standard.back().name, "white");
    EXPECT_EQ(standard.back().stored, 0xFFFFFF);
    QSet<qint32> values;
    for (const StandardColor &c : standard)
        values.insert(c.stored);
    EXPECT_EQ(values.size(), 16);
}

} // namespace
