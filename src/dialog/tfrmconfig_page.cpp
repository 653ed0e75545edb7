/*
 * Helpers for the dialog's pages: DialogPage::addKeys stamps keys with their section, and one
 * builder per common control type turns a settings key and a widget into a DialogKey through
 * controlKey. Each builder pairs a show lambda, fed the stored value on load, with a value lambda
 * read back on save. caption and placeWidget give the pages their fixed layout.
 */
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
    // Values beyond the int range saturate: 3000000000 is stored as 2147483647.
    return int(std::clamp<qint64>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void DialogPage::addKeys(const QString &section, std::initializer_list<DialogKey> rows)
{
    // Taken by value since initializer_list elements are const; the copy gets the section and is
    // then moved in.
    for (DialogKey key : rows) {
        key.section = section;
        keys.push_back(std::move(key));
    }
}

DialogKey checkBoxKey(const BoolKey &key, QCheckBox *box)
{
    return controlKey(
        key, [box](bool on) { box->setChecked(on); }, [box] { return box->isChecked(); });
}

DialogKey flagKey(const IntKey &key, QCheckBox *box)
{
    // Any nonzero stored value checks the box: a stored 5 loads checked and is saved back as 1.
    return controlKey(
        key, [box](int stored) { box->setChecked(stored != 0); },
        [box] { return box->isChecked() ? 1 : 0; });
}

DialogKey integerEditKey(const IntKey &key, IntegerEdit *edit)
{
    // The edit's value is clamped to the int range before it is written.
    return controlKey(
        key, [edit](int value) { edit->setValue(value); },
        [edit] { return storedInteger(edit->value()); });
}

DialogKey lineEditKey(const TextKey &key, QLineEdit *edit)
{
    return controlKey(
        key, [edit](const QString &text) { edit->setText(text); }, [edit] { return edit->text(); });
}

DialogKey fileNameKey(const TextKey &key, FileNameEdit *edit)
{
    return controlKey(
        key, [edit](const QString &name) { edit->setFileName(name); },
        [edit] { return edit->fileName(); });
}

DialogKey colorPickerKey(const IntKey &key, ColorPicker *picker)
{
    return controlKey(
        key, [picker](int color) { picker->setColor(color); },
        [picker] { return picker->color(); });
}

DialogKey formatComboKey(const TextKey &key, QComboBox *box)
{
    return controlKey(
        key, [box](const QString &text) { box->setEditText(text); },
        [box] { return box->currentText(); });
}

DialogKey indexComboKey(const IntKey &key, QComboBox *box)
{
    // An index outside the item list clears the selection: 7 with three items shows no item, and
    // saving then writes -1.
    return controlKey(
        key,
        [box](int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); },
        [box] { return box->currentIndex(); });
}

QLabel *caption(const QString &text, QWidget *parent, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

// Object name first, then geometry; place wraps this to hand back the typed widget.
void placeWidget(QWidget *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
}
