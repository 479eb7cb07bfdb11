// The standings board: six label families, one row per pilot or team.
#include "ui/standings/form1.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "report/board_rules.h"
#include "report/standings_table.h"
#include "ui/standings/board_cell.h"
#include "ui/ui_setup.h"

namespace {

// The board region of the window: from row 1 down to just above the
// command buttons (top 536). Up to 25 rows fit; more scroll, a whole row
// at a time, so no row is ever shown cut.
constexpr int kBoardLeft = 72;
constexpr int kBoardTop = board::rowTop(1);
constexpr int kBoardWidth = 713 - kBoardLeft;
constexpr int kVisibleRows = (533 - kBoardTop + board::kRowStep - board::kRowHeight) / board::kRowStep;
constexpr int kBoardHeight = kVisibleRows * board::kRowStep;
static_assert(kVisibleRows == 25 && kBoardTop + kBoardHeight <= 533);
constexpr int kTemplateTop = 72;

enum Family { PositionNew, PositionOld, NamesNew, NamesOld, PointsNew, PointsOld };

struct TemplateSpec {
    const char* name;
    int left;
    int width;
    QColor background;
    Qt::Alignment alignment;
    const char16_t* toolTip;
};

constexpr char16_t kRedTip[] =
    u" Красным цветом выделяются позиции, которые гонщики или команды обеспечили себе в "
    u"чемпионате. ";

// In the family order of boardFamilies().
const TemplateSpec kTemplates[] = {
    {"Label_position_new", 72, 33, QColor(255, 255, 128), Qt::AlignLeft, kRedTip},
    {"Label_position_old", 416, 33, QColor(192, 192, 255), Qt::AlignLeft, kRedTip},
    {"Label_names_new", 104, 225, QColor(192, 255, 192), Qt::AlignLeft,
     u" Для изменения имени пилота или названия команды воспользуйтесь правой кнопкой мыши. "},
    {"Label_names_old", 448, 225, QColor(192, 255, 255), Qt::AlignLeft,
     u" Синим цветом выделяются отличия в турнирной таблице по старой и новой системе "
     u"начисления очков. "},
    {"Label_points_new", 328, 41, QColor(255, 224, 192), Qt::AlignRight, nullptr},
    {"Label_points_old", 672, 41, QColor(192, 255, 192), Qt::AlignRight, nullptr},
};

QPalette withText(QPalette palette, const QColor& colour)
{
    palette.setColor(QPalette::WindowText, colour);
    return palette;
}

// A palette change costs an event and a repaint: only when the colour
// of the text is to change.
void setTextPalette(QLabel* label, const QPalette& palette)
{
    if (label->palette().color(QPalette::WindowText) != palette.color(QPalette::WindowText))
        label->setPalette(palette);
}

}  // namespace

std::array<std::vector<QLabel*>*, Form1::kFamilies> Form1::boardFamilies()
{
    return {&Label_position_new, &Label_position_old, &Label_names_new,
            &Label_names_old,    &Label_points_new,   &Label_points_old};
}

void Form1::buildBoardTemplates()
{
    // The rows live on a canvas whose coordinates are the window's, seen
    // through a scroll area over the board region; the scroll bar appears
    // only when the rows do not fit.
    board_area_ = new QScrollArea(this);
    board_area_->setObjectName(QStringLiteral("board_area"));
    board_area_->setFrameShape(QFrame::NoFrame);
    // The board is read, never typed into: a click on a name leaves the
    // focus on the stage list, and Tab never stops on the board.
    board_area_->setFocusPolicy(Qt::NoFocus);
    board_area_->setAutoFillBackground(false);
    board_area_->viewport()->setAutoFillBackground(false);
    board_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    board_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int barWidth =
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, board_area_->verticalScrollBar());
    board_area_->setGeometry(kBoardLeft, kBoardTop, kBoardWidth + barWidth, kBoardHeight);

    board_canvas_ = new QWidget(board_area_->viewport());
    board_canvas_->setObjectName(QStringLiteral("board_canvas"));
    board_canvas_->installEventFilter(this);  // right presses open the menu
    board_canvas_->setFocusPolicy(Qt::NoFocus);
    // Every cell inherits the board's bold font instead of setting its own.
    board_canvas_->setFont(ui::sansSerif(true));
    board_canvas_->setGeometry(-kBoardLeft, -kBoardTop, kBoardLeft + kBoardWidth,
                               board::rowTop(season::kCapacity + 1));
    // The scroll bar counts rows, not pixels.
    QScrollBar* bar = board_area_->verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(kVisibleRows);
    connect(bar, &QScrollBar::valueChanged, board_canvas_, [this](int value) {
        board_canvas_->move(-kBoardLeft, -kBoardTop - value * board::kRowStep);
    });

    const auto families = boardFamilies();
    for (int f = 0; f < kFamilies; ++f) {
        const TemplateSpec& look = kTemplates[f];
        auto* label = new BoardCell(board_canvas_);
        label->setObjectName(QString::fromLatin1(look.name));
        ui::setBackground(label, look.background.red(), look.background.green(),
                          look.background.blue());
        // The rows copy this palette object as it is (see ui::everyRoleSet).
        label->setPalette(ui::everyRoleSet(label->palette()));
        label->setAlignment(look.alignment | Qt::AlignTop);
        if (look.toolTip)
            label->setToolTip(QString::fromUtf16(look.toolTip));
        label->setGeometry(look.left, kTemplateTop, look.width, board::kRowHeight);
        label->hide();
        families[f]->assign(1, label);
    }
    palette_red_new_ = withText(Label_position_new[0]->palette(), QColor(255, 0, 0));
    palette_red_old_ = withText(Label_position_old[0]->palette(), QColor(255, 0, 0));
    palette_blue_ = withText(Label_names_old[0]->palette(), QColor(66, 39, 184));
}

