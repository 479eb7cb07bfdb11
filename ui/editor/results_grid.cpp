// Building and removing the grid, filling it, and moving between its cells.
#include "ui/editor/results_grid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "ui/ui_setup.h"

using editor::columnLeft;
using editor::kGridTop;

namespace {

void setTextColour(QLineEdit* edit, int red, int green, int blue)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(red, green, blue));
    edit->setPalette(palette);
}

// What a character-input event reports: Backspace, or a key whose text is
// printable. Control and Meta chords type no character of their own.
bool typesCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

ResultsGrid::ResultsGrid(season::Season& season, QWidget& window)
    : QObject(&window), s_(season), window_(window)
{
    count_label_ = new QLabel(QStringLiteral(" Пилоты"), &window_);
    count_label_->setObjectName(QStringLiteral("Label1"));
    count_label_->setTextFormat(Qt::PlainText);
    count_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    count_label_->setFont(ui::sansSerif(true));
    count_label_->setGeometry(8, 8, 137, 17);
    ui::setBackground(count_label_, 255, 192, 128);

    area_ = new QScrollArea(&window_);
    area_->setObjectName(QStringLiteral("grid_area"));
    area_->setFrameShape(QFrame::NoFrame);
    // Tab walks the cells and goes on to the controls below; the area
    // around the cells is no stop of its own.
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setGeometry(0, kGridTop, 794, 530 - kGridTop);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setWidgetResizable(true);
    ui::setBackground(area_->viewport(), 255, 224, 192);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("grid_canvas"));
    ui::setBackground(canvas_, 255, 224, 192);
    area_->setWidget(canvas_);
    // Many pilots scroll by whole rows, never by a part of one.
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setSingleStep(editor::kRowPitch);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        const int settled = editor::settleScroll(scroll_stops_, value, scroll_at_);
        scroll_at_ = settled;
        if (settled != value) bar->setValue(settled);
    });
}

