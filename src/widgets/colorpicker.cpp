/*
 * A combo box whose item data are stored colours, with a separate custom colour kept behind the
 * last entry. The constructor adds entries in the fixed order the header's index constants
 * describe and asserts the final count. setColor searches the listed entries and falls back to the
 * custom slot; onActivated either reports an ordinary entry or runs the colour dialog, through the
 * test seam when one is set, and passes the result to setColor.
 */
#include "colorpicker.h"

#include "platform/colors.h"
#include "qtdialogs.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

// Display names in the dialog's language, in the order of the colour tables.
constexpr std::array<const char *, 16> kStandardNames = {
    "黑色",
    "栗色",
    "绿色",
    "橄榄色",
    "藏青色",
    "紫色",
    "蓝绿色",
    "灰色",
    "银色",
    "红色",
    "酸橙色",
    "黄色",
    "蓝色",
    "紫红色",
    "水绿色",
    "白色",
};

// One name per system colour index; the constructor skips a null name, which keeps the entry count
// in step with kCustomIndex.
constexpr std::array<const char *, kSystemColorCount> kSystemNames = {
    "滚动条",
    "桌面",
    "活动标题栏",
    "非活动标题栏",
    "菜单",
    "窗口背景",
    "窗口边框",
    "菜单文字",
    "窗口文字",
    "标题栏文字",
    "活动边框",
    "非活动边框",
    "应用程序工作区",
    "选定项目",
    "选定项目文字",
    "按钮表面",
    "按钮阴影",
    "灰色文字",
    "按钮文字",
    "非活动标题栏文字",
    "按钮高光",
    "三维深阴影",
    "三维亮色",
    "提示文字",
    "提示背景",
    nullptr, // unassigned, not offered
    "热点项目",
    "活动标题栏渐变",
    "非活动标题栏渐变",
    "菜单高亮",
    "菜单栏",
};

QIcon swatch(qint32 stored, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.setBrush(resolveColor(stored));
    // The rectangle is shrunk by one pixel at the right and bottom so its whole outline lands
    // inside the pixmap.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorPicker::ColorPicker(QWidget *parent) : QComboBox(parent)
{
    const QSize swatchSize(22, 12);
    setIconSize(swatchSize);
    // setColor takes the first matching entry, so a stored 0 always selects this one.
    addItem(swatch(0, swatchSize), QStringLiteral("默认"), 0);
    const auto &standard = standardColors();
    for (std::size_t i = 0; i < standard.size(); ++i) {
        addItem(swatch(standard[i].stored, swatchSize), QString::fromUtf8(kStandardNames[i]),
            standard[i].stored);
        setItemData(count() - 1, QString::fromLatin1(standard[i].name), Qt::ToolTipRole);
    }
    for (int i = 0; i < kSystemColorCount; ++i) {
        if (!kSystemNames[size_t(i)])
            continue;
        addItem(swatch(systemColorRef(i), swatchSize), QString::fromUtf8(kSystemNames[size_t(i)]),
            systemColorRef(i));
        setItemData(count() - 1, systemColorName(i), Qt::ToolTipRole);
    }
    addItem(QStringLiteral("自定义…"));
    // One default, 16 standard and the named system entries put the custom entry at kCustomIndex.
    Q_ASSERT(count() == kCustomIndex + 1);
    setMaxVisibleItems(16);
    setCurrentIndex(kDefaultIndex);
    connect(this, &QComboBox::activated, this, &ColorPicker::onActivated);
}

qint32 ColorPicker::color() const
{
    const int index = currentIndex();
    if (index < 0)
        return 0;
    // The custom entry has no item data; its colour lives in m_custom, 0 when none was set.
    if (index == kCustomIndex)
        return m_custom.value_or(0);
    return itemData(index).toInt();
}

void ColorPicker::setColor(qint32 stored)
{
    int index = -1;
    for (int i = 0; i < kCustomIndex; ++i) {
        if (itemData(i).toInt() == stored) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        setCustom(stored);
        index = kCustomIndex;
    }
    setCurrentIndex(index);
    // Remembered so a later cancelled dialog can return to this entry.
    m_lastIndex = index;
    emit colorChanged(stored);
}

ColorPicker::ColorDialogSeam &ColorPicker::colorDialogSeam()
{
    // One seam shared by every picker, empty until a test sets it.
    static ColorDialogSeam seam;
    return seam;
}

void ColorPicker::onActivated(int index)
{
    if (index != kCustomIndex) {
        m_lastIndex = index;
        emit colorChanged(color());
        return;
    }
    // Start from the custom colour, or else from the colour shown before.
    const qint32 before = m_lastIndex == kCustomIndex ? m_custom.value_or(0)
        : m_lastIndex >= 0                            ? itemData(m_lastIndex).toInt()
                                                      : 0;
    // An existing custom colour wins over before; before only seeds the first dialog.
    const QColor initial = resolveColor(m_custom.value_or(before));
    std::optional<QColor> chosen;
    if (colorDialogSeam()) {
        chosen = colorDialogSeam()(initial, this);
    } else {
        chosen = chooseColor(initial, this);
    }
    // A nullopt from the seam and an invalid colour from the dialog both count as cancelled; the
    // earlier entry is reselected without emitting.
    if (!chosen || !chosen->isValid()) {
        // A cancelled dialog leaves the colour as it was.
        setCurrentIndex(m_lastIndex);
        return;
    }
    // Going through setColor means a chosen colour equal to a listed entry selects that entry
    // rather than the custom one.
    setColor(fromQColor(*chosen));
}

void ColorPicker::setCustom(qint32 stored)
{
    m_custom = stored;
    setItemIcon(kCustomIndex, swatch(stored, iconSize()));
}
