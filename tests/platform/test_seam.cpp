#include "platform/seam.h"

#include <gtest/gtest.h>

// A guard puts back what it replaced, not nothing: an outer answer (the application's
// box, a fixture's recorder) survives a test's inner one.
TEST(Seam, GuardsNestAndRestoreTheAnswerTheyReplaced)
{
    Seam<int(int)> seam;
    EXPECT_FALSE(seam);
    {
        const SeamGuard outer(seam, [](int x) { return x + 1; });
        {
            const SeamGuard inner(seam, [](int x) { return -x; });
            EXPECT_EQ(seam(5), -5);
        }
        ASSERT_TRUE(seam);
        EXPECT_EQ(seam(5), 6);
    }
    EXPECT_FALSE(seam);
}
