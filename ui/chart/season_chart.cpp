/*
 * Draws the season's points as lines over the stages, with a legend, and answers the pointer with
 * tooltips, a ring on the hovered point and a highlighted line. The setters store new state, then
 * call relayout() and update(); layout() rebuilds the cached geometry and prepared texts when the
 * size they were made for no longer holds. Painting and hit testing read that one cache, layout_,
 * so what is drawn and what is picked agree. Helpers that read layout_ directly need layout() to
 * have run first. Entries are numbered from 1, and 0 means none, in the highlight and the hover
 * alike.
 */
#include "ui/chart/season_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/chart/chart_rules.h"

namespace chart {

namespace {

constexpr qreal kPointHit = 7;  // pointer distance that picks a point
constexpr qreal kLineHit = 4;   // ... and a line between two points

const QColor kGrid(0xE4, 0xE4, 0xE4);
const QColor kAxis(0x80, 0x80, 0x80);
const QColor kText(0x20, 0x20, 0x20);
const QColor kDimText(0x9A, 0x9A, 0x9A);
// An entry outside the first ten, when highlighted.
const QColor kHighlightedOther(0x50, 0x50, 0x50);

// Projects p on the line through a and b, then clamps to the segment. For a (0,0), b (10,0) and p
// (13,4), t is 1.3, clamped to 1, so the distance is measured to b: 5. When a equals b, t stays 0,
// which avoids a division by zero.
qreal distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const qreal length2 = QPointF::dotProduct(ab, ab);
    qreal t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp<qreal>(t, 0, 1);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Shapes repeat every five ranks, hollow the second time round, so two
// lines are told apart by their points as well as by colour.
void drawMarker(QPainter& painter, const QPointF& at, int rank, const QColor& colour, qreal radius)
{
    // Ranks 2 and 7 both give shape 1, a square; 7 is the hollow one.
    const int shape = (rank - 1) % 5;
    const bool hollow = rank > 5 && rank <= kColouredLines;
    painter.setPen(QPen(colour, 1.5));
    // Hollow means filled with white, not left unfilled: the line passing under the point must not
    // show through.
    painter.setBrush(hollow ? QColor(Qt::white) : colour);
    const qreal r = radius;
    switch (shape) {
        case 0:
            painter.drawEllipse(at, r, r);
            break;
        case 1:
            painter.drawRect(QRectF(at.x() - r * 0.9, at.y() - r * 0.9, 1.8 * r, 1.8 * r));
            break;
        case 2: {
            const QPointF diamond[] = {at + QPointF(0, -r * 1.2), at + QPointF(r * 1.2, 0),
                                       at + QPointF(0, r * 1.2), at + QPointF(-r * 1.2, 0)};
            painter.drawPolygon(diamond, 4);
            break;
        }
        case 3: {
            const QPointF up[] = {at + QPointF(0, -r * 1.2), at + QPointF(r * 1.1, r * 0.8),
                                  at + QPointF(-r * 1.1, r * 0.8)};
            painter.drawPolygon(up, 3);
            break;
        }
        default: {
            const QPointF down[] = {at + QPointF(0, r * 1.2), at + QPointF(r * 1.1, -r * 0.8),
                                    at + QPointF(-r * 1.1, -r * 0.8)};
            painter.drawPolygon(down, 3);
            break;
        }
    }
}

// Plain text keeps a name with markup characters from being read as rich text. The layout is
// prepared for `font`, so the painter must have that same font set when it draws the result, or Qt
// lays the text out again.
QStaticText staticText(const QString& text, const QFont& font)
{
    QStaticText out(text);
    out.setTextFormat(Qt::PlainText);
    out.setPerformanceHint(QStaticText::AggressiveCaching);
    out.prepare(QTransform(), font);
    return out;
}

// Tooltips are rich text as soon as Qt guesses so; names are shown as
// typed.
QString asToolTip(const QString& plain)
{
    // Escaping comes before the line breaks are put in; the other way round the break tags would
    // be escaped too and shown as text.
    return QStringLiteral("<qt>") + plain.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
           QStringLiteral("</qt>");
}

}  // namespace

SeasonChart::SeasonChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SeasonChart"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing until the pointer rests.
    setMouseTracking(true);
    // Qt no longer clears the background, so paint() has to fill the whole widget before it draws
    // anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    relayout();
}

