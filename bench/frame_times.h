#pragma once
// Summaries of a run of frame times, as the benchmarks quote them.
#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

struct FrameFigures {
    double fps = 0;       ///< frames over the run's total time
    double p95Ms = 0;     ///< the frame time 95 % of frames stay within
    double medianMs = 0;  ///< the middle frame time
};

/// Frames per second, p95 and median of frame times in milliseconds (zeros for none).
inline FrameFigures summarise(std::vector<double> ms) {
    FrameFigures f;
    if (ms.empty()) return f;
    double total = 0;
    for (double m : ms) total += m;
    std::sort(ms.begin(), ms.end());
    f.fps = ms.size() / (total / 1000.0);
    f.p95Ms = ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(ms.size() * 0.95)) - 1)];
    f.medianMs = ms[ms.size() / 2];
    return f;
}

}  // namespace bench
