/*
 * Parses a settings file into one record per line that points into the raw bytes, and serialises
 * the records back by joining each line's bytes and line end. parse splits the lines and hands
 * each to addLine, which tells headers from entries and fills the first-occurrence indexes for
 * section names and entry keys. Edits never touch m_raw: changed or added lines keep their bytes
 * in m_replacements, removed lines are only flagged, and insertLine shifts every stored line index
 * after an insertion. value decodes an entry on first read and caches the text on its line until
 * changeValue or removeValue clears it.
 */
#include "inidocument.h"

#include "inivalue.h"

#include <cstring>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    doc.m_raw = bytes;
    qsizetype pos = 0;
    // The mark settles the encoding outright and is skipped so that the first line doesn't start
    // with it; toBytes puts it back in front.
    if (bytes.startsWith(kBom)) {
        doc.m_bom = true;
        doc.m_encoding = TextEncoding::Utf8;
        pos = kBom.size();
    } else if (looksLikeUtf8(bytes)) {
        // An editor's UTF-8 file without the mark; written back as UTF-8, so
        // the file never mixes two encodings.
        doc.m_encoding = TextEncoding::Utf8;
    }
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    // Each pass takes one line: it scans to CR or LF, then reads CR followed by LF as a single CR
    // LF end. Example: "a\r\nb" gives line "a" (start 0, length 1, CrLf, next 3), then "b" (start
    // 3, Eol::None).
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        Eol eol = Eol::None;
        qsizetype next = end;
        if (end < size && data[end] == '\n') {
            eol = Eol::Lf;
            next = end + 1;
        } else if (end < size) {
            const bool crlf = end + 1 < size && data[end + 1] == '\n';
            eol = crlf ? Eol::CrLf : Eol::Cr;
            next = end + (crlf ? 2 : 1);
        }
        // Only the first line's end sets the style for added lines; a file that is one
        // unterminated line keeps the CR LF default.
        if (doc.m_lines.empty() && eol != Eol::None)
            doc.m_newLineEol = eol;
        doc.addLine(pos, end - pos, eol);
        pos = next;
    }
    // m_currentSection only has meaning while addLine runs during parsing.
    doc.m_currentSection = -1;
    return doc;
}

void IniDocument::addLine(qsizetype start, qsizetype length, Eol eol)
{
    const int index = int(m_lines.size());
    Line line;
    line.start = start;
    line.length = length;
    line.eol = eol;
    const QByteArrayView text = QByteArrayView(m_raw).sliced(start, length);
    qsizetype first = 0;
    while (first < text.size() && isIniBlank(text[first]))
        ++first;

    // Header: its name runs to the first "]", found by stepping over whole characters in the
    // file's encoding.
    if (first < text.size() && text[first] == '[') {
        const QByteArrayView rest = text.sliced(first + 1);
        // Character by character: "]" is also the second byte of many GBK
        // characters.
        qsizetype close = 0;
        while (close < rest.size() && rest[close] != ']')
            close += charLengthAt(rest, close, m_encoding);
        // With no "]" at all, the rest of the line is the name.
        if (close >= rest.size())
            close = -1;
        const QByteArrayView name = trimIniBlanks(close < 0 ? rest : rest.first(close));
        Section section;
        section.folded = foldAsciiCase(name, m_encoding);
        section.headerLine = index;
        section.lastContentLine = index;
        m_currentSection = int(m_sections.size());
        // A repeated section name still gets its own Section, but only the first copy is indexed,
        // so entries under later copies are never found by name.
        section.indexed = !m_sectionByName.contains(section.folded);
        if (section.indexed)
            m_sectionByName.insert(section.folded, m_currentSection);
        m_sections.push_back(section);
    } else if (m_currentSection >= 0 && first < text.size()) {
        Section &section = m_sections[size_t(m_currentSection)];
        section.lastContentLine = index;
        // A line with no "=" or an empty key is section content but not an entry: its valueOffset
        // stays -1.
        const qsizetype equals = text.indexOf('=');
        const QByteArrayView key
            = equals < 0 ? QByteArrayView() : trimIniBlanks(text.first(equals));
        if (!key.isEmpty()) {
            line.valueOffset = equals + 1;
            if (section.indexed) {
                const QByteArray name = entryKey(section.folded, foldAsciiCase(key, m_encoding));
                // The first occurrence wins: a later duplicate key in the same section stays in
                // the text but is not indexed.
                if (!m_entryByKey.contains(name))
                    m_entryByKey.insert(name, index);
            }
        }
    }
    line.section = m_currentSection;
    m_lines.push_back(line);
}

