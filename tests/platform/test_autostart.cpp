// The XDG autostart entry: the Exec quoting, where the file lives, and writing
// and removing it without touching anything else.
#include "platform/apperror.h"
#include "platform/autostart.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

// The characters that force an argument into double quotes. parseExec rejects any of them in a
// bare argument, so a line that should have quoted one fails the round trip. The list includes
// space, tab and newline, so "a\tb\nc" must be quoted even though the file spells those characters
// as escapes.
bool isReserved(QChar c)
{
    return QStringView(u" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// Reads an Exec value back as a launcher must: the string escapes first, then
// the quoting, then "%%". nullopt wherever the value breaks the rules, so a
// wrong quote fails the round trip instead of passing by luck.
std::optional<QStringList> parseExec(const QString &value)
{
    // First pass: undo the string-value escapes \s, \n, \t, \r and \\. A backslash before any
    // other character, or a backslash at the very end, makes the whole value invalid. For example,
    // the file text "C:\\\\dir" becomes "C:\\dir" here, and the quoting pass then reads it as
    // C:\dir.
    QString line;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            line += value[i];
            continue;
        }
        // The pre-increment moves i onto the escaped character. If the backslash was the last
        // character, nothing is left to escape.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case 's':
            line += u' ';
            break;
        case 'n':
            line += u'\n';
            break;
        case 't':
            line += u'\t';
            break;
        case 'r':
            line += u'\r';
            break;
        case '\\':
            line += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    // Second pass: split on spaces. Runs of spaces are skipped, and each argument is either wholly
    // quoted or wholly bare.
    QStringList arguments;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u' ') {
            ++i;
            continue;
        }
        QString argument;
        if (line[i] == u'"') {
            for (++i;; ++i) {
                if (i == line.size())
                    return std::nullopt;
                if (line[i] == u'"')
                    break;
                if (line[i] == u'`' || line[i] == u'$')
                    return std::nullopt; // must have had a backslash
                if (line[i] == u'\\') {
                    if (i + 1 == line.size() || !QStringView(u"\"`$\\").contains(line[i + 1]))
                        return std::nullopt;
                    ++i;
                }
                argument += line[i];
            }
            // An argument is quoted whole or not at all.
            if (++i < line.size() && line[i] != u' ')
                return std::nullopt;
        } else {
            // A bare argument runs up to the next space. Any reserved character in it means the
            // writer should have quoted it.
            for (; i < line.size() && line[i] != u' '; ++i) {
                if (isReserved(line[i]))
                    return std::nullopt;
                argument += line[i];
            }
        }
        // Last step: "%%" becomes "%" and a lone "%" is refused. Example: 100%% gives 100%, and
        // the quoted "50 %%" gives 50 %.
        QString plain;
        for (qsizetype j = 0; j < argument.size(); ++j) {
            if (argument[j] == u'%') {
                // Anything but "%%" would be a field code.
                if (j + 1 == argument.size() || argument[j + 1] != u'%')
                    return std::nullopt;
                ++j;
            }
            plain += argument[j];
        }
        // A quoted "" reaches here as an empty argument. That is how the "empty argument" case
        // keeps its trailing "".
        arguments += plain;
    }
    return arguments;
}

// Builds the list from UTF-8 literals so that non-ASCII paths become the intended characters
// rather than Latin-1 bytes.
QStringList utf8List(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list += QString::fromUtf8(item);
    return list;
}

