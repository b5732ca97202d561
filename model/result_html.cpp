/*
 * Builds one calculation as an HTML table that pastes as cells. InputLine becomes the caption, and
 * each figure gets a row holding its caption and FigureText. The failure, when given, gets a
 * closing row across both columns. Every text goes through a local escaper first, so a cell's
 * words match ResultText exactly, apart from entities.
 */
#include "model/result_html.h"

#include "model/figures.h"
#include "model/result_text.h"

namespace model {

namespace {

// Works byte by byte. This leaves UTF-8 letters whole, since every byte of a multibyte sequence is
// 0x80 or above and never matches one of the four ASCII characters.
std::string Escaped(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

}  // namespace

std::string ResultHtml(const TZadani& input, std::span<const double> figures, char32_t separator,
                       std::string_view failure) {
    // Without the charset a spreadsheet may read the Czech letters as Latin-1.
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n<caption>" +
                       Escaped(InputLine(input)) + "</caption>\n";
    // Stops at the shorter of figures and kFigureCount. Three figures from a failed calculation
    // give three rows, and a twelfth figure is dropped.
    for (std::size_t row = 0; row < figures.size() && row < kFigureCount; ++row) {
        const auto figure = Figure(row);
        html += "<tr><td>" + Escaped(RowOf(figure).caption) + "</td><td>" +
                Escaped(FigureText(figure, figures[row], separator)) + "</td></tr>\n";
    }
    if (!failure.empty()) {
        html += "<tr><td colspan=\"2\">" + Escaped(failure) + "</td></tr>\n";
    }
    return html + "</table>\n</body></html>\n";
}

}  // namespace model
