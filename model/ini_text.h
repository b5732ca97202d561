#pragma once

// INI text: reading and setting one key of one section, text in and text out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// The longest value text a read gives; a longer value is cut to this many bytes.
inline constexpr std::size_t kMaxIniValue = 2047;

// The value text of key in section within INI text, or "" when the section or key
// is missing. Reading rules, for text written by hand or by other programs:
// - lines end with CR LF, LF or a lone CR; a UTF-8 byte-order mark at the very
//   start is skipped;
// - blanks (space, tab, CR, VT, FF) around section names, key names and values
//   are ignored; a line whose first non-blank is ';' is a comment;
// - a line starting with '[' is a section header, its name running to the first
//   ']' (to the end of the line when there is none);
// - section and key names are compared without regard to ASCII letter case;
// - only the first section of a name counts, and in it the first line of a key;
// - a key line is "name=value" split at the first '='; a line without '=' is a
//   key with an empty value; lines before the first header belong to no section;
// - a name enclosed in a matching pair of double or single quotes loses them;
// - a value enclosed in a matching pair of double or single quotes loses them;
// - the value is cut to kMaxIniValue bytes.
// ReadIniValue("[Data]\r\nz4 = \"100\"\r\n", "data", "Z4") -> "100"
std::string ReadIniValue(std::string_view text, std::string_view section, std::string_view key);

// Whether two section or key names are one name as ReadIniValue compares them,
// without regard to ASCII letter case. SameIniName("Data", "DATA") -> true
bool SameIniName(std::string_view a, std::string_view b);

// A line of INI text: its number from 1, as an editor counts lines, and its text
// without the line end and the blanks around it.
struct IniLine {
    std::size_t number = 0;
    std::string_view text;
};

// The line of the first section of its name that speaks of key: the key's own line
// where the section has one, else the first line that starts with key followed by
// something other than a letter, digit, '_' or '=' ("spo1: 14", as other INI tools
// write keys). Nothing when no line speaks of it.
// FindIniKeyLine("[Data]\nkey: 14\n", "Data", "key") -> {2, "key: 14"}
std::optional<IniLine> FindIniKeyLine(std::string_view text, std::string_view section,
                                      std::string_view key);

// A key line of a section: the line, and the key's name as the reader takes it.
struct IniEntry {
    IniLine line;
    std::string_view name;
};

// The key lines of the first section of its name, in order, as ReadIniValue sees
// them. IniSectionEntries("[Data]\n\"z4\"=1\n", "data") -> {{{2, "\"z4\"=1"}, "z4"}}
std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section);

// Whether SetIniValue can write these names and this value so that they read back
// unchanged. It cannot for an empty or blank-edged section or key, a line end or
// NUL anywhere, ']' in the section, '=' in the key, a key starting with '[' or
// ';' or in matching quotes, or a value with blanks at its edges, in matching quotes or longer than
// kMaxIniValue.
bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value);

// The INI text with key in section set to value: the key's line is replaced where
// the key exists (the first such line of the first such section), the key is added
// after the section's last entry where it is missing, and the section is appended
// at the end where it is missing. Every other byte of text stays as it is; added
// lines end with CR LF, or with CR in a text that has lone CRs and no LF as its
// line ends. Returns nothing when !IsWritableIniEntry(section, key, value).
// SetIniValue("", "Data", "b", "100") -> "[Data]\r\nb=100\r\n"
// SetIniValue("[Data]\rb=1\r", "Data", "a", "5") -> "[Data]\rb=1\ra=5\r"
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

// Whether text is one the reader takes for an INI file rather than some other
// file: text without NUL bytes or other control characters (but tab, line feed,
// vertical tab, form feed and carriage return), with at least one section header.
// Letters may be UTF-8 or of a legacy code page such as Windows-1250 or ISO-8859-2:
// the reader takes them byte for byte, as it takes every file.
// IsIniText("[Data]\r\nz4=100\r\n") -> true, IsIniText("z4=100\r\n") -> false,
// IsIniText("[Data]\r\n; p\xF8\xEDklad\r\n") -> true (ISO-8859-2)
bool IsIniText(std::string_view text);

// Whether the bytes of a file are UTF-16 text: they start with a byte-order mark,
// FF FE or FE FF. Such a file is not INI text this program understands: reading it
// gives no values, and writing to it is refused, so that no UTF-8 line is ever
// added to it.
// IsUtf16Text("\xFF\xFE[\0D\0") -> true; IsUtf16Text("\xEF\xBB\xBF[Data]") -> false
bool IsUtf16Text(std::string_view bytes);

}  // namespace model
