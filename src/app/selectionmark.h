#pragma once

#include <QPointer>
#include <QWidget>

// A frame drawn around the element that adjust mode has selected, on top of
// the board's other elements. It follows the element as it moves and sizes,
// takes no mouse input and is no part of the layout: nothing of it is saved.
class SelectionMark : public QWidget
{
public:
    explicit SelectionMark(QWidget *board);

    // The element to frame; nullptr hides the mark.
    void follow(QWidget *target);
    QWidget *target() const { return m_target; }

    // How far the frame lies outside the element, in pixels.
    static constexpr int kMargin = 3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_target;
};