// Every command with the exact Exec value expected in the file. Backslashes are doubled twice
// over. For the argument say "hi", quoting gives \" and the string-value escape turns that into
// \\", which is what the raw literal holds.
const struct ExecCase
{
    // Label shown by SCOPED_TRACE when a case fails.
    const char *what = nullptr;
    // The arguments desktopExecLine is given, and what parseExec must give back.
    QStringList command;
    const char *exec = nullptr; // as the file holds it
} kExecCases[] = {
    {"plain", utf8List({"/usr/bin/orvane"}), R"(/usr/bin/orvane)"},
    {"arguments", utf8List({"/usr/bin/orvane", "--config", "/home/pat/a.ini"}),
        R"(/usr/bin/orvane --config /home/pat/a.ini)"},
    {"space", utf8List({"/opt/my apps/orvane"}), R"("/opt/my apps/orvane")"},
    {"double quote", utf8List({"say \"hi\""}), R"("say \\"hi\\"")"},
    {"single quote", utf8List({"it's"}), R"("it's")"},
    {"backslash", utf8List({R"(C:\dir)"}), R"("C:\\\\dir")"},
    {"dollar", utf8List({"$HOME"}), R"("\\$HOME")"},
    {"percent", utf8List({"100%", "50 %"}), R"(100%% "50 %%")"},
    {"backtick", utf8List({"`id`"}), R"("\\`id\\`")"},
    {"chinese path", utf8List({"/home/用户/计时牌/orvane"}), "/home/用户/计时牌/orvane"},
    {"empty argument", utf8List({"orvane", ""}), R"(orvane "")"},
    {"tab and newline", utf8List({"a\tb\nc"}), R"("a\tb\nc")"},
    {"shell characters", utf8List({"a;b", "x|y", "<in>", "~/x", "a&b", "*?", "#c", "(p)"}),
        R"x("a;b" "x|y" "<in>" "~/x" "a&b" "*?" "#c" "(p)")x"},
    {"not reserved", utf8List({"--x=1,2", "a+b@c:d"}), R"(--x=1,2 a+b@c:d)"},
};

// Each case is checked twice: the text must match byte for byte, and reading it back must yield
// the same list. A different but still valid quoting fails the first check, and a wrong quote
// fails the second.
TEST(AutostartExec, QuotesWhatTheRulesReserveAndReadsBackTheSame)
{
    for (const ExecCase &c : kExecCases) {
        SCOPED_TRACE(c.what);
        const QString exec = desktopExecLine(c.command);
        EXPECT_EQ(exec, QString::fromUtf8(c.exec));
        EXPECT_EQ(parseExec(exec), std::optional(c.command));
    }
}

// Each command holds something no Exec value can carry: no arguments at all, control character
// 0x01, NUL, or DEL. The DEL literal is split in two because a hex escape would otherwise take the
// following "a" as another hex digit.
TEST(AutostartExec, EmptyWhenNoLineCanRunTheCommand)
{
    const QStringList cases[] = {
        {},
        {QStringLiteral("orvane"), QStringLiteral("a\x01z")},
        {QStringLiteral("orvane"), QString(QChar(0))},
        {QStringLiteral("orv\x7f"
                        "ane")},
    };
    for (const QStringList &command : cases) {
        SCOPED_TRACE(command.join(u'|').toStdString());
        EXPECT_TRUE(desktopExecLine(command).isEmpty());
    }
}

// One entry that exercises every quoting rule at once: a program path with a space and non-ASCII
// characters, followed by the arguments of every ExecCase. The fields are, in order, id, name,
// icon and command.
AutostartEntry sampleEntry()
{
    QStringList command = {QString::fromUtf8("/opt/计时 牌/orvane"), QStringLiteral("--config")};
    for (const ExecCase &c : kExecCases)
        command += c.command;
    return {QStringLiteral("io.github.orvane.Orvane"), QStringLiteral("Orvane"),
        QStringLiteral("orvane"), command};
}

// Read straight from the environment. The tests below compare paths against it, so they rely on
// XDG_CONFIG_HOME being set to an absolute, initially empty folder.
QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// Whatever a failed or finished write left next to the entry.
QStringList temporariesIn(const QString &folder)
{
    // Hidden files whose names contain "tmp". QDir::Hidden is needed because these names start
    // with a dot.
    return QDir(folder).entryList({QStringLiteral(".*tmp*")}, QDir::Files | QDir::Hidden);
}

TEST(AutostartEntryText, HoldsWhatASessionNeeds)
{
    const AutostartEntry entry = sampleEntry();
    // SkipEmptyParts makes the check indifferent to the trailing newline. lines.value(0) returns
    // an empty string rather than failing when there are no lines.
    const QStringList lines = autostartEntryText(entry).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char *line : {"Type=Application", "Name=Orvane", "Icon=orvane", "Terminal=false",
             "X-GNOME-Autostart-enabled=true"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=") + desktopExecLine(entry.command)));
    // The program as a path, unquoted: a session that cannot find it skips the entry.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("TryExec=/opt/计时 牌/orvane")));

    // Name and Icon are string values too: a newline may not break the file.
    const AutostartEntry odd {
        QStringLiteral("x"), QStringLiteral("Two\nlines\\"), {}, {QStringLiteral("x")}};
    const QString text = autostartEntryText(odd);
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=Two\\nlines\\\\\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Icon=")));
}

// Runs the validator on the file setAutostart actually wrote. Any output, even a warning with exit
// code 0, fails the test. The test is skipped when the tool is not on PATH.
TEST(AutostartEntryText, PassesTheDesktopFileValidator)
{
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate missing (scripts/install-deps)";
    const AutostartEntry entry = sampleEntry();
    setAutostart(true, entry);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(validator, {autostartFilePath(entry.desktopId)});
    // Bounded at 60 s so that a hung validator fails the test instead of stalling the run.
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray said = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << said.constData();
    EXPECT_TRUE(said.isEmpty()) << said.constData();
}

// HOME is pinned so the fall-back path is predictable. Only an absolute XDG_CONFIG_HOME is
// honoured; unset, empty and relative values all fall back to $HOME/.config.
TEST(AutostartFilePath, FollowsXdgConfigHomeOrHome)
{
    const testutil::ScopedEnv home("HOME", QByteArray("/home/pat"));
    const struct
    {
        std::optional<QByteArray> value;
        const char *expected = nullptr;
    } cases[] = {
        {QByteArray("/srv/conf"), "/srv/conf/autostart/a.b.C.desktop"},
        {std::nullopt, "/home/pat/.config/autostart/a.b.C.desktop"},
        {QByteArray(""), "/home/pat/.config/autostart/a.b.C.desktop"},
        {QByteArray("relative/conf"), "/home/pat/.config/autostart/a.b.C.desktop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)").constData());
        const testutil::ScopedEnv env("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(autostartFilePath(QStringLiteral("a.b.C")), QString::fromLatin1(c.expected));
    }
    // An empty id, a dot name, or any id containing "/" gives an empty path, so no id can point
    // outside the autostart folder.
    for (const char *id : {"", ".", "..", "../evil", "a/b"})
        EXPECT_TRUE(autostartFilePath(QString::fromLatin1(id)).isEmpty()) << id;
}

// Order matters here. The folder must not exist at the start, and the first write creates it. A
// neighbour file is added afterwards so that the second write and the removals can be shown to
// leave it alone.
TEST(Autostart, WritesAndRemovesOnlyItsOwnFile)
{
    const AutostartEntry entry = sampleEntry();
    const QString folder = configHome() + QStringLiteral("/autostart");
    const QString path = autostartFilePath(entry.desktopId);
    ASSERT_EQ(QFileInfo(path).absolutePath(), folder);
    ASSERT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(autostartEnabled(entry.desktopId));

    setAutostart(true, entry); // makes the folder
    EXPECT_EQ(testutil::readAll(path), autostartEntryText(entry).toUtf8());
    EXPECT_TRUE(autostartEnabled(entry.desktopId));
    const QString other = folder + QStringLiteral("/other.desktop");
    testutil::writeAll(other, "[Desktop Entry]\n");

    // A second enable rewrites the file with the same text, not a second copy appended to it.
    setAutostart(true, entry); // again: replaced, not added to
    EXPECT_EQ(testutil::readAll(path), autostartEntryText(entry).toUtf8());
    setAutostart(false, entry);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(autostartEnabled(entry.desktopId));
    // Disabling with no file present is expected to return without throwing.
    setAutostart(false, entry); // nothing there: nothing to do
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(temporariesIn(folder).isEmpty());
}

TEST(Autostart, LinkedEntryIsWrittenAtItsTargetAndRemovedAsALink)
{
    const AutostartEntry entry = sampleEntry();
    const QString path = autostartFilePath(entry.desktopId);
    const QString kept = configHome() + QStringLiteral("/dotfiles/orvane.desktop");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).absolutePath()));
    testutil::writeAll(kept, "old");
    // The relative link target resolves from the autostart folder, so ../dotfiles reaches the file
    // made above.
    ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/orvane.desktop"), path));

    setAutostart(true, entry);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(testutil::readAll(kept), autostartEntryText(entry).toUtf8());
    setAutostart(false, entry);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(kept));
}

