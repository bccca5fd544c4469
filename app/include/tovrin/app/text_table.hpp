#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// How many columns `text` (UTF-8) takes on a terminal: two for a wide character (CJK, most
/// emoji), none for a combining mark or a joiner, one for the rest and for every byte that is not
/// part of well-formed UTF-8.
int displayWidth(std::string_view text);

/// `text` cut to at most `width` columns, ending in "…" when anything was cut.
std::string shortenedToWidth(std::string_view text, int width);

/// How a table is written: aligned and fitted to `width` columns for a person at a terminal, or
/// as tab-separated lines without padding for a program reading a pipe or a file.
struct TableStyle {
    bool aligned = true;
    int width = 80;

    /// Aligned at the terminal's width when `descriptor` is a terminal, tab-separated otherwise.
    static TableStyle forDescriptor(int descriptor);
};

/// A table of text: a heading line, then one line per row. Every cell is shown as
/// displayBoundedText shows it, so a cell from outside can neither steer the terminal, break a line
/// or a column, nor run on without end, even where the table is not fitted to a width.
class TextTable {
public:
    enum class Align { left, right };

    struct Column {
        std::string heading;
        Align align = Align::left;
        /// May be shortened (with "…") when the table is wider than its style's width; the widest
        /// flexible column gives way first.
        bool flexible = false;
    };

    explicit TextTable(std::vector<Column> columns);

    /// Adds a row of one cell per column (missing cells are empty, extra ones are dropped).
    void addRow(std::vector<std::string> cells);

    std::size_t rowCount() const { return rows_.size(); }

    void write(std::ostream& out, TableStyle style) const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace tovrin::app
