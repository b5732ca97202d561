#include "model/ini_text.h"

#include <algorithm>
#include <vector>

namespace model {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

namespace {

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

enum class LineKind { kBlank, kComment, kHeader, kEntry };

struct Line {
    std::size_t begin = 0;        // first byte of the line
    std::size_t content_end = 0;  // where its line end (CR LF, LF or CR) starts
    std::size_t end = 0;  // past its line end; equals content_end on a last line without one
    LineKind kind = LineKind::kBlank;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // entry value, trimmed, still quoted
};

// Splits INI text into classified lines.
class LineScanner {
  public:
    explicit LineScanner(std::string_view text)
        : text_(text), pos_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.begin = pos_;
        const std::size_t brk = text_.find_first_of("\r\n", pos_);
        if (brk == std::string_view::npos) {
            line.content_end = line.end = text_.size();
        } else {
            line.content_end = brk;
            line.end = text_.compare(brk, 2, "\r\n") == 0 ? brk + 2 : brk + 1;
        }
        pos_ = line.end;
        Classify(Trim(text_.substr(line.begin, line.content_end - line.begin)), line);
        return true;
    }

  private:
    static void Classify(std::string_view trimmed, Line& line) {
        line.name = line.value = {};
        if (trimmed.empty()) {
            line.kind = LineKind::kBlank;
        } else if (trimmed.front() == ';') {
            line.kind = LineKind::kComment;
        } else if (trimmed.front() == '[') {
            line.kind = LineKind::kHeader;
            const std::string_view rest = trimmed.substr(1);
            line.name = Trim(rest.substr(0, rest.find(']')));
        } else {
            line.kind = LineKind::kEntry;
            const std::size_t eq = trimmed.find('=');
            // "spo1"=14 names spo1, as other INI tools may write a key.
            line.name = Unquote(Trim(trimmed.substr(0, eq)));
            if (eq != std::string_view::npos) {
                line.value = Trim(trimmed.substr(eq + 1));
            }
        }
    }

    std::string_view text_;
    std::size_t pos_;
};

// Lines added to a file end as its own lines do where they all end with a lone CR,
// so that such a file does not become one of mixed line ends.
std::string_view AddedLineEnd(std::string_view text) {
    return text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos
               ? "\r"
               : "\r\n";
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsWritableName(std::string_view name) {
    return !name.empty() && Trim(name).size() == name.size() && !HasLineBreakOrNul(name);
}

// Where key stands in the first section of its name: the reader and the writer
// both find it by this one scan, so that a written key is found again by exactly
// the same rules.
struct KeyPlace {
    std::optional<Line> key;   // the key's first line in the section
    std::optional<Line> last;  // the section's header or last entry: where a missing key goes
};

KeyPlace FindKey(std::string_view text, std::string_view section, std::string_view key) {
    LineScanner scanner(text);
    Line line;
    KeyPlace place;
    bool in_section = false;
    while (scanner.Next(line)) {
        if (line.kind == LineKind::kHeader) {
            if (in_section) {
                break;
            }
            in_section = SameIniName(line.name, section);
            if (in_section) {
                place.last = line;
            }
        } else if (in_section && line.kind == LineKind::kEntry) {
            if (SameIniName(line.name, key)) {
                place.key = line;
                break;
            }
            place.last = line;
        }
    }
    return place;
}

// A byte that no text file holds: a C0 control other than tab, line feed, vertical
// tab, form feed and carriage return, or DEL. Bytes from 0x80 up are letters, of UTF-8
// or of a legacy code page such as Windows-1250 or ISO-8859-2, which the reader takes
// byte for byte as the desktop does.
bool IsBinaryByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\v' && byte != '\f' &&
            byte != '\r') ||
           byte == 0x7F;
}

}  // namespace

std::string ReadIniValue(std::string_view text, std::string_view section, std::string_view key) {
    const KeyPlace place = FindKey(text, section, key);
    return place.key ? std::string(Unquote(place.key->value).substr(0, kMaxIniValue))
                     : std::string();
}

std::optional<IniLine> FindIniKeyLine(std::string_view text, std::string_view section,
                                      std::string_view key) {
    LineScanner scanner(text);
    Line line;
    bool in_section = false;
    std::optional<IniLine> lookalike;
    for (std::size_t number = 1; scanner.Next(line); ++number) {
        if (line.kind == LineKind::kHeader) {
            if (in_section) {
                break;
            }
            in_section = SameIniName(line.name, section);
            continue;
        }
        if (!in_section || line.kind != LineKind::kEntry) {
            continue;
        }
        const std::string_view trimmed = Trim(text.substr(line.begin, line.content_end - line.begin));
        if (SameIniName(line.name, key)) {
            return IniLine{number, trimmed};
        }
        const char next = trimmed.size() > key.size() ? trimmed[key.size()] : '=';
        const bool name_character = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
                                    (next >= '0' && next <= '9') || next == '_' || next == '=';
        if (!lookalike && SameIniName(trimmed.substr(0, key.size()), key) && !name_character) {
            lookalike = IniLine{number, trimmed};
        }
    }
    return lookalike;
}

std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section) {
    LineScanner scanner(text);
    Line line;
    bool in_section = false;
    std::vector<IniEntry> entries;
    for (std::size_t number = 1; scanner.Next(line); ++number) {
        if (line.kind == LineKind::kHeader) {
            if (in_section) {
                break;
            }
            in_section = SameIniName(line.name, section);
        } else if (in_section && line.kind == LineKind::kEntry) {
            entries.push_back(
                {{number, Trim(text.substr(line.begin, line.content_end - line.begin))}, line.name});
        }
    }
    return entries;
}

bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value) {
    return IsWritableName(section) && section.find(']') == std::string_view::npos &&
           IsWritableName(key) && Unquote(key).size() == key.size() &&
           key.find('=') == std::string_view::npos && key.front() != '[' &&
           key.front() != ';' && !HasLineBreakOrNul(value) && Trim(value).size() == value.size() &&
           Unquote(value).size() == value.size() && value.size() <= kMaxIniValue;
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
    if (!IsWritableIniEntry(section, key, value)) {
        return std::nullopt;
    }
    const KeyPlace place = FindKey(text, section, key);
    if (place.key) {
        // The file's own spelling of the key stays; only the line's text changes,
        // its line end and every other byte are kept.
        std::string result;
        result.reserve(text.size() + value.size() + key.size() + 1);
        result.append(text.substr(0, place.key->begin));
        result.append(place.key->name);
        result += '=';
        result.append(value);
        result.append(text.substr(place.key->content_end));
        return result;
    }

    const std::string_view line_end = AddedLineEnd(text);
    std::string added;
    if (!place.last) {
        added.append("[").append(section).append("]").append(line_end);
    }
    added.append(key).append("=").append(value).append(line_end);

    const std::size_t at = place.last ? place.last->end : text.size();
    const std::size_t body_start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // A last line without a line end gets one, or the added line would join it.
    const bool needs_break =
        at > body_start && at == text.size() && text.back() != '\n' && text.back() != '\r';
    std::string result;
    result.reserve(text.size() + added.size() + 2);
    result.append(text.substr(0, at));
    if (needs_break) {
        result.append(line_end);
    }
    result.append(added);
    result.append(text.substr(at));
    return result;
}

bool IsIniText(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), IsBinaryByte)) {
        return false;
    }
    LineScanner scanner(text);
    Line line;
    while (scanner.Next(line)) {
        if (line.kind == LineKind::kHeader) {
            return true;
        }
    }
    return false;
}

bool IsUtf16Text(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

}  // namespace model
