/*
 * Tests `ColorPicker`, a list whose values are `qint32` colours. Plain colours are stored as
 * 0x00BBGGRR and system references as 0xFF000000 plus an index. The list holds a default entry, 16
 * standard colours, 30 system colours and one custom entry. `setColor` selects the matching entry
 * or else the custom one, and emits `colorChanged` each time. The custom entry asks a colour
 * dialog through a replaceable seam.
 */
#include "widgets/colorpicker.h"

#include "platform/colors.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct SelectCase
{
    qint32 stored;
    int index; // the entry that ends up selected
};

class ColorPickerSelect : public ::testing::TestWithParam<SelectCase>
{
};

TEST_P(ColorPickerSelect, SelectsTheEntryOrTheCustomOne)
{
    const SelectCase &c = GetParam();
    ColorPicker picker;
    QSignalSpy spy(&picker, &ColorPicker::colorChanged);
    // Each `setColor` emits exactly once and returns the stored value unchanged, as the asserts
    // below require.
    picker.setColor(c.stored);
    EXPECT_EQ(picker.currentIndex(), c.index);
    // The value comes back unconverted, system references included.
    EXPECT_EQ(picker.color(), c.stored);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), c.stored);
    // The custom entry is filled only when nothing listed matched.
    if (c.index == ColorPicker::kCustomIndex)
        EXPECT_EQ(picker.customColor(), c.stored);
    else
        EXPECT_FALSE(picker.customColor().has_value());
}

// -16777201 is 0xFF00000F, system colour 15. System colour 26 sits at offset 25 because 25 is
// skipped. Values past 30, or with other high bits, fall to the custom entry.
INSTANTIATE_TEST_SUITE_P(Colors, ColorPickerSelect,
    ::testing::Values(
        SelectCase {0, ColorPicker::kDefaultIndex}, // black: the default entry comes first
        SelectCase {0x000080, 2}, // maroon
        SelectCase {0x808080, 8}, // grey
        SelectCase {0x0000FF, 10}, // red
        SelectCase {0xFFFFFF, 16}, // white
        SelectCase {qint32(0xFF000000u), ColorPicker::kFirstSystemIndex},
        SelectCase {-16777201, ColorPicker::kFirstSystemIndex + 15}, // button face
        SelectCase {qint32(0xFF000018u), ColorPicker::kFirstSystemIndex + 24},
        SelectCase {0x123456, ColorPicker::kCustomIndex},
        SelectCase {0x000001, ColorPicker::kCustomIndex},
        SelectCase {qint32(0xFF000019u), ColorPicker::kCustomIndex}, // no system colour 25
        SelectCase {qint32(0xFF00001Au), ColorPicker::kFirstSystemIndex + 25}, // hot-tracked
        SelectCase {qint32(0xFF00001Eu), ColorPicker::kFirstSystemIndex + 29}, // menu bar
        SelectCase {qint32(0xFF00001Fu), ColorPicker::kCustomIndex},
        SelectCase {0x1FFFFFFF, ColorPicker::kCustomIndex}));

TEST(ColorPickerList, HoldsDefaultStandardSystemAndCustomEntriesInOrder)
{
    ColorPicker picker;
    // 1 default + 16 standard + 30 system + 1 custom = 48.
    ASSERT_EQ(picker.count(), 48);
    const qint32 standard[16]
        = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
            0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    EXPECT_EQ(picker.itemData(0).toInt(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(picker.itemData(ColorPicker::kFirstStandardIndex + i).toInt(), standard[i]);
    // System colours 0..30 without the unassigned 25.
    for (int i = 0; i < 30; ++i) {
        // Skips the unassigned 25, so offset 25 holds system colour 26 and offset 29 holds 30.
        const int system = i < 25 ? i : i + 1;
        EXPECT_EQ(picker.itemData(ColorPicker::kFirstSystemIndex + i).toInt(),
            qint32(0xFF000000u) + system);
        EXPECT_FALSE(picker.itemText(ColorPicker::kFirstSystemIndex + i).isEmpty());
    }
}

TEST(ColorPickerSignal, FiresOnEverySettingChangedOrNot)
{
    ColorPicker picker;
    QSignalSpy spy(&picker, &ColorPicker::colorChanged);
    picker.setColor(0);
    picker.setColor(0);
    picker.setColor(0x123456);
    picker.setColor(0x123456);
    // Repeating the same colour still emits, so four calls give four signals.
    EXPECT_EQ(spy.count(), 4);
}

TEST(ColorPickerSignal, NothingSelectedYieldsBlack)
{
    ColorPicker picker;
    picker.setColor(0x0000FF);
    picker.setCurrentIndex(-1);
    // With no selection, the picker reports 0.
    EXPECT_EQ(picker.color(), 0);
}

TEST(ColorPickerSignal, ACustomColourReplacesTheFormerOne)
{
    ColorPicker picker;
    picker.setColor(0x123456);
    picker.setColor(0x654321);
    EXPECT_EQ(picker.currentIndex(), ColorPicker::kCustomIndex);
    EXPECT_EQ(picker.color(), 0x654321);
    // Choosing a listed colour leaves the custom entry holding its colour.
    picker.setColor(0x0000FF);
    EXPECT_EQ(picker.color(), 0x0000FF);
    // The custom entry keeps 0x654321 after a listed colour is chosen.
    EXPECT_EQ(picker.customColor(), 0x654321);
}

class ColorPickerUser : public ::testing::Test
{
protected:
    ColorPicker picker;
};

TEST_F(ColorPickerUser, ChoosingAListedEntrySignals)
{
    QSignalSpy spy(&picker, &ColorPicker::colorChanged);
    picker.setCurrentIndex(10);
    // Emitting `activated` stands in for a user picking index 10, which holds red (0x0000FF).
    emit picker.activated(10);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0x0000FF);
}

TEST_F(ColorPickerUser, TheCustomEntryAsksTheColourDialog)
{
    picker.setColor(0x0000FF);
    QColor offered;
    // The guard swaps in the fake dialog only for this test's scope. The fake records the colour
    // it is offered and answers RGB 1, 2, 3.
    const SeamGuard colorDialog(
        ColorPicker::colorDialogSeam(), [&](const QColor &initial, QWidget *) {
            offered = initial;
            return std::optional<QColor>(QColor(1, 2, 3));
        });
    QSignalSpy spy(&picker, &ColorPicker::colorChanged);
    picker.setCurrentIndex(ColorPicker::kCustomIndex);
    emit picker.activated(ColorPicker::kCustomIndex);
    // Stored 0x0000FF is red in 0x00BBGGRR order, so the dialog opens on RGB 255, 0, 0.
    EXPECT_EQ(offered, QColor(255, 0, 0)); // starts from the colour shown
    EXPECT_EQ(picker.currentIndex(), ColorPicker::kCustomIndex);
    EXPECT_EQ(picker.color(), 0x030201); // stored as 0x00BBGGRR
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ColorPickerUser, ACancelledColourDialogKeepsTheColour)
{
    picker.setColor(0x008000);
    const SeamGuard colorDialog(ColorPicker::colorDialogSeam(),
        [](const QColor &, QWidget *) { return std::optional<QColor>(); });
    QSignalSpy spy(&picker, &ColorPicker::colorChanged);
    picker.setCurrentIndex(ColorPicker::kCustomIndex);
    emit picker.activated(ColorPicker::kCustomIndex);
    // The cancelled dialog returns the selection to index 3, where 0x008000 is listed, and emits
    // nothing.
    EXPECT_EQ(picker.currentIndex(), 3);
    EXPECT_EQ(picker.color(), 0x008000);
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
