#pragma once

// The outlook's search tuning as a test found it, put back when it ends.

#include "outlook/packing.h"

class KeptTuning {
public:
    KeptTuning() = default;
    KeptTuning(const KeptTuning&) = delete;
    KeptTuning& operator=(const KeptTuning&) = delete;
    ~KeptTuning() { outlook::searchTuning = saved_; }

private:
    outlook::SearchTuning saved_ = outlook::searchTuning;
};
