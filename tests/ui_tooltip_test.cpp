// Tooltips as the user sees them: the tip window that appears over a
// board label or the editor's teams switch shows the text exactly as
// typed, on one line, blanks kept, markup in a name shown as characters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <functional>
#include <memory>

#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "ui/editor/form2.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// The tip window Qt opens, if one is showing.
QLabel* shownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

// The characters a tip label puts on screen.
QString shownText(const QLabel* tip)
{
    const bool rich = tip->textFormat() == Qt::RichText ||
                      (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
    if (!rich) return tip->text();
    QTextDocument document;
    document.setHtml(tip->text());
    return document.toPlainText();
}

// Asks for `widget`'s tooltip the way the pointer resting on it does.
void hover(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
}

season::Season tenTeams()
{
    season::Season s = smallSeason(16, 10, 12);
    s.com_name[3] = QStringLiteral("<b>Заря</b> & Co");
    s.com_name[7] = QStringLiteral("Ветер  &&  Дождь");
    return s;
}

struct TipCase {
    const char* what;
    std::function<QWidget*(StandingsWindow&, Form2&)> widget;
};

void PrintTo(const TipCase& c, std::ostream* os)
{
    *os << c.what;
}

class ToolTips : public ::testing::TestWithParam<TipCase> {
protected:
    void SetUp() override
    {
        dir_.write(season::kDefaultSuffix, tenTeams());
        form1_ = std::make_unique<StandingsWindow>(season_, platform_);
        ASSERT_TRUE(form1_->start(QString()));
        form2_ = new Form2(season_, platform_, *form1_);
        form2_->Sozdanie_tabl();
        form2_->show();
        form2_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form2_));
        // The legend is made when the pointer crosses the switch's frame
        // (its own test moves the pointer there).
        form2_->Frame1_MouseMove();
    }

    void TearDown() override
    {
        // The tip window would fade out late; gone at once, it leaves
        // nothing for the next test to find.
        QToolTip::hideText();
        delete shownTip();
        form1_.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived its test";
    }

    TempSeasonDir dir_;
    season::Season season_;
    ScriptedPlatform platform_;
    std::unique_ptr<StandingsWindow> form1_;
    Form2* form2_ = nullptr;  // owned by form1_
};

TEST_P(ToolTips, ShowTheTextAsTypedOnOneLine)
{
    QWidget* widget = GetParam().widget(*form1_, *form2_);
    ASSERT_NE(widget, nullptr);
    const QString expected = widget->toolTip();
    ASSERT_FALSE(expected.isEmpty());

    hover(widget);
    const QLabel* tip = shownTip();
    ASSERT_NE(tip, nullptr) << "no tip window";
    EXPECT_EQ(shownText(tip), expected);
    // One line: the tip is no taller than one line of its font and its
    // margins, and as wide as the whole line.
    const QFontMetrics metrics(tip->font());
    EXPECT_LT(tip->height(), 2 * metrics.lineSpacing()) << "the tip wraps";
    EXPECT_GE(tip->width(), metrics.horizontalAdvance(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Tips, ToolTips,
    ::testing::Values(
        TipCase{"RedPositionsOnTheBoard",
                [](StandingsWindow& f, Form2&) { return probe(f).Label_position_new()[1]; }},
        TipCase{"RenameHintOnTheNewNames",
                [](StandingsWindow& f, Form2&) { return probe(f).Label_names_new()[2]; }},
        TipCase{"BlueNamesOnTheOldNames",
                [](StandingsWindow& f, Form2&) { return probe(f).Label_names_old()[3]; }},
        TipCase{"TeamLegendOfTenTeamsWithMarkupInNames",
                [](StandingsWindow&, Form2& e) -> QWidget* { return e.Option2; }},
        TipCase{"PlacesHintInTheEditor",
                [](StandingsWindow&, Form2& e) -> QWidget* { return e.Option1; }}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return info.param.what; });

}  // namespace
