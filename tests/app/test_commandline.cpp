// The command line: the board's own options beside the ones every Qt program takes.
#include "app/commandline.h"

#include <gtest/gtest.h>

namespace {

// Builds the argument list as the program receives it, with orvane as the program name ahead of
// the given words.
QStringList line(std::initializer_list<const char *> words)
{
    QStringList out {QStringLiteral("orvane")};
    for (const char *w : words)
        out << QString::fromLatin1(w);
    return out;
}

TEST(CommandLine, QtOptionsAreTakenAndLeftForQt)
{
    // Single and double dash both set the platform; -display, -style, -reverse, -qwindowgeometry
    // and -stylesheet are accepted and leave platform and config empty, and the display value is
    // kept in its own field, as the last check shows.
    const struct
    {
        std::initializer_list<const char *> words;
        const char *platform, *config;
    } cases[] = {
        {{"-platform", "xcb"}, "xcb", ""},
        {{"--platform", "wayland"}, "wayland", ""},
        {{"-platform", "offscreen", "--config", "/tmp/b.ini"}, "offscreen", "/tmp/b.ini"},
        {{"-display", ":3", "-style", "fusion", "-reverse"}, "", ""},
        {{"-qwindowgeometry", "100x100+0+0", "-stylesheet", "a.qss"}, "", ""},
    };
    for (const auto &c : cases) {
        const CommandLine got = parseCommandLine(line(c.words));
        SCOPED_TRACE(got.err.toStdString());
        EXPECT_TRUE(got.run);
        EXPECT_EQ(got.platform, QString::fromLatin1(c.platform));
        EXPECT_EQ(got.configFile, QString::fromLatin1(c.config));
    }
    EXPECT_EQ(parseCommandLine(line({"-display", ":3"})).display, QStringLiteral(":3"));
}

TEST(CommandLine, UnknownOptionsStillFail)
{
    // A Qt option that is missing its value fails like an unknown one: no run and exit code 2.
    for (const auto &words : {line({"-bogus"}), line({"-platform"}), line({"--nope"})}) {
        const CommandLine got = parseCommandLine(words);
        EXPECT_FALSE(got.run) << words.join(u' ').toStdString();
        EXPECT_EQ(got.exitCode, 2);
    }
}

TEST(CommandLine, HelpAllListsQtOptionsAndHelpDoesNot)
{
    // Both help forms end the run with their text in out; only --help-all lists the Qt options,
    // and it also lists --config.
    const CommandLine help = parseCommandLine(line({"--help"}));
    const CommandLine all = parseCommandLine(line({"--help-all"}));
    EXPECT_FALSE(help.run);
    EXPECT_FALSE(all.run);
    for (const char *option :
        {"platform <platformName[:options]>", "display <display>", "style <style>"}) {
        EXPECT_FALSE(help.out.contains(QString::fromLatin1(option))) << option;
        EXPECT_TRUE(all.out.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_TRUE(all.out.contains(QStringLiteral("--config <file>")));
}

} // namespace

namespace {

TEST(CommandLine, PrintRunsWithOrWithoutConfig)
{
    // --print still runs, with or without a config file, is off unless given, and is listed by
    // --help.
    const CommandLine bare = parseCommandLine(line({"--print"}));
    EXPECT_TRUE(bare.run);
    EXPECT_TRUE(bare.print);
    EXPECT_TRUE(bare.configFile.isEmpty());
    const CommandLine withFile = parseCommandLine(line({"--print", "--config", "/tmp/b.ini"}));
    EXPECT_TRUE(withFile.print);
    EXPECT_EQ(withFile.configFile, QStringLiteral("/tmp/b.ini"));
    EXPECT_FALSE(parseCommandLine(line({})).print);
    EXPECT_TRUE(parseCommandLine(line({"--help"})).out.contains(QStringLiteral("--print")));
}

} // namespace
