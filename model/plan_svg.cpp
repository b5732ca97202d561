/*
 * Draws a castle plan on a hex grid as one SVG text and writes a matching one-sentence Czech
 * description of it. PlanSvg gathers every building and courtyard hex, takes their bounding box in
 * doubled integer coordinates and derives the font, line height and margin from the plan's width.
 * It builds the legend texts before any drawing, because their estimated width decides the canvas
 * width. It then writes the title and description, fills each region with the outline from Loops,
 * draws the grid clipped to the whole castle, the gate, the labels, the legend and a scale bar.
 * Every coordinate passes through X, Y and Fixed, so the output does not depend on the locale.
 */
#include "model/plan_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/figures.h"
#include "model/garrison_text.h"
#include "model/number_text.h"
#include "model/quoted_text.h"

namespace model {

namespace {

// Region index one past the buildings: the courtyard's slot in kPlanColours and in the region
// loops, which therefore run up to and including kPlanBuildings.
constexpr std::size_t kYard = kPlanBuildings;

// Hex centres in doubled integer coordinates: u = 3q across, v = 2r + q down, so
// that every corner has integer coordinates too; a point (u, v) lies at
// x = u·a/2, y = v·√3·a/2.
struct Point {
    std::int64_t u, v;
    // Orders by u, then v, only so that Point can key a std::map; Loops starts each loop at the
    // smallest remaining corner, which keeps its output the same from run to run.
    friend bool operator<(const Point& a, const Point& b) {
        return a.u != b.u ? a.u < b.u : a.v < b.v;
    }
};

// Widened to 64 bits before multiplying. Hex (1, 0) gives (3, 1), which lies √3·a from the origin,
// one flat-to-flat width, as a neighbour must.
Point Centre(Hex hex) {
    return {3 * std::int64_t(hex.q), 2 * std::int64_t(hex.r) + hex.q};
}

// A hex's corners clockwise from the east, and which corners bound the edge it
// shares with its neighbour in each direction (N, NE, SE, S, SW, NW).
constexpr Point kCorners[6] = {{2, 0}, {1, 1}, {-1, 1}, {-2, 0}, {-1, -1}, {1, -1}};
// The edge towards direction d runs from kCorners[kEdgeStart[d]] to the next corner clockwise; for
// north that is corners 4 and 5, (-1, -1) to (1, -1), with v negative lying north.
constexpr int kEdgeStart[6] = {4, 5, 0, 1, 2, 3};

// A number with two decimals and a point, whatever the locale.
std::string Fixed(double value) {
    // Rounds once to hundredths and handles the sign separately, so -0.5 gives "-0.5" and -0.004
    // gives "0". Trailing zeros are dropped: 12.347 becomes 1235 hundredths and then "12.35",
    // while 3.0 gives "3".
    const long long hundredths = std::llround(value * 100);
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    const long long rest = magnitude % 100;
    std::string text;
    if (hundredths < 0) {
        text += '-';
    }
    text += std::to_string(magnitude / 100);
    if (rest != 0) {
        text += '.';
        text += char('0' + rest / 10);
        if (rest % 10 != 0) {
            text += char('0' + rest % 10);
        }
    }
    return text;
}

double X(std::int64_t u) {
    return double(u) * (kPlanHexSide / 2);
}
double Y(std::int64_t v) {
    return double(v) * (std::sqrt(3.0) * kPlanHexSide / 2);
}

// Replaces only these four characters; every other byte, including those of UTF-8 sequences, is
// copied unchanged.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The outline of a set of hexes along their edges, as SVG path data: one closed
// loop per boundary. Around a corner of the hex grid three hexes meet, so a
// boundary never touches itself and each corner starts at most one edge.
std::string Loops(const std::vector<Hex>& hexes) {
    // Only membership is tested here; a duplicate hex just sets the same key again.
    std::map<Point, bool> inside;
    for (const Hex& hex : hexes) {
        inside[Centre(hex)] = true;
    }
    std::map<Point, Point> next;
    for (const Hex& hex : hexes) {
        const Point centre = Centre(hex);
        for (int direction = 0; direction < 6; ++direction) {
            const Hex other = Neighbour(hex, direction);
            if (inside.count(Centre(other))) {
                continue;
            }
            const Point a = kCorners[kEdgeStart[direction]];
            const Point b = kCorners[(kEdgeStart[direction] + 1) % 6];
            // Each outer edge is stored clockwise around its own hex, so corners chain into closed
            // loops. An outer boundary then runs clockwise and the boundary of a hole runs the
            // other way.
            next[{centre.u + a.u, centre.v + a.v}] = {centre.u + b.u, centre.v + b.v};
        }
    }
    std::string path;
    while (!next.empty()) {
        // begin() is the smallest corner under operator<, so loops are emitted in a fixed order.
        const Point start = next.begin()->first;
        Point at = start;
        path += "M" + Fixed(X(at.u)) + " " + Fixed(Y(at.v));
        do {
            const auto edge = next.find(at);
            at = edge->second;
            next.erase(edge);
            // The return to the start corner gets no "L"; the "Z" that follows closes the loop.
            if (!(at.u == start.u && at.v == start.v)) {
                path += "L" + Fixed(X(at.u)) + " " + Fixed(Y(at.v));
            }
        } while (!(at.u == start.u && at.v == start.v) && next.count(at));
        path += "Z";
    }
    return path;
}

std::string Caption(std::size_t building) {
    std::string_view caption = kFigures[building].caption;
    // Only one trailing colon is removed, so the caption reads as a name in labels and in the
    // description; the legend keeps the raw caption.
    if (!caption.empty() && caption.back() == ':') {
        caption.remove_suffix(1);
    }
    return std::string(caption);
}

// The hex of a region nearest its centre of mass, where its label goes.
Hex Middle(const std::vector<Hex>& hexes) {
    // hexes must not be empty, because front() is read below.
    std::int64_t su = 0, sv = 0;
    for (const Hex& hex : hexes) {
        su += Centre(hex).u, sv += Centre(hex).v;
    }
    const std::int64_t n = std::int64_t(hexes.size());
    Hex best = hexes.front();
    std::int64_t bestDistance = -1;
    for (const Hex& hex : hexes) {
        // Compares n·centre with the coordinate sums so no division is needed. u² + 3v² is
        // proportional to squared distance, since x grows with u·a/2 and y with v·√3·a/2. Ties
        // keep the earlier hex: centres (0,0) and (3,1) both score 12.
        const std::int64_t du = Centre(hex).u * n - su, dv = Centre(hex).v * n - sv;
        const std::int64_t distance = du * du + 3 * dv * dv;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = hex;
        }
    }
    return best;
}

// Where a region lies: "uprostřed" near the middle, else at one of eight walls.
std::string Where(const std::vector<Hex>& hexes, std::int64_t rings) {
    std::int64_t su = 0, sv = 0;
    for (const Hex& hex : hexes) {
        su += Centre(hex).u, sv += Centre(hex).v;
    }
    const std::int64_t n = std::int64_t(hexes.size());
    // Doubled coordinates: one hex step is √12 long; the middle is the inner third.
    if (9 * (su * su + 3 * sv * sv) < 12 * rings * rings * n * n) {
        return "uprostřed";
    }
    // Compass sectors of 45° by the tangent of 22.5° squared, 0.1716, in integers;
    // y = √3·v grows southwards.
    const std::int64_t xx = su * su, yy = 3 * sv * sv;
    static constexpr std::string_view kWalls[8] = {"severní",      "severovýchodní", "východní",
                                                   "jihovýchodní", "jižní",          "jihozápadní",
                                                   "západní",      "severozápadní"};
    int sector;
    // 58284/10000 is 1/0.1716, the squared tangent of 67.5°, so this branch takes directions
    // within 22.5° of north–south. Example: su 3, sv 1 gives xx 9 and yy 3, which passes neither
    // test and falls to sector 3, "jihovýchodní".
    if (10000 * yy >= 58284 * xx) {
        sector = sv < 0 ? 0 : 4;
    } else if (10000 * yy <= 1716 * xx) {
        sector = su > 0 ? 2 : 6;
    } else if (su > 0) {
        sector = sv < 0 ? 1 : 3;
    } else {
        sector = sv < 0 ? 7 : 5;
    }
    return "u " + std::string(kWalls[sector]) + " zdi";
}

// The largest hex distance of any plan hex from hex (0, 0), raised to at least 1 so that the
// middle test in Where has a positive radius for buildings and the courtyard.
std::int64_t Rings(const CastlePlan& plan) {
    std::int64_t rings = 0;
    const auto widen = [&](const std::vector<Hex>& hexes) {
        for (const Hex& hex : hexes) {
            rings = std::max<std::int64_t>(rings, HexDistance(hex, {0, 0}));
        }
    };
    for (const auto& building : plan.budovy) {
        widen(building);
    }
    widen(plan.nadvori);
    return std::max<std::int64_t>(rings, 1);
}

std::string Count(std::int64_t n, std::string_view unit) {
    // Narrowed to 32 bits for FormatInteger. Any unit other than "sáh", including the figure units
    // passed from PlanDescription, gets the hex word forms.
    const std::int32_t count = std::int32_t(n);
    if (unit == "sáh") {
        return FormatInteger(count) + " " + std::string(CountNoun(count, "sáh", "sáhy", "sáhů"));
    }
    return FormatInteger(count) + " " + std::string(CountNoun(count, "hex", "hexy", "hexů"));
}

}  // namespace

