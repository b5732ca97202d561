#include "model/result_html.h"

#include "model/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<double> Figures(const model::TZadani& input) {
    std::vector<double> figures;
    model::Spocitej({}, input, [&](model::Figure, double value) { figures.push_back(value); });
    return figures;
}

const std::string kHead = "<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n";
const std::string kTail = "</table>\n</body></html>\n";

// The example garrison (100 people, 20 horses, 10 weeks, share 15) with the
// default settings: a row of caption and figure with unit for each line of the
// window, the inputs as the table's caption.
TEST(ResultHtml, ExampleGarrisonAsATableOfTwoColumns) {
    const model::TZadani input{100, 20, 10, 15};
    EXPECT_EQ(model::ResultHtml(input, Figures(input), U','),
              kHead +
                  "<caption>Počet lidí: 100, Počet koní: 20, Doba (týdnů): 10, "
                  "Zabírá z plochy hradu: 15%</caption>\n"
                  "<tr><td>Sýpka:</td><td>0,1 hex</td></tr>\n"
                  "<tr><td>Kuchyň:</td><td>0,7 hex</td></tr>\n"
                  "<tr><td>Dřevník:</td><td>0,2 hex</td></tr>\n"
                  "<tr><td>Cisterna:</td><td>4,8 sáh</td></tr>\n"
                  "<tr><td>Stáj:</td><td>3,3 hex</td></tr>\n"
                  "<tr><td>Kasárna:</td><td>11,1 hex</td></tr>\n"
                  "<tr><td>Zbrojnice:</td><td>1 hex</td></tr>\n"
                  "<tr><td>Střelivo:</td><td>6,45 hex</td></tr>\n"
                  "<tr><td>Celkem:</td><td>27,65 hex</td></tr>\n"
                  "<tr><td>Hrad:</td><td>184,3 hex</td></tr>\n" +
                  kTail);
}

// A failed calculation: the rows computed, then the message across both columns,
// its markup characters escaped.
TEST(ResultHtml, StopsWhereTheCalculationStoppedWithTheMessageEscaped) {
    const model::TZadani input{-100, -20, -30, 15};
    std::vector<double> figures = Figures(input);
    figures.resize(1);
    EXPECT_EQ(model::ResultHtml(input, figures, U'.', "a < b & \"c\" > d"),
              kHead +
                  "<caption>Počet lidí: -100, Počet koní: -20, Doba (týdnů): -30, "
                  "Zabírá z plochy hradu: 15%</caption>\n"
                  "<tr><td>Sýpka:</td><td>0.4 hex</td></tr>\n"
                  "<tr><td colspan=\"2\">a &lt; b &amp; &quot;c&quot; &gt; d</td></tr>\n" +
                  kTail);
}

}  // namespace
