// The floor program: full screen, a tick each second, runs until killed.
#include "floorboard.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FloorBoard board;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &board, &FloorBoard::tick);
    timer.start(1000);
    board.showFullScreen();
    return QApplication::exec();
}
