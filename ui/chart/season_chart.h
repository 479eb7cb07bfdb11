#pragma once

// The season chart: one line per pilot or team through the stages shown,
// points upwards, with a legend of the first ten. Drawn with QPainter
// alone; everything it shows comes from a report::SeasonSeries.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QWidget>
#include <vector>

#include "report/season_series.h"

namespace chart {

class SeasonChart : public QWidget {
    Q_OBJECT

public:
    explicit SeasonChart(QWidget* parent = nullptr);

    // New data; the highlighted entry stays when the view is the same and
    // it still exists.
    void setSeries(report::SeasonSeries series);
    const report::SeasonSeries& series() const { return series_; }

    // "Чемпионат 2003 г.": the season the heading names.
    void setSeasonCaption(const QString& caption);

    void setNewSystem(bool newSystem);
    bool newSystem() const { return new_system_; }

    // The entry drawn over the others, the rest dimmed; 0 for none.
    void setHighlighted(int entry);
    int highlighted() const { return highlighted_; }

    // Where the line of `entry` passes stage k, in widget coordinates.
    QPointF pointAt(int entry, int k) const;
    QRectF plotRect() const { return layout().plot; }

    // Legend rows from the top: the entry each names, where it is, its
    // text as drawn (elided to fit) and its line's colour.
    struct LegendRow {
        int entry = 0;
        QRectF rect;
        QString text;
        QString fullText;  // before cutting
        QColor colour;
    };
    const std::vector<LegendRow>& legendRows() const { return layout().legend; }

    // Rectangles of the texts drawn around the plot (axis labels, heading),
    // for checks that nothing overlaps.
    const std::vector<QRectF>& labelRects() const { return layout().labels; }

    // The plain hover text at `pos`, empty where no line or point is.
    QString textAt(const QPoint& pos) const;

    // The chart as an image of its size at `devicePixelRatio`.
    QImage toImage(qreal devicePixelRatio) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Hit {
        int entry = 0;
        int stage = -1;
    };

    struct Layout {
        QRectF plot;
        int yStep = 1;
        int yTop = 10;
        int labelEvery = 1;
        qreal stageLabelTop = 0;
        std::vector<LegendRow> legend;
        std::vector<QRectF> labels;
        // Texts laid out once per layout, drawn by their top left corner:
        // the labels' (in the order of `labels`, the first in bold), and
        // the legend's.
        std::vector<QStaticText> labelTexts;
        std::vector<QStaticText> legendTexts;
        // points[entry - 1][k]
        std::vector<std::vector<QPointF>> points;
        // Entries from the bottom line to the top one, and the rank of each.
        std::vector<int> drawOrder;
        std::vector<int> rank;
    };

    // The layout for the current size and data, worked out when first
    // needed after a change (a hidden widget gets no resize events).
    const Layout& layout() const;
    void relayout() { layout_size_ = QSize(); }
    void computeLayout() const;
    void paint(QPainter& painter) const;
    void drawLine(QPainter& painter, int entry) const;
    Hit hitAt(const QPointF& pos) const;
    void showHover(const QPoint& pos, const QPoint& globalPos);
    QColor colourOf(int entry) const;
    int rankOf(int entry) const;

    report::SeasonSeries series_;
    QString caption_;
    bool new_system_ = true;
    int highlighted_ = 0;
    Hit hover_;
    mutable Layout layout_;
    mutable QSize layout_size_;
};

}  // namespace chart
