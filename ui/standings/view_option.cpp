#include "ui/standings/view_option.h"

ViewOption::ViewOption(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void ViewOption::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    // Back into the Tab order, after the button took the others out.
    for (QObject* sibling : parentWidget()->children()) {
        if (auto* option = qobject_cast<QRadioButton*>(sibling))
            option->setFocusPolicy(Qt::FocusPolicy(option->focusPolicy() | Qt::TabFocus));
    }
}
