/*
 * Keeps a copy of the reader's grid, stored column by column, plus copies of its key row and key
 * column. Lookups by key turn each key into an index and then go through the same bounds check as
 * lookups by number.
 */
#include "game/localization/Spreadsheet.h"

namespace Sources {

Spreadsheet::Spreadsheet(const CsvReader& reader) : _data(reader.data()) {
    // front() needs each column to hold at least the key row's cell.
    for (const auto& column : _data) _columns.push_back(column.front());
    if (!_data.empty()) _rows = _data.front();
}

// Index 0 is refused on both axes, which keeps keys from being read as data and lets Set leave
// _columns and _rows untouched.
bool Spreadsheet::IsDataCell(int c, int r) const { return c > 0 && c < ColumnCount() && r > 0 && r < RowCount(); }

int Spreadsheet::IndexOf(const std::vector<Cell>& keys, const std::string& key) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

Spreadsheet::Cell Spreadsheet::operator()(int c, int r) const {
    if (!IsDataCell(c, r)) return std::string();
    return _data[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

Spreadsheet::Cell Spreadsheet::operator()(const std::string& c, const std::string& r) const {
    // An unknown key becomes -1, which IsDataCell refuses, so the result is an empty text.
    return (*this)(IndexOf(_columns, c), IndexOf(_rows, r));
}

Spreadsheet::Cell Spreadsheet::operator()(const std::string& c, int r) const { return (*this)(IndexOf(_columns, c), r); }

Spreadsheet::Cell Spreadsheet::operator()(int c, const std::string& r) const { return (*this)(c, IndexOf(_rows, r)); }

void Spreadsheet::Set(int c, int r, std::string value) {
    if (IsDataCell(c, r)) _data[static_cast<size_t>(c)][static_cast<size_t>(r)] = std::move(value);
}

std::vector<Spreadsheet::Cell> Spreadsheet::GetRow(int r, bool trim) const {
    std::vector<Cell> row;
    for (const auto& column : _data) {
        // at() throws std::out_of_range for a row outside the grid; a negative r turns into a huge
        // index and throws too.
        const Cell& cell = column.at(static_cast<size_t>(r));
        if (!trim || (cell && !cell->empty())) row.push_back(cell);
    }
    return row;
}

std::vector<Spreadsheet::Cell> Spreadsheet::GetColumn(int c, bool trim) const {
    std::vector<Cell> column;
    for (const Cell& cell : _data.at(static_cast<size_t>(c)))
        if (!trim || (cell && !cell->empty())) column.push_back(cell);
    return column;
}

int Spreadsheet::GetColumnIndex(const std::string& key, int row) const {
    // Starts at column 0, so unlike the data lookups this can also match a row key.
    for (int c = 0; c < ColumnCount(); ++c)
        if (_data[static_cast<size_t>(c)].at(static_cast<size_t>(row)) == key) return c;
    return -1;
}

int Spreadsheet::GetRowIndex(const std::string& key, int col) const {
    const auto& column = _data.at(static_cast<size_t>(col));
    for (size_t r = 0; r < column.size(); ++r)
        if (column[r] == key) return static_cast<int>(r);
    return -1;
}

} // namespace Sources
