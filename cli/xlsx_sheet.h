#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation_output.h"

namespace cli {

// Whether this build writes XLSX workbooks (a native build with libxlsxwriter).
bool XlsxAvailable();

// One sheet of results in an XLSX workbook: a header row of the CSV header's keys,
// the figures' with their units ("sypka (hex)"), then a row per garrison with the
// inputs and figures as number cells (each figure the number the window shows, as
// in CSV) and the failure as text in the last column, "chyba". Columns are as wide
// as their texts (the last one at most 80 characters). The workbook is built
// beside the file and put in its place by Close, so a failed or killed run never
// leaves half a workbook there.
class XlsxSheet {
  public:
    // Prepares the workbook for path; error() says why not (the folder cannot be
    // written, or this build has no XLSX).
    explicit XlsxSheet(std::string path);
    ~XlsxSheet();  // removes what Close did not put in place
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    // Empty while the sheet can take rows and be written, otherwise why not in one
    // Czech line (naming the file).
    const std::string& error() const { return error_; }

    // The next row: a calculation, or a line that gave no garrison with its fields as
    // written (a field that is a plain integer as a number cell, any other as text; a
    // fifth and later field joined to the fourth with a blank) and its message.
    // False, with error(), when the sheet is full (XLSX holds 1048576 rows).
    bool Add(const Calculation& calculation);
    bool AddBadLine(std::span<const std::string> fields, std::string_view message);

    // Writes the workbook and puts it in place of path. False, with error(), when
    // that fails; nothing is left behind then.
    bool Close();

  private:
    struct Workbook;
    bool Text(std::size_t column, std::string_view text);
    bool Number(std::size_t column, double value, std::size_t shownCharacters);
    bool Refused(int status);
    bool RowFree();  // false, with error(), when no row can be added

    std::string path_;
    std::string temporary_;
    std::unique_ptr<Workbook> workbook_;
    std::vector<std::size_t> widths_;
    std::size_t row_ = 0;
    std::string error_;
};

}  // namespace cli