QLabel* Form1::copyTemplate(int family, int row)
{
    const QLabel* tmpl = boardFamilies()[family]->front();
    auto* label = new BoardCell(board_canvas_);
    label->setObjectName(tmpl->objectName() + u'_' + QString::number(row));
    label->setPalette(tmpl->palette());
    label->setAutoFillBackground(tmpl->autoFillBackground());
    label->setAlignment(tmpl->alignment());
    label->setToolTip(tmpl->toolTip());
    label->setGeometry(tmpl->geometry());
    if (family == NamesNew || family == NamesOld)
        label->installEventFilter(this);
    // Not shown yet: a child of the hidden canvas appears when it is shown.
    return label;
}

void Form1::showBoardRows(int rows)
{
    QScrollBar* bar = board_area_->verticalScrollBar();
    const int overflow = rows - kVisibleRows;
    bar->setRange(0, std::max(0, overflow));
    board_area_->setVerticalScrollBarPolicy(overflow > 0 ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
}

void Form1::Sozdanie_posicii()
{
    // What every row shows and how it is marked comes from the standings
    // table, which the copies, files and printouts are made from too.
    const report::StandingsTable table = report::currentTable(s_, windowTitle());
    const int n = static_cast<int>(table.rows.size());

    const auto families = boardFamilies();
    for (std::vector<QLabel*>* family : families)
        family->resize(1);
    // Rows are filled while the canvas is hidden and shown in one go: one
    // show of the canvas costs far less than hiding and showing every label.
    board_canvas_->hide();
    for (int i = n + 1; i < static_cast<int>(board_spare_.size()); ++i) {
        for (QLabel* label : board_spare_[i]) {
            if (label)
                label->hide();
        }
    }
    if (board_spare_.size() < static_cast<size_t>(n + 1))
        board_spare_.resize(n + 1, {});

    // Every label gets its top, colour, caption and visibility anew, so
    // nothing shows through from an earlier build.
    auto place = [&](int family, int row) -> QLabel* {
        QLabel*& label = board_spare_[row][family];
        if (!label)
            label = copyTemplate(family, row);
        label->move(label->x(), board::rowTop(row));
        return label;
    };
    auto finish = [&](int family, QLabel* label, const QString& caption) {
        label->setText(caption);
        label->show();  // marks it shown; it appears with the canvas
        families[family]->push_back(label);
    };

    showBoardRows(n);
    for (const report::TableRow& row : table.rows) {
        const int i = row.position;
        const QString position = board::positionCaption(i);

        QLabel* label = place(PositionNew, i);
        setTextPalette(label, row.newSystem.safe ? palette_red_new_ : Label_position_new[0]->palette());
        finish(PositionNew, label, position);

        label = place(PositionOld, i);
        setTextPalette(label, row.oldSystem.safe ? palette_red_old_ : Label_position_old[0]->palette());
        finish(PositionOld, label, position);

        finish(NamesNew, place(NamesNew, i), u' ' + row.newSystem.name);

        label = place(NamesOld, i);
        setTextPalette(label, row.differs ? palette_blue_ : Label_names_old[0]->palette());
        finish(NamesOld, label, u' ' + row.oldSystem.name);

        finish(PointsNew, place(PointsNew, i), board::pointsCaption(row.newSystem.points));
        finish(PointsOld, place(PointsOld, i), board::pointsCaption(row.oldSystem.points));
    }
    board_rows_ = n;
    board_canvas_->show();
    emit standingsShown();
}

void Form1::Udalenie_pozicii()
{
    // Removes the rows the last build made, whatever the counts say now:
    // they leave the screen with the canvas, and the next build hides
    // those it does not need.
    board_canvas_->hide();
    for (std::vector<QLabel*>* family : boardFamilies())
        family->resize(1);
    board_rows_ = 0;
    // The scroll position stays for the next build of the same size.
    board_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
