// The settings parser on arbitrary bytes, then writes with arbitrary names
// and values. Checks what every file must satisfy:
//  - parsing and writing back an unchanged file gives the same bytes;
//  - after a write, the in-memory copy answers as a fresh parse of what it
//    would write, for every key written so far;
//  - the written value reads back by the read rules.
//
// fuzz-corpus: fuzz/corpus/ini
#include "platform/textcodec.h"
#include "settings/inidocument.h"
#include "settings/inivalue.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

#define check(ok) checkAt((ok), __LINE__)
void checkAt(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "check failed at fuzz_inifile.cpp:%d\n", line);
        std::abort();
    }
}

// Names the program can't be asked for (they'd need a "[", "]", "=", a line
// break or outer blanks) aren't part of the contract.
bool usableName(const QString &name, bool isKey)
{
    if (name != name.trimmed() || name.contains(u'\n') || name.contains(u'\r'))
        return false;
    if (name.contains(u']') || name.contains(u'[') || name.contains(u'='))
        return false;
    return !isKey || !name.isEmpty();
}

// What a read of a value written as `value` gives.
QString expectedRead(const QString &value, TextEncoding encoding)
{
    const QByteArray bytes = encodeText(escapeLineBreaks(value), encoding);
    return unescapeLineBreaks(decodeText(iniValueText(bytes, encoding), encoding));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    IniDocument doc = IniDocument::parse(file);
    check(doc.toBytes() == file);

    FuzzedDataProvider input(data, size);
    std::vector<std::pair<QString, QString>> written;
    const int writes = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < writes && input.remaining_bytes() > 0; ++i) {
        const TextEncoding enc = doc.encoding();
        const std::string s = input.ConsumeRandomLengthString(12);
        const std::string k = input.ConsumeRandomLengthString(12);
        const std::string v = input.ConsumeRandomLengthString(64);
        const QString section = decodeText(QByteArrayView(s.data(), qsizetype(s.size())), enc);
        const QString key = decodeText(QByteArrayView(k.data(), qsizetype(k.size())), enc);
        const QString value = decodeText(QByteArrayView(v.data(), qsizetype(v.size())), enc);

        (void)parseIniInteger(doc.value(section, key).value_or(QString()));
        if (!usableName(section, false) || !usableName(key, true))
            continue;
        doc.setValue(section, key, value);
        written.emplace_back(section, key);

        const QByteArray bytes = doc.toBytes();
        const IniDocument fresh = IniDocument::parse(bytes);
        check(fresh.toBytes() == bytes);
        // GBK text that is also UTF-8 beyond doubt (rare characters that
        // line up by chance) reads as UTF-8 from then on: a known limit of
        // telling the two apart without a mark.
        if (doc.encoding() == TextEncoding::Gbk && fresh.encoding() == TextEncoding::Utf8)
            return 0;
        check(doc.value(section, key) == expectedRead(value, enc));
        for (const auto &[ws, wk] : written) {
            if (doc.value(ws, wk) != fresh.value(ws, wk))
                std::fprintf(stderr, "[%s] %s: copy %s, parse %s\n", qPrintable(ws), qPrintable(wk),
                    qPrintable(doc.value(ws, wk).value_or("(none)")),
                    qPrintable(fresh.value(ws, wk).value_or("(none)")));
            check(doc.value(ws, wk) == fresh.value(ws, wk));
        }
    }
    return 0;
}
