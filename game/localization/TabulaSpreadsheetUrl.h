#pragma once
// TabulaSpreadsheetUrl: the document and sheet of an online spreadsheet's browser address
// (".../spreadsheets/d/<document>/edit#gid=<sheet>"), and the address of that sheet's CSV export.
#include <string>

namespace Sources {

class TabulaSpreadsheetUrl {
public:
    /// The service's document-address prefix (39 characters).
    static constexpr const char* TabulaSpreadsheet = "https://docs.google.com/spreadsheets/d/";

    /// Splits a sheet's address: the prefix's length of characters is skipped, the document id
    /// runs to the next "/", the sheet id is everything after the first "gid=". Throws
    /// engine::ArgumentError for an address that is too short or has no "/" or "gid=" there.
    explicit TabulaSpreadsheetUrl(const std::string& url);

    /// The address of the sheet's CSV export, with a fresh random number so that no cache serves an
    /// old export.
    std::string Export() const;

    std::string Table;
    std::string Grid;
};

} // namespace Sources
