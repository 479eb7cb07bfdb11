#pragma once

#include <QDialog>

#include "season/season.h"

namespace platform {
class Platform;
}

class Form1;

// The results editor.
class Form2 : public QDialog {
    Q_OBJECT

public:
    Form2(season::Season& season, platform::Platform& platform, Form1& standings);
    ~Form2() override;

private:
    season::Season& s_;
    platform::Platform& platform_;
    Form1& form1_;
};
