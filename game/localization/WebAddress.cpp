/*
 * Parses an address with curl's URL parser, accepts only http and https, and keeps the whole text
 * and the decoded path.
 */
#include "game/localization/WebAddress.h"

#include <memory>

#include <curl/curl.h>

#include "game/localization/PercentDecode.h"

namespace Sources {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed address; false when it is absent.
bool Part(CURLU* url, CURLUPart part, unsigned flags, std::string& out) {
    // curl allocates the text, so it is copied into out and then released with curl_free.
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
    // curl's parser also accepts other schemes, such as ftp, so the scheme needs its own check.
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
    // Decoding comes after curl has split the address, so an escaped question mark (%3F) stays in
    // the path instead of starting a query.
    address._path = PercentDecode(rawPath);
    return address;
}

} // namespace Sources
