/*
 * Batch turns each line of batch input into a BatchOutput: Line and OverlongLine count the line,
 * then Result treats it as skipped, bad or a garrison. A garrison is calculated with the shared
 * settings plus the line's own overrides, then formatted or handed to the sheet set by WriteTo.
 * RunBatch writes the header, opens each input in turn and calls StartFile before its lines, so
 * numbering restarts per input. ReadLines splits raw read() chunks into lines and caps their
 * length, and BatchWriter writes each result to out, flushes out before any message on err, and
 * keeps a sheet's fatal error.
 */
#include "cli/batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"
#include "model/messages.h"

namespace cli {

Batch::Batch(Format format, const model::TNastaveni& settings, char32_t separator,
             bool decimalComma)
    : format_(format),
      settings_(settings),
      separator_(separator),
      dialect_(decimalComma ? kCsvComma : kCsvPoint) {}

std::string Batch::Header() const {
    // The header is left out when rows go to a sheet, so WriteTo must be called before RunBatch
    // asks for the header.
    return format_ == Format::kCsv && sheet_ == nullptr ? CsvHeader(dialect_) : std::string();
}

void Batch::StartFile(std::string_view name) {
    // number_ restarts at 0 so the next Line is numbered 1; an empty file_ leaves the file name
    // out of messages.
    file_ = std::string(name);
    number_ = 0;
}

BatchOutput Batch::Line(std::string_view line) {
    // Counted before any reading, so skipped and bad lines keep later numbers in step with the
    // input.
    ++number_;
    // Only on a file's first line are the mark's three bytes removed before ReadBatchLine sees the
    // line.
    if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);
    }
    // Input is read as JSON exactly when the output format is JSON; the last argument is true only
    // for a file's first line.
    const BatchLine read = ReadBatchLine(line, format_ == Format::kJson, number_ == 1);
    return Result(read);
}

BatchOutput Batch::OverlongLine() {
    // The overlong text itself is never seen; only the count advances, and the message quotes
    // kMaxBatchLine.
    ++number_;
    return Result(BadLine{
        model::MessageText(model::Message::kLineTooLong, {{"bytes", kMaxBatchLine}})});
}

BatchOutput Batch::Result(const BatchLine& line) {
    if (std::holds_alternative<SkippedLine>(line)) {
        // A skipped line writes nothing on either stream and records no failure.
        return {};
    }
    // Builds the err message from the current line number, with the file name only when StartFile
    // was given one.
    const auto where = [this](const std::string& message) {
        return file_.empty() ? model::MessageText(model::Message::kLineAt,
                                                  {{"line", number_}, {"message", message}})
                             : model::MessageText(model::Message::kFileLineAt,
                                                  {{"file", file_},
                                                   {"line", number_},
                                                   {"message", message}});
    };
    if (const auto* bad = std::get_if<BadLine>(&line)) {
        if (sheet_ != nullptr) {
            // With a sheet nothing goes to out; a sheet error becomes fatal, which stops the run
            // in BatchWriter.
            return {{}, where(bad->message),
                    sheet_->AddBadLine(bad->fields, bad->message) ? "" : sheet_->error()};
        }
        switch (format_) {
            case Format::kCsv:
                return {BadCsvRow(bad->fields, bad->message, dialect_), where(bad->message)};
            case Format::kJson:
                return {nlohmann::ordered_json{{"radek", number_},
                                               {std::string(kErrorKey), bad->message}}
                                .dump() +
                            "\n",
                        where(bad->message)};
            case Format::kText:
                break;
        }
        // In text the message goes to out, followed by an empty line, and the same message also
        // goes to err.
        return {where(bad->message) + "\n\n", where(bad->message)};
    }
    const auto& garrison = std::get<BatchGarrison>(line);
    // A copy for each line, so one line's overrides never carry into the next.
    model::TNastaveni settings = settings_;
    ApplySettings(settings, garrison.overrides);
    const Calculation calculation = Calculate(settings, garrison.input);
    // A failed calculation is still formatted and written; its message alone marks the failure.
    const std::string failed = calculation.failure.empty() ? "" : where(calculation.failure);
    if (sheet_ != nullptr) {
        return {{}, failed, sheet_->Add(calculation) ? "" : sheet_->error()};
    }
    BatchOutput output{FormatCalculation(calculation, format_, separator_, dialect_), {}};
    if (format_ == Format::kText) {
        output.out += '\n';
    }
    output.message = failed;
    return output;
}

namespace {

class BatchWriter {
  public:
    BatchWriter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    // False once the output cannot be written.
    bool Write(const BatchOutput& output) {
        // A fatal error wins: this output's out text is not written.
        if (!output.fatal.empty()) {
            fatal_ = output.fatal;
            return false;
        }
        if (!output.out.empty() &&
            std::fwrite(output.out.data(), 1, output.out.size(), out_) != output.out.size()) {
            return false;
        }
        if (!output.message.empty()) {
            // failed_ only records that some line gave a message, which RunBatch turns into
            // kCalculationFailed.
            failed_ = true;
            // The results before the message are shown before it on a terminal.
            if (!Flush()) {
                return false;
            }
            std::fprintf(err_, "talvoran-calc: %s\n", output.message.c_str());
        }
        return true;
    }

    // ferror also reports an error left by an earlier fwrite into the stream's buffer.
    bool Flush() { return std::fflush(out_) == 0 && !std::ferror(out_); }

