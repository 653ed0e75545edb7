#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace {

struct SystemEntry
{
    const char *name = nullptr;
    QRgb classic = 0; // the classic desktop scheme, for roles the palette has no match for
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
};

// Index order is fixed by the stored references; do not reorder.
const std::array<SystemEntry, kSystemColorCount> kSystemColors = {{
    {"Scroll bar", 0xC0C0C0, std::nullopt},
    {"Desktop", 0x008080, std::nullopt},
    {"Active title bar", 0x000080, std::nullopt},
    {"Inactive title bar", 0x808080, std::nullopt},
    {"Menu background", 0xC0C0C0, QPalette::Window},
    {"Window background", 0xFFFFFF, QPalette::Base},
    {"Window frame", 0x000000, std::nullopt},
    {"Menu text", 0x000000, QPalette::WindowText},
    {"Window text", 0x000000, QPalette::Text},
    {"Title bar text", 0xFFFFFF, std::nullopt},
    {"Active border", 0xC0C0C0, std::nullopt},
    {"Inactive border", 0xC0C0C0, std::nullopt},
    {"Application workspace", 0x808080, QPalette::Dark},
    {"Highlight", 0x000080, QPalette::Highlight},
    {"Highlighted text", 0xFFFFFF, QPalette::HighlightedText},
    {"Button face", 0xC0C0C0, QPalette::Button},
    {"Button shadow", 0x808080, QPalette::Dark},
    {"Disabled text", 0x808080, QPalette::Text, QPalette::Disabled},
    {"Button text", 0x000000, QPalette::ButtonText},
    {"Inactive title bar text", 0xC0C0C0, std::nullopt},
    {"Button highlight", 0xFFFFFF, QPalette::Light},
    {"3D dark shadow", 0x000000, QPalette::Shadow},
    {"3D light", 0xDFDFDF, QPalette::Midlight},
    {"Tooltip text", 0x000000, QPalette::ToolTipText},
    {"Tooltip background", 0xFFFFE1, QPalette::ToolTipBase},
    {nullptr, 0x000000, std::nullopt}, // 25 was never assigned: black, as on the desktop
    {"Hot-tracked item", 0x0000FF, QPalette::Link},
    {"Active title bar gradient", 0x1084D0, std::nullopt},
    {"Inactive title bar gradient", 0xC0C0C0, std::nullopt},
    {"Menu highlight", 0x000080, QPalette::Highlight},
    {"Menu bar", 0xC0C0C0, QPalette::Window},
}};

const std::array<StandardColor, 16> kStandard = {{
    {"black", 0x000000},
    {"maroon", 0x000080},
    {"green", 0x008000},
    {"olive", 0x008080},
    {"navy", 0x800000},
    {"purple", 0x800080},
    {"teal", 0x808000},
    {"grey", 0x808080},
    {"silver", 0xC0C0C0},
    {"red", 0x0000FF},
    {"lime", 0x00FF00},
    {"yellow", 0x00FFFF},
    {"blue", 0xFF0000},
    {"fuchsia", 0xFF00FF},
    {"aqua", 0xFFFF00},
    {"white", 0xFFFFFF},
}};

} // namespace

QColor systemColor(int index)
{
    if (index < 0 || index >= kSystemColorCount)
        return Qt::black;
    const SystemEntry &e = kSystemColors[size_t(index)];
    // The palette only exists once a GUI application does.
    if (e.role && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(e.group, *e.role);
    return QColor::fromRgb(e.classic);
}

QColor resolveColor(qint32 stored)
{
    if (stored < 0) {
        // A reference keeps the index in its low byte; an index beyond the table
        // resolves to black, as an unknown system colour does on the desktop.
        return systemColor(int(quint32(stored) & 0xFFu));
    }
    const auto v = quint32(stored);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

quint32 toClockColor(qint32 stored)
{
    return 0xFF000000u | (resolveColor(stored).rgb() & 0x00FFFFFFu);
}

qint32 fromQColor(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

QString systemColorName(int index)
{
    if (index < 0 || index >= kSystemColorCount)
        return {};
    return QString::fromLatin1(kSystemColors[size_t(index)].name); // empty for the unused 25
}

const std::array<StandardColor, 16> &standardColors()
{
    return kStandard;
}
