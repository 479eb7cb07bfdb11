#include "ui/outlook/outlook_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "outlook/render_outlook.h"
#include "report/board_rules.h"
#include "ui/chart/chart_window.h"
#include "ui/ui_setup.h"

namespace outlook {

namespace {

enum Column { kPosition, kName, kPoints, kMaxPoints, kBest, kWorst, kTitle, kColumns };

// The board's column colours, so that a table reads like its side of the
// board: position, name, points; the other numbers as the points, the
// title as the name.
struct SideColours {
    QColor position, name, points;
};
const SideColours kNewSide{QColor(255, 255, 128), QColor(192, 255, 192), QColor(255, 224, 192)};
const SideColours kOldSide{QColor(192, 192, 255), QColor(192, 255, 255), QColor(192, 255, 192)};

// Sentences shown without scrolling; more scroll in their own area.
constexpr int kSentenceLines = 6;

QLabel* plainLabel(QWidget* parent, const char* name, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Names come from the season file: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::sansSerif(bold));
    label->setWordWrap(true);
    return label;
}

// A table that asks for room for all its rows and columns. Qt's own
// adjustment to the contents measures every cell on each layout pass,
// which took a third of the time the window needs to open.
class FittedTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    QSize sizeHint() const override { return wanted; }

    QSize wanted;
};

// The space either side of a cell's text, as the style leaves it.
int textMargin(const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

// A cell's one line as wide as the style's layout counts it: a last glyph
// that reaches past its advance widens it.
int lineWidth(const QFontMetricsF& metrics, const QString& text)
{
    const qreal overhang = text.isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(text.back()));
    return qCeil(metrics.horizontalAdvance(text) + overhang);
}

// Line widths of the texts of both tables, each distinct text measured
// once: a name, a number and a title recur in both.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) {}

    int operator()(const QString& text)
    {
        auto [known, added] = widths_.try_emplace(text, 0);
        if (added) known->second = lineWidth(metrics_, text);
        return known->second;
    }

private:
    QFontMetricsF metrics_;
    std::unordered_map<QString, int> widths_;
};

// Paints a cell as the style does, a solid background and one line of
// text, but shapes the text once where the style lays it out three times,
// and measures it without a layout: the cells were most of what opening
// the window cost. The current cell, which the style frames, is left to it.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (option.state & (QStyle::State_HasFocus | QStyle::State_Selected)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid()) painter->fillRect(option.rect, background.value<QBrush>());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const QRect room = option.rect.adjusted(margin(option), 0, -margin(option), 0);
        // Where the style puts its one line: the line's whole height centred
        // in whole pixels, the text at the left or the right of the room.
        const QFontMetricsF metrics(option.font);
        const int height = qCeil(metrics.ascent() + metrics.descent());
        const int top = room.y() + (room.height() - height) / 2;
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        qreal x = room.x();
        if (align & Qt::AlignRight) x += room.width() - metrics.horizontalAdvance(text);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, QPalette::Text));
        painter->drawText(QPointF(x, top + metrics.ascent()), text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetricsF metrics(option.font);
        return QSize(
            lineWidth(metrics, index.data(Qt::DisplayRole).toString()) + 2 * margin(option),
            qCeil(metrics.height()));
    }

private:
    static int margin(const QStyleOptionViewItem& option) { return textMargin(option.widget); }
};

QTableWidget* makeTable(QWidget* parent, const char* name)
{
    auto* table = new FittedTable(0, kColumns, parent);
    table->setItemDelegate(new CellDelegate(table));
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels({QStringLiteral("Место"), QStringLiteral("Имя"),
                                      QStringLiteral("Очки"), QStringLiteral("Максимум"),
                                      QStringLiteral("Лучшее"), QStringLiteral("Худшее"),
                                      QStringLiteral("Титул")});
    table->setFont(ui::sansSerif(true));
    table->horizontalHeader()->setFont(ui::sansSerif(true));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(ui::sansSerif(true)).height() + 4);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideNone);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    table->setPalette(palette);
    return table;
}

QString positionText(const std::optional<int>& position)
{
    return position ? QString::number(*position) : QStringLiteral("не вычислено");
}

