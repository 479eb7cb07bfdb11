#pragma once

// What the tests and benchmarks reach inside the outlook window: its
// parts, read from the window that owns them. The window itself hands out
// no widgets.

#include "ui/outlook/outlook_window.h"

class QPushButton;

namespace outlook {

class OutlookTable;
class SentenceList;

class OutlookWindowProbe {
public:
    explicit OutlookWindowProbe(const OutlookWindow& window) : w_(window) {}

    SentenceList* heading() const { return w_.heading; }
    SentenceList* model() const { return w_.model; }
    SentenceList* newCaption() const { return w_.newCaption; }
    SentenceList* oldCaption() const { return w_.oldCaption; }
    OutlookTable* newTable() const { return w_.newTable; }
    OutlookTable* oldTable() const { return w_.oldTable; }
    SentenceList* newSentences() const { return w_.newSentences; }
    SentenceList* oldSentences() const { return w_.oldSentences; }
    QPushButton* closeButton() const { return w_.closeButton; }

private:
    const OutlookWindow& w_;
};

inline OutlookWindowProbe probe(const OutlookWindow& window)
{
    return OutlookWindowProbe(window);
}

}  // namespace outlook
