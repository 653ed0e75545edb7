#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// gtest_discover_tests runs the binary at build time, outside ctest's
// environment, so the offscreen platform is chosen here as well.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