QByteArrayView IniDocument::lineBytes(const Line &line) const
{
    if (line.replaced >= 0)
        return m_replacements[line.replaced];
    return QByteArrayView(m_raw).sliced(line.start, line.length);
}

QByteArray IniDocument::foldName(const QString &name) const
{
    return foldAsciiCase(encodeText(name, m_encoding), m_encoding);
}

QByteArray IniDocument::entryKey(const QByteArray &foldedSection, QByteArrayView foldedKey) const
{
    // Length first, so that no section and key pair can pose as another.
    QByteArray out;
    out.reserve(4 + foldedSection.size() + foldedKey.size());
    const quint32 length = quint32(foldedSection.size());
    out.append(reinterpret_cast<const char *>(&length), sizeof length);
    out.append(foldedSection);
    out.append(foldedKey);
    return out;
}

const QByteArray &IniDocument::lookupKey(const QString &section, const QString &key) const
{
    // The names the program asks for are ASCII: fold them straight into the
    // buffer, the same bytes entryKey makes.
    if (!isAscii(section) || !isAscii(key)) {
        m_scratch = entryKey(foldName(section), foldName(key));
        return m_scratch;
    }
    // Here a QString's size is its byte count, so the buffer is sized exactly and filled in place.
    // The returned reference is m_scratch and holds only until the next lookupKey.
    m_scratch.resize(4 + section.size() + key.size());
    char *out = m_scratch.data();
    const quint32 length = quint32(section.size());
    std::memcpy(out, &length, sizeof length);
    out += sizeof length;
    for (const QString *name : {&section, &key}) {
        for (QChar c : *name) {
            const char16_t u = c.unicode();
            *out++ = char(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
        }
    }
    return m_scratch;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const auto it = m_entryByKey.constFind(lookupKey(section, key));
    if (it == m_entryByKey.constEnd())
        return std::nullopt;
    const Line &line = m_lines[size_t(it.value())];
    // Decoding happens once per line; changeValue and removeValue clear decodedValid so that the
    // next read decodes again.
    if (!line.decodedValid) {
        const QByteArrayView text
            = iniValueText(lineBytes(line).sliced(line.valueOffset), m_encoding);
        line.decoded = unescapeLineBreaks(decodeText(text, m_encoding));
        line.decodedValid = true;
    }
    return line.decoded;
}

// Gives an unterminated last line the file's line end, so that text appended after it starts on a
// line of its own.
void IniDocument::endLastLine()
{
    if (!m_lines.empty() && m_lines.back().eol == Eol::None)
        m_lines.back().eol = m_newLineEol;
}

int IniDocument::insertLine(int at, const QByteArray &bytes)
{
    Line line;
    line.replaced = int(m_replacements.size());
    line.eol = m_newLineEol;
    m_replacements.append(bytes);
    // Without an end on the line before, the new line would run into it on output.
    if (at > 0 && m_lines[size_t(at - 1)].eol == Eol::None)
        m_lines[size_t(at - 1)].eol = m_newLineEol;
    m_lines.insert(m_lines.begin() + at, line);
    if (at + 1 < int(m_lines.size())) {
        for (Section &s : m_sections) {
            if (s.headerLine >= at)
                ++s.headerLine;
            if (s.lastContentLine >= at)
                ++s.lastContentLine;
        }
        for (auto it = m_entryByKey.begin(); it != m_entryByKey.end(); ++it) {
            if (it.value() >= at)
                ++it.value();
        }
    }
    return at;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    changeValue(section, key, value);
    // A UTF-8 file without the mark whose last Chinese text was replaced by,
    // say, "Café" would read as GBK next time: the mark keeps it UTF-8.
    if (m_encoding == TextEncoding::Utf8 && !m_bom) {
        // The whole output is checked: once it is neither UTF-8 by looksLikeUtf8 nor plain ASCII,
        // the mark is set and stays for every later toBytes.
        const QByteArray bytes = toBytes();
        m_bom = !looksLikeUtf8(bytes) && !isAsciiBytes(bytes);
    }
}

void IniDocument::changeValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray encodedValue = encodeText(escapeLineBreaks(value), m_encoding);
    const QByteArray foldedSection = foldName(section);
    const QByteArray name = entryKey(foldedSection, foldName(key));

    const auto found = m_entryByKey.constFind(name);
    if (found != m_entryByKey.constEnd()) {
        Line &line = m_lines[size_t(found.value())];
        const QByteArrayView old = lineBytes(line);
        // Keeps the key, the "=" and the blanks after it; only the value bytes change. Example:
        // "Name = old" has valueOffset 6, the blank there is skipped, so "Name = " (7 bytes) is
        // kept and the new value follows it.
        qsizetype keep = line.valueOffset;
        while (keep < old.size() && isIniBlank(old[keep]))
            ++keep;
        QByteArray text = old.first(keep).toByteArray() + encodedValue;
        // A line that was already replaced reuses its slot, so repeated writes don't grow
        // m_replacements.
        if (line.replaced >= 0) {
            m_replacements[line.replaced] = text;
        } else {
            line.replaced = int(m_replacements.size());
            m_replacements.append(text);
        }
        line.decodedValid = false;
        return;
    }

    // A new entry is written with no blanks around "=", its key with line breaks swapped out and
    // encoded like the value.
    const QByteArray entry = encodeText(escapeLineBreaks(key), m_encoding) + '=' + encodedValue;
    const auto sectionIt = m_sectionByName.constFind(foldedSection);
    if (sectionIt != m_sectionByName.constEnd()) {
        const int s = sectionIt.value();
        // The entry goes after the section's last non-blank line, ahead of any blank lines that
        // trail the section.
        const int at = insertLine(m_sections[size_t(s)].lastContentLine + 1, entry);
        m_sections[size_t(s)].lastContentLine = at;
        m_lines[size_t(at)].section = s;
        m_entryByKey.insert(name, at);
        m_lines[size_t(at)].valueOffset = entry.indexOf('=') + 1;
        return;
    }

    // A new section goes at the end of the document, its header first and then the entry.
    endLastLine();
    Section added;
    added.folded = foldedSection;
    added.indexed = true;
    added.headerLine = insertLine(
        int(m_lines.size()), '[' + encodeText(escapeLineBreaks(section), m_encoding) + ']');
    const int at = insertLine(int(m_lines.size()), entry);
    m_lines[size_t(at)].valueOffset = entry.indexOf('=') + 1;
    // The section's index is taken before push_back, which is the index it gets once pushed.
    m_lines[size_t(added.headerLine)].section = int(m_sections.size());
    m_lines[size_t(at)].section = int(m_sections.size());
    added.lastContentLine = at;
    m_sectionByName.insert(foldedSection, int(m_sections.size()));
    m_sections.push_back(added);
    m_entryByKey.insert(name, at);
}

