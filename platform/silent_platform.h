#pragma once

// A desktop without a user, for tools that run the windows unattended
// (benchmarks, the README's pictures): a box gets its default answer after
// onBox() has seen it; nothing is asked for, started or ended.

#include "platform/platform.h"

namespace platform {

class SilentPlatform : public Platform {
public:
    Answer messageBox(QWidget*, const QString& text, const QString&, Icon, Buttons,
                      Answer defaultButton) override
    {
        onBox(text);
        return defaultButton;
    }
    QString inputBox(QWidget*, const QString&, const QString&) override { return {}; }
    bool startProcess(const QString&, const QStringList&, QString*) override { return false; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&,
                         QString*) override
    {
        return {};
    }
    void endProgram(int) override {}

protected:
    virtual void onBox(const QString& text) { (void)text; }
};

}  // namespace platform
