/*
 * Copies text byte by byte, replacing what could break or disguise a line with visible escapes.
 */
#include "engine/core/printable.h"

namespace rm {

std::string printable(std::string_view bytes, NonAscii nonAscii) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    // Unsigned, so that bytes from 0x80 up don't turn negative and pass for control characters.
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f || (c >= 0x80 && nonAscii == NonAscii::Escape)) {
            // Byte 0x1b becomes \x1b: the high four bits give 1, the low four b.
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace rm
