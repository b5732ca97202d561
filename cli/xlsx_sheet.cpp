/*
 * Writes calculations into one XLSX worksheet through libxlsxwriter when TALVORAN_XLSX is set;
 * otherwise every call fails with a not-built message. The constructor creates a hidden temporary
 * file beside the target and writes a bold, frozen header row. Each Add or AddBadLine then fills
 * the next row and widens the column widths it tracks. Close sets those widths, closes the
 * workbook and renames the temporary over the target. Only the first error is kept, and Add,
 * AddBadLine and Close then return false.
 */
#include "cli/xlsx_sheet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "model/figures.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/quoted_text.h"

#if TALVORAN_XLSX
#include <xlsxwriter.h>
#endif

namespace cli {

#if TALVORAN_XLSX

namespace {

constexpr std::size_t kInputs = std::size(model::kInputKeys);
// One column per input, one per figure, then the error column; kMaxWidth caps a column's width in
// characters.
constexpr std::size_t kColumns = kInputs + model::kFigureCount + 1;
constexpr std::size_t kMaxWidth = 80;
// A text cell takes at most 32767 bytes, and a character at most four of them.
constexpr std::size_t kMaxCellCharacters = 2000;
// The rows a sheet holds, the header's included.
constexpr std::size_t kMaxRows = 1048576;

// text cut after maxCharacters characters, ending in "…" where it was cut.
std::string Cut(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte not of the form 10xxxxxx starts a character. The post-increment compares before
        // counting, so Cut("abcd", 3) stops at i = 3 and gives "abc…", while "abc" passes whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == maxCharacters) {
            return std::string(text.substr(0, i)) + "…";
        }
    }
    return std::string(text);
}

// Same order as the columns Add and AddBadLine fill: inputs, each figure as "key (unit)", then the
// error column.
std::vector<std::string> HeaderTexts() {
    std::vector<std::string> texts;
    for (const model::InputKey& key : model::kInputKeys) {
        texts.emplace_back(key.key);
    }
    for (const model::FigureRow& figure : model::kFigures) {
        texts.push_back(std::string(figure.key) + " (" + std::string(figure.unit) + ")");
    }
    texts.emplace_back(kErrorKey);
    return texts;
}

}  // namespace

struct XlsxSheet::Workbook {
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
};

bool XlsxAvailable() {
    return true;
}

XlsxSheet::XlsxSheet(std::string path) : path_(std::move(path)), widths_(kColumns, 0) {
    const std::filesystem::path target(path_);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    // The name is ".NAME.tmp-XXXXXX" in the target's own folder ("." when it has none), so the
    // rename in Close stays on one file system. mkstemp replaces the X's and creates the file.
    std::string hidden(1, '.');
    hidden.append(target.filename().string()).append(".tmp-XXXXXX");
    std::string name = (folder / hidden).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error_ = model::MessageText(model::Message::kXlsxUnwritable,
                                    {{"file", path_}, {"reason", std::strerror(errno)}});
        return;
    }
    // The mode a new file of the user's gets, rather than mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    // From here on the destructor unlinks the temporary until Close has renamed it.
    temporary_ = name;
    workbook_ = std::make_unique<Workbook>();
    // A null book leaves sheet and bold null, so the check below reports either failure as lack of
    // memory.
    workbook_->book = workbook_new(temporary_.c_str());
    if (workbook_->book != nullptr) {
        workbook_->sheet = workbook_add_worksheet(workbook_->book, nullptr);
        workbook_->bold = workbook_add_format(workbook_->book);
    }
    if (workbook_->sheet == nullptr || workbook_->bold == nullptr) {
        error_ = model::MessageText(model::Message::kXlsxNoMemory, {{"file", path_}});
        return;
    }
    format_set_bold(workbook_->bold);
    worksheet_freeze_panes(workbook_->sheet, 1, 0);
    const std::vector<std::string> header = HeaderTexts();
    for (std::size_t column = 0; column < header.size(); ++column) {
        // A refused header cell returns with error_ set, so every later Add fails at RowFree.
        if (Refused(worksheet_write_string(workbook_->sheet, 0, lxw_col_t(column),
                                           header[column].c_str(), workbook_->bold))) {
            return;
        }
        widths_[column] = model::CharacterCount(header[column]);
    }
    row_ = 1;
}

