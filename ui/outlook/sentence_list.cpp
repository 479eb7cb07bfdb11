#include "ui/outlook/sentence_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/outlook/glyph_advances.h"

namespace outlook {

namespace {

// One sentence as accessibility tools see it: static text where its lines
// stand on screen.
class SentenceAccessible final : public QAccessibleInterface {
public:
    SentenceAccessible(SentenceList* list, int index) : list_(list), index_(index) {}

    bool isValid() const override { return list_ && index_ < list_->sentences().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name) return QString();
        return list_->sentences()[index_];
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !list_->isVisible()) return QRect();
        const QRect shown = list_->sentenceRect(index_);
        return QRect(list_->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        if (!isValid() || !list_->isVisible())
            s.invisible = s.offscreen = true;
        else if (!list_->visibleRegion().intersects(list_->sentenceRect(index_)))
            s.offscreen = true;
        return s;
    }

private:
    QPointer<SentenceList> list_;
    int index_;
};

// The whole text as a label gives it, and each sentence as a child.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(SentenceList* list) : QAccessibleWidget(list, QAccessible::StaticText)
    {
    }
    ~ListAccessible() override
    {
        for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString named = widget()->accessibleName();
            return named.isEmpty() ? list()->text() : named;
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(list()->sentences().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        while (children_.size() <= static_cast<size_t>(index)) {
            auto* made = new SentenceAccessible(list(), static_cast<int>(children_.size()));
            children_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(children_[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (size_t i = 0; i < children_.size(); ++i)
            if (QAccessible::accessibleInterface(children_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

private:
    SentenceList* list() const { return static_cast<SentenceList*>(widget()); }

    mutable std::vector<QAccessible::Id> children_;
};

QAccessibleInterface* listFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String(SentenceList::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ListAccessible(static_cast<SentenceList*>(object));
    return nullptr;
}

// Whether `text`'s words take the same width on lines of their own
// wherever they stand: no tab (its width depends on where it starts), no
// soft hyphen (it shows only where a line breaks), no line starting with a
// space, nothing but left-to-right scripts without joining, and no spaces
// or marks of the kind that break lines or direction without a plain
// space.
bool wordsStandAlone(const QString& text)
{
    QChar before = QChar::LineSeparator;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0xAD || (u >= 0x530 && u != QChar::LineSeparator)) return false;
        if (u == u' ' && before == QChar::LineSeparator) return false;
        before = c;
    }
    return true;
}

// Where the next line stands below the text laid out down to `bottom`,
// which then takes it in: each line on a whole pixel, the font's leading
// between lines and none above the first (`bottom` starts at -leading).
int placeLine(qreal& bottom, qreal leading, qreal lineHeight)
{
    const int top = qCeil(bottom + leading);
    bottom = top + lineHeight;
    return top;
}

}  // namespace

SentenceList::SentenceList(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)installed;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

SentenceList::~SentenceList() = default;

void SentenceList::setSentences(const QStringList& sentences)
{
    if (sentences == sentences_) return;
    sentences_ = sentences;
    text_ = sentences.join(u'\n');
    // As a label's painting takes them: a line feed ends a line, a carriage
    // return is a space.
    laidOutText_ = text_;
    for (QChar& c : laidOutText_) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r')
            c = u' ';
    }
    forgetLayouts();
    updateGeometry();
    update();
    // Screen readers hear of the new text as of a label's.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void SentenceList::forgetLayouts()
{
    bounds_.clear();
    narrowest_.reset();
    unbroken_ = Laid();
    broken_ = Laid();
    measuredKnown_ = false;
    measured_.reset();
    lineLayouts_.clear();
}

const SentenceList::Measured* SentenceList::measured() const
{
    if (measuredKnown_) return measured_ ? &*measured_ : nullptr;
    measuredKnown_ = true;
    if (text_.isEmpty()) return nullptr;
    GlyphAdvances glyphs(font());
    const QFontMetricsF& metrics = glyphs.metrics();
    Measured m;
    const qsizetype size = laidOutText_.size();
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = laidOutText_.indexOf(QChar::LineSeparator, start);
        if (end < 0) end = size;
        const QStringView line = QStringView(laidOutText_).sliced(start, end - start);
        // An empty line, one that starts with a space and one that ends in
        // spaces are laid out by rules of their own.
        if (line.isEmpty() || line.front() == u' ' || line.back().isSpace()) return nullptr;
        const std::optional<qreal> advance = glyphs.advance(line);
        if (!advance) return nullptr;
        // A line's natural width takes in how far its last glyph reaches
        // past its advance.
        const qreal width = *advance + glyphs.overhang(line.back());
        m.starts.push_back(start);
        m.texts.push_back(line.toString());
        m.widths.push_back(width);
        m.widest = std::max(m.widest, width);
        start = end + 1;
    }
    // As the layout places its lines.
    const qreal leading = metrics.leading();
    m.height = metrics.ascent() + metrics.descent();
    qreal height = -leading;
    for (size_t i = 0; i < m.texts.size(); ++i)
        m.tops.push_back(placeLine(height, leading, metrics.ascent() + metrics.descent()));
    m.bottom = height;
    lineLayouts_.resize(m.texts.size());
    m.overhang = std::max(0.0, -metrics.minRightBearing());
    measured_ = std::move(m);
    return &*measured_;
}

bool SentenceList::keepsWhole(int width) const
{
    const Measured* m = measured();
    // A line breaks where its glyphs would reach past the width: a pixel to
    // spare beyond the most any glyph can reach.
    return m && m->widest + m->overhang + 1 <= std::max(0, width);
}

const QTextLayout& SentenceList::lineLayout(int index) const
{
    const Measured& m = *measured_;
    std::unique_ptr<QTextLayout>& made = lineLayouts_[static_cast<size_t>(index)];
    if (!made) {
        made = std::make_unique<QTextLayout>(m.texts[static_cast<size_t>(index)], font());
        layOut(*made, QWIDGETSIZE_MAX);
    }
    return *made;
}

QSizeF SentenceList::layOut(QTextLayout& layout, int width) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // A label expands tabs to every eighth "x".
    if (laidOutText_.contains(u'\t'))
        option.setTabStopDistance(qRound(QFontMetricsF(font()).horizontalAdvance(u'x') * 8));
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font()).leading();
    const qreal lineWidth = std::max(0, width);
    qreal height = -leading;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, placeLine(height, leading, line.ascent() + line.descent())));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest, height);
}

