#pragma once

#include "platform/clock.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Which of count items is up when they take turns every period: from the
// position alone, so every board at the same position picks the same item.
// nullopt for no items or a period below 1.
std::optional<int> cycleIndex(qint64 position, qint64 period, int count);

// The line of a date, the same on every board that shares the list.
std::optional<QString> lineOfDay(const QStringList &lines, const QDate &date);

// The line shown at an instant when the line changes every given minutes.
std::optional<QString> lineOfPeriod(const QStringList &lines, UtcMs now, int minutes);

// The occurrence shown at an instant when a rotation moves every given
// seconds (an index into the upcoming list).
std::optional<int> rotationIndex(int count, UtcMs now, int seconds);
