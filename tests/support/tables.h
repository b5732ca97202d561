#pragma once

// What a test expects of the program's words, read from the model's tables, and the
// example garrison's expected figures, from tests/data/example.txt (compiled in as
// kExampleText, so that a test needs no file at run time). Tests build their
// expected lines from these instead of keeping copies of captions and units.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/calculation.h"
#include "model/figures.h"
#include "model/settings.h"
#include "tests/example_text.h"

namespace testsupport {

// A figure text's stand-in where example.txt has none for a row: the comparison
// fails and names the row, instead of a test reading past the end of a list.
inline constexpr std::string_view kMissing = "(no expected figure)";

// The example garrison and, by row of kFigures, the texts of its figures with a
// full stop; a row that example.txt lacks holds kMissing.
struct Example {
    model::TZadani input;
    std::vector<std::string> figures;
};

inline Example ReadExample(std::string_view contents) {
    std::map<std::string, std::string, std::less<>> values;
    std::istringstream file{std::string(contents)};
    std::string key, value;
    while (file >> key) {
        if (key.starts_with('#')) {
            std::getline(file, value);
        } else if (file >> value) {
            values[key] = value;
        }
    }
    const auto text = [&](std::string_view key) {
        const auto found = values.find(key);
        return found == values.end() ? std::string(kMissing) : found->second;
    };
    Example example;
    for (const model::InputKey& input : model::kInputKeys) {
        const std::string number = text(input.key);
        std::int32_t parsed = 0;  // a missing input: 0, and the figures will not match
        std::from_chars(number.data(), number.data() + number.size(), parsed);
        example.input.*input.field = parsed;
    }
    for (const model::FigureRow& row : model::kFigures) {
        example.figures.push_back(text(row.key));
    }
    return example;
}

inline const Example& TheExample() {
    static const Example example = ReadExample(kExampleText);
    return example;
}

// The name of a figure's result label in the main window: "lbl" and its key with a
// capital first letter. RowLabelName(kFigures[0]) -> "lblSypka"
inline std::string RowLabelName(const model::FigureRow& row) {
    std::string name = "lbl" + std::string(row.key);
    name[3] = char(name[3] - 'a' + 'A');
    return name;
}

// A figure text with decimal commas.
inline std::string WithComma(std::string text) {
    for (char& c : text) {
        c = c == '.' ? ',' : c;
    }
    return text;
}

// A result row's line from its table row: caption, three spaces, the figure's text,
// a space and the unit. LineOf(3, "4.8") -> the cistern's line
inline std::string LineOf(std::size_t row, std::string_view figure) {
    if (row >= std::size(model::kFigures)) {
        return "(no row " + std::to_string(row) + ")";
    }
    const model::FigureRow& r = model::kFigures[row];
    return std::string(r.caption) + "   " + std::string(figure) + " " + std::string(r.unit);
}

// The lines of figure texts given in row order; a list longer or shorter than the
// table gives a line that tells so.
inline std::vector<std::string> LinesOf(const std::vector<std::string>& figures) {
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < figures.size(); ++row) {
        lines.push_back(LineOf(row, figures[row]));
    }
    for (std::size_t row = figures.size(); row < std::size(model::kFigures); ++row) {
        lines.push_back(LineOf(row, kMissing));
    }
    return lines;
}

// The example's lines, with a full stop or with decimal commas.
inline std::vector<std::string> ExampleLines(char separator = '.') {
    std::vector<std::string> figures = TheExample().figures;
    if (separator == ',') {
        for (std::string& figure : figures) {
            figure = WithComma(figure);
        }
    }
    return LinesOf(figures);
}

// The inputs in the window's words, as the copied text's first line has them:
// each caption, a space and the value, "%" after the share, ", " between.
inline std::string InputLineOf(const model::TZadani& input) {
    std::string line;
    for (const model::InputKey& key : model::kInputKeys) {
        line += (line.empty() ? "" : ", ") + std::string(key.caption) + " " +
                std::to_string(input.*key.field) + (key.field == &model::TZadani::Podil ? "%" : "");
    }
    return line;
}

// The settings file that a save of s into a new file writes: "[Data]" and each key
// of the table with its value, in table order, with CR LF line ends.
inline std::string IniFileOf(const model::TNastaveni& s) {
    std::string text = "[Data]\r\n";
    for (const model::SettingsKey& key : model::kSettingsKeys) {
        text += std::string(key.name) + "=" + std::to_string(s.*key.field) + "\r\n";
    }
    return text;
}

}  // namespace testsupport