    bool failed() const { return failed_; }

    // Why the last Write failed when it was not standard output's fault.
    const std::string& fatal() const { return fatal_; }

  private:
    std::FILE* out_;
    std::FILE* err_;
    bool failed_ = false;
    std::string fatal_;
};

void Say(std::FILE* err, const std::string& message) {
    std::fprintf(err, "talvoran-calc: %s\n", message.c_str());
}

int OutputFailed(std::FILE* err, int error) {
    Say(err, model::MessageText(model::Message::kOutputUnwritable,
                                {{"reason", std::strerror(error)}}));
    return kFileError;
}

int WriteFailed(const BatchWriter& writer, std::FILE* err, int error) {
    // An empty fatal means out itself failed, so errno describes why.
    if (writer.fatal().empty()) {
        return OutputFailed(err, error);
    }
    Say(err, writer.fatal());
    return kFileError;
}

// The lines of one input, to its end. kComputed, or kFileError when the input could
// not be read (said on err; the caller goes on with the next input) or the output
// not written (outputFailed is then set).
int ReadLines(Batch& batch, BatchWriter& writer, int input, std::string_view name,
              std::FILE* err, bool& outputFailed) {
    // errno is read when the lambda runs, right after the failing Flush or Write.
    const auto outputFailure = [&] {
        outputFailed = true;
        return WriteFailed(writer, err, errno);
    };
    std::string pending;  // the start of a line whose end is not read yet
    // Set once the current line passes kMaxBatchLine; its bytes are dropped until its "\n", but it
    // still counts as a line.
    bool overlong = false;
    const auto finishLine = [&](std::string_view line) {
        const bool written = writer.Write(overlong ? batch.OverlongLine() : batch.Line(line));
        overlong = false;
        return written;
    };
    char buffer[65536];
    for (;;) {
        // Flushing before each read, which may block on a pipe or terminal, shows the results
        // already computed first.
        if (!writer.Flush()) {
            return outputFailure();
        }
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string reason = std::strerror(errno);
            Say(err, name.empty() ? model::MessageText(model::Message::kInputUnreadable,
                                                       {{"reason", reason}})
                                  : model::MessageText(model::Message::kFileUnreadable,
                                                       {{"file", name}, {"reason", reason}}));
            // A partial line still pending is dropped; the lines before it have already been
            // written.
            return kFileError;
        }
        if (n == 0) {
            break;
        }
        std::string_view chunk(buffer, static_cast<std::size_t>(n));
        for (;;) {
            const std::size_t end = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, end);
            // Counts the line's bytes across chunks, e.g. 65000 pending plus 600 more gives 65600
            // > 65536, so the line is reported as overlong when its "\n" arrives.
            if (!overlong && pending.size() + piece.size() > kMaxBatchLine) {
                overlong = true;
                pending.clear();
            }
            if (end == std::string_view::npos) {
                // Without a "\n" in the rest of the chunk, the partial line waits for the next
                // read.
                if (!overlong) {
                    pending.append(piece);
                }
                break;
            }
            bool written = false;
            // A line wholly inside one chunk is passed as a view into buffer, without copying.
            if (pending.empty()) {
                written = finishLine(piece);
            } else {
                pending.append(piece);
                written = finishLine(pending);
                pending.clear();
            }
            if (!written) {
                return outputFailure();
            }
            // When the chunk ends with "\n", the next search finds nothing in the empty view and
            // the loop breaks with nothing pending.
            chunk.remove_prefix(end + 1);
        }
    }
    // The last line may have no "\n".
    if ((!pending.empty() || overlong) && !finishLine(pending)) {
        return outputFailure();
    }
    return kComputed;
}

}  // namespace

int RunBatch(Batch& batch, std::span<const std::string> files, int standardInput,
             std::FILE* out, std::FILE* err) {
    BatchWriter writer(out, err);
    if (!writer.Write({batch.Header(), {}})) {
        return WriteFailed(writer, err, errno);
    }
    const std::string kStandardInput = "-";
    const std::span<const std::string> inputs =
        files.empty() ? std::span<const std::string>(&kStandardInput, 1) : files;
    bool unreadable = false;
    for (const std::string& file : inputs) {
        const bool isStandardInput = file == kStandardInput;
        // Standard input is named in messages only among files.
        batch.StartFile(isStandardInput && files.size() <= 1 ? std::string_view() : file);
        int input = standardInput;
        if (!isStandardInput) {
            // O_CLOEXEC keeps the descriptor from passing to any program this process starts.
            input = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (input < 0) {
                Say(err, model::MessageText(model::Message::kFileUnreadable,
                                            {{"file", file}, {"reason", std::strerror(errno)}}));
                unreadable = true;
                continue;
            }
        }
        bool outputFailed = false;
        const int status = ReadLines(batch, writer, input, isStandardInput ? "" : file, err,
                                     outputFailed);
        // Only descriptors opened here are closed; standardInput stays open.
        if (!isStandardInput) {
            ::close(input);
        }
        // An output failure stops the run at once; an unreadable input does not.
        if (outputFailed) {
            return status;
        }
        unreadable = unreadable || status == kFileError;
    }
    if (!writer.Flush()) {
        return WriteFailed(writer, err, errno);
    }
    // An unreadable input outranks failed lines, e.g. one missing file and one failed calculation
    // give kFileError.
    return unreadable ? kFileError : writer.failed() ? kCalculationFailed : kComputed;
}

}  // namespace cli
