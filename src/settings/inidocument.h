#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The parsed form of a settings file, built from bytes in memory and turned
// back into bytes. Every line keeps its bytes and its line end; a change
// touches only the line it changes (or adds one), so whatever the program
// doesn't understand - comments, garbage, invalid text, NUL bytes - comes
// back byte for byte.
//
// A line whose first non-blank character is "[" is a section header; its name
// runs to the first "]" (or the line's end when there is none), blanks trimmed.
// A line with "=" in some section is an entry; its key is what stands before
// the first "=", blanks trimmed. Names match ignoring the case of ASCII
// letters; when a name occurs twice, the first occurrence counts. Lines end in
// CR LF, LF or CR; a line added here ends as the file's first line does (CR
// LF in a file without one), so an editor's LF file stays LF. A file starting with the
// UTF-8 byte order mark is UTF-8 and keeps the mark; a file without it is
// UTF-8 when looksLikeUtf8 says so, and GBK otherwise.
class IniDocument
{
public:
    IniDocument() = default;
    static IniDocument parse(const QByteArray &bytes);

    TextEncoding encoding() const { return m_encoding; }

    // The entry's value as a read sees it (see iniValueText), decoded, with
    // line-break stand-ins turned back; nullopt when section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the entry's value where it stands, keeping the key's spelling
    // and what stands before the value; otherwise appends the entry to the
    // end of its section, or a new section to the end of the document.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Takes the entry's line out, line end and all; the section stays, even
    // when it is left empty. Nothing happens when the entry is missing.
    void removeValue(const QString &section, const QString &key);

    QByteArray toBytes() const;

private:
    enum class Eol : quint8 { None, CrLf, Lf, Cr };
    struct Line
    {
        qsizetype start = 0, length = 0; // in m_raw, unless replaced
        qsizetype valueOffset = -1; // where the value starts; -1: no entry
        int replaced = -1; // index into m_replacements
        Eol eol = Eol::None;
        bool removed = false;
        int section = -1; // index into m_sections; -1 before the first header
        mutable bool decodedValid = false;
        mutable QString decoded;
    };
    struct Section
    {
        QByteArray folded; // name, ASCII letters in lower case
        int headerLine = -1;
        int lastContentLine = -1; // header or last non-blank line
        bool indexed = false; // first section of its name: its entries count
    };

    void changeValue(const QString &section, const QString &key, const QString &value);
    QByteArrayView lineBytes(const Line &line) const;
    QByteArray foldName(const QString &name) const;
    QByteArray entryKey(const QByteArray &foldedSection, QByteArrayView foldedKey) const;
    const QByteArray &lookupKey(const QString &section, const QString &key) const;
    void addLine(qsizetype start, qsizetype length, Eol eol);
    int insertLine(int at, const QByteArray &bytes);
    void endLastLine();

    QByteArray m_raw;
    TextEncoding m_encoding = TextEncoding::Gbk;
    bool m_bom = false;
    Eol m_newLineEol = Eol::CrLf; // for lines added
    std::vector<Line> m_lines;
    QList<QByteArray> m_replacements;
    std::vector<Section> m_sections;
    QHash<QByteArray, int> m_sectionByName; // folded name -> first section
    QHash<QByteArray, int> m_entryByKey; // entryKey -> line of the first entry
    int m_currentSection = -1; // while parsing
    mutable QByteArray m_scratch; // lookupKey's buffer, kept to spare allocations
};
