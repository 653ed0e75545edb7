// Drives the window-system functions of the desktop integration for
// e2e_desktop.sh, apart from the board:
//   desktop_probe compositor          prints 1 when a compositor runs, else 0
//   desktop_probe own-cm              owns the screen's _NET_WM_CM_Sn selection, as a
//                                     compositor does, until its input ends
//   desktop_probe window on|off before|after
//                                     shows a window titled "desktop-probe", made sticky
//                                     (or not) before or after the show; then reads lines
//                                     "on", "off", "hide", "show" and answers each "done"
#include "platform/windowsystem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

class ProbeWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};

int ownCompositorSelection()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::cerr << "no X display\n";
        return 1;
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&roots);
    const xcb_window_t owner = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, roots.data->root, -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.c_str()), nullptr);
    if (!atom)
        return 1;
    xcb_set_selection_owner(connection, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    // A round trip, so the selection is owned before the caller hears so.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::cout << "ready" << std::endl;
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) { }
    xcb_disconnect(connection);
    return 0;
}

int showWindow(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    bool on = std::strcmp(argv[2], "on") == 0;
    const bool before = std::strcmp(argv[3], "before") == 0;
    QGuiApplication app(argc, argv);
    ProbeWindow window;
    window.setTitle(QStringLiteral("desktop-probe"));
    window.resize(200, 120);
    const auto show = [&] {
        window.create();
        if (before)
            setOnAllWorkspaces(&window, on);
        window.show();
        if (!before)
            setOnAllWorkspaces(&window, on);
    };
    show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        if (line == "on" || line == "off") {
            on = line == "on";
            setOnAllWorkspaces(&window, on);
        } else if (line == "hide") {
            window.hide();
        } else if (line == "show") {
            show();
        }
        std::cout << "done " << line << std::endl;
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "own-cm")
        return ownCompositorSelection();
    if (what == "window")
        return showWindow(argc, argv);
    if (what == "compositor") {
        QGuiApplication app(argc, argv);
        std::cout << (compositorRunning() ? 1 : 0) << std::endl;
        return 0;
    }
    std::cerr << "usage: desktop_probe compositor | own-cm | window on|off before|after\n";
    return 2;
}
