// Renaming pilots and teams from the board's name columns.
#include "ui/standings/form1.h"

#include <QAction>
#include <QMenu>

void Form1::buildPopupMenu() {}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void Form1::Label_names_new_MouseDown(int, Qt::MouseButton) {}
void Form1::Label_names_old_MouseDown(int, Qt::MouseButton) {}
void Form1::mnu_rename_pil_Click() {}
void Form1::mnu_rename_com_Click() {}
