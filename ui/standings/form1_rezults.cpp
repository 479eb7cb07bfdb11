// Opening the results editor from the standings window.
#include "ui/standings/form1.h"

#include "ui/editor/form2.h"

void Form1::Rezults_Click() {}
