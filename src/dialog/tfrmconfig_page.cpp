#include "tfrmconfig_page.h"

#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

// The settings file holds 32-bit integers.
int storedInteger(qint64 value)
{
    return int(std::clamp<qint64>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void DialogPage::addKeys(const QString &section, std::initializer_list<DialogKey> rows)
{
    for (DialogKey key : rows) {
        key.section = section;
        keys.push_back(std::move(key));
    }
}

DialogKey checkBoxKey(const BoolKey &key, QCheckBox *box)
{
    return {key.name, [key, box](const ConstSettingsGroup &g) { box->setChecked(g.read(key)); },
        [key, box](SettingsGroup &g) { g.write(key, box->isChecked()); }};
}

DialogKey integerEditKey(const IntKey &key, IntegerEdit *edit)
{
    return {key.name, [key, edit](const ConstSettingsGroup &g) { edit->setValue(g.read(key)); },
        [key, edit](SettingsGroup &g) { g.write(key, storedInteger(edit->value())); }};
}

DialogKey lineEditKey(const TextKey &key, QLineEdit *edit)
{
    return {key.name, [key, edit](const ConstSettingsGroup &g) { edit->setText(g.read(key)); },
        [key, edit](SettingsGroup &g) { g.write(key, edit->text()); }};
}

DialogKey fileNameKey(const TextKey &key, FileNameEdit *edit)
{
    return {key.name, [key, edit](const ConstSettingsGroup &g) { edit->setFileName(g.read(key)); },
        [key, edit](SettingsGroup &g) { g.write(key, edit->fileName()); }};
}

DialogKey colorPickerKey(const IntKey &key, ColorPicker *picker)
{
    return {key.name, [key, picker](const ConstSettingsGroup &g) { picker->setColor(g.read(key)); },
        [key, picker](SettingsGroup &g) { g.write(key, picker->color()); }};
}

DialogKey formatComboKey(const TextKey &key, QComboBox *box)
{
    return {key.name, [key, box](const ConstSettingsGroup &g) { box->setEditText(g.read(key)); },
        [key, box](SettingsGroup &g) { g.write(key, box->currentText()); }};
}

DialogKey indexComboKey(const IntKey &key, QComboBox *box)
{
    return {key.name,
        [key, box](const ConstSettingsGroup &g) {
            const int index = g.read(key);
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        },
        [key, box](SettingsGroup &g) { g.write(key, box->currentIndex()); }};
}

QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

void placeWidget(QWidget *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
}
