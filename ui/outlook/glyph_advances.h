#pragma once

// How wide a text is, added up from its characters' advances, where that
// is exactly what laying it out gives: the font shapes nothing and merges
// no other fonts in (as the window's fonts ask), every character is drawn
// by a glyph of its own, and one face draws every script the text uses.
// Then each glyph's advance is its character's wherever it stands, and a
// text is measured without laying it out: the outlook window measures a
// few hundred texts each time it opens.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringView>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace outlook {

class GlyphAdvances {
public:
    explicit GlyphAdvances(const QFont& font);

    // The text's advance, as the layout adds it up; nothing where the
    // text's glyphs are not its characters' alone or the font shapes.
    std::optional<qreal> advance(QStringView text);

    // How far `c`'s glyph reaches past its advance, in the layout's 64ths
    // of a pixel: what a line ending in it adds to its natural width.
    qreal overhang(QChar c) const;

    const QFontMetricsF& metrics() const { return metrics_; }

private:
    // Whether the face for `system` is the one for the common script.
    bool sameFace(QFontDatabase::WritingSystem system);

    QFont font_;
    QFontMetricsF metrics_;
    bool unshaped_ = false;
    // Latin, Greek and Cyrillic by their code; the rest looked up.
    std::vector<qreal> known_;
    std::unordered_map<char16_t, qreal> others_;
    std::vector<std::pair<QFontDatabase::WritingSystem, bool>> faces_;
};

}  // namespace outlook
