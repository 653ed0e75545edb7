// The layout shown on a board of another size than it was made for: places,
// font sizes and the clock's size scaled to the board, and back for a save.
#include "tfrmmain.h"

#include "settings/inifile.h"
#include "settings/settingsgroup.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"

void Tfrmmain::readDesignSize()
{
    const ConstSettingsGroup desktop(*m_ini, kDesktopSection);
    const QSize design(
        desktop.read(desktopkey::designWidth), desktop.read(desktopkey::designHeight));
    m_designSize = design.width() > 0 && design.height() > 0 ? design : QSize();
}

// Full screen before the window system gave the board its screen too: the
// layout is not scaled for the size as built first and again when shown.
QSize Tfrmmain::layoutSize() const
{
    if (isBoardMaximized())
        return fullScreenRect().size();
    return size();
}

void Tfrmmain::applyLayoutScale()
{
    const LayoutScale next = layoutScale(m_designSize, layoutSize());
    if (next == m_scale)
        return;
    captureDesignLayout();
    m_scale = next;
    placeDesignLayout();
}

void Tfrmmain::captureDesignLayout()
{
    for (const BoardElement &e : boardElements()) {
        const QWidget *w = element(e);
        QRect &design = m_design.at(e.tag);
        design.moveTopLeft(positionToDesign(w->pos(), design.topLeft(), m_scale));
        if (e.heightKey || e.widthKey)
            design.setSize(sizeToDesign(w->size(), design.size(), m_scale));
    }
}

void Tfrmmain::placeDesignLayout()
{
    for (const BoardElement &e : boardElements())
        placeElement(e, positionToBoard(m_design.at(e.tag).topLeft(), m_scale));
    Clock->refreshTransparency();
}

void Tfrmmain::placeElement(const BoardElement &e, QPoint onBoard)
{
    QWidget *w = element(e);
    if (e.isLabel())
        label(e.tag)->setFontScale(m_scale.size);
    if (e.heightKey || e.widthKey)
        w->resize(sizeToBoard(m_design.at(e.tag).size(), m_scale));
    w->move(onBoard);
}
