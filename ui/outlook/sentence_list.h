#pragma once

// Lines of plain text in the outlook window (its heading, the model, the
// tables' captions and the sentences under them), one sentence a line, wrapped
// at word boundaries where the width runs out. It looks, sizes itself and
// reads to accessibility tools as a word-wrapped plain-text label, but lays
// its text out once for each width it is asked about, keeps the layout for
// the width it shows, and paints from that: a label lays the whole text out
// again for every size question and every paint.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QTextLayout;

namespace outlook {

class SentenceList final : public QWidget {
    Q_OBJECT

public:
    explicit SentenceList(QWidget* parent);
    ~SentenceList() override;

    void setSentences(const QStringList& sentences);
    const QStringList& sentences() const { return sentences_; }
    // The sentences one a line, as a label would hold them.
    const QString& text() const { return text_; }

    // Where sentence `index` stands, in this widget's coordinates: its
    // lines as they are painted at the present width.
    QRect sentenceRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The space the text takes laid out `width` wide, as a label counts it.
    QSize boundsFor(int width) const;
    // A label's size for `width`: -1 asks for the size it would like.
    QSize sizeForWidth(int width) const;
    // The width laid out at no width takes: its widest word's.
    int narrowestWidth() const;
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        int width = 0;
        QSizeF bounds;
    };
    // The text laid out `width` wide, or a layout that gives the same lines.
    const Laid& laidOutAt(int width) const;
    // The layout at the present width, made the first time it is needed.
    const QTextLayout& shownLayout() const;
    // Lays `layout` out `width` wide; returns the space it takes.
    QSizeF layOut(QTextLayout& layout, int width) const;
    void forgetLayouts();

    // The lines measured without laying the text out. Where every glyph is
    // its own character's, from one font, unshaped (as the window's fonts
    // ask), a line is as wide as its characters' advances add up to and as
    // high as the font: only the lines in sight need laying out, to be
    // painted. Null where that does not hold.
    struct Measured {
        std::vector<qsizetype> starts;  // where each line starts in the text
        std::vector<QString> texts;     // each line without its separator
        std::vector<qreal> widths;      // natural, as the layout counts them
        std::vector<int> tops;          // as the layout places the lines
        qreal height = 0;               // any line's
        qreal overhang = 0;             // the most a glyph reaches past its advance
        qreal widest = 0;
        qreal bottom = 0;
    };
    const Measured* measured() const;
    // Whether, by those measures, every line keeps whole `width` wide.
    bool keepsWhole(int width) const;
    // Line `index` laid out alone, to be painted where it stands.
    const QTextLayout& lineLayout(int index) const;

    mutable bool measuredKnown_ = false;
    mutable std::optional<Measured> measured_;
    mutable std::vector<std::unique_ptr<QTextLayout>> lineLayouts_;

    QStringList sentences_;
    QString text_;
    // Line breaks as the layout wants them.
    QString laidOutText_;
    mutable std::unordered_map<int, QSize> bounds_;
    mutable std::optional<int> narrowest_;
    // The narrowest layout known to keep every sentence on one line, and
    // the latest that broke some.
    mutable Laid unbroken_;
    mutable Laid broken_;
};

}  // namespace outlook
