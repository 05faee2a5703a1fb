/*
 * Decodes in a single pass, so a decoded byte is never decoded again: "%2541" becomes "%41".
 */
#include "game/localization/PercentDecode.h"

namespace Sources {

std::string PercentDecode(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; "a%4" stays as it is.
        int high = i + 2 < text.size() && text[i] == '%' ? hex(text[i + 1]) : -1;
        int low = high >= 0 ? hex(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        // "%C3" gives 12 * 16 + 3 = 195.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace Sources
