// The outlook's published forms: names exactly as the board shows them
// (markup escaped in HTML, leading blanks kept), and an entry left not
// computed shown as such, null in JSON.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "outlook/render_outlook.h"

namespace {

using outlook::Outlook;
using outlook::Row;
using outlook::Title;

// Two pilots after the first of two stages; the second pilot's answer was
// not computed in time.
struct Fixture {
    season::Season s;
    Outlook o;

    Fixture()
    {
        // A hand-built outlook: the numbers go straight into the rows, so these tests depend on
        // the rendering alone and not on the calculation.
        s.etap_count = 2;
        s.etap_name[1] = QStringLiteral("Юга");
        s.etap_name[2] = QStringLiteral("Севера");
        s.etap_klass[1] = s.etap_klass[2] = 2;
        s.com_count = 1;
        s.com_name[1] = QStringLiteral("Кедр & <Ко>");
        s.pil_count = 2;
        // Each part of this name tries one format's rules: the blanks and tags matter in HTML, the
        // double quotes in CSV and JSON.
        s.pil_name[1] = QStringLiteral("  <b>Егор</b> \"Ясенев\"");
        s.pil_name[2] = QStringLiteral("Тимур Калинов");
        s.rez_tabl[1][1] = 1;
        s.com_tabl[1][1] = 1;
        s.rez_tabl[2][1] = 2;
        // The three counts must agree: 1 stage done + 1 remaining = 2 in all. Tests that move the
        // stage change `remaining` with it.
        o.stage = 1;
        o.stageCount = 2;
        o.remaining = 1;
        Row first;
        first.entry = 1;
        first.position = 1;
        first.points = 10;
        first.maxPoints = 20;
        first.best = 1;
        first.worst = 2;
        first.title = Title::Possible;
        first.clinchOpen = true;
        first.clinchPlace = 1;
        // `best`, `worst` and `clinchPlace` stay unset here, which is what marks the row as not
        // computed; points and position are still known.
        Row second;
        second.entry = 2;
        second.position = 2;
        second.points = 8;
        second.maxPoints = 18;
        // Both systems share the same rows, so a test may look in either: the CSV check below
        // reads the new one, the JSON check the old.
        o.newSystem = o.oldSystem = {first, second};
    }

    QString render(report::Format format) const
    {
        return QString::fromUtf8(
            outlook::renderOutlook(s, QStringLiteral("Чемпионат 2003 г."), o, format));
    }
};

TEST(OutlookRender, NamesArePlainTextWithTheirLeadingBlanks)
{
    const Fixture f;
    const QString board = QStringLiteral("  <b>Егор</b> \"Ясенев\" / Кедр & <Ко>");
    EXPECT_TRUE(f.render(report::Format::Text).contains(board));
    // The commas on both sides pin the whole field: it is wrapped in quotes and each inner quote
    // is doubled.
    EXPECT_TRUE(f.render(report::Format::Csv)
                    .contains(QStringLiteral(",\"  <b>Егор</b> \"\"Ясенев\"\" / Кедр & <Ко>\",")));
    const QString html = f.render(report::Format::Html);
    // This covers the whole page, so the page's own markup can't use this tag either.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<td>&#160;&#160;&lt;b&gt;Егор&lt;/b&gt; &quot;Ясенев&quot; / Кедр &amp; &lt;Ко&gt;</td>")))
        << html.toStdString();
    // HTML would fold the leading blanks: they come as non-breaking ones.
    // The clinch sentence names the pilot alone, escaped too.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<p>&#160;&#160;&lt;b&gt;Егор&lt;/b&gt; &quot;Ясенев&quot; "
                                     "станет чемпионом на Гран-при Севера, "
                                     "если займёт 1-е место</p>")));
    const QJsonObject json =
        QJsonDocument::fromJson(f.render(report::Format::Json).toUtf8()).object();
    EXPECT_EQ(json[QStringLiteral("new")].toArray()[0].toObject()[QStringLiteral("name")], board);
}

TEST(OutlookRender, NotComputedIsSaidSo)
{
    const Fixture f;
    const QString text = f.render(report::Format::Text);
    EXPECT_TRUE(text.contains(QStringLiteral("не вычислено  не вычислено  не вычислено")))
        << text.toStdString();
    EXPECT_TRUE(f.render(report::Format::Html).contains(QStringLiteral("не вычислено")));
    // After the points 8 and 18 come four empty fields and the line end: CSV leaves blanks where
    // the text form has words.
    EXPECT_TRUE(f.render(report::Format::Csv)
                    .contains(QStringLiteral("новая,2,2,Тимур Калинов,8,18,,,,\r\n")));
    const QJsonObject json =
        QJsonDocument::fromJson(f.render(report::Format::Json).toUtf8()).object();
    const QJsonObject row = json[QStringLiteral("old")].toArray()[1].toObject();
    // A missing key would read as undefined, not null, so these checks also require the keys to be
    // present.
    EXPECT_TRUE(row[QStringLiteral("best")].isNull());
    EXPECT_TRUE(row[QStringLiteral("worst")].isNull());
    EXPECT_TRUE(row[QStringLiteral("clinch_place")].isNull());
    EXPECT_EQ(json[QStringLiteral("remaining")].toInt(), 1);
}

TEST(OutlookRender, HeadingSaysWhatIsLeft)
{
    Fixture f;
    EXPECT_EQ(outlook::headingText(f.s, f.o),
              QStringLiteral("после этапа Юга, осталось этапов: 1"));
    // Stage 0 has no name to quote, so the heading takes another form.
    f.o.stage = 0;
    f.o.remaining = 2;
    EXPECT_EQ(outlook::headingText(f.s, f.o),
              QStringLiteral("до первого этапа, осталось этапов: 2"));
    f.o.stage = 2;
    f.o.remaining = 0;
    EXPECT_EQ(outlook::headingText(f.s, f.o), QStringLiteral("после этапа Севера, сезон окончен"));
    // The first row still says Title::Possible, so the champion is named without relying on that
    // title. Three blanks follow the dash: one of the sentence, two of the name.
    EXPECT_EQ(outlook::sentences(f.s, f.o, f.o.newSystem),
              QStringList{QStringLiteral("Сезон окончен, чемпион —   <b>Егор</b> \"Ясенев\"")});
}

}  // namespace
