#pragma once

#include "settings/settingsschema.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

// Element tags: what adjust mode selects and BoardView::label() answers.
constexpr int kTitle1 = 1, kTitle2 = 2, kNyr = 3, kWeek = 4, kSfm = 5, kDiff = 6, kClockTag = 7;

// One element of the board and where the settings file keeps it. A label has
// a font section; the clock has size keys instead.
struct BoardElement
{
    int tag;
    const char *control; // object name
    const char *topKey;
    int topDefault;
    const char *leftKey;
    int leftDefault;
    bool keptOnBoard; // titles: restored within the board's current size
    const BoolKey *centerKey; // titles: centred unless this switch is off
    const char *fontSection; // the label's font and effects
    const char *fontSizeSection; // where the layout save puts the font size
    const char *heightKey; // the clock's size
    const char *widthKey;
    // As designed, before any setting is read.
    int designLeft;
    int designTop;
    const char *designText; // UTF-8
    int stackOrder; // labels are created in this order, bottom first
    int fontOrder; // fonts are read, and their sizes saved, in this order

    constexpr bool isLabel() const { return fontSection != nullptr; }
};

// Stored files rely on the odd spellings below ([lbl_SFm], SFmtop, sfmleft,
// Clockheight): they stay as they are. The keys are in section SYSTEM. Rows are
// in the order of their keys in the layout save; tags run from 1 without gaps.

inline constexpr std::array kBoardElements {
    BoardElement {kTitle1, "lbl_1", "Title1Top", 0, "Title1Left", 0, true, &systemkey::center1,
        "lbl_1", "lbl_1", nullptr, nullptr, 184, 32, "", 1, 0},
    BoardElement {kTitle2, "lbl_2", "Title2Top", 100, "Title2Left", 100, true, &systemkey::center2,
        "lbl_2", "lbl_2", nullptr, nullptr, 48, 384, "", 5, 1},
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

// One past the highest tag: the size of a table indexed by tag.
constexpr int kElementTagEnd = int(kBoardElements.size()) + 1;

inline std::span<const BoardElement> boardElements()
{
    return kBoardElements;
}
const BoardElement *boardElement(int tag); // nullptr for an unknown tag
// The labels, sorted by one of the orders above.
std::vector<const BoardElement *> boardLabels(int BoardElement::*order);
