#include "boardelements.h"

#include <algorithm>

namespace {

constexpr bool sameKey(const char *a, const char *b)
{
    // The settings file folds ASCII case in section and key names.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b) {
        if (fold(*a) != fold(*b))
            return false;
    }
    return *a == *b;
}

// A new row must not share a tag or a stored key with another: they would
// overwrite each other's place in the settings file.
constexpr bool rowsAreDistinct()
{
    std::array<const char *, 4 * kBoardElements.size()> keys {};
    size_t count = 0;
    for (size_t i = 0; i < kBoardElements.size(); ++i) {
        const BoardElement &e = kBoardElements[i];
        if (e.tag != int(i) + 1)
            return false;
        for (const char *key : {e.topKey, e.leftKey, e.heightKey, e.widthKey}) {
            if (!key)
                continue;
            for (size_t k = 0; k < count; ++k) {
                if (sameKey(keys[k], key))
                    return false;
            }
            keys[count++] = key;
        }
    }
    return true;
}

static_assert(rowsAreDistinct(), "each element has its own tag, in row order, and its own keys");

} // namespace

const BoardElement *boardElement(int tag)
{
    if (tag < 1 || tag >= kElementTagEnd)
        return nullptr;
    return &kBoardElements[size_t(tag - 1)];
}

std::vector<const BoardElement *> boardLabels(int BoardElement::*order)
{
    std::vector<const BoardElement *> labels;
    for (const BoardElement &e : kBoardElements) {
        if (e.isLabel())
            labels.push_back(&e);
    }
    std::stable_sort(labels.begin(), labels.end(),
        [order](const BoardElement *a, const BoardElement *b) { return a->*order < b->*order; });
    return labels;
}
