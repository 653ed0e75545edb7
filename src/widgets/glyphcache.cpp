#include "glyphcache.h"

#include <QRawFont>

namespace {

// A label sees a few dozen distinct glyphs; a text that keeps bringing new
// ones must not grow the cache without end.
constexpr qsizetype kMaxBytes = qsizetype(4) * 1024 * 1024;

} // namespace

void GlyphCache::prepare(const QString &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_fonts.clear();
    m_entries.clear();
    m_bytes = 0;
}

int GlyphCache::fontId(const QRawFont &font)
{
    const QString name = font.familyName() + QLatin1Char('\n') + font.styleName()
        + QLatin1Char('\n') + QString::number(font.pixelSize()) + QLatin1Char('\n')
        + QString::number(font.weight()) + QLatin1Char('\n') + QString::number(int(font.style()));
    const auto found = m_fonts.constFind(name);
    if (found != m_fonts.constEnd())
        return *found;
    const auto id = static_cast<int>(m_fonts.size());
    m_fonts.insert(name, id);
    return id;
}

const GlyphCache::Entry *GlyphCache::find(const Key &key) const
{
    const auto found = m_entries.constFind(key);
    return found == m_entries.constEnd() ? nullptr : &*found;
}

const GlyphCache::Entry &GlyphCache::insert(const Key &key, Entry entry)
{
    const qsizetype bytes = entry.coverage.sizeInBytes() + entry.shadow.sizeInBytes();
    if (m_bytes + bytes > kMaxBytes) {
        m_entries.clear(); // font ids stay valid: they depend on the settings only
        m_bytes = 0;
    }
    m_bytes += bytes;
    return *m_entries.emplace(key, std::move(entry));
}

size_t qHash(const GlyphCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.font, key.glyph, key.phaseX, key.phaseY, key.alignX, key.alignY);
}
