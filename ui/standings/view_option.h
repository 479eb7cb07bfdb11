#pragma once

#include <QRadioButton>

// An option button of the pilots/teams switch that stays a Tab stop of its
// own. Qt makes a group of options one stop, the one last focused, and
// takes the others out of the Tab order whenever one gets the focus; the
// window's Tab runs through every option as they stand. The arrow keys
// still move between them as in any group.
//
// No meta-object of its own: to Qt (and to accessibility tools) it is a
// radio button.
class ViewOption final : public QRadioButton {
public:
    ViewOption(const QString& text, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
