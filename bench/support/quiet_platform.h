#pragma once

// Desktop stand-in for benchmarks: counts the boxes asked for and answers
// each with its default; no program is started and nothing ends.

#include "platform/platform.h"

class QuietPlatform final : public platform::Platform {
public:
    int boxes = 0;

    platform::Answer messageBox(QWidget*, const QString&, const QString&, platform::Icon,
                                platform::Buttons, platform::Answer answer) override
    {
        ++boxes;
        return answer;
    }
    QString inputBox(QWidget*, const QString&, const QString&) override { return {}; }
    bool startProcess(const QString&, const QStringList&, QString*) override { return false; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&,
                         QString*) override
    {
        return {};
    }
    void endProgram(int) override {}
};
