// Which platform the board asks Qt for, and what its window can do there.
#include "platform/windowplatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// platformToRequest returns "xcb" only when neither the environment nor the argument names a
// platform and an X display answers. A choice already made, xcb included, gives an empty string,
// meaning nothing is added to Qt's choice.
TEST(WindowPlatform, X11UnlessTheUserChose)
{
    const struct
    {
        const char *environment, *argument;
        bool x11;
        const char *expected;
    } cases[] = {
        {"", "", true, "xcb"}, // a Wayland session with XWayland, or X11 itself
        {"", "", false, ""}, // no X display answers: Qt picks
        {"wayland", "", true, ""}, // the user's choice stands
        {"wayland;xcb", "", true, ""}, {"", "wayland", true, ""}, {"", "offscreen", false, ""},
        {"xcb", "", true, ""}, // chosen already: nothing to add
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " | " + c.argument);
        EXPECT_EQ(platformToRequest(
                      QString::fromLatin1(c.environment), QString::fromLatin1(c.argument), c.x11),
            QString::fromLatin1(c.expected));
    }
}

// One session description and the four abilities expected from it.
struct AbilityCase
{
    const char *what;
    SessionFacts facts;
    bool knowsPlace, staysOnTop, allWorkspaces;
    OpacitySupport opacity;
};

// Facts for X11 under Qt's "xcb" name. The flags say whether a window manager runs, whether X runs
// through XWayland, whether a compositor runs, and whether the manager supports the above and
// all-workspaces states.
SessionFacts x11(bool wm, bool xwayland, bool compositor, bool above, bool sticky)
{
    SessionFacts f;
    f.platform = QStringLiteral("xcb");
    f.windowManager = wm;
    f.xwayland = xwayland;
    f.compositor = compositor;
    f.supportsAbove = above;
    f.supportsAllWorkspaces = sticky;
    return f;
}

SessionFacts onPlatform(const char *name)
{
    SessionFacts f;
    f.platform = QString::fromLatin1(name);
    return f;
}

// Native Wayland, with or without EGL, gives no placement, stacking or workspace control and no
// opacity. On X, in every case here, placement is known; staying on top and all workspaces follow
// the manager's supported states, and a bare server with no manager allows them too. Opacity needs
// a compositor, and through XWayland without those states it is unsupported. Offscreen allows all
// but opacity.
TEST(WindowPlatform, AbilitiesFollowThePlatformAndTheWindowManager)
{
    using O = OpacitySupport;
    const AbilityCase cases[] = {
        {"wayland", onPlatform("wayland"), false, false, false, O::Unsupported},
        {"wayland-egl", onPlatform("wayland-egl"), false, false, false, O::Unsupported},
        {"bare X server", x11(false, false, false, false, false), true, true, true,
            O::NoCompositor},
        {"openbox", x11(true, false, false, true, true), true, true, true, O::NoCompositor},
        {"openbox and a compositor", x11(true, false, true, true, true), true, true, true,
            O::Works},
        {"full desktop through XWayland", x11(true, true, true, true, true), true, true, true,
            O::Works},
        {"sway or weston through XWayland", x11(true, true, true, false, false), true, false, false,
            O::Unsupported},
        {"a window manager without stacking states", x11(true, false, true, false, false), true,
            false, false, O::Works},
        {"offscreen", onPlatform("offscreen"), true, true, true, O::NoCompositor},
    };
    for (const AbilityCase &c : cases) {
        SCOPED_TRACE(c.what);
        const WindowAbilities can = windowAbilities(c.facts);
        EXPECT_EQ(can.knowsPlace, c.knowsPlace);
        EXPECT_EQ(can.staysOnTop, c.staysOnTop);
        EXPECT_EQ(can.allWorkspaces, c.allWorkspaces);
        EXPECT_EQ(can.opacity, c.opacity);
    }
}

// On X11, window positions are bounded to the signed 16-bit range, -32768 to 32767; on other
// platforms coordinates past 99999 are allowed.
TEST(WindowPlatform, X11HoldsSixteenBitPositions)
{
    const WindowAbilities can = windowAbilities(x11(true, false, false, true, true));
    EXPECT_EQ(can.minCoordinate, std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(can.maxCoordinate, std::numeric_limits<std::int16_t>::max());
    // Elsewhere only Qt's own bound applies: 99999 is a place, not a wrap.
    EXPECT_GT(windowAbilities(onPlatform("offscreen")).maxCoordinate, 99999);
}

} // namespace