std::string PlanDescription(const CastlePlan& plan) {
    const std::int64_t rings = Rings(plan);
    std::string text;
    for (std::size_t b = 0; b < kPlanBuildings; ++b) {
        if (plan.budovy[b].empty()) {
            continue;
        }
        // Empty buildings are skipped, and entries are joined with "; ".
        text += (text.empty() ? "" : "; ") + Caption(b) + ", " +
                Count(std::int64_t(plan.budovy[b].size()), kFigures[b].unit) + ", " +
                Where(plan.budovy[b], rings);
    }
    if (!plan.nadvori.empty()) {
        // "Nádvoří" is capitalised only when it opens the sentence. A plan with nothing in it
        // yields just ".".
        text += (text.empty() ? "Nádvoří, " : "; nádvoří, ") +
                Count(std::int64_t(plan.nadvori.size()), "hex") + ", " + Where(plan.nadvori, rings);
        if (plan.brana) {
            // With rings 0 the middle test can never succeed, so the gate is always placed at one
            // of the walls.
            text += ", brána " + Where({*plan.brana}, 0);
        }
    }
    return text + ".";
}

// figures is indexed by every building index and by Figure::Hrad, so it must hold an entry for
// each of them.
std::string PlanSvg(const CastlePlan& plan, std::span<const double> figures, const TZadani& input,
                    char32_t separator, std::string_view note) {
    std::vector<Hex> outline;
    for (const auto& building : plan.budovy) {
        outline.insert(outline.end(), building.begin(), building.end());
    }
    outline.insert(outline.end(), plan.nadvori.begin(), plan.nadvori.end());
    // The box starts at zero, so it always contains the origin; the ±2 in u and ±1 in v cover the
    // corners around each centre.
    std::int64_t uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    for (const Hex& hex : outline) {
        const Point c = Centre(hex);
        uLow = std::min(uLow, c.u - 2), uHigh = std::max(uHigh, c.u + 2);
        vLow = std::min(vLow, c.v - 1), vHigh = std::max(vHigh, c.v + 1);
    }
    const double a = kPlanHexSide;
    const double planWidth = X(uHigh - uLow), planHeight = Y(vHigh - vLow);
    // Texts grow with the plan, so that a large castle's legend stays readable.
    const double font = std::max(14.0, std::floor(planWidth / 40));
    const double line = std::round(font * 1.5);
    const double margin = std::round(font * 1.5);
    const std::string garrison = "Posádka: " + GarrisonText(input);

    std::vector<std::string> legend;
    for (std::size_t b = 0; b < kPlanBuildings; ++b) {
        const std::int64_t n = std::int64_t(plan.budovy[b].size());
        legend.push_back(
            std::to_string(b + 1) + "  " + std::string(kFigures[b].caption) + " " +
            FormatFigure(figures[b], separator) + " " + std::string(kFigures[b].unit) + " → " +
            (n > 0 ? std::to_string(n) + " " + std::string(kFigures[b].unit) : "bez plochy"));
    }
    legend.push_back("Nádvoří: " + Count(std::int64_t(plan.nadvori.size()), "hex") +
                     (plan.brana ? ", brána na okraji (silný obrys)" : ", bez brány"));
    const std::size_t hrad = std::size_t(Figure::Hrad);
    legend.push_back(std::string(kFigures[hrad].caption) + " " +
                     FormatFigure(figures[hrad], separator) + " " +
                     std::string(kFigures[hrad].unit) + " → " + Count(plan.velikost, "hex") +
                     (plan.zvetseno ? " (zvětšeno, aby se budovy vešly celými hexy)" : ""));
    // The heading's letters are a fifth larger and bold.
    std::size_t widest = CharacterCount(garrison) * 3 / 2;
    for (const std::string& text : legend) {
        widest = std::max(widest, CharacterCount(text));
    }
    const double width = std::max(planWidth, double(widest) * font * 0.55 + 2 * font) + 2 * margin;
    const double top = margin + line;  // the heading's line
    const double legendTop = top + planHeight + margin + line;
    // The two extra lines hold the garrison line and the scale bar; one more is added when there
    // is a note.
    const double height =
        legendTop + line * double(legend.size() + 2 + (note.empty() ? 0 : 1)) + margin;
    // Centres the plan across the canvas and moves the box's top-left corner to the margin below
    // the heading.
    const double tx = (width - planWidth) / 2 - X(uLow), ty = top - Y(vLow);

    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Fixed(width) + " " +
           Fixed(height) + "\" width=\"" + Fixed(width) + "\" height=\"" + Fixed(height) +
           "\" role=\"img\" aria-labelledby=\"plan-nazev plan-popis\" font-family=\"DejaVu Sans, "
           "Verdana, sans-serif\">\n";
    svg += "<title id=\"plan-nazev\">Plán hradu – " + XmlEscaped(GarrisonText(input)) + "</title>\n";
    svg += "<desc id=\"plan-popis\">" + XmlEscaped(PlanDescription(plan)) + "</desc>\n";
    // The grid as one tile of two columns: the hex whose centre is the tile's
    // middle, and the halves of the edges to the next tiles.
    const double h = std::sqrt(3.0) * a;
    // The tile is 3a by √3·a, the grid's period. The pattern lives in the translated group's
    // space, where the origin is hex (0,0)'s centre, so the tile's hex at (1.5a, h/2) is hex (1,0)
    // and the drawn lines lie on the plan's edges.
    svg +=
        "<defs><pattern id=\"mrizka\" patternUnits=\"userSpaceOnUse\" width=\"" + Fixed(3 * a) +
        "\" height=\"" + Fixed(h) + "\"><path d=\"M" + Fixed(0.5 * a) + " " + Fixed(h / 2) + "L" +
        Fixed(a) + " 0L" + Fixed(2 * a) + " 0L" + Fixed(2.5 * a) + " " + Fixed(h / 2) + "L" +
        Fixed(2 * a) + " " + Fixed(h) + "L" + Fixed(a) + " " + Fixed(h) + "ZM0 " + Fixed(h / 2) +
        "L" + Fixed(0.5 * a) + " " + Fixed(h / 2) + "M" + Fixed(2.5 * a) + " " + Fixed(h / 2) +
        "L" + Fixed(3 * a) + " " + Fixed(h / 2) +
        "\" fill=\"none\" stroke=\"#000\" stroke-opacity=\"0.3\" stroke-width=\"0.6\"/></pattern>";
    const std::string outlinePath = Loops(outline);
    // The union outline clips the grid, so grid lines appear only inside the castle, above the
    // fills drawn at 649.
    svg += "<clipPath id=\"obrys\"><path d=\"" + outlinePath + "\"/></clipPath></defs>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    svg += "<text x=\"" + Fixed(margin) + "\" y=\"" + Fixed(margin + font) + "\" font-size=\"" +
           Fixed(font * 1.2) + "\" font-weight=\"bold\" fill=\"#000\">Plán hradu – " +
           XmlEscaped(garrison) + "</text>\n";
    svg += "<g transform=\"translate(" + Fixed(tx) + " " + Fixed(ty) + ")\">\n";
    for (std::size_t region = 0; region <= kPlanBuildings; ++region) {
        const std::vector<Hex>& hexes = region == kYard ? plan.nadvori : plan.budovy[region];
        if (hexes.empty()) {
            continue;
        }
        // evenodd leaves the holes that Loops traces as separate loops unfilled.
        svg += "<path class=\"" + std::string(region == kYard ? "nadvori" : kFigures[region].key) +
               "\" d=\"" + Loops(hexes) + "\" fill=\"" + std::string(kPlanColours[region]) +
               "\" fill-rule=\"evenodd\" stroke=\"#222\" stroke-width=\"1.2\" "
               "stroke-linejoin=\"round\"/>\n";
    }
    svg += "<path d=\"" + outlinePath + "\" fill=\"url(#mrizka)\" clip-path=\"url(#obrys)\"/>\n";
    svg += "<path d=\"" + outlinePath +
           "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
    if (plan.brana) {
        svg += "<path class=\"brana\" d=\"" + Loops({*plan.brana}) +
               "\" fill=\"none\" stroke=\"#000\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    }
    // Labels: the name where it fits across the region, else the legend's number.
    for (std::size_t region = 0; region <= kPlanBuildings; ++region) {
        const std::vector<Hex>& hexes = region == kYard ? plan.nadvori : plan.budovy[region];
        if (hexes.empty()) {
            continue;
        }
        // A large region's label grows with it, up to the legend's letters.
        const double labelFont =
            std::round(std::clamp(0.3 * a * std::sqrt(double(hexes.size())), 0.9 * a, font));
        const std::string name = region == kYard ? "Nádvoří" : Caption(region);
        const double across = 1.6 * a * std::sqrt(double(hexes.size()));
        // Estimates the name's width at 0.6·labelFont per character and compares it with 1.6·a·√n.
        // A building that does not fit gets its legend number, region + 1; the courtyard gets no
        // label.
        const std::string text = double(CharacterCount(name)) * labelFont * 0.6 <= across ? name
                                 : region == kYard                                    ? ""
                                                   : std::to_string(region + 1);
        if (text.empty()) {
            continue;
        }
        const Point c = Centre(Middle(hexes));
        svg += "<text x=\"" + Fixed(X(c.u)) + "\" y=\"" + Fixed(Y(c.v)) +
               "\" dy=\"0.35em\" font-size=\"" + Fixed(labelFont) +
               "\" text-anchor=\"middle\" fill=\"#000\" stroke=\"#fff\" stroke-width=\"2.5\" "
               "paint-order=\"stroke\" stroke-linejoin=\"round\">" +
               XmlEscaped(text) + "</text>\n";
    }
    svg += "</g>\n";

    // The legend: a swatch and a line for each building, then the courtyard and
    // the castle; the garrison; the scale bar.
    double y = legendTop;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        // Rows 0 to kPlanBuildings − 1 are the buildings and row kPlanBuildings is the courtyard,
        // each with a swatch; the final castle row has none.
        const std::size_t colour = i < kPlanBuildings ? i : kYard;
        if (i <= kPlanBuildings) {
            svg += "<rect x=\"" + Fixed(margin) + "\" y=\"" + Fixed(y - font * 0.85) +
                   "\" width=\"" + Fixed(font) + "\" height=\"" + Fixed(font) + "\" fill=\"" +
                   std::string(kPlanColours[colour]) + "\" stroke=\"#222\"/>\n";
        }
        svg += "<text x=\"" + Fixed(margin + font * 1.5) + "\" y=\"" + Fixed(y) +
               "\" font-size=\"" + Fixed(font) + "\" fill=\"#000\">" + XmlEscaped(legend[i]) +
               "</text>\n";
        y += line;
    }
    svg += "<text x=\"" + Fixed(margin) + "\" y=\"" + Fixed(y) + "\" font-size=\"" + Fixed(font) +
           "\" fill=\"#000\">" + XmlEscaped(garrison) + "</text>\n";
    y += line;
    // A bar of whole hexes, each as long as a hex is wide between its flats.
    // As many hexes as make the bar about a tenth of the plan's width or more: 5,
    // 10, 50, 100, …
    std::int64_t hexesInBar = 5;
    while (double(hexesInBar) * h * 10 < planWidth) {
        // Multiplies by 2 after a count that is not a multiple of 10 and by 5 after one that is:
        // 5, 10, 50, 100, 500 and so on.
        hexesInBar *= hexesInBar % 10 == 0 ? 5 : 2;
    }
    svg += "<path d=\"M" + Fixed(margin) + " " + Fixed(y - font * 0.4) + "h" +
           Fixed(double(hexesInBar) * h) + "\" stroke=\"#000\" stroke-width=\"" +
           Fixed(font * 0.4) + "\" stroke-dasharray=\"" +
           Fixed(h * double(std::max<std::int64_t>(1, hexesInBar / 10))) + "\" fill=\"none\"/>\n";
    // The thin full-length line keeps the gaps between dashes visible as part of the bar.
    svg += "<path d=\"M" + Fixed(margin) + " " + Fixed(y - font * 0.4) + "h" +
           Fixed(double(hexesInBar) * h) +
           "\" stroke=\"#000\" stroke-width=\"1\" fill=\"none\"/>\n";
    svg += "<text x=\"" + Fixed(margin + double(hexesInBar) * h + font) + "\" y=\"" + Fixed(y) +
           "\" font-size=\"" + Fixed(font) + "\" fill=\"#000\">" + Count(hexesInBar, "hex") +
           " (mezi protilehlými stranami)</text>\n";
    y += line;
    if (!note.empty()) {
        svg += "<text x=\"" + Fixed(margin) + "\" y=\"" + Fixed(y) + "\" font-size=\"" +
               Fixed(font) + "\" fill=\"#000\">" + XmlEscaped(note) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace model