void IniDocument::removeValue(const QString &section, const QString &key)
{
    const auto found = m_entryByKey.find(entryKey(foldName(section), foldName(key)));
    if (found == m_entryByKey.end())
        return;
    const int at = found.value();
    Line &line = m_lines[size_t(at)];
    line.removed = true;
    line.decodedValid = false;
    m_entryByKey.erase(found);
    // A second entry of the name now counts, as it will once the file is read again.
    const QByteArray folded = foldName(key);
    // Only later lines of the same Section are searched, skipping removed lines and lines that are
    // not entries; each key is rebuilt from the bytes before its "=".
    for (int i = at + 1; i < int(m_lines.size()); ++i) {
        const Line &next = m_lines[size_t(i)];
        if (next.section != line.section || next.removed || next.valueOffset < 0)
            continue;
        const QByteArrayView text = lineBytes(next);
        if (foldAsciiCase(trimIniBlanks(text.first(next.valueOffset - 1)), m_encoding) == folded) {
            m_entryByKey.insert(entryKey(m_sections[size_t(line.section)].folded, folded), i);
            break;
        }
    }
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    out.reserve(m_raw.size() + 256);
    // Removed lines are left out together with their line end; every other line is written with
    // the end it was read or added with.
    for (const Line &line : m_lines) {
        if (line.removed)
            continue;
        out.append(lineBytes(line));
        switch (line.eol) {
        case Eol::None:
            break;
        case Eol::CrLf:
            out.append("\r\n", 2);
            break;
        case Eol::Lf:
            out.append('\n');
            break;
        case Eol::Cr:
            out.append('\r');
            break;
        }
    }
    // The mark goes in front only after all lines are joined, matching what parse skipped.
    if (m_bom)
        out.prepend(kBom);
    return out;
}
