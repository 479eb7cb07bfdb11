#pragma once

// Set-up shared by the standings window tests: the season written to a
// season file in a temporary program directory, the window started on it,
// boxes answered by script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QStringList>
#include <QTest>
#include <memory>
#include <vector>

#include "season/season_file.h"
#include "support/case_names.h"
#include "support/modal_guard.h"
#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/six_pilots_season.h"
#include "support/temp_season_dir.h"
#include "support/window_fixture.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

class StandingsWindowTest : public WindowFixture {
protected:
    // Writes `s` as the default season file and starts the window on it.
    StandingsWindow& open(const season::Season& s)
    {
        dir_.write(season::kDefaultSuffix, s);
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        EXPECT_TRUE(form_->start(QString()));
        return *form_;
    }

    QByteArray fileBytes() const { return dir_.bytes(season::kDefaultSuffix); }

    // The bytes the season file holds when `s` is saved.
    QByteArray savedBytes(const season::Season& s)
    {
        const QString path = dir_.dir() + QStringLiteral("/expected.txt");
        EXPECT_TRUE(season::writeSeasonFile(s, path).ok());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    ModalGuard guard_;
};

// A real click on an item of the board's open right-button menu.
inline void chooseInMenu(StandingsWindow& form, QAction* item)
{
    ASSERT_TRUE(probe(form).mnu_pop() && probe(form).mnu_pop()->isVisible())
        << "the menu is not open";
    const QPoint at = probe(form).mnu_pop()->actionGeometry(item).center();
    QTest::mouseMove(probe(form).mnu_pop(), at);
    QTest::mouseClick(probe(form).mnu_pop(), Qt::LeftButton, {}, at);
}

// Captions of board rows 1..N of one column.
inline QStringList captions(const std::vector<BoardCellProbe>& family)
{
    QStringList out;
    for (size_t i = 1; i < family.size(); ++i) out << family[i]->text();
    return out;
}

inline QColor textColour(const BoardCellProbe& cell)
{
    return cell.textColour();
}

// Rows of a column whose text has `colour`.
inline std::vector<int> rowsIn(const std::vector<BoardCellProbe>& family, const QColor& colour)
{
    std::vector<int> rows;
    for (size_t i = 1; i < family.size(); ++i) {
        if (textColour(family[i]) == colour) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

// Real presses and clicks on a board cell, `at` from its top left (its
// middle when not given), as on the label it once was.
inline QPoint cellPoint(const BoardCellProbe& cell, QPoint at = QPoint(-1, -1))
{
    return at == QPoint(-1, -1) ? cell.centre() : cell.at(at);
}
inline void pressCell(const BoardCellProbe& cell, Qt::MouseButton button,
                      QPoint at = QPoint(-1, -1))
{
    QTest::mousePress(cell.widget(), button, {}, cellPoint(cell, at));
}
inline void releaseCell(const BoardCellProbe& cell, Qt::MouseButton button,
                        QPoint at = QPoint(-1, -1))
{
    QTest::mouseRelease(cell.widget(), button, {}, cellPoint(cell, at));
}
inline void clickCell(const BoardCellProbe& cell, Qt::MouseButton button,
                      QPoint at = QPoint(-1, -1))
{
    QTest::mouseClick(cell.widget(), button, {}, cellPoint(cell, at));
}
inline void doubleClickCell(const BoardCellProbe& cell, Qt::MouseButton button,
                            QPoint at = QPoint(-1, -1))
{
    QTest::mouseDClick(cell.widget(), button, {}, cellPoint(cell, at));
}

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(66, 39, 184);
