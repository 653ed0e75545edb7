/*
 * Assembles the dialog: creates the tab widget, builds five pages through their member builders,
 * adds each as a tab, and gathers every page's keys into m_keys. The keys are then stable-sorted
 * by their position in kWriteOrder, so OK writes them in a fixed order whichever page owns them.
 * Only after all tabs exist are the TabSheet members taken from the tab widget, and the OK and
 * Cancel buttons created and connected.
 */
#include "tfrmconfig.h"

#include "tfrmconfig_page.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// The order OK writes the keys in, as a file the dialog wrote first lists them; a key not
// listed follows these, in page order.
constexpr std::array kWriteOrder = {systemkey::showMode.name, systemkey::width.name,
    systemkey::height.name, systemkey::left.name, systemkey::top.name, systemkey::caption1.name,
    systemkey::caption2.name, systemkey::center1.name, systemkey::center2.name,
    systemkey::backjpg.name, systemkey::colorBack.name, systemkey::dateTime.name,
    systemkey::showNyr.name, systemkey::showSfm.name, systemkey::showWeek.name,
    systemkey::cbbNyr.name, systemkey::cbbSfm.name, systemkey::cbbDiff.name,
    systemkey::cbbWeek.name, systemkey::colorClockHour.name, systemkey::colorClockMin.name,
    systemkey::colorClockSec.name, systemkey::colorClockMajorTicks.name,
    systemkey::colorClockCenter.name, systemkey::colorClockCenter1.name, systemkey::showClock.name,
    desktopkey::notice.name, desktopkey::noticeFlash.name, desktopkey::allWorkspaces.name,
    desktopkey::opacity.name, desktopkey::autostart.name};

// A listed key ranks by its index in kWriteOrder; an unlisted one gets kWriteOrder.size(), 31, so
// all unlisted keys rank after every listed one. Names are compared as text, not as pointers.
size_t writeRank(const DialogKey &key)
{
    const auto listed = std::find_if(kWriteOrder.begin(), kWriteOrder.end(),
        [&key](const char *name) { return std::string_view(name) == key.name; });
    return size_t(listed - kWriteOrder.begin());
}

} // namespace

void TfrmConfig::createControls()
{
    PageControl1 = place(new QTabWidget(this), "PageControl1", 16, 16, 348, 297);
    // Builders run in tab order, so each page's keys land in m_keys in that order before sorting.
    for (DialogPage (TfrmConfig::*build)() : {&TfrmConfig::systemPage, &TfrmConfig::textPage,
             &TfrmConfig::clockPage, &TfrmConfig::morePage, &TfrmConfig::schedulePage}) {
        DialogPage page = (this->*build)();
        PageControl1->addTab(page.widget, page.title);
        std::move(page.keys.begin(), page.keys.end(), std::back_inserter(m_keys));
    }
    PageControl1->setCurrentIndex(0);
    // Stable, so keys with the same rank (the unlisted ones) keep their page order.
    std::stable_sort(m_keys.begin(), m_keys.end(),
        [](const DialogKey &a, const DialogKey &b) { return writeRank(a) < writeRank(b); });
    // Read back by index after all five tabs are added, so the indices match the builder list.
    TabSheet1 = PageControl1->widget(0);
    TabSheet2 = PageControl1->widget(1);
    TabSheet3 = PageControl1->widget(2);
    TabSheet4 = PageControl1->widget(3);
    TabSheet5 = PageControl1->widget(4);

    btnok = place(new QPushButton(QStringLiteral("确 定"), this), "btnok", 196, 328, 75, 25);
    btncancel
        = place(new QPushButton(QStringLiteral("取 消"), this), "btncancel", 284, 328, 75, 25);
    btnok->setDefault(true);
    // Connected last, once every control a handler might touch exists.
    connect(btnok, &QPushButton::clicked, this, handler(&TfrmConfig::btnokClick));
    connect(btncancel, &QPushButton::clicked, this, handler(&TfrmConfig::btncancelClick));
}
