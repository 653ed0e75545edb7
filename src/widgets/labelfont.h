#pragma once

#include "platform/fontstyles.h"

#include <QString>

// A label's font: face, size in points, stored colour (system references included), style.
struct LabelFont
{
    QString name = QStringLiteral("宋体");
    int size = 48;
    qint32 color = 0;
    FontStyles style;
    bool operator==(const LabelFont &other) const = default;
};
