#pragma once

#include <QObject>

#include <functional>

// An event filter that hands every event of the watched objects to a function,
// so the board can look at its elements' mouse and hint events without
// overriding its own eventFilter.
class ElementFilter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(QObject *watched, QEvent *event)>;
    explicit ElementFilter(Handler handler, QObject *parent = nullptr);
    ~ElementFilter() override;

    void watch(QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};
