#include "wheelscroll.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class WheelToArea : public QObject
{
public:
    explicit WheelToArea(QScrollArea *area) : QObject(area), m_area(area) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto *box = qobject_cast<QWidget *>(watched);
        if (!box || box->hasFocus())
            return false;
        QCoreApplication::sendEvent(m_area->verticalScrollBar(), event);
        return true;
    }

private:
    QScrollArea *m_area;
};

} // namespace

void scrollPastUnfocusedBoxes(QScrollArea *area)
{
    QWidget *content = area->widget();
    if (!content)
        return;
    auto *filter = new WheelToArea(area);
    QList<QWidget *> boxes;
    for (QAbstractSpinBox *box : content->findChildren<QAbstractSpinBox *>())
        boxes << box;
    for (QComboBox *box : content->findChildren<QComboBox *>())
        boxes << box;
    for (QWidget *box : boxes) {
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(filter);
    }
}