QSize SentenceList::boundsFor(int width) const
{
    if (const auto known = bounds_.find(width); known != bounds_.end()) return known->second;
    const QSizeF bounds =
        keepsWhole(width) ? QSizeF(measured_->widest, measured_->bottom) : laidOutAt(width).bounds;
    const QSize whole = QRectF(QPointF(0, 0), bounds).toAlignedRect().size();
    bounds_.emplace(width, whole);
    return whole;
}

const SentenceList::Laid& SentenceList::laidOutAt(int width) const
{
    // Lines that fit one width unbroken fit any wider one the same way:
    // the sizes and the window's own width mostly ask for such widths.
    if (unbroken_.layout && unbroken_.width <= width) return unbroken_;
    if (broken_.layout && broken_.width == width) return broken_;
    Laid made;
    made.layout = std::make_unique<QTextLayout>(laidOutText_, font());
    made.width = width;
    made.bounds = layOut(*made.layout, width);
    if (made.layout->lineCount() > static_cast<int>(laidOutText_.count(QChar::LineSeparator)) + 1) {
        broken_ = std::move(made);
        return broken_;
    }
    unbroken_ = std::move(made);
    return unbroken_;
}

const QTextLayout& SentenceList::shownLayout() const
{
    return *laidOutAt(width()).layout;
}

QSize SentenceList::sizeForWidth(int width) const
{
    if (minimumWidth() > 0) width = std::max(width, minimumWidth());
    const QFontMetrics metrics = fontMetrics();
    // Asked for the size it would like, a label tries a width of some 80
    // characters, then narrower ones while its text stays short.
    const bool tryWidth = width < 0;
    if (tryWidth) width = std::min(metrics.averageCharWidth() * 80, maximumWidth());
    QSize bounds = boundsFor(width);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
        bounds = boundsFor(width / 2);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
        bounds = boundsFor(width / 4);
    return bounds.expandedTo(minimumSize());
}

