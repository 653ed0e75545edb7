// Every input of the parser's fuzz corpus, findings included, in the normal
// suite: what once broke the parser stays checked without a fuzzing build.
#include "settings/inidocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(IniCorpus, ParsesWritesAndReparsesAlike)
{
    // ORVANE_SOURCE_DIR is a string literal joined to the path. An empty corpus fails here rather
    // than passing with nothing checked.
    const QDir corpus(QStringLiteral(ORVANE_SOURCE_DIR "/fuzz/corpus/ini"));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    // The pairs include a lower-case spelling, a new section and a GBK-only section name, each
    // written in turn.
    const char *keys[][2] = {{"SYSTEM", "Width"}, {"system", "Caption1"}, {"lbl_1", "FontName"},
        {"New", "k"}, {"乚", "k"}};
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        IniDocument doc = IniDocument::parse(bytes);
        // Parsing and then writing with no change must give back the very same bytes.
        EXPECT_EQ(doc.toBytes(), bytes) << name.toStdString();
        for (const auto &[section, key] : keys) {
            doc.setValue(
                QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("值 1"));
            // After each write, each probed pair must read the same from the edited document as
            // from a fresh parse of its bytes.
            const IniDocument fresh = IniDocument::parse(doc.toBytes());
            for (const auto &[s, k] : keys) {
                EXPECT_EQ(doc.value(QString::fromUtf8(s), QString::fromUtf8(k)),
                    fresh.value(QString::fromUtf8(s), QString::fromUtf8(k)))
                    << name.toStdString() << " [" << s << "] " << k;
            }
        }
    }
}

} // namespace
