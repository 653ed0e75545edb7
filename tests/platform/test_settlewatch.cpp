// When a changed file counts as finished.
#include "platform/settlewatch.h"

#include <gtest/gtest.h>

namespace {

// A negative size stands for a missing file: exists is false and the size is 0.
FileStamp version(std::int64_t size, std::int64_t mtime)
{
    FileStamp s;
    s.exists = size >= 0;
    s.size = size < 0 ? 0 : size;
    s.mtimeNs = mtime;
    return s;
}

TEST(SettleWatch, AVersionCountsOnceItStayedTheSame)
{
    const FileStamp whole = version(300, 1), half = version(150, 2), empty = version(0, 3),
                    gone = version(-1, 0), again = version(300, 4);
    const struct Step
    {
        const char *what;
        FileStamp stamp;
        qint64 at;
        bool settled;
    } steps[] = {
        {"first sight", whole, 1000, false},
        {"not long enough", whole, 1500, false},
        {"the quiet spell", whole, 1800, true},
        {"stays settled", whole, 9000, true},
        {"half written", half, 9100, false},
        {"still half, later", half, 9950, true}, // a writer that stopped half way is done too
        {"emptied", empty, 10000, false},
        {"still empty", empty, 20000, false},
        {"removed", gone, 20100, false},
        {"still gone", gone, 30000, false},
        {"back", again, 30100, false},
        {"back and quiet", again, 30900, true},
        {"clock set back", again, 100, false},
        {"quiet after that", again, 900, true},
    };
    // A stamp settles once seen unchanged for 800: whole, first seen at 1000, is not settled at
    // 1500 (500 later) but is at 1800 (800 later). Half seen at 9100 settles at 9950. Empty or
    // missing files never settle. A time earlier than the last restarts the wait: 100, then 900.
    SettleWatch watch(800);
    for (const Step &s : steps)
        EXPECT_EQ(watch.settled(s.stamp, s.at), s.settled) << s.what;
}

} // namespace
