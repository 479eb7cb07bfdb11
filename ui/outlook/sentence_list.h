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
