// WebAddress in the browser: parsed by the browser's own URL parser, which also normalises dot
// segments (curl keeps them).
#include "game/localization/WebAddress.h"

#include <cstdlib>

#include <emscripten.h>

#include "game/localization/PercentDecode.h"

namespace Sources {

namespace {

/// The address's normalised text, a newline and its raw path; or "!" and why it is no http(s) address.
EM_JS(char*, ParseUrl, (const char* text), {
    let answer;
    try {
        const url = new URL(UTF8ToString(text));
        answer = url.protocol === 'http:' || url.protocol === 'https:' ? url.href + '\n' + url.pathname
                                                                      : '!not an http or https address';
    } catch (e) {
        answer = '!not an absolute web address (' + e.message + ')';
    }
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});

} // namespace

std::optional<WebAddress> WebAddress::Parse(const std::string& url, std::string& error) {
    char* parsed = ParseUrl(url.c_str());
    std::string answer = parsed;
    std::free(parsed);
    if (answer.starts_with('!')) {
        error = answer.substr(1);
        return std::nullopt;
    }
    WebAddress address;
    size_t newline = answer.find('\n');
    address._absolute = answer.substr(0, newline);
    address._path = PercentDecode(answer.substr(newline + 1));
    return address;
}

} // namespace Sources
