#pragma once

#include "datetime.h"
#include "formatsettings.h"

#include <QString>

// The date-time pattern formatter of the tick.
QString FormatDateTime(const QString &pattern, DateTime value, const FormatSettings &fs);
