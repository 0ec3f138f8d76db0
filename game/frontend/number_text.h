#pragma once
// How balances are written on the menus: plain digits, or grouped by thousands the way the
// player's locale groups them.
#include <locale>
#include <string>

namespace rm {

/// The value as plain decimal digits, a minus sign when negative.
std::string plainNumber(long long value);
/// The player's number locale: the system's LC_ALL, LC_NUMERIC or LANG (the first one set), read
/// once; the classic locale when none is set, it is "C" or "POSIX", or it is not installed.
const std::locale& playerNumberLocale();
/// The value with thousands separators and no decimals; a locale without grouping (the
/// classic "C" one) falls back to groups of three split by commas.
std::string groupedNumber(long long value, const std::locale& locale = playerNumberLocale());

}  // namespace rm