void fillTable(QTableWidget* table, const season::Season& s, const Outlook& o,
               const std::vector<Row>& rows, const SideColours& colours, TextWidths& widths)
{
    const bool pilots = o.view == View::Pilots;
    std::array<int, kColumns> widest{};
    table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        const std::array<QString, kColumns> texts{QString::number(row.position) + u'.',
                                                  board::displayName(s, pilots, row.entry),
                                                  QString::number(row.points),
                                                  QString::number(row.maxPoints),
                                                  positionText(row.best),
                                                  positionText(row.worst),
                                                  titleText(row.title)};
        for (int c = 0; c < kColumns; ++c) {
            const QString& text = texts[static_cast<size_t>(c)];
            widest[static_cast<size_t>(c)] = std::max(widest[static_cast<size_t>(c)], widths(text));
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            const bool left = c == kName || c == kTitle;
            item->setTextAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
            item->setBackground(c == kPosition              ? colours.position
                                : c == kName || c == kTitle ? colours.name
                                                            : colours.points);
            table->setItem(i, c, item);
        }
    }
    // Every column whole: the table is as wide as its contents, and only
    // the rows scroll. Each column as wide as the table would make it to
    // fit its contents (the widest cell, its margins and the grid line, or
    // the heading), without asking every cell through the view.
    QHeaderView* heading = table->horizontalHeader();
    const int margins = 2 * textMargin(table) + (table->showGrid() ? 1 : 0);
    for (int c = 0; c < kColumns; ++c) {
        const int fit =
            std::max(widest[static_cast<size_t>(c)] + margins, heading->sectionSizeHint(c));
        heading->resizeSection(
            c, std::clamp(fit, heading->minimumSectionSize(), heading->maximumSectionSize()));
    }
    const int width = table->horizontalHeader()->length() + 2 * table->frameWidth() +
                      table->verticalScrollBar()->sizeHint().width();
    const int header = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    const int row = table->verticalHeader()->defaultSectionSize();
    table->setMinimumWidth(width);
    table->setMinimumHeight(header + 4 * row);
    static_cast<FittedTable*>(table)->wanted =
        QSize(width, header + std::max(table->rowCount(), 4) * row);
    table->updateGeometry();
}

// The sentences under a table, in an area of their own that scrolls when
// there are many.
QLabel* sentencesArea(QWidget* parent, QVBoxLayout* column, const char* name)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QLabel* label = plainLabel(area, name, true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setBackground(label, 255, 255, 192);
    area->setWidget(label);
    ui::setBackground(area->viewport(), 255, 255, 192);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(area);
    return label;
}

}  // namespace

QString windowTitleFor(const QString& standingsCaption)
{
    return QStringLiteral("Расклад борьбы — ") + standingsCaption;
}

OutlookWindow::OutlookWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OutlookWindow"));
    setWindowTitle(windowTitleFor(QString()));
    ui::setBackground(this, 255, 255, 192);

    heading = plainLabel(this, "outlook_heading", true);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);
    model = plainLabel(this, "outlook_model", false);
    newCaption = plainLabel(this, "outlook_new_caption", true);
    newCaption->setText(QStringLiteral("По новой системе:"));
    oldCaption = plainLabel(this, "outlook_old_caption", true);
    oldCaption->setText(QStringLiteral("По старой системе:"));
    newTable = makeTable(this, "outlook_new_table");
    oldTable = makeTable(this, "outlook_old_table");

    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("outlook_close"));
    closeButton->setFont(ui::sansSerif(true));
    closeButton->setAutoDefault(false);
    ui::pressOnEnter(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // One system above the other: side by side, the two tables with every
    // column whole would not fit an ordinary laptop's screen.
    auto* sides = new QVBoxLayout;
    sides->setSpacing(8);
    auto side = [&](QLabel* caption, QTableWidget* table, QLabel*& sentences, const char* name) {
        auto* column = new QVBoxLayout;
        column->addWidget(caption);
        column->addWidget(table, 1);
        sentences = sentencesArea(this, column, name);
        sides->addLayout(column);
    };
    side(newCaption, newTable, newSentences, "outlook_new_sentences");
    side(oldCaption, oldTable, oldSentences, "outlook_old_sentences");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(heading);
    layout->addWidget(model);
    layout->addSpacing(4);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);
}

void OutlookWindow::showOutlook(const season::Season& s, const Outlook& o,
                                const QString& standingsCaption)
{
    outlook_ = o;
    setWindowTitle(windowTitleFor(standingsCaption));
    heading->setText(headingText(s, o));
    model->setText(modelText());
    TextWidths widths(newTable->font());
    fillTable(newTable, s, o, o.newSystem, kNewSide, widths);
    fillTable(oldTable, s, o, o.oldSystem, kOldSide, widths);
    const QStringList saidNew = sentences(s, o, o.newSystem);
    const QStringList saidOld = sentences(s, o, o.oldSystem);
    newSentences->setText(saidNew.join(u'\n'));
    oldSentences->setText(saidOld.join(u'\n'));
    // As high as its sentences, up to a few lines; the tables take the rest.
    auto fit = [](QLabel* label, const QStringList& said) {
        QWidget* area = label->parentWidget()->parentWidget();
        const int lines = std::min(static_cast<int>(said.size()), kSentenceLines);
        area->setFixedHeight(lines * QFontMetrics(label->font()).lineSpacing() + 4);
        area->setVisible(!said.isEmpty());
    };
    fit(newSentences, saidNew);
    fit(oldSentences, saidOld);
    setMinimumSize(minimumSizeHint());
}

void OutlookWindow::open()
{
    if (!placed_ && !isVisible()) {
        resize(sizeHint().expandedTo(minimumSize()));
        placed_ = chart::placeBesideOpener(*this);
    }
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void OutlookWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace outlook
