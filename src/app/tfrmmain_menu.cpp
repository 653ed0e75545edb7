// The context menu, its commands, the About window, help and closing.
#include "tfrmmain.h"

#include "boardservices.h"
#include "closeboxonly.h"
#include "elementfilter.h"
#include "screenchoice.h"
#include "tfrm_about.h"

#include "dialog/tfrmconfig.h"
#include "platform/configlocation.h"
#include "platform/windowsystem.h"
#include "settings/inifile.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

// Each menu the board asks for, for checks of the running program
// (QT_LOGGING_RULES="orvane.menu.debug=true"): a check then knows a click
// arrived even while the menu is still on its way to the screen.
Q_LOGGING_CATEGORY(lcMenu, "orvane.menu", QtWarningMsg)

} // namespace

void Tfrmmain::createMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const QString &caption, const char *name) {
        // No '&' in any caption, so no item gets an access key.
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N2 = item(QStringLiteral("关闭"), "N2");
    N1 = item(QStringLiteral("最小化"), "N1");
    N7 = PopupMenu1->addSeparator();
    N7->setObjectName(QStringLiteral("N7"));
    N_adjust = item(QStringLiteral("允许调整"), "N_adjust");
    N_adjust->setCheckable(true);
    N3 = item(QStringLiteral("设置"), "N3");
    N6 = PopupMenu1->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));
    N_about = item(QStringLiteral("关于"), "N_about");
    N8 = item(QStringLiteral("帮助"), "N8");

    connect(N2, &QAction::triggered, this, &Tfrmmain::N2Click);
    connect(N1, &QAction::triggered, this, &Tfrmmain::N1Click);
    connect(N_adjust, &QAction::triggered, this, &Tfrmmain::onAdjustTriggered);
    connect(N3, &QAction::triggered, this, &Tfrmmain::N3Click);
    connect(N_about, &QAction::triggered, this, &Tfrmmain::N_aboutClick);
    connect(N8, &QAction::triggered, this, &Tfrmmain::N8Click);
    // A closed menu keeps the focus when no window of ours is active (no window
    // manager, or its focus elsewhere); the Menu key's event would go to it.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() == PopupMenu1)
                PopupMenu1->clearFocus();
        });
    });

    // Every element of the board shows the board's menu, lies under the
    // sizing band of adjust mode and takes its hint switch from the board.
    m_elementFilter = new ElementFilter(
        [this](QObject *watched, QEvent *event) { return filterElementEvent(watched, event); },
        this);
    for (QWidget *w : elementWidgets()) {
        m_elementFilter->watch(w);
        if (w)
            w->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

void Tfrmmain::contextMenuEvent(QContextMenuEvent *event)
{
    // Elements have no menu of their own: their right-click arrives here.
    event->accept();
    qCDebug(lcMenu) << "menu" << event->globalPos().x() << event->globalPos().y();
    PopupMenu1->popup(event->globalPos());
}

// Qt turns the Menu key into a context-menu event for the focus widget; where
// that event went astray, the key itself arrives here.
bool Tfrmmain::menuKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Menu || PopupMenu1->isVisible())
        return false;
    event->accept();
    PopupMenu1->popup(mapToGlobal(rect().center()));
    return true;
}

void Tfrmmain::N1Click()
{
    // Keeps the maximised or full-screen state for the restore.
    showMinimized();
}

void Tfrmmain::N2Click()
{
    close();
}

void Tfrmmain::N3Click()
{
    {
        TfrmConfig dialog(*this, this);
        new CloseBoxOnly(&dialog);
        runModal(dialog);
    }
    // Also after Cancel: what the dialog stored before it closed takes effect.
    ApplySettings();
}

void Tfrmmain::N_aboutClick()
{
    // The menu was open on the board, so it is not minimised, whatever Qt last
    // heard: a restore by the taskbar or a pager may not have reached it.
    const Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
    // Where the board really is: after a minimise and restore Qt's own record
    // of it may be stale.
    const QRect frame = windowRectOnScreen(windowHandle()).value_or(frameGeometry());
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    const QRect available = (screen ? screen : this->screen())->availableGeometry();
    hide();
    // The board comes back however the window ends.
    struct ShowAgain
    {
        Tfrmmain *board = nullptr;
        Qt::WindowStates state;
        ~ShowAgain()
        {
            if (board->windowState() != state)
                board->setWindowState(state);
            board->show();
            board->raise();
            board->activateWindow();
        }
    } showAgain {this, state};

    Tfrm_about about;
    // With the board hidden, closing the About window must not end the program.
    about.setAttribute(Qt::WA_QuitOnClose, false);
    about.move(placeCentred(frame, about.size(), available));
    runModal(about);
}

void Tfrmmain::N8Click()
{
    // The help file lies beside the settings in use; the shipped manual
    // stands in for it.
    const QString folder = m_ini ? QFileInfo(m_ini->path()).absolutePath() : QString();
    const QString chm = QDir::cleanPath(folder + QStringLiteral("/Orvane.chm"));
    if (!folder.isEmpty() && QFileInfo(chm).isFile()) {
        openWithShell(QUrl::fromLocalFile(chm));
        return;
    }
    const QString manual = shippedManual();
    if (!manual.isEmpty()) {
        openWithShell(QUrl::fromLocalFile(manual));
        return;
    }
    showWarningBox(this, QStringLiteral("提示"), QStringLiteral("帮助文件不存在！"));
}

void Tfrmmain::FormClose(QCloseEvent *event)
{
    // Should the layout fail to save, the board stays open with its settings.
    event->ignore();
    if (isAdjusting())
        SaveLayout();
    m_ini.reset();
    if (Timer1)
        Timer1->stop();
    event->accept();
}

void Tfrmmain::closeEvent(QCloseEvent *event)
{
    FormClose(event);
}
