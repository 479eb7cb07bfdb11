#pragma once

// The editable lists the season dialogs share: a grid of plain-text cells
// renamed in place, with a row of buttons under it.

#include <QString>
#include <QStringList>
#include <QTableWidget>

class QDialog;
class QGridLayout;
class QPushButton;
class QWidget;

namespace seasons {

class NameList final : public QTableWidget {
    Q_OBJECT

public:
    using QTableWidget::QTableWidget;

    // Takes the text of a cell still being typed in into the list. The
    // view does it only once control is back in the event loop, after a
    // button's click has already read the list.
    void takeOpenEdit();
};

// A list with one column per heading, its cells edited in place.
NameList* makeNameList(QWidget* parent, const QString& objectName, const QStringList& headings);

// The text of cell (row, column), or empty.
QString cellText(const QTableWidget* list, int row, int column);

// Sets (or makes) the cell's item; names are plain text.
void setCellText(QTableWidget* list, int row, int column, const QString& text);

// A dialog button that Enter presses when it has the focus and that is
// never the default: Enter in a cell presses none.
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& objectName);

// The buttons under a list, in one row.
QGridLayout* makeButtonRow(const QList<QPushButton*>& buttons);

// Sizes `dialog` to `wanted`, as far as its screen's free area has room
// for it: where the button rows under its lists would make it wider than
// the screen, they fold into rows of two first, so every text stays whole.
void fitToScreen(QDialog& dialog, const QList<QGridLayout*>& buttonRows, QSize wanted);

}  // namespace seasons
