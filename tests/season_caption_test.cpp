// The season a suffix names in the window caption and wherever its year
// is used: "\YYYY.txt" names its own year, the two samples keep theirs,
// any other suffix keeps the old rule (the 2002 season).
#include "season/season_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The year and the caption are given separately because they can differ in form: year 999 is shown
// with four digits, as 0999.
struct CaptionCase {
    const char* name;
    const char16_t* suffix;
    int year;
    const char16_t* caption;
};

class SeasonCaption : public testing::TestWithParam<CaptionCase> {};

TEST_P(SeasonCaption, NamesTheYearOfTheSuffix)
{
    // One suffix goes through both functions, so the year used for calculation and the year shown
    // in the caption cannot drift apart.
    const CaptionCase& c = GetParam();
    const QString suffix = QString::fromUtf16(c.suffix);
    EXPECT_EQ(season::seasonYear(suffix), c.year);
    EXPECT_EQ(season::seasonCaption(suffix).toStdString(),
              QString::fromUtf16(c.caption).toStdString());
}

// A suffix names its own year in one exact form: a backslash, four ASCII digits and ".txt" in
// small letters, with nothing before or after. An empty suffix means 2003. The rest give 2002,
// even where they look like a year, as with a blank, capital letters or digits of another script.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, SeasonCaption,
    testing::Values(CaptionCase{"NoneIsTheDefaultSeason", u"", 2003, u"Чемпионат 2003 г."},
                    CaptionCase{"Default", u"\\2003.txt", 2003, u"Чемпионат 2003 г."},
                    CaptionCase{"Other", u"\\2002.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"NewSeason", u"\\2004.txt", 2004, u"Чемпионат 2004 г."},
                    CaptionCase{"OlderSeason", u"\\1998.txt", 1998, u"Чемпионат 1998 г."},
                    CaptionCase{"LeadingZero", u"\\0999.txt", 999, u"Чемпионат 0999 г."},
                    // Any other form keeps the old rule.
                    CaptionCase{"UpperCaseExtension", u"\\2004.TXT", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"ThreeDigits", u"\\204.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"FiveDigits", u"\\20045.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"NoBackslash", u"2004.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"ForwardSlash", u"/2004.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"InASubfolder", u"\\old\\2004.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"ALetter", u"\\20o4.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"Blank", u"\\ 2004.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"TrailingBlank", u"\\2004.txt ", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"FullWidthDigits", u"\\２００４.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"ArabicIndicDigits", u"\\٢٠٠٤.txt", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"OtherExtension", u"\\2004.dat", 2002, u"Чемпионат 2002 г."},
                    CaptionCase{"AnyName", u"\\season.txt", 2002, u"Чемпионат 2002 г."}),
    [](const testing::TestParamInfo<CaptionCase>& param) { return std::string(param.param.name); });

TEST(SeasonSuffix, AYearGivesTheSuffixThatNamesIt)
{
    // Year 999 shows that yearSuffix fills up to four digits: with "\999.txt" seasonYear would see
    // three digits and answer 2002.
    for (int year : {2004, 2003, 2002, 1950, 999}) {
        const QString suffix = season::yearSuffix(year);
        EXPECT_EQ(season::seasonYear(suffix), year) << suffix.toStdString();
    }
    // The loop would also pass if both functions agreed on some other form, so the exact text is
    // checked once.
    EXPECT_EQ(season::yearSuffix(2004).toStdString(), "\\2004.txt");
}

}  // namespace