void ResultsGrid::createTemplates()
{
    auto* header = new QLabel(QStringLiteral("Авс"), &window_);
    header->setObjectName(QStringLiteral("Label_etap"));
    header->setTextFormat(Qt::PlainText);
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setFont(ui::sansSerif(true));
    header->setGeometry(152, 8, 30, 17);
    ui::setBackground(header, 255, 192, 128);
    header->hide();
    headers_.push_back(header);

    auto* name = new QLabel(canvas_);
    name->setObjectName(QStringLiteral("Label_pilot_names"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setFont(ui::sansSerif(true));
    name->setGeometry(8, 40 - kGridTop, 137, 17);
    ui::setBackground(name, 255, 192, 192);
    name->hide();
    row_names_.push_back(name);

    for (int k = 1; k <= editor::kMaxColumns; ++k) {
        auto* text = new QLineEdit(QStringLiteral("0"), canvas_);
        text->setObjectName(QStringLiteral("Text_%1").arg(k));
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(columnLeft(k), 40 - kGridTop, 30, 19);
        text->hide();
        cells_[k].push_back(text);
    }
}

// A fresh copy of the template, or a spare element reset to be one.
QLabel* ResultsGrid::takeLabel(const QLabel* model, QWidget* parent, std::vector<QLabel*>& spare)
{
    QLabel* label = nullptr;
    if (!spare.empty()) {
        label = spare.back();
        spare.pop_back();
    } else {
        label = new QLabel(parent);
        label->setObjectName(model->objectName());
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(model->alignment());
        label->setFont(model->font());
        label->setAutoFillBackground(true);
    }
    label->setPalette(model->palette());
    label->setGeometry(model->geometry());
    label->setText(model->text());
    return label;
}

QLineEdit* ResultsGrid::takeCell(int k)
{
    const QLineEdit* model = cells_[k][0];
    QLineEdit* edit = nullptr;
    std::vector<QLineEdit*>& spare = spare_cells_[k];
    if (!spare.empty()) {
        edit = spare.back();
        spare.pop_back();
    } else {
        edit = new QLineEdit(canvas_);
        edit->setObjectName(model->objectName());
        edit->setAlignment(model->alignment());
        edit->installEventFilter(this);
        // Edits without a key press (a paste with the mouse, the context
        // menu's delete) count as changes as well.
        connect(edit, &QLineEdit::textEdited, this, &ResultsGrid::edited);
    }
    edit->setPalette(model->palette());
    edit->setGeometry(model->geometry());
    edit->setText(model->text());  // also clears the undo history
    return edit;
}

QLineEdit* ResultsGrid::cell(int i, int k) const
{
    if (k < 1 || k > editor::kMaxColumns || i < 1 || i >= static_cast<int>(cells_[k].size()))
        return nullptr;
    return cells_[k][i];
}

// The canvas follows the viewport's width, so the grid never shifts
// sideways under the headers, and grows downwards when the rows need it.
// A grid that scrolls gets a view of whole rows and a canvas that ends
// where its last stop's view does.
void ResultsGrid::resizeCanvas(int bottom)
{
    const int room = 530 - kGridTop;
    scroll_stops_ = grid_present_ ? editor::scrollStops(built_rows_ - 1) : std::vector<int>{0};
    scroll_at_ = 0;
    if (scroll_stops_.size() == 1) {
        area_->resize(area_->width(), room);
        canvas_->setMinimumHeight(std::max(0, bottom - kGridTop + 2));
        return;
    }
    const int view = editor::scrolledViewHeight();
    area_->resize(area_->width(), view);
    canvas_->setMinimumHeight(scroll_stops_.back() + view);
}

void ResultsGrid::buildGrid()
{
    if (grid_present_) removeGrid();
    canvas_->setUpdatesEnabled(false);

    count_label_->setText(QStringLiteral("Пилоты (Всего ") + editor::decimalText(s_.pil_count) +
                          u')');

    built_headers_ = std::clamp<int>(s_.etap_count, 0, season::kCapacity);
    for (int i = 1; i <= built_headers_; ++i) {
        QLabel* header = takeLabel(headers_[0], &window_, spare_headers_);
        header->setText(s_.etap_short[i]);
        header->move(editor::headerLeft(i), header->y());
        header->show();
        headers_.push_back(header);
    }

    const int pilots = editor::gridRows(s_.pil_count);
    built_columns_ = editor::columnCount(s_.etap_count);
    const season::Matrix& shown = shownValues();
    for (int i = 1; i <= pilots; ++i) {
        QLabel* label = takeLabel(row_names_[0], canvas_, spare_names_);
        if (editor::isShadedRow(i)) ui::setBackground(label, 251, 209, 209);
        label->setText(u' ' + s_.pil_name[i]);
        label->move(label->x(), editor::pilotRowTop(i) - kGridTop);
        label->show();
        row_names_.push_back(label);
        for (int k = 1; k <= built_columns_; ++k) {
            QLineEdit* edit = takeCell(k);
            edit->setText(editor::decimalText(shown[i][k]));
            edit->move(edit->x(), editor::pilotRowTop(i) - kGridTop);
            edit->show();
            cells_[k].push_back(edit);
            cell_pos_.insert(edit, {i, k});
        }
    }

    const int u = pilots + 1;
    QLabel* total = takeLabel(row_names_[0], canvas_, spare_names_);
    ui::setBackground(total, 255, 192, 128);
    total->setText(QStringLiteral(" Всего классифицир."));
    total->move(total->x(), editor::classifiedRowTop(u) - kGridTop);
    total->show();
    row_names_.push_back(total);
    for (int k = 1; k <= built_columns_; ++k) {
        QLineEdit* edit = takeCell(k);
        setTextColour(edit, 102, 0, 0);
        edit->setText(editor::decimalText(s_.etap_klass[k]));
        edit->move(edit->x(), editor::classifiedRowTop(u) - kGridTop);
        edit->show();
        cells_[k].push_back(edit);
        cell_pos_.insert(edit, {u, k});
    }

    // Reused cells keep their old place in the focus chain: put every cell
    // in reading order, row by row, so Tab walks the grid as it is shown.
    QWidget* previous = nullptr;
    for (int i = 1; i <= u; ++i) {
        for (int k = 1; k <= built_columns_; ++k) {
            if (previous) QWidget::setTabOrder(previous, cells_[k][i]);
            previous = cells_[k][i];
        }
    }

    built_rows_ = u;
    grid_present_ = true;
    resizeCanvas(editor::classifiedRowTop(u) + 19);
    area_->verticalScrollBar()->setValue(0);
    canvas_->setUpdatesEnabled(true);
}

void ResultsGrid::removeGrid()
{
    if (!grid_present_) return;
    for (int i = built_headers_; i >= 1; --i) {
        headers_[i]->hide();
        spare_headers_.push_back(headers_[i]);
    }
    headers_.resize(1);
    for (int i = built_rows_; i >= 1; --i) {
        row_names_[i]->hide();
        spare_names_.push_back(row_names_[i]);
        for (int k = 1; k <= built_columns_; ++k) {
            cells_[k][i]->hide();
            spare_cells_[k].push_back(cells_[k][i]);
        }
    }
    row_names_.resize(1);
    for (int k = 1; k <= editor::kMaxColumns; ++k) cells_[k].resize(1);
    cell_pos_.clear();
    grid_present_ = false;
    built_headers_ = built_rows_ = built_columns_ = 0;
    resizeCanvas(0);
}

void ResultsGrid::moveTo(int i, int k)
{
    if (i < 1 || i > built_rows_ || k < 1 || k > built_columns_) return;
    QLineEdit* target = cells_[k][i];
    target->setFocus(Qt::OtherFocusReason);
    target->selectAll();
    showCell(target);
}

// The whole cell, not just its text cursor, comes into view, the grid
// moving by whole rows.
void ResultsGrid::showCell(const QLineEdit* cell)
{
    QScrollBar* bar = area_->verticalScrollBar();
    const QRect r = cell->geometry();
    bar->setValue(editor::scrollShowing(scroll_stops_, bar->value(), r.top(), r.bottom() + 1));
}

// One handler for the cells of every column.
// Enter and the arrows move between cells and change nothing. A key that
// types a character (a printable one, or Backspace) counts as a change,
// whether it alters the text or not; keys that type nothing (Home, F1,
// Caps Lock, ...) never do. Edits without such a key (paste, cut, undo,
// the context menu) count through the cell's textEdited.
bool ResultsGrid::moveOnKey(QLineEdit* edit, QKeyEvent* event)
{
    const auto [i, k] = cell_pos_.value(edit);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QString text = edit->text();
    const bool allSelected = !text.isEmpty() && edit->selectedText() == text;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (shift)
                moveTo(i - 1, k);
            else if (i < built_rows_)
                moveTo(i + 1, k);
            else
                moveTo(1, k + 1);
            return true;
        case Qt::Key_Up:
            moveTo(i - 1, k);
            return true;
        case Qt::Key_Down:
            moveTo(i + 1, k);
            return true;
        case Qt::Key_Left:
            if (!shift && !ctrl &&
                (allSelected || (!edit->hasSelectedText() && edit->cursorPosition() == 0))) {
                moveTo(i, k - 1);
                return true;
            }
            return false;
        case Qt::Key_Right:
            if (!shift && !ctrl &&
                (allSelected ||
                 (!edit->hasSelectedText() && edit->cursorPosition() == text.size()))) {
                moveTo(i, k + 1);
                return true;
            }
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return false;
        default:
            if (typesCharacter(event)) emit edited();
            return false;
    }
}

const season::Matrix& ResultsGrid::shownValues() const
{
    return s_.grid_mode == season::GridMode::Places ? s_.rez_tabl : s_.com_tabl;
}

void ResultsGrid::fillGrid()
{
    if (!grid_present_) return;
    const season::Matrix& shown = shownValues();
    const int pilots = built_rows_ - 1;
    for (int i = 1; i <= pilots; ++i) {
        for (int k = 1; k <= built_columns_; ++k)
            cells_[k][i]->setText(editor::decimalText(shown[i][k]));
    }
}

QString ResultsGrid::cellText(int i, int k) const
{
    if (i < 1 || i > built_rows_ || k < 1 || k > built_columns_) return {};
    return cells_[k][i]->text();
}

QString ResultsGrid::rowName(int i) const
{
    if (i < 1 || i >= static_cast<int>(row_names_.size())) return {};
    return row_names_[i]->text();
}

void ResultsGrid::focusFirstCell()
{
    if (QLineEdit* first = cell(1, 1)) {
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && cell_pos_.contains(edit))
            return moveOnKey(edit, static_cast<QKeyEvent*>(event));
    }
    // However a cell gets the focus (Tab from the buttons, a click, a
    // move), it comes into view whole.
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && cell_pos_.contains(edit))
            showCell(edit);
    }
    return QObject::eventFilter(watched, event);
}