XlsxSheet::~XlsxSheet() {
    // Close nulls book after workbook_close, so the workbook is freed here only when Close never
    // reached it.
    if (workbook_ && workbook_->book != nullptr) {
        lxw_workbook_free(workbook_->book);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

// Keeps the first message only. A row index out of range is reported as too many rows, kMaxRows -
// 1 data rows; any other status uses lxw_strerror's reason.
bool XlsxSheet::Refused(int status) {
    if (status == LXW_NO_ERROR) {
        return false;
    }
    if (error_.empty()) {
        error_ = status == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                     ? model::MessageText(model::Message::kXlsxTooManyRows,
                                          {{"file", path_}, {"rows", std::int64_t(kMaxRows - 1)}})
                     : model::MessageText(
                           model::Message::kXlsxUnwritable,
                           {{"file", path_},
                            {"reason", lxw_strerror(static_cast<lxw_error>(status))}});
    }
    return true;
}

bool XlsxSheet::Text(std::size_t column, std::string_view text) {
    // Every text comes shown already (a line's fields and the messages escape what is
    // not UTF-8 or a control), so escaping it again would double its backslashes.
    const std::string shown = Cut(text, kMaxCellCharacters);
    widths_[column] = std::max(widths_[column], model::CharacterCount(shown));
    return !Refused(worksheet_write_string(workbook_->sheet, lxw_row_t(row_), lxw_col_t(column),
                                           shown.c_str(), nullptr));
}

bool XlsxSheet::Number(std::size_t column, double value, std::size_t shownCharacters) {
    widths_[column] = std::max(widths_[column], shownCharacters);
    return !Refused(worksheet_write_number(workbook_->sheet, lxw_row_t(row_), lxw_col_t(column),
                                           value, nullptr));
}

bool XlsxSheet::RowFree() {
    // Rows run from 0, the header, to kMaxRows - 1, so row_ equal to kMaxRows means the sheet is
    // full. It is recorded like the library's own out-of-range refusal.
    if (row_ == kMaxRows) {
        Refused(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    }
    return error_.empty();
}

bool XlsxSheet::Add(const Calculation& calculation) {
    if (!RowFree()) {
        return false;
    }
    bool written = true;
    // Once a cell is refused, && skips the rest of the row's cells, yet row_ still advances.
    for (std::size_t i = 0; i < kInputs; ++i) {
        const std::int32_t value = calculation.input.*model::kInputKeys[i].field;
        written = written && Number(i, value, model::FormatInteger(value).size());
    }
    for (std::size_t i = 0; i < calculation.computed; ++i) {
        // The number the window shows, as CSV has it.
        const std::string text = model::FormatFigure(calculation.figures[i], U'.');
        // The figure is written with a point and read back, so the cell holds the rounded number
        // the window shows. Main leaves LC_NUMERIC in the C locale, so strtod reads the point. A
        // form that reads as infinite or NaN is kept as text.
        const double shown = std::strtod(text.c_str(), nullptr);
        written = written && (std::isfinite(shown) ? Number(kInputs + i, shown, text.size())
                                                   : Text(kInputs + i, text));
    }
    if (!calculation.failure.empty()) {
        written = written && Text(kColumns - 1, calculation.failure);
    }
    ++row_;
    return written;
}

bool XlsxSheet::AddBadLine(std::span<const std::string> fields, std::string_view message) {
    if (!RowFree()) {
        return false;
    }
    bool written = true;
    const auto columns = InputColumns(fields);
    for (std::size_t i = 0; i < kInputs; ++i) {
        const std::string& field = columns[i];
        if (field.empty()) {
            continue;
        }
        const auto value = model::ParseInteger(field);
        // A field becomes a number only when FormatInteger gives back exactly the text written.
        // Any other spelling stays text, and its length is the width either way.
        written = written && (value && model::FormatInteger(*value) == field
                                  ? Number(i, *value, field.size())
                                  : Text(i, field));
    }
    written = written && Text(kColumns - 1, message);
    ++row_;
    return written;
}

bool XlsxSheet::Close() {
    if (!error_.empty()) {
        return false;
    }
    for (std::size_t column = 0; column < kColumns; ++column) {
        // A little room beside the widest text, as a spreadsheet's own fitting leaves.
        const double width = double(std::min(widths_[column], kMaxWidth) + 2);
        worksheet_set_column(workbook_->sheet, lxw_col_t(column), lxw_col_t(column), width,
                             nullptr);
    }
    // workbook_close frees the workbook even when it fails, hence book is nulled at once.
    const lxw_error closed = workbook_close(workbook_->book);
    workbook_->book = nullptr;
    if (Refused(closed)) {
        return false;
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = model::MessageText(model::Message::kXlsxUnwritable,
                                    {{"file", path_}, {"reason", std::strerror(errno)}});
        return false;
    }
    // Cleared so the destructor does not unlink the finished file; rename replaced any earlier
    // target in one step.
    temporary_.clear();
    return true;
}

#else

struct XlsxSheet::Workbook {};

bool XlsxAvailable() {
    return false;
}

// The error exists from construction, so Run's batch path reports it before reading any input.
XlsxSheet::XlsxSheet(std::string path) : path_(std::move(path)) {
    error_ = model::MessageText(model::Message::kXlsxNotBuilt, {});
}

XlsxSheet::~XlsxSheet() = default;

bool XlsxSheet::Add(const Calculation&) {
    return false;
}

bool XlsxSheet::AddBadLine(std::span<const std::string>, std::string_view) {
    return false;
}

bool XlsxSheet::Close() {
    return false;
}

#endif

}  // namespace cli