QSize SeasonChart::minimumSizeHint() const
{
    return {520, 340};
}

QSize SeasonChart::sizeHint() const
{
    return {900, 560};
}

void SeasonChart::setSeries(report::SeasonSeries series)
{
    // Compared before series_ is replaced. A highlight is a bare entry number, so it survives only
    // if `pilots` is unchanged and the number still exists in the new series.
    const bool sameView = series.pilots == series_.pilots;
    series_ = std::move(series);
    if (!sameView || highlighted_ > series_.entryCount()) highlighted_ = 0;
    // A kept hover could ring a different point, or the widget's corner, since pointAt() returns
    // (0,0) for a point that is gone.
    hover_ = {};
    relayout();
    update();
}

void SeasonChart::setSeasonCaption(const QString& caption)
{
    caption_ = caption;
    // The heading is measured and prepared in computeLayout(), so a repaint alone would still show
    // the old caption.
    relayout();
    update();
}

void SeasonChart::setNewSystem(bool newSystem)
{
    if (new_system_ == newSystem) return;
    new_system_ = newSystem;
    // The points move to other totals, so the ring goes. The highlight stays: it names an entry,
    // not a rank, and ranks are worked out anew.
    hover_ = {};
    relayout();
    update();
}

void SeasonChart::setHighlighted(int entry)
{
    if (entry < 0 || entry > series_.entryCount()) entry = 0;
    if (entry == highlighted_) return;
    highlighted_ = entry;
    // More than a repaint is needed: the highlight decides the drawing order, which legend row is
    // bold and whether the legend has an extra row.
    relayout();
    update();
}

// Ranks count from 1; 0 means the entry is out of range or missing from the order. This reads
// layout_ without refreshing it, because computeLayout() calls it halfway through its own work.
int SeasonChart::rankOf(int entry) const
{
    return entry >= 1 && entry <= static_cast<int>(layout_.rank.size()) ? layout_.rank[entry - 1]
                                                                        : 0;
}

QColor SeasonChart::colourOf(int entry) const
{
    const int rank = rankOf(entry);
    if (rank > kColouredLines && entry == highlighted_) return kHighlightedOther;
    return lineColour(rank);
}

QPointF SeasonChart::pointAt(int entry, int k) const
{
    // The call to layout() here refreshes the cache; the lines below can then use layout_
    // directly.
    if (entry < 1 || entry > static_cast<int>(layout().points.size())) return {};
    const auto& points = layout_.points[entry - 1];
    return k >= 0 && k < static_cast<int>(points.size()) ? points[k] : QPointF();
}

void SeasonChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Rebuilds on demand, so several setter calls in a row cost one layout at the next paint or hit
// test. The reference points into the cache, and its contents change with the next rebuild.
const SeasonChart::Layout& SeasonChart::layout() const
{
    if (layout_size_ != size() || !layout_size_.isValid()) computeLayout();
    return layout_;
}

