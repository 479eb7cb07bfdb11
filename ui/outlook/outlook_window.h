#pragma once

// The championship outlook's window: the stage it is after and how many
// remain, the model in one line, a table per points system and the clinch
// sentences under each. Modeless; the standings window feeds it and keeps
// it current, it knows nothing of that window beyond where its parent
// stands on screen.

#include <QWidget>

#include "outlook/outlook.h"
#include "season/season.h"

class QPushButton;

namespace outlook {

class OutlookTable;
class SentenceList;

// "Чемпионат 2003 г." gives "Расклад борьбы — Чемпионат 2003 г.".
QString windowTitleFor(const QString& standingsCaption);

class OutlookWindow : public QWidget {
    Q_OBJECT

public:
    explicit OutlookWindow(QWidget* parent = nullptr);

    // The outlook `o` of `s` (the season as the board shows it) and the
    // standings window's caption, which gives the title.
    void showOutlook(const season::Season& s, const Outlook& o, const QString& standingsCaption);

    // Shows the window, or brings it to the front when it is open. The
    // first time, it opens beside its parent window where the screen has
    // room.
    void open();

    const Outlook& shown() const { return outlook_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class OutlookWindowProbe;

    SentenceList* heading = nullptr;
    SentenceList* model = nullptr;
    SentenceList* newCaption = nullptr;
    SentenceList* oldCaption = nullptr;
    OutlookTable* newTable = nullptr;
    OutlookTable* oldTable = nullptr;
    SentenceList* newSentences = nullptr;
    SentenceList* oldSentences = nullptr;
    QPushButton* closeButton = nullptr;

    Outlook outlook_;
    // False when there is no shown parent to stand beside.
    bool placed_ = false;
};

}  // namespace outlook
