#pragma once

#include <QString>
#include <QStringList>

// Where this platform keeps a program's settings and what it ships, by the
// XDG base directory rules. Relative entries in the variables are ignored, as
// the rules ask.

// $XDG_CONFIG_HOME, or ~/.config when it is unset.
QString userConfigFolder();
// $XDG_CONFIG_DIRS in order of preference, or /etc/xdg when it is unset.
QStringList systemConfigFolders();
// Folders that may hold the shipped presets, one folder per preset in each,
// nearest to the running program first.
QStringList shippedPresetFolders();
// The shipped user manual's first page; empty when none is there.
QString shippedManual();