void SeasonChart::computeLayout() const
{
    layout_size_ = size();
    Layout l;
    const report::SystemSeries& system = series_.system(new_system_);
    const int n = series_.entryCount();
    const int stages = series_.stages;
    const QFontMetricsF fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF fmBold(bold);
    const qreal lineH = fm.height();

    // Ranks after the last stage shown, and the drawing order: grey lines
    // at the bottom, the leader's on top, a highlighted one over all.
    // Ranks go in first: the colours and legend below look them up.
    layout_.rank.assign(n, 0);
    for (int i = 0; i < static_cast<int>(system.order.size()); ++i) {
        const int entry = system.order[i];
        if (entry >= 1 && entry <= n) layout_.rank[entry - 1] = i + 1;
    }
    // The order is walked from last to first. With order 3, 1, 2 the lines are drawn 2, 1, 3; with
    // entry 1 highlighted, 2, 3, 1.
    for (int i = static_cast<int>(system.order.size()) - 1; i >= 0; --i) {
        if (system.order[i] != highlighted_) l.drawOrder.push_back(system.order[i]);
    }
    if (highlighted_ >= 1 && highlighted_ <= n) l.drawOrder.push_back(highlighted_);

    // Legend: the first ten, and a highlighted entry from further back
    // after a gap. The rank and the total always show.
    std::vector<int> legendEntries;
    for (int i = 0; i < std::min<int>(kColouredLines, system.order.size()); ++i)
        legendEntries.push_back(system.order[i]);
    const bool extraRow =
        highlighted_ >= 1 && highlighted_ <= n && rankOf(highlighted_) > kColouredLines;
    if (extraRow) legendEntries.push_back(highlighted_);
    std::vector<QString> captions;
    qreal captionWidth = 0;
    // Widths are taken in bold whichever row is highlighted, so the width asked for also suits a
    // row that turns bold later. An entry without totals counts as 0 points.
    for (const int entry : legendEntries) {
        const report::EntrySeries& e = system.entry(entry);
        captions.push_back(
            legendCaption(rankOf(entry), e.name, e.totals.empty() ? 0 : e.totals.back()));
        captionWidth = std::max(captionWidth, fmBold.horizontalAdvance(captions.back()));
    }

    const QString title = heading(caption_, series_.pilots, new_system_);
    const QString axisName = QStringLiteral("Очки");
    LayoutInput in;
    in.size = size();
    in.lineHeight = lineH;
    in.boldLineHeight = fmBold.height();
    in.headingWidth = fmBold.horizontalAdvance(title);
    in.axisNameWidth = fm.horizontalAdvance(axisName);
    in.numberWidth = [&fm](int v) { return fm.horizontalAdvance(QString::number(v)); };
    // All headings are measured, since labelEvery, which tells the ones to be shown, only comes
    // out of the layout call below.
    for (int k = 0; k <= stages; ++k)
        in.widestStageHeading =
            std::max(in.widestStageHeading, fm.horizontalAdvance(stageHeading(series_, k)));
    in.stages = stages;
    for (const report::EntrySeries& e : system.entries) {
        // The maximum runs over all entries and stages, not just the final totals of the leaders,
        // so the value axis covers the grey lines as well.
        for (const season::Int t : e.totals) in.maxTotal = std::max<int>(in.maxTotal, t);
    }
    in.legendRows = static_cast<int>(legendEntries.size());
    in.extraLegendRow = extraRow;
    in.widestLegendCaption = captionWidth;
    // The qualifier is needed: inside this class the plain names mean the member function and the
    // member type.
    const chart::Layout g = chart::computeLayout(in);
    l.plot = g.plot;
    l.yStep = g.axis.step;
    l.yTop = g.axis.top;
    l.labelEvery = g.labelEvery;
    l.stageLabelTop = g.stageLabelTop;

    // Heading, then the axis name above the points labels.
    auto addLabel = [&](const QRectF& rect, const QString& text, const QFont& f) {
        l.labels.push_back(rect);
        l.labelTexts.push_back(staticText(text, f));
    };
    // The heading must be added first: paint() draws label 0 in bold and the others in the normal
    // font.
    addLabel(g.heading, title, bold);
    addLabel(g.axisName, axisName, font());

    for (size_t i = 0; i < legendEntries.size(); ++i) {
        const int entry = legendEntries[i];
        // The caption is cut with the font the row will be drawn in. Measured in the normal font,
        // a bold row could run past its width.
        const QFontMetricsF& metrics = entry == highlighted_ ? fmBold : fm;
        const report::EntrySeries& e = system.entry(entry);
        // Both the cut and the full caption are kept; showHover() compares them to know whether a
        // row needs a tooltip.
        l.legend.push_back(
            {entry, g.legendRows[i],
             fittedLegendCaption(rankOf(entry), e.name, e.totals.empty() ? 0 : e.totals.back(),
                                 metrics, g.legendTextWidth),
             captions[i], colourOf(entry)});
        l.legendTexts.push_back(
            staticText(l.legend.back().text, entry == highlighted_ ? bold : font()));
    }

    // The step must be at least 1 or the loop never ends. With 12 stages and a step of 5, headings
    // stand at 0, 5 and 10. The value labels below need a positive yStep likewise.
    for (int k = 0; k <= stages; k += l.labelEvery) {
        const QString text = stageHeading(series_, k);
        addLabel(g.stageLabel(k, fm.horizontalAdvance(text)), text, font());
    }
    for (int v = 0; v <= l.yTop; v += l.yStep) {
        const QString text = QString::number(v);
        addLabel(g.valueLabel(v, fm.horizontalAdvance(text)), text, font());
    }
    auto xOf = [&g](int k) { return g.xOf(k); };
    auto yOf = [&g](int v) { return g.yOf(v); };

    // Slot i belongs to entry i + 1, and the index within it is the stage, with 0 for the start.
    // system.entries must hold at least n items.
    l.points.resize(n);
    for (int i = 0; i < n; ++i) {
        const auto& totals = system.entries[i].totals;
        l.points[i].reserve(totals.size());
        for (int k = 0; k < static_cast<int>(totals.size()); ++k)
            l.points[i].push_back(QPointF(xOf(k), yOf(totals[k])));
    }
    // The ranks were written straight into the old layout_, so they have to be moved into the new
    // one before it replaces the old.
    l.rank = std::move(layout_.rank);
    layout_ = std::move(l);
}

