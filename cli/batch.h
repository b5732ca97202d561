#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch_line.h"
#include "cli/calculation_output.h"
#include "cli/xlsx_sheet.h"
#include "model/settings.h"

namespace cli {

// The longest line of batch input read, in bytes without its "\n"; a longer one
// is a bad line.
inline constexpr std::size_t kMaxBatchLine = 65536;

// What one line of batch input gives.
struct BatchOutput {
    std::string out;      // for standard output; empty for a skipped line
    std::string message;  // for standard error, "řádek N: …" (with the file among files);
                          // empty when the line succeeded
    std::string fatal = {};  // why the run stops: its result cannot be written; usually empty
};

// Batch mode, one input line after another, numbered from 1.
class Batch {
  public:
    // settings apply to every line, each line's own on top; separator is for text;
    // decimalComma writes CSV in kCsvComma rather than kCsvPoint.
    Batch(Format format, const model::TNastaveni& settings, char32_t separator,
          bool decimalComma = false);

    // What goes before the first result: the CSV header, nothing in other formats.
    std::string Header() const;

    // The lines that follow are those of the file name, numbered from 1 again; an
    // empty name (standard input alone) is not named in messages.
    void StartFile(std::string_view name);

    // From now on each line's row goes into sheet (which outlives the batch) instead
    // of standard output.
    void WriteTo(XlsxSheet& sheet) { sheet_ = &sheet; }

    // The next line, without its "\n". A garrison gives FormatCalculation of it
    // (an empty line after it in text), and the line number and error box message
    // when it failed. A bad line gives BadCsvRow, {"radek":N,"chyba":"…"}
    // in JSON, or "řádek N: …" and an empty line in text. A UTF-8 byte-order mark
    // at the start of a file's first line is skipped. Only a file's first line may be a header
    // of words: a later one is a bad line, so that output rows stay in step with
    // the input's lines.
    BatchOutput Line(std::string_view line);

    // The next line, which was longer than kMaxBatchLine: a bad line.
    BatchOutput OverlongLine();

  private:
    BatchOutput Result(const BatchLine& line);

    Format format_;
    model::TNastaveni settings_;
    char32_t separator_;
    CsvDialect dialect_;
    XlsxSheet* sheet_ = nullptr;
    std::string file_;
    std::size_t number_ = 0;
};

// Runs batch over the lines of files in turn, each read to its end ("-" and an
// empty list: the descriptor standardInput), writing to out and err (each message
// after "talvoran-calc: "). out is flushed whenever reading may wait, so a result
// is out before the next line is waited for. Returns kComputed, kCalculationFailed
// when any line failed, or kFileError when a file could not be read (said, and the
// run goes on with the next) or the output written (the run stops there).
int RunBatch(Batch& batch, std::span<const std::string> files, int standardInput,
             std::FILE* out, std::FILE* err);

}  // namespace cli
