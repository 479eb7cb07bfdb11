#include "ui/outlook/glyph_advances.h"

#include <QRawFont>
#include <algorithm>

namespace outlook {

namespace {

// Characters below this are kept in a table of their own.
constexpr char16_t kTabled = 0x530;

// Whether `c` is drawn by a glyph of its own, as wide as the font makes
// that glyph wherever it stands, when the font shapes nothing: letters of
// the scripts that need no shaping, digits and the usual punctuation; no
// controls, no combining marks, no soft hyphen.
bool ownGlyph(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) return false;
    if ((c >= 0x300 && c < 0x370) || (c >= 0x483 && c < 0x48A)) return false;
    if (c < kTabled) return true;
    return (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205F) || c == 0x2116;
}

// The writing system whose face draws the letters of `script`; the
// characters of the common script take their neighbours'.
std::optional<QFontDatabase::WritingSystem> writingSystem(QChar::Script script)
{
    switch (script) {
        case QChar::Script_Common:
            return QFontDatabase::Any;
        case QChar::Script_Latin:
            return QFontDatabase::Latin;
        case QChar::Script_Greek:
            return QFontDatabase::Greek;
        case QChar::Script_Cyrillic:
            return QFontDatabase::Cyrillic;
        default:
            return std::nullopt;
    }
}

}  // namespace

GlyphAdvances::GlyphAdvances(const QFont& font) : font_(font), metrics_(font)
{
    const auto unshaped = QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging);
    unshaped_ = (font.styleStrategy() & unshaped) == unshaped && font.letterSpacing() == 0 &&
                font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
    if (unshaped_) known_.assign(kTabled, -1);
}

bool GlyphAdvances::sameFace(QFontDatabase::WritingSystem system)
{
    if (system == QFontDatabase::Any) return true;
    for (const auto& [known, same] : faces_)
        if (known == system) return same;
    const QRawFont common = QRawFont::fromFont(font_, QFontDatabase::Any);
    const QRawFont other = QRawFont::fromFont(font_, system);
    const bool same =
        common.isValid() && other.isValid() && other.familyName() == common.familyName() &&
        other.styleName() == common.styleName() && other.pixelSize() == common.pixelSize();
    faces_.emplace_back(system, same);
    return same;
}

std::optional<qreal> GlyphAdvances::advance(QStringView text)
{
    if (!unshaped_) return std::nullopt;
    qreal sum = 0;
    QChar::Script lastScript = QChar::Script_Unknown;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!ownGlyph(u)) return std::nullopt;
        const QChar::Script script = c.script();
        if (script != lastScript) {
            const auto system = writingSystem(script);
            if (!system || !sameFace(*system)) return std::nullopt;
            lastScript = script;
        }
        qreal* width = nullptr;
        if (u < kTabled) {
            width = &known_[u];
        } else {
            auto [known, added] = others_.try_emplace(u, -1);
            width = &known->second;
        }
        if (*width < 0) *width = metrics_.horizontalAdvance(c);
        sum += *width;
    }
    return sum;
}

qreal GlyphAdvances::overhang(QChar c) const
{
    return std::max(0.0, -qRound(metrics_.rightBearing(c) * 64) / 64.0);
}

}  // namespace outlook
