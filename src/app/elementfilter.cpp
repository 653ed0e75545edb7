/*
 * Forwards each event of every watched object to the handler, whose result says whether the event
 * stops there; with no handler, none does.
 */
#include "elementfilter.h"

ElementFilter::ElementFilter(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{ }

ElementFilter::~ElementFilter() = default;

void ElementFilter::watch(QObject *object)
{
    if (object)
        object->installEventFilter(this);
}

bool ElementFilter::eventFilter(QObject *watched, QEvent *event)
{
    return m_handler ? m_handler(watched, event) : false;
}
