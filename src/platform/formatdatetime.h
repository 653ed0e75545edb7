#pragma once

#include "datetime.h"
#include "formatsettings.h"

#include <QString>

// The date-time pattern formatter of the tick. Every character of a pattern is
// either a specifier or copied, so no pattern is an error. The result is cut
// to 256 bytes of its GBK form, never in the middle of a character.
QString FormatDateTime(const QString &pattern, DateTime value, const FormatSettings &fs);
