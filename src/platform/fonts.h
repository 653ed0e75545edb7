#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The settings name Windows faces (宋体, 楷体_GB2312, "MS Sans Serif", ...).
// Where this machine lacks such a face, text set in it is drawn in the closest
// face installed, best first: a Chinese serif for 宋体, a kai face for 楷体, a
// Chinese sans for 黑体 and 微软雅黑, so Chinese text never shows as boxes.
// Installed faces are matched by every name they carry, so a label gets the same
// face whatever the locale names it. Faces without a bold of their own are
// emboldened for bold text at every size. Call once after the application object
// exists; calling again does no harm.
void installFontSubstitutions();

// The faces tried in place of `face`, best first; empty for a face we don't map.
QStringList fontSubstitutesFor(const QString &face);

// One installed face by all its names, the name the font database lists first.
using FaceNames = QStringList;

// The listed name of the installed face that carries `name` among its names
// (case aside); empty when none does.
QString installedFaceName(const QString &name, const QList<FaceNames> &installed);

// The installed faces by all their names: from fontconfig where the platform
// has it, else the font database's list alone.
QList<FaceNames> installedFaces();