int SentenceList::narrowestWidth() const
{
    if (narrowest_) return *narrowest_;
    if (text_.isEmpty() || !wordsStandAlone(laidOutText_)) {
        narrowest_ = boundsFor(0).width();
        return *narrowest_;
    }
    // Laid out at no width, every word (up to the spaces after it) takes a
    // line of its own, or more where it breaks at a hyphen; the sentences
    // repeat their words, so each distinct word is laid out once, with its
    // spaces, which keep its last letter's advance as in the sentence.
    QSet<QStringView> seen;
    QString words;
    const qsizetype size = laidOutText_.size();
    for (qsizetype start = 0; start < size;) {
        qsizetype end = start;
        while (end < size && laidOutText_[end] != u' ' && laidOutText_[end] != QChar::LineSeparator)
            ++end;
        while (end < size && laidOutText_[end] == u' ') ++end;
        const QStringView word = QStringView(laidOutText_).sliced(start, end - start);
        if (!seen.contains(word)) {
            seen.insert(word);
            if (!words.isEmpty()) words += QChar::LineSeparator;
            words += word;
        }
        start = end < size && laidOutText_[end] == QChar::LineSeparator ? end + 1 : end;
    }
    QTextLayout layout(words, font());
    const QSizeF bounds = layOut(layout, 0);
    narrowest_ = QRectF(QPointF(0, 0), bounds).toAlignedRect().width();
    return *narrowest_;
}

QSize SentenceList::sizeHint() const
{
    return sizeForWidth(-1);
}

QSize SentenceList::minimumSizeHint() const
{
    const QSize wanted = sizeForWidth(-1);
    // As high as the text on lines of its own, as wide as its widest word.
    const int narrowest = minimumWidth() > 0 ? sizeForWidth(0).width() : narrowestWidth();
    return QSize(narrowest, std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), wanted.height()));
}

int SentenceList::heightForWidth(int width) const
{
    return sizeForWidth(width).height();
}

QRect SentenceList::sentenceRect(int index) const
{
    if (index < 0 || index >= sentences_.size()) return QRect();
    int start = 0;
    for (int i = 0; i < index; ++i) start += static_cast<int>(sentences_[i].size()) + 1;
    const int end = start + static_cast<int>(sentences_[index].size());
    QRectF covered;
    auto cover = [&](qsizetype lineStart, const QRectF& rect) {
        if (lineStart < start || lineStart > end) return;
        covered = covered.isNull() ? rect : covered.united(rect);
    };
    if (keepsWhole(width())) {
        const Measured& m = *measured_;
        for (size_t i = 0; i < m.starts.size(); ++i)
            cover(m.starts[i], QRectF(0, m.tops[i], m.widths[i], m.height));
    } else {
        const QTextLayout& layout = shownLayout();
        for (int i = 0; i < layout.lineCount(); ++i)
            cover(layout.lineAt(i).textStart(), layout.lineAt(i).naturalTextRect());
    }
    return covered.toAlignedRect().translated(contentsRect().topLeft());
}

void SentenceList::paintEvent(QPaintEvent* event)
{
    if (text_.isEmpty()) return;
    // Measured, only the lines in sight are laid out, each alone: it draws
    // as it does within the whole text.
    const bool measured = keepsWhole(width());
    const Laid* laid = measured ? nullptr : &laidOutAt(width());
    const QTextLayout* whole = measured ? nullptr : laid->layout.get();
    const QSizeF bounds = measured ? QSizeF(measured_->widest, measured_->bottom) : laid->bounds;
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), 1));
    const QRect r = contentsRect();
    // Clipped only when the text runs past the widget, as a label's is.
    if (!QRectF(r).contains(QRectF(r.topLeft(), bounds))) painter.setClipRect(r, Qt::IntersectClip);
    // In the scroll area only a few lines are in sight: the others are not
    // drawn, not even clipped away. A line's neighbours are drawn with it
    // for glyphs that reach past their line.
    const QRectF exposed = QRectF(event->rect()).translated(-r.topLeft());
    const int lines = measured ? static_cast<int>(measured_->tops.size()) : whole->lineCount();
    for (int i = 0; i < lines; ++i) {
        const qreal top = measured ? measured_->tops[static_cast<size_t>(i)] : whole->lineAt(i).y();
        const qreal height = measured ? measured_->height : whole->lineAt(i).height();
        if (top - height > exposed.bottom()) break;
        if (top + 2 * height < exposed.top()) continue;
        if (!measured) {
            whole->lineAt(i).draw(&painter, r.topLeft());
            continue;
        }
        const QTextLine line = lineLayout(i).lineAt(0);
        const size_t k = static_cast<size_t>(i);
        if (line.naturalTextWidth() != measured_->widths[k] ||
            line.ascent() + line.descent() != measured_->height ||
            line.textLength() != measured_->texts[k].size()) {
            // The font measures otherwise than its glyphs add up: the
            // whole text is laid out from now on.
            measured_.reset();
            lineLayouts_.clear();
            bounds_.clear();
            updateGeometry();
            update();
            return;
        }
        line.draw(&painter, QPointF(r.left(), r.top() + top));
    }
}

void SentenceList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        forgetLayouts();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace outlook
