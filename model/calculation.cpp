#include "model/calculation.h"

#include "model/error_text.h"
#include "model/extended.h"
#include "model/messages.h"

#include <string>

namespace model {

EInvalidOperation::EInvalidOperation() : std::runtime_error("Invalid floating point operation") {}

ECalculationError::ECalculationError(Figure failed, const std::string& message)
    : std::runtime_error(message), figure(failed) {}

ECalculationError::ECalculationError(Figure failed, std::int32_t TNastaveni::*setting,
                                     std::int32_t value)
    : std::runtime_error(InvalidSettingText(setting, value, Message::kWhereDesktop)),
      figure(failed),
      setting(setting),
      value(value) {}

double Zaokrouhli(double x) {
    // A double times ten needs at most 57 significant bits, so the extended product is
    // exact; rounding it to double first would turn near-ties such as 0.05 into ties.
    const Extended k = RoundToEven(Extended{10} * x);
    // k is compared before any conversion to an integer type, which would be undefined
    // outside the range; the comparisons are also false for NaN.
    if (!(k >= Extended{-0x1p63} && k < Extended{0x1p63}))
        throw EInvalidOperation();
    if (k == 0)
        return 0.0;
    // k / 10 is either exact in the extended format or has a recurring binary fraction
    // that never lies near a midpoint between doubles, so rounding through the extended
    // format gives the double nearest to k / 10.
    return static_cast<double>(k / 10);
}

namespace {

// The figures are worked out in the extended format throughout; each explicit
// static_cast<double> below is a point where a value is cut to double precision,
// and each parenthesised group is the order in which the terms are combined.

// Food or water during the stay: ((people * a) / 7 + (horses * b) / 7 with the horses
// first) times the weeks, divided by the amount one building unit holds.
double Consumption(const TZadani& in, std::int32_t perPerson, std::int32_t perHorse,
                   Extended perUnit) {
    // Exact 64-bit products: they can leave the 32-bit range and never the 64-bit one.
    const Extended a = static_cast<Extended>(std::int64_t{in.Lidi} * perPerson) / 7;
    const Extended b = static_cast<Extended>(std::int64_t{in.Kone} * perHorse) / 7;
    const Extended s = b + a;
    const Extended p = static_cast<Extended>(in.Doba) * s;
    return Zaokrouhli(static_cast<double>(p / perUnit));
}

double Woodshed(std::int32_t weeks, bool winter) {
    // n counts whole 26-week periods; the first term subtracts n itself, not 26 * n weeks.
    const std::int32_t n = weeks / 26;
    const std::int32_t h = n / 2;
    const std::int32_t w = n - h;
    const Extended rest = static_cast<Extended>(weeks - n);
    const Extended t1 = rest / (winter ? 20 : 50);
    const Extended t2 = static_cast<Extended>(w) / (winter ? 20 : 50);
    const Extended t3 = static_cast<Extended>(h) / (winter ? 50 : 20);
    return static_cast<double>(t1 + (t2 + t3));
}

double Ammunition(std::int32_t people, const TNastaveni& s) {
    // The people are divided first and the quotient multiplied by each setting.
    const Extended l = people;
    const Extended p1 = (l / 2000) * s.z1;
    const Extended p2 = (l / 2000) * s.z2;
    const Extended r2 = p2 + p1;
    const Extended p3 = (l / 10000) * s.z3;
    const Extended r3 = p3 + r2;
    const Extended p4 = (l / 200000) * s.z4;
    return static_cast<double>(p4 + r3);
}

// People or horses per hex for size classes A, B, C; 0 for anything else.
int PerHex(std::int32_t sizeClass, int a, int b, int c) {
    switch (sizeClass) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return 0;
    }
}

}  // namespace

TRozlohy Spocitej(const TNastaveni& s, const TZadani& in,
                  const std::function<void(Figure, double)>& onFigure) {
    TRozlohy r{};
    double total = 0;

    // Computes one figure and hands it over; a failed rounding is reported for that figure.
    const auto figure = [&](Figure which, double& field, auto compute) {
        try {
            field = compute();
        } catch (const EInvalidOperation& e) {
            throw ECalculationError(which, e.what());
        }
        if (onFigure)
            onFigure(which, field);
    };
    // A building also enters the total, a sum in the extended format cut to double each time.
    const auto building = [&](Figure which, double& field, auto compute) {
        figure(which, field, compute);
        total = static_cast<double>(static_cast<Extended>(total) + field);
    };

    building(Figure::Sypka, r.Sypka, [&] { return Consumption(in, s.spo1, s.spo2, 10000); });
    building(Figure::Kuchyn, r.Kuchyn, [&] {
        return Zaokrouhli(static_cast<double>((static_cast<Extended>(in.Lidi) / 15) / 10));
    });
    if (!Accepts(RowOf(&TNastaveni::obd), s.obd))
        throw ECalculationError(Figure::Drevnik, &TNastaveni::obd, s.obd);
    building(Figure::Drevnik, r.Drevnik, [&] { return Woodshed(in.Doba, s.obd == 1); });
    building(Figure::Cisterna, r.Cisterna, [&] { return Consumption(in, s.cep1, s.cep2, 250); });

    const int horsesPerHex = PerHex(s.vel2, 15, 10, 6);
    if (horsesPerHex == 0)
        throw ECalculationError(Figure::Staj, &TNastaveni::vel2, s.vel2);
    building(Figure::Staj, r.Staj, [&] {
        return Zaokrouhli(static_cast<double>(static_cast<Extended>(in.Kone) / horsesPerHex));
    });

    const int soldiersPerHex = PerHex(s.vel1, 12, 9, 6);
    if (soldiersPerHex == 0)
        throw ECalculationError(Figure::Kasarna, &TNastaveni::vel1, s.vel1);
    building(Figure::Kasarna, r.Kasarna, [&] {
        return Zaokrouhli(static_cast<double>(static_cast<Extended>(in.Lidi) / soldiersPerHex));
    });
    building(Figure::Zbrojnice, r.Zbrojnice,
             [&] { return Zaokrouhli(static_cast<double>(static_cast<Extended>(in.Lidi) / 100)); });
    building(Figure::Strelivo, r.Strelivo, [&] { return Ammunition(in.Lidi, s); });

    figure(Figure::Celkem, r.Celkem, [&] { return total; });
    // The share is divided by 100 first; Celkem * 100 / Podil would round differently.
    figure(Figure::Hrad, r.Hrad, [&] {
        const Extended share = static_cast<Extended>(in.Podil) / 100;
        return Zaokrouhli(static_cast<double>(static_cast<Extended>(r.Celkem) / share));
    });
    return r;
}

}  // namespace model
