// Runs the application object over handlers that throw, and prints one line per
// report: "report|<text>" from the recording handler, "box|<title>|<text>|<flags>"
// for the real message box, and "alive" when the loop went on to the end.

#include "app/orvaneapplication.h"
#include "platform/apperror.h"
#include "platform/errorreport.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Answers the real box from inside its own loop: records what the user would
// see and closes it; then the main loop must still run the last event.
void closeBoxSoon(int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [triesLeft] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0) {
                closeBoxSoon(triesLeft - 1);
            } else {
                say(QStringLiteral("no box"));
                QCoreApplication::exit(1);
            }
            return;
        }
        const bool critical = box->icon() == QMessageBox::Critical;
        const bool onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        say(QStringLiteral("box|%1|%2|%3%4")
                .arg(box->windowTitle(), box->text(),
                    critical ? QStringLiteral("critical") : QString(),
                    onTop ? QStringLiteral(",ontop") : QString()));
        box->accept();
        QTimer::singleShot(0, [] {
            say(QStringLiteral("alive"));
            QCoreApplication::quit();
        });
    });
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    OrvaneApplication app(argc, argv);
    setApplicationTitle(QStringLiteral("Orvane计时牌"));
    std::optional<SeamGuard<void(const QString &)>> recorder(std::in_place, errorReportSeam(),
        [](const QString &text) { say(QStringLiteral("report|") + text); });

    QTimer::singleShot(
        0, [] { throw AppError(QStringLiteral("Unknown picture file extension (.gif)")); });
    QTimer::singleShot(0, [] { throw std::runtime_error("Unable to write to /x/Orvane.ini"); });
    QTimer::singleShot(0, [] { say(QStringLiteral("after errors")); });
    QTimer::singleShot(0, [&recorder] {
        // From here on the real box is shown.
        recorder.reset();
        closeBoxSoon();
        throw AppError(QStringLiteral("JPEG error #53"));
    });
    return app.exec();
}
