/*
 * Reduces UTF-8 text to ASCII letters and digits, since GoogleTest accepts no spaces or
 * punctuation in a parameterised test's name. One loop in build() tries each UTF-16 unit as an
 * ASCII letter or digit, then as a Russian letter, then as a sign with a spelling; the rest ends a
 * word or becomes a hex code. The public functions differ only in whether blanks and dots are
 * spelled. Names within a suite must be unique, so descriptions have to differ in more than
 * dropped punctuation.
 */
#pragma once

// Names for the cases of parameterised tests, so that a failing case says
// which one broke: `caseName` turns a description ("pilots, one left, 11",
// Russian included) into a test name ("PilotsOneLeft11"), `textName` spells
// a literal text character by character (" 12" -> "Blank12"). `ByPrintTo`
// names every case by what its PrintTo says.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <string_view>

namespace case_names {

inline const char* latin(char16_t c)
{
    // Indexed by distance from u'а', so the order must stay that of the code points. The hard and
    // soft signs give "", not null: they vanish without ending the word.
    static const char* const lower[] = {
        "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
    if (c >= u'а' && c <= u'я') return lower[c - u'а'];
    if (c >= u'А' && c <= u'Я') return lower[c - u'А'];
    if (c == u'ё' || c == u'Ё') return "yo";
    return nullptr;
}

inline const char* spelled(char16_t c, bool blanks)
{
    switch (c) {
        case u' ':
            return blanks ? "Blank" : nullptr;
        case u'-':
            return "Minus";
        case u'+':
            return "Plus";
        case u'.':
            return blanks ? "Dot" : nullptr;
        case u'&':
            return "Amp";
        case u'<':
            return "Lt";
        case u'>':
            return "Gt";
        case u'\n':
            return "LF";
        case u'\r':
            return "CR";
        case u'\t':
            return "Tab";
        case u'\\':
            return "Backslash";
        default:
            return nullptr;
    }
}

inline std::string build(std::string_view utf8, bool blanks)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string out;
    bool wordStart = true;
    // Capitalises only the first letter of a word; an empty piece leaves wordStart set for the
    // next one.
    auto append = [&](std::string piece) {
        if (piece.empty()) return;
        if (wordStart && piece[0] >= 'a' && piece[0] <= 'z')
            piece[0] = static_cast<char>(piece[0] - 'a' + 'A');
        out += piece;
        wordStart = false;
    };
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            append(std::string(1, static_cast<char>(c)));
        } else if (const char* l = latin(c)) {
            append(l);
        } else if (const char* s = spelled(c, blanks)) {
            // A spelled sign stands as a word of its own: "-x" gives "MinusX".
            out += s;
            wordStart = true;
        } else if (!ch.isSpace() && !ch.isPunct() && !ch.isSymbol()) {
            // A character outside the BMP arrives as two surrogates and gives two codes.
            out += "U" + QString::number(c, 16).toUpper().toStdString();
            wordStart = true;
        } else {
            wordStart = true;  // a word ends here
        }
    }
    // GoogleTest rejects an empty name, which "" or a lone comma would otherwise give.
    return out.empty() ? std::string("Empty") : out;
}

}  // namespace case_names

// "1.5" and "15" both become "15" here; textName keeps them apart as "1Dot5" and "15".
inline std::string caseName(std::string_view description)
{
    return case_names::build(description, false);
}

inline std::string textName(std::string_view text)
{
    return case_names::build(text, true);
}

struct ByPrintTo {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return caseName(::testing::PrintToString(info.param));
    }
};
