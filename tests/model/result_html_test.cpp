#include "model/result_html.h"

#include "model/calculation.h"
#include "model/figures.h"
#include "tests/support/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<double> Figures(const model::TZadani& input) {
    std::vector<double> figures;
    model::Spocitej({}, input, [&](model::Figure, double value) { figures.push_back(value); });
    return figures;
}

// A row of the table: the caption, then the figure's text, a space and the unit.
std::string Row(std::size_t row, const std::string& figure) {
    const model::FigureRow& r = model::kFigures[row];
    return "<tr><td>" + std::string(r.caption) + "</td><td>" + figure + " " + std::string(r.unit) +
           "</td></tr>\n";
}

const std::string kHead = "<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n";
const std::string kTail = "</table>\n</body></html>\n";

// The example garrison (100 people, 20 horses, 10 weeks, share 15) with the
// default settings: a row of caption and figure with unit for each line of the
// window, the inputs as the table's caption.
TEST(ResultHtml, ExampleGarrisonAsATableOfTwoColumns) {
    const testsupport::Example& example = testsupport::TheExample();
    std::string rows;
    for (std::size_t row = 0; row < example.figures.size(); ++row) {
        rows += Row(row, testsupport::WithComma(example.figures[row]));
    }
    EXPECT_EQ(model::ResultHtml(example.input, Figures(example.input), U','),
              kHead + "<caption>" + testsupport::InputLineOf(example.input) + "</caption>\n" +
                  rows + kTail);
}

// A failed calculation: the rows computed, then the message across both columns,
// its markup characters escaped.
TEST(ResultHtml, StopsWhereTheCalculationStoppedWithTheMessageEscaped) {
    const model::TZadani input{-100, -20, -30, 15};
    std::vector<double> figures = Figures(input);
    figures.resize(1);
    EXPECT_EQ(model::ResultHtml(input, figures, U'.', "a < b & \"c\" > d"),
              kHead + "<caption>" + testsupport::InputLineOf(input) + "</caption>\n" +
                  Row(0, "0.4") +
                  "<tr><td colspan=\"2\">a &lt; b &amp; &quot;c&quot; &gt; d</td></tr>\n" +
                  kTail);
}

}  // namespace
