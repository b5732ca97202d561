// Feeds arbitrary bytes to the INI reader and writer and to ParseInteger, and checks
// what must hold for any file a user or another program may leave: reading ends,
// values are bounded, writing one key changes no other, every line the write did
// not mean to change stays byte for byte (comments and unknown sections included),
// and any name or value the writer takes reads back unchanged.

#include <array>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_text.h"
#include "model/number_text.h"

namespace {

constexpr const char* kKeys[] = {"vel1", "vel2", "spo1", "spo2", "cep1", "cep2",
                                 "obd",  "z1",   "z2",   "z3",   "z4"};
constexpr const char* kSections[] = {"Data", "Jinde"};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckParseInteger(std::string_view text) {
    if (const std::optional<std::int32_t> value = model::ParseInteger(text)) {
        Check(model::ParseInteger(model::FormatInteger(*value)) == value);
    }
}

using Values = std::array<std::array<std::string, std::size(kKeys)>, std::size(kSections)>;

Values ReadAll(std::string_view text) {
    Values values;
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            values[s][k] = model::ReadIniValue(text, kSections[s], kKeys[k]);
        }
    }
    return values;
}

// One line of a text and the line end after it: CR LF, LF, a lone CR, or none on a
// last line. Split here on its own, as the writer's own scan is what is checked.
struct Line {
    std::string_view content;
    std::string_view end;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t at = text.find_first_of("\r\n");
        if (at == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const std::size_t end_size = text.substr(at, 2) == "\r\n" ? 2 : 1;
        lines.push_back({text.substr(0, at), text.substr(at, end_size)});
        text.remove_prefix(at + end_size);
    }
    return lines;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool SameLines(const std::vector<Line>& a, std::size_t a_from, const std::vector<Line>& b,
               std::size_t b_from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!(a[a_from + i] == b[b_from + i])) {
            return false;
        }
    }
    return true;
}

// after is old with one block of lines put in at some line boundary, and no other
// change. Where the block may go is bounded by the lines both share at the start
// and at the end, so that the check stays linear.
bool IsInsertion(const std::vector<Line>& old, const std::vector<Line>& after,
                 const std::vector<Line>& block, bool only_at_end) {
    if (after.size() != old.size() + block.size()) {
        return false;
    }
    std::size_t prefix = 0;
    while (prefix < old.size() && old[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < old.size() &&
           old[old.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t first = only_at_end ? old.size() : old.size() - suffix;
    for (std::size_t at = first; at <= prefix; ++at) {
        if (SameLines(after, at, block, 0, block.size())) {
            return true;
        }
    }
    return false;
}

// Byte for byte, the write changed only what it meant to: the key's own line, which
// keeps its line end and the file's spelling of the key, or the added lines (the
// section header where it was missing, then the key), which end as the file's lines
// do where they all end with a lone CR and with CR LF otherwise; a last line without
// a line end may gain one when lines go after it. A UTF-8 byte-order mark stays.
void CheckOnlyIntendedLines(std::string_view text, std::string_view after, std::string_view section,
                            std::string_view key, std::string_view value) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    Check(text.starts_with(kMark) == after.starts_with(kMark));
    if (text.starts_with(kMark)) {
        text.remove_prefix(kMark.size());
        after.remove_prefix(kMark.size());
    }
    const std::vector<Line> old = Lines(text);
    const std::vector<Line> now = Lines(after);

    if (now.size() == old.size()) {
        std::size_t changed = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (!(old[i] == now[i])) {
                ++changed;
                at = i;
            }
        }
        // Also a value written over the same value changes nothing.
        if (changed == 0) {
            Check(text == after);
            return;
        }
        Check(changed == 1);
        Check(now[at].end == old[at].end);
        const std::string suffix = "=" + std::string(value);
        Check(now[at].content.ends_with(suffix));
        const std::string_view name =
            now[at].content.substr(0, now[at].content.size() - suffix.size());
        Check(EqualNoCase(name, key));
        // The key keeps the file's spelling, taken from the old line's name.
        Check(old[at].content.substr(0, old[at].content.find('=')).find(name) !=
              std::string_view::npos);
        return;
    }

    const bool cr_only =
        text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos;
    const std::string_view end = cr_only ? "\r" : "\r\n";
    const std::string header = "[" + std::string(section) + "]";
    const std::string entry = std::string(key) + "=" + std::string(value);
    for (const bool with_header : {false, true}) {
        std::vector<Line> block;
        if (with_header) {
            block.push_back({header, end});
        }
        block.push_back({entry, end});
        if (IsInsertion(old, now, block, false)) {
            return;
        }
        if (!old.empty() && old.back().end.empty()) {
            std::vector<Line> ended = old;
            ended.back().end = end;
            if (IsInsertion(ended, now, block, true)) {
                return;
            }
        }
    }
    Check(false);
}

// Sets one key and checks that it reads back, that every other key reads as before,
// and that no other byte changed.
void CheckWrite(std::string_view text, const Values& before, const char* section, const char* key) {
    const std::optional<std::string> after = model::SetIniValue(text, section, key, "-123");
    Check(after.has_value());
    Check(model::ReadIniValue(*after, section, key) == "-123");
    CheckOnlyIntendedLines(text, *after, section, key, "-123");
    const Values now = ReadAll(*after);
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            const bool changed =
                std::string_view(kSections[s]) == section && std::string_view(kKeys[k]) == key;
            Check(changed || now[s][k] == before[s][k]);
        }
    }
}

// Names and values the writer takes read back unchanged; the ones it refuses,
// IsWritableIniEntry refuses too.
void CheckEntry(std::string_view section, std::string_view key, std::string_view value) {
    const std::optional<std::string> after = model::SetIniValue("", section, key, value);
    Check(after.has_value() == model::IsWritableIniEntry(section, key, value));
    Check(!after || model::ReadIniValue(*after, section, key) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParseInteger(text);
    const Values before = ReadAll(text);
    for (const std::string& value : before[0]) {
        Check(value.size() <= model::kMaxIniValue);
        CheckParseInteger(value);
    }
    CheckWrite(text, before, "Data", "z4");
    CheckWrite(text, before, "Data", "new");
    CheckWrite(text, before, "Nova", "z4");
    CheckEntry("Data", "z4", text);
    CheckEntry("Data", text, "1");
    CheckEntry(text, "z4", "1");
    return 0;
}
