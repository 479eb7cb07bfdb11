#include "ui/outlook/outlook_window.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "outlook/render_outlook.h"
#include "report/board_rules.h"
#include "ui/chart/chart_window.h"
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

// A label that remembers its height for a width: the layouts ask it again
// and again while the window opens, and a label with many lines lays out
// its whole text for each answer.
class PlainLabel final : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        if (text() != heightsText_ || font() != heightsFont_) {
            heights_.clear();
            heightsText_ = text();
            heightsFont_ = font();
        }
        auto [known, added] = heights_.try_emplace(width, 0);
        if (added) known->second = QLabel::heightForWidth(width);
        return known->second;
    }

private:
    mutable std::unordered_map<int, int> heights_;
    mutable QString heightsText_;
    mutable QFont heightsFont_;
};

QLabel* plainLabel(QWidget* parent, const char* name, bool bold)
{
    auto* label = new PlainLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Names come from the season file: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::sansSerif(bold));
    label->setWordWrap(true);
    return label;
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
            widest[c] = std::max(widest[c], widths(texts[c]));
            cells[i][c] = OutlookTable::Cell{texts[c],
                                             c == kPosition ? colours.position
                                             : left         ? colours.name
                                                            : colours.points,
                                             !left};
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
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new SentenceList(area);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(ui::sansSerif(true));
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
    auto side = [&](QLabel* caption, OutlookTable* table, SentenceList*& sentences,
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
    heading->setText(headingText(s, o));
    model->setText(modelText());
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
