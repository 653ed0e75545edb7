#pragma once

#include "datetime.h"
#include "formatsettings.h"

#include <QString>

#include <optional>

// How the settings file writes a date-time: the regional short date, then,
// unless the time of day is exactly 00:00:00, a blank and the long time.
// Fractions of a second are dropped.
QString formatSettingsDateTime(DateTime value, const FormatSettings &fs);

// Reads what formatSettingsDateTime writes, by the same settings: a date,
// optionally followed by a time (long time, short time, or hours[:minutes
// [:seconds]] with an optional am/pm text). Two-digit years fall within 50
// years of the current year. Text that these settings don't read is tried
// as ISO 8601 (yyyy-mm-dd, then "T" or a blank and hh:nn[:ss]) and as
// another locale's numeric form with a four-digit year, where its reading is
// not in doubt (12/12/2026 7:35:12 PM, 12.12.2026 19:35:12, 2026/12/12).
// Empty or unparsable text gives nullopt.
std::optional<DateTime> parseSettingsDateTime(const QString &text, const FormatSettings &fs);
