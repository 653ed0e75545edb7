#include "boardelements.h"

#include <algorithm>
#include <array>

namespace {

// Stored files rely on the odd spellings here ([lbl_SFm], SFmtop, sfmleft,
// Clockheight, the section "System"): they stay as they are.
constexpr std::array kElements {
    BoardElement {kTitle1, "lbl_1", "Title1Top", 0, "Title1Left", 0, true, "Center1", "lbl_1",
        "lbl_1", nullptr, nullptr, 184, 32, "", 1, 0},
    BoardElement {kTitle2, "lbl_2", "Title2Top", 100, "Title2Left", 100, true, "Center2", "lbl_2",
        "lbl_2", nullptr, nullptr, 48, 384, "", 5, 1},
    BoardElement {kNyr, "lbl_nyr", "NYRTop", 200, "NYRLeft", 100, false, nullptr, "lbl_nyr",
        "lbl_nyr", nullptr, nullptr, 216, 144, "2010年", 2, 5},
    BoardElement {kWeek, "lbl_week", "weekTop", 300, "weekLeft", 300, false, nullptr, "lbl_week",
        "lbl_week", nullptr, nullptr, 112, 240, "星期四", 4, 2},
    BoardElement {kSfm, "lbl_sfm", "SFmtop", 400, "sfmleft", 400, false, nullptr, "lbl_sfm",
        "lbl_SFm", nullptr, nullptr, 408, 240, "00:00:00", 3, 3},
    BoardElement {kDiff, "lbl_diff", "DiffTop", 500, "DiffLeft", 250, false, nullptr, "lbl_diff",
        "lbl_diff", nullptr, nullptr, 184, 480, "Orvane工作室", 0, 4},
    BoardElement {kClockTag, "Clock", "ClockTop", 0, "ClockLeft", 0, false, nullptr, nullptr,
        nullptr, "Clockheight", "ClockWidth", 0, 7, "", 0, 0},
};

} // namespace

const QString kCenterSection = QStringLiteral("System");

std::span<const BoardElement> boardElements()
{
    return kElements;
}

const BoardElement *boardElement(int tag)
{
    const auto it = std::find_if(
        kElements.begin(), kElements.end(), [tag](const BoardElement &e) { return e.tag == tag; });
    return it == kElements.end() ? nullptr : &*it;
}

std::vector<const BoardElement *> boardLabels(int BoardElement::*order)
{
    std::vector<const BoardElement *> labels;
    for (const BoardElement &e : kElements) {
        if (e.isLabel())
            labels.push_back(&e);
    }
    std::stable_sort(labels.begin(), labels.end(),
        [order](const BoardElement *a, const BoardElement *b) { return a->*order < b->*order; });
    return labels;
}
