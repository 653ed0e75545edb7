// Adjust mode: selection, keyboard moves, the frame band, the drag, the readout
// and the layout save.
#include "tfrmmain.h"

#include <QKeyEvent>
#include <QMouseEvent>

void Tfrmmain::N_adjustClick() {}
void Tfrmmain::lbl_1DblClick(AALabel *) {}
void Tfrmmain::FormKeyDown(QKeyEvent *) {}
void Tfrmmain::lbl_diffClick(AALabel *) {}
void Tfrmmain::FormMouseDown(QMouseEvent *) {}
void Tfrmmain::FormClick() {}
void Tfrmmain::FormDblClick() {}
void Tfrmmain::FormResize() {}
void Tfrmmain::FormPaint() {}
void Tfrmmain::SaveLayout() {}
bool Tfrmmain::isAdjusting() const { return false; }

void Tfrmmain::keyPressEvent(QKeyEvent *event) { QWidget::keyPressEvent(event); }
void Tfrmmain::mousePressEvent(QMouseEvent *event) { QWidget::mousePressEvent(event); }
void Tfrmmain::mouseReleaseEvent(QMouseEvent *event) { QWidget::mouseReleaseEvent(event); }
void Tfrmmain::mouseMoveEvent(QMouseEvent *event) { QWidget::mouseMoveEvent(event); }
void Tfrmmain::mouseDoubleClickEvent(QMouseEvent *event) { QWidget::mouseDoubleClickEvent(event); }
void Tfrmmain::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
void Tfrmmain::moveEvent(QMoveEvent *event) { QWidget::moveEvent(event); }
void Tfrmmain::paintEvent(QPaintEvent *event) { QWidget::paintEvent(event); }
