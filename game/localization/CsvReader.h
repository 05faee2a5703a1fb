#pragma once
// CsvReader: parses the CSV text of a spreadsheet export into records of fields and a rectangular
// grid. The dialect: fields are split at commas; a field in double quotes may hold commas, doubled
// double quotes (one quote each) and line breaks; a backslash followed by "n" anywhere in a line is
// a line break; carriage returns are ignored; empty lines between records are skipped; a record
// ending in a comma has no empty last field, and a record whose fields are all empty is dropped.
//
// Malformed input is read as far as it goes: a closing quote followed by other text keeps that
// text in the field ("ab"c → abc), and a text that ends inside a quoted field ends that field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sources {

class CsvReader {
public:
    /// A cell: no value beyond the last field of a short record.
    using Cell = std::optional<std::string>;

    /// Parses the whole text.
    explicit CsvReader(std::string_view text);

    /// The kept records, each a list of fields, in input order.
    const std::vector<std::vector<std::string>>& lines() const { return _lines; }
    /// The grid: data()[column][row], as wide as the widest record.
    const std::vector<std::vector<Cell>>& data() const { return _data; }

private:
    /// The next physical line, or nothing when none is left.
    std::optional<std::string> ReadLine();
    /// The fields of the next record, or nothing when no line is left.
    std::optional<std::vector<std::string>> ReadRecord();

    std::vector<std::string> _physical;
    size_t _index = 0;
    std::vector<std::vector<std::string>> _lines;
    std::vector<std::vector<Cell>> _data;
};

} // namespace Sources
