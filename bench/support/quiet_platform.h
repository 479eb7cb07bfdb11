#pragma once

// Desktop stand-in for benchmarks: counts the boxes asked for and answers
// each with its default; no program is started and nothing ends.

#include "platform/silent_platform.h"

class QuietPlatform final : public platform::SilentPlatform {
public:
    int boxes = 0;

protected:
    void onBox(const QString&) override { ++boxes; }
};
