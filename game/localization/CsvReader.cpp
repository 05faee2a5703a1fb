/*
 * Parses in stages that depend on each other: the constructor splits the text into physical lines,
 * ReadRecord consumes them through the shared cursor _index, joining several when a quoted field
 * spans them, and the kept records are copied into the grid once the widest is known.
 */
#include "game/localization/CsvReader.h"

#include <algorithm>

namespace Sources {

namespace {

// Every backslash + "n" becomes a line break.
std::string WithLineBreaks(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        bool pair = line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n';
        out += pair ? '\n' : line[i];
        // Skips the "n" of a converted pair.
        i += pair ? 1 : 0;
    }
    return out;
}

} // namespace

CsvReader::CsvReader(std::string_view text) {
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    size_t start = 0;
    for (size_t end = clean.find('\n'); end != std::string::npos; end = clean.find('\n', start)) {
        _physical.push_back(clean.substr(start, end - start));
        start = end + 1;
    }
    // The last line has no break after it; for empty text this adds one empty line, which
    // ReadRecord skips.
    _physical.push_back(clean.substr(start));

    while (std::optional<std::vector<std::string>> record = ReadRecord()) {
        bool allEmpty = std::all_of(record->begin(), record->end(), [](const std::string& field) { return field.empty(); });
        if (!allEmpty) _lines.push_back(std::move(*record));
    }
    size_t width = 0;
    for (const auto& record : _lines) width = std::max(width, record.size());
    // Cells start without a value, so records of 2 and 3 fields give three columns, with
    // data[2][0] left unset.
    _data.assign(width, std::vector<Cell>(_lines.size()));
    for (size_t r = 0; r < _lines.size(); ++r)
        for (size_t c = 0; c < _lines[r].size(); ++c) _data[c][r] = _lines[r][c];
}

std::optional<std::string> CsvReader::ReadLine() {
    if (_index >= _physical.size()) return std::nullopt;
    // Conversion happens after splitting, so a written backslash + "n" puts a break inside a field
    // and does not end the record.
    return WithLineBreaks(_physical[_index++]);
}

std::optional<std::vector<std::string>> CsvReader::ReadRecord() {
    std::optional<std::string> line;
    do {
        line = ReadLine();
    } while (line && line->empty());
    if (!line) return std::nullopt;

    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0;; ++i) {
        if (i == line->size()) {
            if (!quoted) {
                // Only an unquoted empty ending is dropped: a,b, gives two fields, while a,,b
                // keeps its empty middle one.
                if (!field.empty()) fields.push_back(field);
                return fields;
            }
            // A quoted field goes on in the next line, even an empty one.
            std::optional<std::string> next = ReadLine();
            if (!next) {
                fields.push_back(field);
                return fields;
            }
            // Restores the break that splitting removed.
            field += '\n';
            *line = std::move(*next);
            // The loop's ++i wraps this to 0, so scanning resumes at the new line's first
            // character.
            i = static_cast<size_t>(-1);
            continue;
        }
        char c = (*line)[i];
        bool last = i + 1 == line->size();
        if (!quoted) {
            if (c == ',') {
                fields.push_back(field);
                field.clear();
            } else if (c == '"') {
                if (last) return fields;  // an opening quote that ends the line opens nothing
                field.clear();
                quoted = true;
            } else {
                field += c;
            }
            continue;
        }
        if (c != '"') {
            field += c;
        } else if (last) {
            fields.push_back(field);
            return fields;
        } else if ((*line)[i + 1] == '"') {
            field += '"';
            // Steps over the second quote of the pair, which would otherwise be taken as a closing
            // one.
            ++i;
        } else if ((*line)[i + 1] == ',') {
            fields.push_back(field);
            field.clear();
            quoted = false;
            // Steps over the comma, since the field is already stored and the unquoted branch
            // would add an empty one.
            ++i;
        } else {
            quoted = false;
        }
    }
}

} // namespace Sources
