#pragma once
// Spreadsheet: a CSV grid with lookups by row key and column key. The first column holds the row
// keys and the first row the column keys; the cells in between are the data. Keys match exactly
// (letter case included), the first match wins.
#include <optional>
#include <string>
#include <vector>

#include "game/localization/CsvReader.h"

namespace Sources {

class Spreadsheet {
public:
    using Cell = CsvReader::Cell;

    explicit Spreadsheet(const CsvReader& reader);

    /// The data cell at column c, row r (0 < c < column count, 0 < r < row count); an empty text
    /// for any other place, no value for a cell beyond a short record.
    Cell operator()(int c, int r) const;
    Cell operator()(const std::string& c, const std::string& r) const;
    Cell operator()(const std::string& c, int r) const;
    Cell operator()(int c, const std::string& r) const;
    /// Stores a value in a data cell; does nothing for any other place.
    void Set(int c, int r, std::string value);

    /// The cells of grid row r, the key column included; with trim, empty and absent cells are left
    /// out. r must be a row of the grid.
    std::vector<Cell> GetRow(int r, bool trim) const;
    /// The cells of grid column c, the key row included; trim as for GetRow. c must be a column.
    std::vector<Cell> GetColumn(int c, bool trim) const;
    /// The first column whose cell in row equals key; -1 when none does.
    int GetColumnIndex(const std::string& key, int row) const;
    /// The first row whose cell in column col equals key; -1 when none does.
    int GetRowIndex(const std::string& key, int col) const;

    int ColumnCount() const { return static_cast<int>(_data.size()); }
    int RowCount() const { return _data.empty() ? 0 : static_cast<int>(_data.front().size()); }

private:
    bool IsDataCell(int c, int r) const;
    static int IndexOf(const std::vector<Cell>& keys, const std::string& key);

    std::vector<std::vector<Cell>> _data;  // [column][row]
    std::vector<Cell> _columns;            // the key row
    std::vector<Cell> _rows;               // the key column
};

} // namespace Sources
