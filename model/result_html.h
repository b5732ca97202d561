#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/calculation.h"

namespace model {

// One calculation as an HTML table, which spreadsheets and word processors paste
// as cells: InputLine as the table's caption, then a row of two cells for each
// figure, its caption (kFigures) and FigureText, in row order; then failure, when
// it is not empty, in a row of one cell across both columns. Texts are escaped for HTML;
// the document says it is UTF-8. figures as for ResultText.
// ResultHtml({100, 20, 10, 15}, {0.1}, U',') -> "…<table><caption>Počet lidí: 100, …</caption>
// <tr><td>(the first row's caption)</td><td>0,1 hex</td></tr></table>…"
std::string ResultHtml(const TZadani& input, std::span<const double> figures, char32_t separator,
                       std::string_view failure = {});

}  // namespace model
