#include "model/figures.h"
#include "model/result_text.h"

#include "model/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The example garrison (100 people, 20 horses, 10 weeks, share 15) with the
// default settings, as the window shows it with a full stop.
const std::string kExampleText =
    "Počet lidí: 100, Počet koní: 20, Doba (týdnů): 10, Zabírá z plochy hradu: 15%\n"
    "Sýpka:   0.1 hex\n"
    "Kuchyň:   0.7 hex\n"
    "Dřevník:   0.2 hex\n"
    "Cisterna:   4.8 sáh\n"
    "Stáj:   3.3 hex\n"
    "Kasárna:   11.1 hex\n"
    "Zbrojnice:   1 hex\n"
    "Střelivo:   6.45 hex\n"
    "Celkem:   27.65 hex\n"
    "Hrad:   184.3 hex\n";

std::string WithComma(std::string text) {
    for (char& c : text) {
        c = c == '.' ? ',' : c;
    }
    return text;
}

std::vector<double> Figures(const model::TZadani& input) {
    std::vector<double> figures;
    model::Spocitej({}, input, [&](model::Figure, double value) { figures.push_back(value); });
    return figures;
}

TEST(ResultText, ExampleGarrisonWithEitherSeparator) {
    const model::TZadani input{100, 20, 10, 15};
    EXPECT_EQ(model::ResultText(input, Figures(input), U'.'), kExampleText);
    EXPECT_EQ(model::ResultText(input, Figures(input), U','), WithComma(kExampleText));
}

// A failed calculation: the lines computed before the failure, then its message.
TEST(ResultText, StopsWhereTheCalculationStopped) {
    const model::TZadani input{-100, -20, -30, 15};
    std::vector<double> figures = Figures(input);
    figures.resize(3);
    EXPECT_EQ(model::ResultText(input, figures, U'.', "Invalid floating point operation."),
              "Počet lidí: -100, Počet koní: -20, Doba (týdnů): -30, Zabírá z plochy hradu: 15%\n"
              "Sýpka:   0.4 hex\n"
              "Kuchyň:   -0.7 hex\n"
              "Dřevník:   -0.6 hex\n"
              "Invalid floating point operation.\n");
    EXPECT_EQ(model::ResultText(input, {}, U'.'),
              "Počet lidí: -100, Počet koní: -20, Doba (týdnů): -30, Zabírá z plochy hradu: 15%\n");
}

TEST(ResultText, LinesAndShareLabel) {
    EXPECT_EQ(model::ResultLine(model::Figure::Cisterna, 4.8, U','), "Cisterna:   4,8 sáh");
    EXPECT_EQ(model::ResultLine(model::Figure::Strelivo, -0.0, U'.'), "Střelivo:   0 hex");
    EXPECT_EQ(model::RowOf(model::Figure::Drevnik).caption, "Dřevník:");
    EXPECT_EQ(model::RowOf(model::Figure::Hrad).key, "hrad");
    EXPECT_EQ(model::ShareText(1), "Zabírá z plochy hradu:   1%");
    EXPECT_EQ(model::ShareText(100), "Zabírá z plochy hradu:   100%");
}

}  // namespace
