#pragma once

#include <QString>

// The settings file in use and how to open it.
struct SettingsLocation
{
    QString file;
    // The folder comes into being with the first write (the user's own, or
    // the one --config names).
    bool makesFolder = false;
};

// Decides the settings file: `configOption` when given; else Orvane.ini in
// the program's folder when it exists there (a portable copy); else
// orvane/Orvane.ini in the user's config folder. When that file does not exist
// yet and a system default does, the user's file starts as a copy of it.
SettingsLocation locateSettings(const QString &configOption = QString());

// The file whose settings the board would start with, found as locateSettings
// finds it but writing nothing: on a first run, the system default it would
// copy.
QString settingsToRead(const QString &configOption = QString());

// Copies the settings file `seed` to `file` together with the label textures
// beside it and the background picture it names. A relative picture path names
// a file beside the seed or in a shipped preset's folder; the copy names the
// copied picture by its full path, so it no longer depends on the seed's
// folder. Returns false, leaving no settings file, when the file could not be
// copied.
bool seedSettings(const QString &seed, const QString &file);

// A relative path stored in the settings (the background picture) names a file
// beside the settings file, wherever the program was started from; "\" in it
// separates folders unless a file of that very name exists. An empty or absolute
// path is returned as it is.
QString besideSettings(const QString &settingsFile, const QString &path);

// The settings file as the file system names it: absolute, otherwise as given.
QString settingsFileOnDisk(const QString &settingsFile);
