#pragma once

#include "settings/settingsgroup.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class ColorPicker;
class FileNameEdit;
class IntegerEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// One key as the settings dialog loads it into its control and OK saves it.
struct DialogKey
{
    const char *name = nullptr; // as written
    // Throws AppError where the control refuses the value; the key then stays unloaded.
    std::function<void(const ConstSettingsGroup &)> load;
    std::function<void(SettingsGroup &)> save;
    QString section = {}; // set by DialogPage::addKeys
};

// A page of the settings dialog: built with its controls and their connections, it
// hands back the keys it edits.
struct DialogPage
{
    QWidget *widget = nullptr;
    QString title;
    std::vector<DialogKey> keys;

    void addKeys(const QString &section, std::initializer_list<DialogKey> rows);
};

// A key shown by `show(value)` and saved as `value()`.
template<typename Key, typename Show, typename Value>
DialogKey controlKey(const Key &key, Show show, Value value)
{
    return {key.name, [key, show](const ConstSettingsGroup &g) { show(g.read(key)); },
        [key, value](SettingsGroup &g) { g.write(key, value()); }};
}

// The keys of the usual controls, each with its row's default.
DialogKey checkBoxKey(const BoolKey &key, QCheckBox *box);
DialogKey flagKey(const IntKey &key, QCheckBox *box); // 0 or 1
DialogKey integerEditKey(const IntKey &key, IntegerEdit *edit);
DialogKey lineEditKey(const TextKey &key, QLineEdit *edit);
DialogKey fileNameKey(const TextKey &key, FileNameEdit *edit);
DialogKey colorPickerKey(const IntKey &key, ColorPicker *picker);
// A format is stored as typed; the tick's own pattern stands where the file holds none.
DialogKey formatComboKey(const TextKey &key, QComboBox *box);
DialogKey indexComboKey(const IntKey &key, QComboBox *box);

// The pages' fixed layout.
QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w = 48);
void placeWidget(QWidget *widget, const char *name, int x, int y, int w, int h);
template<typename T> T *place(T *widget, const char *name, int x, int y, int w, int h)
{
    placeWidget(widget, name, x, y, w, h);
    return widget;
}
