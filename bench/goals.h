#pragma once
// Verdicts for benchmark figures. Each goal prints one line with the figure, its floor (measured
// in the same run, interleaved with the figure, so the machine's load weighs on both), the ratio
// and the goal, then whether it was met; the program returns exitCode() so a missed goal fails the
// run. An absolute goal holds for a quiet machine: where its floor is known there, the figure is
// checked after taking out the slowdown the floor shows against its quiet value.
#include <cstdio>
#include <string>

namespace bench {

class Goals {
public:
    /// `value` must be at most `limit`; `floor` (0: none) is printed with the ratio value / floor.
    void atMost(const std::string& what, double value, double limit, const char* unit, double floor = 0) {
        report(what, value, floor, unit, value <= limit, "<= " + number(limit) + " " + unit);
    }
    /// `value` must be at least `limit`.
    void atLeast(const std::string& what, double value, double limit, const char* unit, double floor = 0) {
        report(what, value, floor, unit, value >= limit, ">= " + number(limit) + " " + unit);
    }
    /// `value`, taken while the floor read `floor` against `quietFloor` on a quiet machine, must be
    /// at most `limit` once scaled by quietFloor / floor (never scaled up: a fast run proves nothing
    /// about a slow one). Load slows floor and figure alike, so only a slower figure misses.
    void atMostQuiet(const std::string& what, double value, double limit, const char* unit, double floor,
                     double quietFloor) {
        const double load = floor > quietFloor && quietFloor > 0 ? floor / quietFloor : 1.0;
        report(what + " (load x" + number(load) + " on the floor's quiet " + number(quietFloor) + " " + unit +
                   ": adjusted " + number(value / load) + " " + unit + ")",
               value, floor, unit, floor > 0 && value / load <= limit, "<= " + number(limit) + " " + unit + " quiet");
    }
    /// The same for a figure where more is better (a rate): scaled up by floor / quietFloor.
    void atLeastQuiet(const std::string& what, double value, double limit, const char* unit, double floor,
                      double quietFloor) {
        const double load = floor > 0 && floor < quietFloor ? quietFloor / floor : 1.0;
        report(what + " (load x" + number(load) + " on the floor's quiet " + number(quietFloor) + " " + unit +
                   ": adjusted " + number(value * load) + " " + unit + ")",
               value, floor, unit, floor > 0 && value * load >= limit, ">= " + number(limit) + " " + unit + " quiet");
    }
    /// value / floor must be at most `limit`.
    void ratioAtMost(const std::string& what, double value, double floor, double limit, const char* unit) {
        bool met = floor > 0 && value / floor <= limit;
        report(what, value, floor, unit, met, "ratio <= " + number(limit));
    }
    /// value / floor must be at least `limit`.
    void ratioAtLeast(const std::string& what, double value, double floor, double limit, const char* unit) {
        bool met = floor > 0 && value / floor >= limit;
        report(what, value, floor, unit, met, "ratio >= " + number(limit));
    }
    /// A figure that could not be measured counts as a missed goal.
    void notMeasured(const std::string& what, const std::string& why) {
        std::printf("GOAL MISSED  %s: not measured (%s)\n", what.c_str(), why.c_str());
        ++missed_;
    }
    /// Goals missed so far.
    int missed() const { return missed_; }
    /// Prints the tally; 0 when every goal was met, 1 otherwise.
    int exitCode() const {
        std::printf("%d of %d goals met\n", met_, met_ + missed_);
        std::fflush(stdout);
        return missed_ == 0 ? 0 : 1;
    }

private:
    static std::string number(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        return buf;
    }
    void report(const std::string& what, double value, double floor, const char* unit, bool met,
                const std::string& goal) {
        std::string floorText = floor > 0 ? "; floor " + number(floor) + " " + unit + " (ratio " +
                                                number(value / floor) + ")"
                                          : "; no floor";
        std::printf("GOAL %-6s %s: %s %s%s; goal %s\n", met ? "met" : "MISSED", what.c_str(), number(value).c_str(),
                    unit, floorText.c_str(), goal.c_str());
        std::fflush(stdout);
        (met ? met_ : missed_)++;
    }
    int met_ = 0;
    int missed_ = 0;
};

}  // namespace bench
