#include "ui/outlook/outlook_window.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <unordered_map>

#include "outlook/render_outlook.h"
#include "report/board_rules.h"
#include "ui/chart/chart_window.h"
#include "ui/outlook/banded_scroll_bar.h"
#include "ui/outlook/glyph_advances.h"
#include "ui/outlook/outlook_table.h"
#include "ui/outlook/sentence_list.h"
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

// Word-wrapped plain text: names come from the season file, never
// markup. The window's texts are all such lines, which lay themselves out
// once for each width the layouts ask about, where a label lays its whole
// text out again for every question and every paint.
SentenceList* textLines(QWidget* parent, const char* name, bool bold)
{
    auto* lines = new SentenceList(parent);
    lines->setObjectName(QString::fromLatin1(name));
    lines->setFont(ui::sansSerif(bold));
    return lines;
}

// A text's advance and its line's width as the style's layout counts it:
// a last glyph that reaches past its advance widens the line.
struct TextWidth {
    qreal advance = 0;
    int line = 0;
};

// The widths of the texts of both tables, each distinct text measured
// once: a name, a number and a title recur in both.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : glyphs_(font) {}

    const TextWidth& operator()(const QString& text)
    {
        auto [known, isNew] = widths_.try_emplace(text);
        if (isNew) {
            const QFontMetricsF& metrics = glyphs_.metrics();
            const std::optional<qreal> added = glyphs_.advance(text);
            const qreal advance = added ? *added : metrics.horizontalAdvance(text);
            const qreal overhang =
                text.isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(text.back()));
            known->second = {advance, qCeil(advance + overhang)};
        }
        return known->second;
    }

private:
    GlyphAdvances glyphs_;
    std::unordered_map<QString, TextWidth> widths_;
};

OutlookTable* makeTable(QWidget* parent, const char* name)
{
    auto* table = new OutlookTable(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setFont(ui::sansSerif(true));
    table->setHeadings({QStringLiteral("Место"), QStringLiteral("Имя"), QStringLiteral("Очки"),
                        QStringLiteral("Максимум"), QStringLiteral("Лучшее"),
                        QStringLiteral("Худшее"), QStringLiteral("Титул")});
    table->setRowHeight(QFontMetrics(ui::sansSerif(true)).height() + 4);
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

void fillTable(OutlookTable* table, const season::Season& s, const Outlook& o,
               const std::vector<Row>& rows, const SideColours& colours, TextWidths& widths)
{
    const bool pilots = o.view == View::Pilots;
    std::array<int, kColumns> widest{};
    std::vector<OutlookTable::Row> cells(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::array<QString, kColumns> texts{QString::number(row.position) + u'.',
                                                  board::displayName(s, pilots, row.entry),
                                                  QString::number(row.points),
                                                  QString::number(row.maxPoints),
                                                  positionText(row.best),
                                                  positionText(row.worst),
                                                  titleText(row.title)};
        for (size_t c = 0; c < kColumns; ++c) {
            const bool left = c == kName || c == kTitle;
            const TextWidth& width = widths(texts[c]);
            widest[c] = std::max(widest[c], width.line);
            cells[i][c] = OutlookTable::Cell{texts[c],
                                             c == kPosition ? colours.position
                                             : left         ? colours.name
                                                            : colours.points,
                                             !left, width.advance};
        }
    }
    table->setRows(std::move(cells), widest);
    // Every column whole: the table is as wide as its contents, and only
    // the rows scroll.
    const int width = table->contentWidth() + 2 * table->frameWidth() +
                      table->verticalScrollBar()->sizeHint().width();
    const int header = table->headingHeight() + 2 * table->frameWidth();
    table->setMinimumWidth(width);
    table->setMinimumHeight(header + 4 * table->rowHeight());
}

// The sentences under a table, in an area of their own that scrolls when
// there are many.
SentenceList* sentencesArea(QWidget* parent, QVBoxLayout* column, const char* name)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = textLines(area, name, true);
    ui::setBackground(list, 255, 255, 192);
    area->setWidget(list);
    ui::setBackground(area->viewport(), 255, 255, 192);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(area);
    return list;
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

    heading = textLines(this, "outlook_heading", true);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);
    model = textLines(this, "outlook_model", false);
    newCaption = textLines(this, "outlook_new_caption", true);
    newCaption->setSentences({QStringLiteral("По новой системе:")});
    oldCaption = textLines(this, "outlook_old_caption", true);
    oldCaption->setSentences({QStringLiteral("По старой системе:")});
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
    auto side = [&](SentenceList* caption, OutlookTable* table, SentenceList*& sentences,
                    const char* name) {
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
    heading->setSentences({headingText(s, o)});
    model->setSentences({modelText()});
    TextWidths widths(newTable->font());
    fillTable(newTable, s, o, o.newSystem, kNewSide, widths);
    fillTable(oldTable, s, o, o.oldSystem, kOldSide, widths);
    const QStringList saidNew = sentences(s, o, o.newSystem);
    const QStringList saidOld = sentences(s, o, o.oldSystem);
    newSentences->setSentences(saidNew);
    oldSentences->setSentences(saidOld);
    // As high as its sentences, up to a few lines; the tables take the rest.
    auto fit = [](SentenceList* list, const QStringList& said) {
        QWidget* area = list->parentWidget()->parentWidget();
        const int lines = std::min(static_cast<int>(said.size()), kSentenceLines);
        area->setFixedHeight(lines * QFontMetrics(list->font()).lineSpacing() + 4);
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
