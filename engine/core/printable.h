#pragma once
// Text from outside the game (a server's answer, a stored key) made safe for one line of a log or
// a listing: backslashes and control characters are escaped, so the text can neither break the
// line nor pass for another one.
#include <string>
#include <string_view>

namespace rm {

/// Which bytes pass unescaped besides printable ASCII.
enum class NonAscii { Keep, Escape };

/// `bytes` with "\\" for a backslash, "\n", "\r" and "\t", and "\xHH" for every other control
/// character, DEL and, with NonAscii::Escape, every byte of 0x80 and above.
std::string printable(std::string_view bytes, NonAscii nonAscii = NonAscii::Escape);

}  // namespace rm
