/*
 * Checks that the model's result text matches the expected table text: the inputs' line, one line
 * per computed figure, and, after a failed calculation, its message. Figures runs the real
 * calculation and collects each reported value in order, so these tests follow the calculation's
 * own output.
 */
#include "model/figures.h"
#include "model/result_text.h"

#include "model/calculation.h"
#include "tests/support/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The example garrison with the default settings, as the window shows it: the
// inputs' line, then a line for each figure.
std::string ExampleText(char separator) {
    std::string text = testsupport::InputLineOf(testsupport::TheExample().input) + "\n";
    for (const std::string& line : testsupport::ExampleLines(separator)) {
        text += line + "\n";
    }
    return text;
}

std::vector<double> Figures(const model::TZadani& input) {
    std::vector<double> figures;
    // The callback appends each figure in the order the calculation reports it, ignoring which
    // figure it is.
    model::Spocitej({}, input, [&](model::Figure, double value) { figures.push_back(value); });
    return figures;
}

TEST(ResultText, ExampleGarrisonWithEitherSeparator) {
    const model::TZadani& input = testsupport::TheExample().input;
    EXPECT_EQ(model::ResultText(input, Figures(input), U'.'), ExampleText('.'));
    EXPECT_EQ(model::ResultText(input, Figures(input), U','), ExampleText(','));
}

// A failed calculation: the lines computed before the failure, then its message.
TEST(ResultText, StopsWhereTheCalculationStopped) {
    const model::TZadani input{-100, -20, -30, 15};
    std::vector<double> figures = Figures(input);
    // Keeping only the first three values stands in for a calculation that stopped after its third
    // line.
    figures.resize(3);
    const std::string inputs = testsupport::InputLineOf(input) + "\n";
    EXPECT_EQ(model::ResultText(input, figures, U'.', "Invalid floating point operation."),
              inputs + testsupport::LineOf(0, "0.4") + "\n" + testsupport::LineOf(1, "-0.7") +
                  "\n" + testsupport::LineOf(2, "-0.6") + "\n" +
                  "Invalid floating point operation.\n");
    // With no figures and no message, only the inputs' line remains.
    EXPECT_EQ(model::ResultText(input, {}, U'.'), inputs);
}

TEST(ResultText, LinesAndShareLabel) {
    using model::Figure;
    EXPECT_EQ(model::ResultLine(Figure::Cisterna, 4.8, U','),
              testsupport::LineOf(std::size_t(Figure::Cisterna), "4,8"));
    // Negative zero prints as "0", never "-0".
    EXPECT_EQ(model::ResultLine(Figure::Strelivo, -0.0, U'.'),
              testsupport::LineOf(std::size_t(Figure::Strelivo), "0"));
    EXPECT_EQ(model::FigureText(Figure::Cisterna, 4.8, U','),
              "4,8 " + std::string(model::RowOf(Figure::Cisterna).unit));
    EXPECT_EQ(model::ShareText(100), std::string(model::kPodilCaption) + "   100%");
}

}  // namespace
