#include "wheelscroll.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Hands the wheel of an unfocused box to the scroll area around it.
class WheelToArea : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto *box = qobject_cast<QWidget *>(watched);
        if (!box || box->hasFocus())
            return false;
        for (QWidget *w = box->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), event);
                return true;
            }
        }
        return false;
    }
};

} // namespace

void scrollPastUnfocusedBoxes(QScrollArea *area)
{
    QWidget *content = area->widget();
    if (!content)
        return;
    // One filter serves every box: it finds the area from the box.
    static WheelToArea filter;
    QList<QWidget *> boxes;
    for (QAbstractSpinBox *box : content->findChildren<QAbstractSpinBox *>())
        boxes << box;
    for (QComboBox *box : content->findChildren<QComboBox *>())
        boxes << box;
    for (QWidget *box : boxes) {
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(&filter);
    }
}
