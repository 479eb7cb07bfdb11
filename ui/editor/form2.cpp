#include "ui/editor/form2.h"

Form2::Form2(season::Season& season, platform::Platform& platform, Form1& standings)
    : QDialog(nullptr), s_(season), platform_(platform), form1_(standings)
{
}

Form2::~Form2() = default;
