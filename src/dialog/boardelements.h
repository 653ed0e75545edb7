#pragma once

#include <QString>

#include <span>
#include <vector>

// The section of the board's own keys in the settings file.
inline const QString kSystem = QStringLiteral("SYSTEM");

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
    const char *centerKey; // titles: centred unless this switch is off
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

    bool isLabel() const { return fontSection != nullptr; }
};

// The section the centring switches are read from in adjust mode.
extern const QString kCenterSection;

// All elements, in the order of their keys in the layout save.
std::span<const BoardElement> boardElements();
const BoardElement *boardElement(int tag); // nullptr for an unknown tag
// The labels, sorted by one of the orders above.
std::vector<const BoardElement *> boardLabels(int BoardElement::*order);
