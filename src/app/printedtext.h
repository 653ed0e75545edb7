#pragma once

#include "platform/clock.h"

#include <QString>

class IniFile;

// What the board would show at `instant` with the settings in `ini`, as plain
// text for a status bar: title 1, title 2 and the count, each ending in "\n".
QString printedBoardText(const IniFile &ini, UtcMs instant);
