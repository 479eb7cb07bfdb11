// Renaming pilots and teams from the board's name columns.
#include "ui/standings/form1.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

#include "platform/platform.h"
#include "season/season_file.h"
#include "report/board_rules.h"
#include "ui/season_save.h"

namespace {

// The longest name the season file takes on one of its lines.
constexpr qsizetype kLongestName = 255;

}  // namespace

void Form1::addCommandActions()
{
    addPublishActions();
    mnu_chart = new QAction(QStringLiteral("График сезона…"), this);
    mnu_chart->setObjectName(QStringLiteral("mnu_chart"));
    mnu_chart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // An action of the window itself, so the shortcut works whenever the
    // window is active, not only while the menu is open.
    addAction(mnu_chart);
    connect(mnu_chart, &QAction::triggered, this, [this] { openChart(); });
}

QMenu* Form1::popupMenu()
{
    // Made on first use: most runs never open it, and start-up need not
    // pay for a menu. The commands with keys are already the window's.
    if (mnu_pop)
        return mnu_pop;
    mnu_pop = new QMenu(QStringLiteral("PopupMenu"), this);
    mnu_pop->setObjectName(QStringLiteral("mnu_pop"));
    mnu_rename_pil = mnu_pop->addAction(QStringLiteral("Изменить имя пилота"));
    mnu_rename_pil->setObjectName(QStringLiteral("mnu_rename_pil"));
    mnu_rename_com = mnu_pop->addAction(QStringLiteral("Изменить название команды"));
    mnu_rename_com->setObjectName(QStringLiteral("mnu_rename_com"));
    connect(mnu_rename_pil, &QAction::triggered, this, [this] { mnu_rename_pil_Click(); });
    connect(mnu_rename_com, &QAction::triggered, this, [this] { mnu_rename_com_Click(); });
    mnu_pop->addSeparator();
    mnu_pop->addActions({mnu_copy, mnu_save, mnu_print});
    mnu_pop->addSeparator();
    mnu_pop->addAction(mnu_chart);
    return mnu_pop;
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    // Only the rows on screen answer; spare labels are hidden anyway.
    auto rowOf = [watched](const std::vector<QLabel*>& family) {
        const auto it = std::find(family.begin() + 1, family.end(), watched);
        return it == family.end() ? 0 : static_cast<int>(it - family.begin());
    };
    const int rowNew = rowOf(Label_names_new);
    const int rowOld = rowNew ? 0 : rowOf(Label_names_old);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on a name opens the chart with that entry drawn
        // over the others; elsewhere on the board it means nothing.
        if (mouse->button() != Qt::LeftButton || (!rowNew && !rowOld))
            return QWidget::eventFilter(watched, event);
        const bool pilots = board::showsPilots(s_);
        const auto& order = rowNew ? (pilots ? s_.pil_order_new : s_.com_order_new)
                                   : (pilots ? s_.pil_order_old : s_.com_order_old);
        const int row = rowNew ? rowNew : rowOld;
        if (row <= board_rows_)
            openChart(order[row]);
        return true;
    }
    if (!rowNew && !rowOld) {
        // The rest of the board: presses on it, and those that other
        // labels pass on, reach its canvas; the headings above it.
        if (watched != board_canvas_ && watched != Label1 && watched != Label2)
            return QWidget::eventFilter(watched, event);
        popup_at_press_ = true;
        popup_pos_ = mouse->globalPosition().toPoint();
        boardPressed(mouse->button());
        popup_at_press_ = false;
        return mouse->button() == Qt::RightButton;
    }

    popup_at_press_ = true;
    popup_pos_ = mouse->globalPosition().toPoint();
    if (rowNew)
        Label_names_new_MouseDown(rowNew, mouse->button());
    else
        Label_names_old_MouseDown(rowOld, mouse->button());
    popup_at_press_ = false;
    return mouse->button() == Qt::RightButton;
}

void Form1::Label_names_new_MouseDown(int index, Qt::MouseButton button)
{
    nameColumnPressed(s_.pil_order_new, s_.com_order_new, index, button);
}

void Form1::Label_names_old_MouseDown(int index, Qt::MouseButton button)
{
    nameColumnPressed(s_.pil_order_old, s_.com_order_old, index, button);
}

// Both name columns: the entry on the pressed row of that column's order
// is the one to rename.
void Form1::nameColumnPressed(const season::List<season::Int>& pilotOrder,
                              const season::List<season::Int>& teamOrder, int index,
                              Qt::MouseButton button)
{
    if (button != Qt::RightButton || index < 1 || index > board_rows_)
        return;
    const bool pilots = board::showsPilots(s_);
    s_.rename_index = pilots ? pilotOrder[index] : teamOrder[index];
    popupMenu();
    mnu_rename_pil->setEnabled(pilots);
    mnu_rename_com->setEnabled(!pilots);
    showRenameMenu();
}

// Outside the names there is nothing to rename; the table commands stay.
void Form1::boardPressed(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    popupMenu();
    mnu_rename_pil->setEnabled(false);
    mnu_rename_com->setEnabled(false);
    showRenameMenu();
}

void Form1::showRenameMenu()
{
    // Non-blocking: the press that opened the menu has returned before an
    // item runs, so the rebuild never pulls a label from under its event.
    popupMenu()->popup(popup_at_press_ ? popup_pos_ : QCursor::pos());
}

void Form1::mnu_rename_pil_Click() { renameEntry(true); }

void Form1::mnu_rename_com_Click() { renameEntry(false); }

void Form1::renameEntry(bool pilot)
{
    const int index = s_.rename_index;
    const int count = std::min<int>(pilot ? s_.pil_count : s_.com_count, season::kCapacity);
    if (index < 1 || index > count)
        return;
    QString& name = pilot ? s_.pil_name[index] : s_.com_name[index];
    const QString prompt = (pilot ? QStringLiteral("Введите новое имя для пилота ")
                                  : QStringLiteral("Введите новое название команды ")) +
                           name + u'.';
    const QString title = pilot ? QStringLiteral("Изменение имени пилота")
                                : QStringLiteral("Изменение названия команды");
    const QString answer = platform_.inputBox(this, prompt, title);
    if (answer.isEmpty())
        return;

    // A name the season file cannot hold would be lost at the next read.
    QString problem = season::textProblem(answer);
    if (problem.isEmpty() && answer.size() > kLongestName)
        problem = QStringLiteral("оно длиннее %1 знаков.").arg(kLongestName);
    if (!problem.isEmpty()) {
        platform_.warning(this, (pilot ? QStringLiteral("Имя нельзя сохранить в файле сезона: ")
                                       : QStringLiteral(
                                             "Название нельзя сохранить в файле сезона: ")) +
                                    problem);
        return;
    }

    // The window shows only what the file holds: a failed save takes the
    // old name back.
    const QString previous = name;
    name = answer;
    if (!ui::saveSeason(platform_, this, s_)) {
        name = previous;
        return;
    }
    Udalenie_pozicii();
    Sozdanie_posicii();
}
