#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>

class QRawFont;

// Single glyphs of a label as coverage masks with their blurred shadow masks,
// so a text that changes every second but is made of few glyphs is composed
// from them instead of being drawn and blurred whole. Every entry belongs to
// one set of drawing settings (font, pixel ratio, shadow blur); new settings
// drop them all.
class GlyphCache
{
public:
    struct Key
    {
        int font = 0; // from fontId()
        quint32 glyph = 0;
        quint8 phaseX = 0; // the pen's fraction of a device pixel, in steps
        quint8 phaseY = 0;
        int alignX = 0; // the pen's whole pixel modulo the shadow's reduction factor
        int alignY = 0;
        bool operator==(const Key &other) const = default;
    };
    struct Entry
    {
        QImage coverage; // Alpha8
        QPoint coverageAt; // its top-left, relative to the pen's whole pixel
        QImage shadow; // Alpha8, reduced and blurred; null without a shadow
        QPoint shadowAt; // its top-left in reduced pixels, for a pen at the origin
    };

    // Keeps the entries only if they were made with these settings.
    void prepare(const QString &settings);
    int fontId(const QRawFont &font);
    const Entry *find(const Key &key) const;
    const Entry &insert(const Key &key, Entry entry);
    qsizetype count() const { return m_entries.size(); }
    qsizetype bytes() const { return m_bytes; }

private:
    QString m_settings;
    QHash<QString, int> m_fonts;
    QHash<Key, Entry> m_entries;
    qsizetype m_bytes = 0;
};

size_t qHash(const GlyphCache::Key &key, size_t seed = 0);
