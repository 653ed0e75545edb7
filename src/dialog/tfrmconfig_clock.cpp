/*
 * Builds the clock page: a show box and six colour pickers in two columns, with each change
 * previewed on the board through a handler. It hands back the page's keys for section System, in
 * the order OK writes them. clockColorKey wraps a plain colour key so that a colour absent from
 * the file is taken from the board's clock itself.
 */
#include "tfrmconfig.h"

#include "boardview.h"
#include "platform/colors.h"
#include "tfrmconfig_page.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"

#include <QCheckBox>
#include <QColor>
#include <QSignalBlocker>

namespace {

// Where the file holds no colour, the picker shows the one on the clock, so OK without
// changes leaves the clock as it is.
DialogKey clockColorKey(
    const IntKey &key, ColorPicker *picker, BoardView &board, quint32 (AnalogClock::*inUse)() const)
{
    DialogKey row = colorPickerKey(key, picker);
    // Only the load of colorPickerKey is replaced; the save stays as colorPickerKey built it. The
    // lambda holds the board by reference, so the board must outlive the key.
    row.load = [key, picker, &board, inUse](const ConstSettingsGroup &g) {
        if (g.held(key.name)) {
            // As the dialog always read a held colour, whatever the board makes of it.
            picker->setColor(g.read(KeyName {key.name}, 0));
            return;
        }
        // Already on the clock; a preview would only lose the colour's translucency.
        const QSignalBlocker quiet(picker);
        // The blocker lasts to the end of the lambda, so only this setColor is kept from reaching
        // the picker's change handler.
        const AnalogClock &clock = *board.clock();
        // The clock's colour is a quint32 in QColor's ARGB layout, and it reaches the picker
        // through fromQColor.
        picker->setColor(fromQColor(QColor::fromRgba((clock.*inUse)())));
    };
    return row;
}

} // namespace

DialogPage TfrmConfig::clockPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    cb_ShowClock
        = place(new QCheckBox(QStringLiteral("显示"), page), "cb_ShowClock", 16, 14, 80, 20);
    // Checked before any load; LoadConfig later sets the box from the file.
    cb_ShowClock->setChecked(true);

    auto picker = [page](const char *name, int x, int y) {
        return place(new ColorPicker(page), name, x, y, 110, 22);
    };
    // Each caption is placed 3 pixels lower than its picker, on the same row.
    constexpr int rows[3] = {54, 94, 134};
    caption(QStringLiteral("时针"), page, 16, rows[0] + 3, 30);
    c_hour = picker("c_hour", 50, rows[0]);
    caption(QStringLiteral("分针"), page, 16, rows[1] + 3, 30);
    C_min = picker("C_min", 50, rows[1]);
    caption(QStringLiteral("秒针"), page, 16, rows[2] + 3, 30);
    C_sec = picker("C_sec", 50, rows[2]);
    caption(QStringLiteral("标记"), page, 172, rows[0] + 3, 50);
    c_MajorTicks = picker("c_MajorTicks", 224, rows[0]);
    caption(QStringLiteral("中心"), page, 172, rows[1] + 3, 50);
    // c_center1 feeds the clock's top centre colour and c_center its bottom one, under the
    // captions 中心 and 中心外缘.
    c_center1 = picker("c_center1", 224, rows[1]);
    caption(QStringLiteral("中心外缘"), page, 172, rows[2] + 3, 50);
    c_center = picker("c_center", 224, rows[2]);

    // Each connection goes through handler, so an error raised by a preview is reported and ends
    // only that preview.
    connect(cb_ShowClock, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_ShowClockClick));
    connect(c_hour, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_hourChange));
    connect(C_min, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_minChange));
    connect(C_sec, &ColorPicker::colorChanged, this, handler(&TfrmConfig::C_secChange));
    connect(
        c_MajorTicks, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_MajorTicksChange));
    connect(c_center, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_centerChange));
    connect(c_center1, &ColorPicker::colorChanged, this, handler(&TfrmConfig::c_center1Change));

    DialogPage result {page, QStringLiteral("模拟钟"), {}};
    using namespace systemkey;
    using C = AnalogClock;
    // The six colour keys come first and ShowClock last, and OK writes them in this order.
    result.addKeys(kSystemSection,
        {clockColorKey(colorClockHour, c_hour, m_board, &C::hourColor),
            clockColorKey(colorClockMin, C_min, m_board, &C::minuteColor),
            clockColorKey(colorClockSec, C_sec, m_board, &C::secondColor),
            clockColorKey(colorClockMajorTicks, c_MajorTicks, m_board, &C::majorTicksColor),
            clockColorKey(colorClockCenter, c_center, m_board, &C::centerBottomColor),
            clockColorKey(colorClockCenter1, c_center1, m_board, &C::centerTopColor),
            checkBoxKey(showClock, cb_ShowClock)});
    return result;
}
