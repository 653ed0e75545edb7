#include "colorpicker.h"

#include "platform/colors.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

struct NamedColor
{
    const char *name;
    qint32 stored;
};

constexpr std::array<NamedColor, 16> kStandard = {{
    {"黑色", 0x000000},
    {"栗色", 0x000080},
    {"绿色", 0x008000},
    {"橄榄色", 0x008080},
    {"藏青色", 0x800000},
    {"紫色", 0x800080},
    {"蓝绿色", 0x808000},
    {"灰色", 0x808080},
    {"银色", 0xC0C0C0},
    {"红色", 0x0000FF},
    {"酸橙色", 0x00FF00},
    {"黄色", 0x00FFFF},
    {"蓝色", 0xFF0000},
    {"紫红色", 0xFF00FF},
    {"水绿色", 0xFFFF00},
    {"白色", 0xFFFFFF},
}};

constexpr std::array<const char *, 25> kSystemNames = {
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
};

constexpr qint32 kSystemBase = qint32(0xFF000000u);

ColorPicker::ColorDialogHook &dialogHook()
{
    static ColorPicker::ColorDialogHook hook;
    return hook;
}

QIcon swatch(qint32 stored, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.setBrush(resolveColor(stored));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorPicker::ColorPicker(QWidget *parent) : QComboBox(parent)
{
    const QSize swatchSize(22, 12);
    setIconSize(swatchSize);
    addItem(swatch(0, swatchSize), QStringLiteral("默认"), 0);
    for (const NamedColor &c : kStandard)
        addItem(swatch(c.stored, swatchSize), QString::fromUtf8(c.name), c.stored);
    for (int i = 0; i < int(kSystemNames.size()); ++i) {
        const qint32 stored = kSystemBase + i;
        addItem(swatch(stored, swatchSize), QString::fromUtf8(kSystemNames[i]), stored);
    }
    addItem(QStringLiteral("自定义…"));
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
    m_lastIndex = index;
    emit colorChanged(stored);
}

void ColorPicker::setColorDialogHook(ColorDialogHook hook)
{
    dialogHook() = std::move(hook);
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
    const QColor initial = resolveColor(m_custom.value_or(before));
    std::optional<QColor> chosen;
    if (dialogHook()) {
        chosen = dialogHook()(initial, this);
    } else {
        const QColor c = QColorDialog::getColor(initial, this);
        if (c.isValid())
            chosen = c;
    }
    if (!chosen || !chosen->isValid()) {
        // A cancelled dialog leaves the colour as it was.
        setCurrentIndex(m_lastIndex);
        return;
    }
    setColor(fromQColor(*chosen));
}

void ColorPicker::setCustom(qint32 stored)
{
    m_custom = stored;
    setItemIcon(kCustomIndex, swatch(stored, iconSize()));
}