void SeasonChart::drawLine(QPainter& painter, int entry) const
{
    const auto& points = layout_.points[entry - 1];
    if (points.empty()) return;
    const int rank = rankOf(entry);
    const bool coloured = rank <= kColouredLines || entry == highlighted_;
    const bool dimmed = highlighted_ != 0 && entry != highlighted_;
    QColor colour = colourOf(entry);
    // While another line is highlighted, a coloured line fades further (alpha 60 of 255) than a
    // thin grey one (90).
    if (dimmed) colour.setAlpha(coloured ? 60 : 90);
    const qreal width = entry == highlighted_ ? 3.0 : coloured ? 2.0 : 1.0;
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A hairline of one device pixel takes the painter's fast path.
    if (!coloured) pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));

    // Points on the coloured lines, where they stand apart enough to read;
    // stage 0 is everyone's common start.
    const qreal dx = points.size() > 1 ? points[1].x() - points[0].x() : 0;
    // Spacing is read off the first two points: 400 pixels over 50 stages give 8, too tight for
    // markers, while 40 stages give 10. A lone point has no spacing and passes.
    if (!coloured || dimmed || (points.size() > 1 && dx < 9)) return;
    const qreal radius = entry == highlighted_ ? 4.5 : 3.5;
    // With no stage yet the start is all there is to show.
    for (size_t k = points.size() == 1 ? 0 : 1; k < points.size(); ++k)
        drawMarker(painter, points[k], rank <= kColouredLines ? rank : 1, colour, radius);
}