// A missing Hidden key means enabled. Hidden=true or X-GNOME-Autostart-enabled=false disables,
// even with CRLF and spaces around "=". The last of two Hidden keys wins. Comments, localized
// keys, other groups and keys above the [Desktop Entry] header are ignored.
TEST(Autostart, EnabledUnlessTheEntrySaysOtherwise)
{
    const QString id = QStringLiteral("t");
    const QString path = autostartFilePath(id);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const struct
    {
        const char *text;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nExec=t\n", true},
        {"[Desktop Entry]\nHidden=true\n", false},
        {"[Desktop Entry]\r\nHidden = true\r\n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nHidden=true\nHidden=false\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\n#Hidden=true\n", true},
        {"[Desktop Entry]\nHidden[de]=true\n", true},
        {"[Desktop Action x]\nHidden=true\n", true},
        {"Hidden=true\n[Desktop Entry]\nExec=t\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same file, so cases do not build on one another.
        testutil::writeAll(path, c.text);
        EXPECT_EQ(autostartEnabled(id), c.enabled);
    }
    // A folder of that name is no entry.
    ASSERT_TRUE(QFile::remove(path));
    // The plain file is replaced by a directory with the same path.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(autostartEnabled(id));
}

// Tests run as root in CI, where permissions let everything through; these
// failures hold for root too.
TEST(Autostart, FailureThrowsAndLeavesNoTemporary)
{
    // Each setUp blocks the write in a different way: a file where the folder goes, a directory
    // where the entry goes, or a folder without write permission.
    const AutostartEntry entry = sampleEntry();
    const QString folder = configHome() + QStringLiteral("/autostart");
    const QString path = autostartFilePath(entry.desktopId);
    const struct
    {
        const char *what;
        void (*setUp)(const QString &folder, const QString &path);
    } cases[] = {
        {"a file where the folder should be",
            [](const QString &f, const QString &) { testutil::writeAll(f, "x"); }},
        {"a folder where the entry should be",
            [](const QString &, const QString &p) { QDir().mkpath(p); }},
        {"a folder without write permission",
            [](const QString &f, const QString &) {
                QDir().mkpath(f);
                QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner);
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(folder, path);
        try {
            setAutostart(true, entry);
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            // The message must name the entry's own path, whichever step failed.
            EXPECT_EQ(e.text(), QStringLiteral("Unable to write to ") + path);
        }
        // isFile rather than exists, because the second case leaves a directory at path on
        // purpose.
        EXPECT_FALSE(QFileInfo(path).isFile());
        // Temporaries are looked for both in the autostart folder and one level up, since in the
        // first case the folder cannot be made at all.
        EXPECT_TRUE(temporariesIn(folder).isEmpty());
        EXPECT_TRUE(temporariesIn(configHome()).isEmpty());
        // Write permission is restored first; otherwise removeRecursively could not delete the
        // contents. Both the directory and the file are removed so the next case starts with
        // neither.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(folder).removeRecursively();
        QFile::remove(folder);
    }
}

// A command with 0x01 has no Exec line, so enabling throws before any file appears. An id with
// ".." has no path, so both enabling and disabling throw.
TEST(Autostart, RefusesWhatItCannotWriteOrRemove)
{
    const AutostartEntry unrunnable {
        QStringLiteral("t"), QStringLiteral("T"), {}, {QStringLiteral("a\x01")}};
    EXPECT_THROW(setAutostart(true, unrunnable), AppError);
    EXPECT_FALSE(QFileInfo::exists(autostartFilePath(unrunnable.desktopId)));

    const AutostartEntry badId {QStringLiteral("../t"), {}, {}, {QStringLiteral("t")}};
    EXPECT_THROW(setAutostart(true, badId), AppError);
    EXPECT_THROW(setAutostart(false, badId), AppError);

    // Removal takes a file only, never a folder someone put there.
    const QString path = autostartFilePath(QStringLiteral("t"));
    // A directory stands where entry "t" would be. Disabling must throw and leave it in place.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(setAutostart(false, unrunnable), AppError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
