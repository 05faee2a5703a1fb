/*
 * Splits a spreadsheet address into document and grid, and builds the CSV export address from
 * them.
 */
#include "game/localization/TabulaSpreadsheetUrl.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/app/Random.h"
#include "engine/base/Errors.h"

namespace Sources {

namespace {
constexpr size_t kPrefixLength = std::string_view(TabulaSpreadsheetUrl::TabulaSpreadsheet).size();
// Stops the build if the prefix changes length.
static_assert(kPrefixLength == 39);
} // namespace

TabulaSpreadsheetUrl::TabulaSpreadsheetUrl(const std::string& url) {
    if (url.size() <= kPrefixLength) throw engine::ArgumentError("not a spreadsheet address: \"" + url + "\"");
    std::string rest = url.substr(kPrefixLength);
    size_t slash = rest.find('/');
    size_t gid = rest.find("gid=");
    if (slash == std::string::npos || gid == std::string::npos)
        throw engine::ArgumentError("a spreadsheet address needs a \"/\" after the document and a \"gid=\": \"" + url + "\"");
    // For a rest of "abc/edit#gid=7" the slash is at 3 and "gid=" at 9, giving Table "abc" and
    // Grid "7".
    Table = rest.substr(0, slash);
    Grid = rest.substr(gid + 4);
}

std::string TabulaSpreadsheetUrl::Export() const {
    // The random number makes repeated exports differ in address, so a cache keyed by address is
    // unlikely to answer.
    return fmt::format("{0}{1}/export?format=csv&gid={2}&rand={3}", TabulaSpreadsheet, Table, Grid, engine::Random::value());
}

} // namespace Sources
