/*
 * Turns whole numbers into menu text. groupedNumber takes the group sizes and separator from a
 * locale, by default the one playerNumberLocale picks from the environment.
 */
#include "game/frontend/number_text.h"

#include <climits>
#include <cstdlib>
#include <exception>

namespace rm {

const std::locale& playerNumberLocale() {
    // A local static is initialised on the first call only, so later changes to the environment
    // have no effect.
    static const std::locale locale = [] {
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* name = std::getenv(variable);
            if (!name || !*name) continue;
            try {
                return std::locale(name);
            } catch (const std::exception&) {
                // Ends the search: a locale that cannot be built does not pass the choice on to
                // the next variable.
                return std::locale::classic();  // named but not installed
            }
        }
        return std::locale::classic();
    }();
    return locale;
}

std::string plainNumber(long long value) { return std::to_string(value); }

std::string groupedNumber(long long value, const std::locale& locale) {
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    std::string grouping = punct.grouping();
    char separator = punct.thousands_sep();
    if (grouping.empty() || grouping[0] <= 0) {
        // The string holds a character of value 3, not the digit '3', since numpunct gives group
        // sizes as character values.
        grouping = "\3";
        separator = ',';
    }
    std::string digits = std::to_string(value);
    bool negative = !digits.empty() && digits[0] == '-';
    // The sign is set aside so that it is not counted as a digit: with groups of three, -1234567
    // becomes -1,234,567.
    if (negative) digits.erase(0, 1);

    // Walk from the last digit; the last group size repeats, a CHAR_MAX or 0 size ends grouping.
    std::string out;
    size_t group = 0, inGroup = 0;
    bool groupingOn = true;
    for (size_t i = digits.size(); i-- > 0;) {
        out.insert(out.begin(), digits[i]);
        // Stopping at the first digit avoids a leading separator, so 123 stays 123.
        if (!groupingOn || i == 0) continue;
        int size = grouping[group];
        if (++inGroup == static_cast<size_t>(size)) {
            out.insert(out.begin(), separator);
            inGroup = 0;
            // With sizes 3 then 2, 1234567 becomes 12,34,567: one group of three, then twos to the
            // front.
            if (group + 1 < grouping.size()) ++group;
            int next = grouping[group];
            if (next <= 0 || next == CHAR_MAX) groupingOn = false;
        }
    }
    return negative ? "-" + out : out;
}

}  // namespace rm