// Serves both the screen and the saved picture, so nothing that depends on the pointer belongs
// here.
void SeasonChart::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, width(), height()), Qt::white);
    // This call brings layout_ up to date for the rest of the method, including drawLine() and the
    // colour and rank lookups.
    const QRectF& plot = layout().plot;
    QFont bold = font();
    bold.setBold(true);

    // Heading, axis names and the numbers along both axes.
    painter.setPen(kText);
    for (size_t i = 0; i < layout_.labels.size(); ++i) {
        painter.setFont(i == 0 ? bold : font());
        painter.drawStaticText(layout_.labels[i].topLeft(), layout_.labelTexts[i]);
    }

    // Grid, ticks and axes as whole-pixel rectangles: sharp at any ratio,
    // and far cheaper to fill than antialiased lines are to stroke.
    const qreal left = std::floor(plot.left());
    const qreal bottom = std::floor(plot.bottom());
    const qreal right = std::ceil(plot.right());
    for (int v = 0; v <= layout_.yTop; v += layout_.yStep) {
        // The linear scale is repeated here because layout_ keeps no value-to-pixel mapping; it
        // must match the one that placed the points. With the bottom at 400, height 300 and top
        // value 40, the value 10 falls on 325.
        const qreal y = std::floor(plot.bottom() - plot.height() * v / layout_.yTop);
        if (v > 0) painter.fillRect(QRectF(left, y, right - left, 1), kGrid);
    }

    // Stage ticks, longer where a heading stands.
    const int stages = series_.stages;
    const qreal dx = stages > 0 ? plot.width() / stages : 0;
    for (int k = 0; k <= stages; ++k) {
        // With no stages there is no spacing to divide, and the single tick for stage 0 stands in
        // the middle of the plot.
        const qreal x = std::floor(stages > 0 ? plot.left() + k * dx : plot.center().x());
        const bool labelled = k % layout_.labelEvery == 0;
        painter.fillRect(QRectF(x, bottom, 1, labelled ? 6 : 4), kAxis);
    }
    // The extra pixel of height covers the row of the horizontal axis, so the two meet in the
    // corner.
    painter.fillRect(QRectF(left, std::floor(plot.top()), 1, bottom - std::floor(plot.top()) + 1),
                     kAxis);
    painter.fillRect(QRectF(left, bottom, right - left, 1), kAxis);

    if (stages == 0) {
        painter.setPen(kDimText);
        // Cutting a third off the bottom centres the message one third of the way down the plot,
        // well above the axis.
        painter.drawText(plot.adjusted(0, 0, 0, -plot.height() / 3), Qt::AlignCenter,
                         QStringLiteral("Ещё не прошло ни одного этапа"));
    }

    for (const int entry : layout_.drawOrder) drawLine(painter, entry);

    // Legend.
    for (size_t i = 0; i < layout_.legend.size(); ++i) {
        const LegendRow& row = layout_.legend[i];
        const bool dimmed = highlighted_ != 0 && row.entry != highlighted_;
        QColor colour = row.colour;
        if (dimmed) colour.setAlpha(60);
        const qreal y = row.rect.center().y();
        const qreal x = row.rect.left();
        painter.setPen(
            QPen(colour, row.entry == highlighted_ ? 3.0 : 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(x + 2, y), QPointF(x + kLegendSwatch - 2, y));
        const int rank = rankOf(row.entry);
        if (!dimmed)
            drawMarker(painter, QPointF(x + kLegendSwatch / 2, y),
                       rank <= kColouredLines ? rank : 1, colour, 3.5);
        painter.setFont(row.entry == highlighted_ ? bold : font());
        painter.setPen(dimmed ? kDimText : kText);
        // The size is that of the prepared text, so centring on the row follows the bold font
        // where it is used.
        const QSizeF textSize = layout_.legendTexts[i].size();
        painter.drawStaticText(QPointF(x + kLegendSwatch + 6, y - textSize.height() / 2),
                               layout_.legendTexts[i]);
    }
    painter.setFont(font());
}

void SeasonChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter);
    // The ring is drawn here and not in paint(), which keeps it out of saved pictures.
    if (hover_.entry != 0) {
        const QPointF at = pointAt(hover_.entry, hover_.stage);
        QColor colour = colourOf(hover_.entry);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 7, 7);
    }
}

