// The standings board: six label families, one row per pilot or team.
#include "ui/standings/form1.h"

#include <QLabel>
#include <QScrollArea>

void Form1::buildBoardTemplates() {}

void Form1::Sozdanie_posicii() {}

void Form1::Udalenie_pozicii() {}
