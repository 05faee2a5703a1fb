// Reading spreadsheet CSV exports: the dialect's cases as one table, the grid, the keyed table's
// lookups and the export address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "game/localization/CsvReader.h"
#include "game/localization/Spreadsheet.h"
#include "game/localization/TabulaSpreadsheetUrl.h"
#include "support/TestWorld.h"

namespace {

using Sources::CsvReader;
using Sources::Spreadsheet;
using Records = std::vector<std::vector<std::string>>;

// One row of the dialect table: a label for failure messages, the raw text and the records
// expected from it.
struct CsvCase {
    const char* what;
    const char* text;
    Records records;
};

TEST(CsvReader, ReadsTheDialect) {
    // Empty fields are the subtle part. "a,b," yields two fields because nothing follows the last
    // comma, yet ",x" keeps its empty first field, and a closed pair of quotes counts as a field
    // where a lone opening quote does not.
    const CsvCase cases[] = {
        {"quoted comma", "a,\"b,c\"", {{"a", "b,c"}}},
        {"doubled quote", "\"a\"\"b\"", {{"a\"b"}}},
        {"empty middle field", "a,,b", {{"a", "", "b"}}},
        {"trailing comma adds no field", "a,b,", {{"a", "b"}}},
        {"quoted field over two lines", "a,\"first\nsecond\",b", {{"a", "first\nsecond", "b"}}},
        {"backslash n is a line break", "a\\nb", {{"a\nb"}}},
        {"carriage returns are ignored", "k,v\r\nx,y\r\n", {{"k", "v"}, {"x", "y"}}},
        {"trailing empty lines are ignored", "k,v\nx,y\n\n", {{"k", "v"}, {"x", "y"}}},
        {"empty lines between records are skipped", "k,v\n\n\nx,y", {{"k", "v"}, {"x", "y"}}},
        {"comma, quote and line break in one field", "\"1,2 \"\"3\"\"\nfour\"", {{"1,2 \"3\"\nfour"}}},
        {"empty first field", ",x", {{"", "x"}}},
        {"only commas is dropped", "a\n,,,\nb", {{"a"}, {"b"}}},
        {"empty quoted field ends the record", "a,\"\"", {{"a", ""}}},
        {"quoted field with an empty line inside", "\"x\n\ny\",z", {{"x\n\ny", "z"}}},
        {"opening quote at the end of the line", "a,\"", {{"a"}}},
        {"text before an opening quote is dropped", "ab\"cd\",e", {{"cd", "e"}}},
        {"text after a closing quote is kept", "\"ab\"c,d", {{"abc", "d"}}},
        {"text that ends inside quotes", "a,\"open", {{"a", "open"}}},
        {"Cyrillic texts", "key,Russian\nhello,Привет", {{"key", "Russian"}, {"hello", "Привет"}}},
        {"empty text", "", {}},
        {"only empty lines", "\n\n\r\n", {}},
    };
    for (const CsvCase& c : cases) {
        CsvReader reader(c.text);
        EXPECT_EQ(reader.lines(), c.records) << c.what;
    }
}

// The grid is indexed by column, then row. Here the header sets three columns, and r1 has only two
// fields, so column 2 of row 1 is nullopt rather than an empty string.
TEST(CsvReader, TheGridIsAsWideAsTheWidestRecordAndShortRecordsLeaveCellsAbsent) {
    CsvReader reader("k,A,B\nr1,1\n");
    ASSERT_EQ(reader.data().size(), 3u);
    ASSERT_EQ(reader.data()[0].size(), 2u);
    EXPECT_EQ(reader.data()[1][1], "1");
    EXPECT_EQ(reader.data()[2][1], std::nullopt);
    EXPECT_TRUE(CsvReader("").data().empty());
}

class SpreadsheetTest : public ::testing::Test {
protected:
    // Three columns by four rows, counting the header row and the key column. The r3 record is one
    // field short, which leaves cell (2, 3) absent.
    Spreadsheet sheet{CsvReader("k,A,B\nr1,1,2\nr2,3,4\nr3,5")};
};

// The column comes first and the row second, each as a key or an index. Indices count the header,
// so ("B", 1) is column 2, row 1, which holds "2".
TEST_F(SpreadsheetTest, CellsAreFoundByKeysAndIndices) {
    EXPECT_EQ(sheet("A", "r2"), "3");
    EXPECT_EQ(sheet("B", 1), "2");
    EXPECT_EQ(sheet(1, "r3"), "5");
    EXPECT_EQ(sheet(1, 1), "1");
    EXPECT_EQ(sheet(2, 3), std::nullopt);  // beyond the short record: no text
}

// Column 0 and row 0 hold keys, not data, and 3 and 4 lie just past the last column and row. These
// answer "", unlike an absent cell inside the grid, which answers nullopt.
TEST_F(SpreadsheetTest, KeysAndPlacesOutsideTheDataAnswerAnEmptyText) {
    const std::pair<int, int> places[] = {{0, 1}, {1, 0}, {-1, 1}, {1, -1}, {3, 1}, {1, 4}};
    for (auto [c, r] : places) EXPECT_EQ(sheet(c, r), "") << c << ", " << r;
    EXPECT_EQ(sheet("C", "r1"), "");
    EXPECT_EQ(sheet("a", "r1"), "");  // keys match letter case
    EXPECT_EQ(sheet("A", "r9"), "");
}

// Set fills the absent cell (2, 3) but leaves the keys alone. The keys are checked through
// GetColumn and GetRow because the call operator answers "" for them whatever they hold.
TEST_F(SpreadsheetTest, SetStoresOnlyInDataCells) {
    sheet.Set(2, 3, "6");
    sheet.Set(0, 1, "x");
    sheet.Set(1, 0, "x");
    sheet.Set(7, 7, "x");
    EXPECT_EQ(sheet("B", "r3"), "6");
    EXPECT_EQ(sheet.GetColumn(0, false)[1], "r1");
    EXPECT_EQ(sheet.GetRow(0, false)[1], "A");
}

// Trimming drops the absent cell at the end of a row or column. The index lookups take a text and
// the line to search: "4" is looked for in row 2 and found at column 2, "5" in column 1 and found
// at row 3. A text that isn't there gives -1.
TEST_F(SpreadsheetTest, RowsAndColumnsWithAndWithoutTrimming) {
    using Cells = std::vector<Spreadsheet::Cell>;
    EXPECT_EQ(sheet.GetRow(1, false), (Cells{"r1", "1", "2"}));
    EXPECT_EQ(sheet.GetRow(3, false), (Cells{"r3", "5", std::nullopt}));
    EXPECT_EQ(sheet.GetRow(3, true), (Cells{"r3", "5"}));
    EXPECT_EQ(sheet.GetColumn(2, false), (Cells{"B", "2", "4", std::nullopt}));
    EXPECT_EQ(sheet.GetColumn(2, true), (Cells{"B", "2", "4"}));
    EXPECT_EQ(sheet.GetColumnIndex("B", 0), 2);
    EXPECT_EQ(sheet.GetColumnIndex("4", 2), 2);
    EXPECT_EQ(sheet.GetColumnIndex("Z", 0), -1);
    EXPECT_EQ(sheet.GetRowIndex("r2", 0), 2);
    EXPECT_EQ(sheet.GetRowIndex("5", 1), 3);
    EXPECT_EQ(sheet.GetRowIndex("r9", 0), -1);
}

TEST(TabulaSpreadsheetUrl, SplitsTheAddressAndBuildsAFreshExportAddress) {
    // Export draws its rand value from this source, so the world must exist before the first call.
    engine::testing::TestWorld world;  // the shared random source
    Sources::TabulaSpreadsheetUrl url(std::string(Sources::TabulaSpreadsheetUrl::TabulaSpreadsheet) + "abc/edit#gid=0");
    EXPECT_EQ(url.Table, "abc");
    EXPECT_EQ(url.Grid, "0");
    std::string prefix = std::string(Sources::TabulaSpreadsheetUrl::TabulaSpreadsheet) + "abc/export?format=csv&gid=0&rand=";
    std::string first = url.Export(), second = url.Export();
    ASSERT_EQ(first.substr(0, prefix.size()), prefix);
    float number = std::stof(first.substr(prefix.size()));
    EXPECT_GE(number, 0.0f);
    EXPECT_LE(number, 1.0f);
    // Only the rand value can differ, so this shows that a new one is drawn for each export.
    EXPECT_NE(first, second);
}

// In order: an address without the expected beginning, one with nothing after the table name, and
// one with no grid number.
TEST(TabulaSpreadsheetUrl, RefusesAddressesItCannotSplit) {
    const std::string prefix = Sources::TabulaSpreadsheetUrl::TabulaSpreadsheet;
    for (const std::string& bad : {std::string("https://example.com/"), prefix + "abc", prefix + "abc/edit"})
        EXPECT_THROW(Sources::TabulaSpreadsheetUrl{bad}, engine::ArgumentError) << bad;
}

} // namespace
