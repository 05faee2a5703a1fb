#include "game/localization/WebAddress.h"

#include <memory>

#include <curl/curl.h>

namespace Sources {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed address; false when it is absent.
bool Part(CURLU* url, CURLUPart part, unsigned flags, std::string& out) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return false;
    out = text;
    curl_free(text);
    return true;
}

} // namespace

std::optional<WebAddress> WebAddress::Parse(const std::string& url, std::string& error) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS);
    if (code != CURLUE_OK) {
        error = std::string("not an absolute web address (") + curl_url_strerror(code) + ")";
        return std::nullopt;
    }
    std::string scheme;
    if (!Part(parsed.get(), CURLUPART_SCHEME, 0, scheme) || (scheme != "http" && scheme != "https")) {
        error = "not an http or https address";
        return std::nullopt;
    }
    WebAddress address;
    std::string rawPath;
    if (!Part(parsed.get(), CURLUPART_URL, 0, address._absolute) || !Part(parsed.get(), CURLUPART_PATH, 0, rawPath)) {
        error = "not an absolute web address";
        return std::nullopt;
    }
    // Decoded by hand: curl refuses some escapes (%00) that the caller must see to refuse them.
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < rawPath.size(); ++i) {
        int high = i + 2 < rawPath.size() && rawPath[i] == '%' ? hex(rawPath[i + 1]) : -1;
        int low = high >= 0 ? hex(rawPath[i + 2]) : -1;
        if (low < 0) {
            address._path += rawPath[i];
            continue;
        }
        address._path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return address;
}

std::string WebAddress::LastSegment() const { return _path.substr(_path.rfind('/') + 1); }

} // namespace Sources