QImage SeasonChart::toImage(qreal devicePixelRatio) const
{
    // Only the pixel count grows: a 900 by 560 widget at ratio 2 gives 1800 by 1120 pixels, while
    // painting keeps widget coordinates and reuses the same layout.
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

// Two passes: a point less than 7 pixels away wins even if a line runs closer, and lines are tried
// only when no point is in reach. The strict comparisons keep the first find on a tie, which is
// the upper line.
SeasonChart::Hit SeasonChart::hitAt(const QPointF& pos) const
{
    // Topmost line first: where lines meet, the one drawn on top answers.
    layout();
    Hit best;
    qreal bestDistance = kPointHit;
    for (auto it = layout_.drawOrder.rbegin(); it != layout_.drawOrder.rend(); ++it) {
        const auto& points = layout_.points[*it - 1];
        for (size_t k = 0; k < points.size(); ++k) {
            const QPointF d = points[k] - pos;
            const qreal distance = std::hypot(d.x(), d.y());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {*it, static_cast<int>(k)};
            }
        }
    }
    if (best.entry != 0) return best;
    bestDistance = kLineHit;
    for (auto it = layout_.drawOrder.rbegin(); it != layout_.drawOrder.rend(); ++it) {
        const auto& points = layout_.points[*it - 1];
        for (size_t k = 1; k < points.size(); ++k) {
            const qreal distance = distanceToSegment(pos, points[k - 1], points[k]);
            if (distance < bestDistance) {
                bestDistance = distance;
                // A hit on a line reports the stage nearer in x. Between x 100 and 140, a pointer
                // at 125 gives the right end (50 > 40); exactly at 120 it gives the left.
                const bool nearerEnd =
                    2 * (pos.x() - points[k - 1].x()) > points[k].x() - points[k - 1].x();
                best = {*it, static_cast<int>(nearerEnd ? k : k - 1)};
            }
        }
    }
    return best;
}

QString SeasonChart::textAt(const QPoint& pos) const
{
    const Hit hit = hitAt(pos);
    return hit.entry ? pointText(series_, new_system_, hit.entry, hit.stage) : QString();
}

// Sets the cursor, the ring and the tooltip from one position. A hit on a point or line takes the
// tooltip; a legend row gets one only when nothing is hit.
void SeasonChart::showHover(const QPoint& pos, const QPoint& globalPos)
{
    const Hit hit = hitAt(pos);
    const auto& legend = layout().legend;
    const auto row = std::find_if(legend.begin(), legend.end(),
                                  [&](const LegendRow& r) { return r.rect.contains(pos); });
    if (row != legend.end())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Moves within reach of the same point skip the repaint.
    if (hit.entry != hover_.entry || hit.stage != hover_.stage) {
        hover_ = hit;
        update();
    }
    if (hit.entry == 0) {
        // A name cut to fit the legend is shown whole.
        if (row != legend.end() && row->text != row->fullText)
            QToolTip::showText(globalPos, asToolTip(row->fullText), this,
                               row->rect.toAlignedRect());
        else
            QToolTip::hideText();
        return;
    }
    const QPointF at = pointAt(hit.entry, hit.stage);
    // Qt hides a tooltip once the pointer leaves this area. A line can be hit far from its nearest
    // point, so the area also takes in a small square around the pointer.
    const QRect area(at.toPoint() - QPoint(kPointHit, kPointHit),
                     QSize(2 * kPointHit, 2 * kPointHit));
    QToolTip::showText(globalPos, asToolTip(pointText(series_, new_system_, hit.entry, hit.stage)),
                       this, area.united(QRect(pos - QPoint(2, 2), QSize(4, 4))));
}

void SeasonChart::mouseMoveEvent(QMouseEvent* event)
{
    showHover(event->position().toPoint(), event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void SeasonChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // setHighlighted() has the chart laid out again, and these rows are part of the layout, so
        // the loop must end right after the call.
        for (const LegendRow& row : layout().legend) {
            if (row.rect.contains(event->position())) {
                // Toggle: a second click on the same row ends the highlight.
                setHighlighted(row.entry == highlighted_ ? 0 : row.entry);
                return;
            }
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void SeasonChart::leaveEvent(QEvent* event)
{
    // No move event arrives once the pointer is outside, so the ring would otherwise stay on the
    // last point.
    if (hover_.entry != 0) {
        hover_ = {};
        update();
    }
    QWidget::leaveEvent(event);
}

bool SeasonChart::event(QEvent* event)
{
    // The pointer resting without moving: the same text as on a move.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        showHover(help->pos(), help->globalPos());
        // Reporting the event as handled keeps QWidget from applying its own tooltip on top.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace chart
