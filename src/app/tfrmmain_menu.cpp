// The context menu, its commands, the About window, help and closing.
#include "tfrmmain.h"

#include <QCloseEvent>
#include <QContextMenuEvent>

void Tfrmmain::createMenu() {}
void Tfrmmain::N1Click() {}
void Tfrmmain::N2Click() { close(); }
void Tfrmmain::N3Click() {}
void Tfrmmain::N_aboutClick() {}
void Tfrmmain::N8Click() {}
void Tfrmmain::FormClose(QCloseEvent *) {}

void Tfrmmain::closeEvent(QCloseEvent *event) { FormClose(event); }
void Tfrmmain::contextMenuEvent(QContextMenuEvent *event) { QWidget::contextMenuEvent(event); }
