#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

// The floor the board is measured against: three plain texts and a plain
// antialiased clock on black, redrawn once a second, nothing cached.
class FloorBoard : public QWidget
{
public:
    explicit FloorBoard(std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    // Sets the three texts for the current time, as a tick does.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QDateTime()> m_now;
    QDateTime m_shown;
    QString m_date, m_time, m_diff;
};
