#pragma once

class QScrollArea;

// A wheel turned over a spin or combo box of `area` that has no focus scrolls the
// area instead of changing the box's value, and gives the box no focus: a hand
// scrolling down a long page does not change what it passes over. A focused box
// takes the wheel as usual. Call once the area holds its widget.
void scrollPastUnfocusedBoxes(QScrollArea *area);
