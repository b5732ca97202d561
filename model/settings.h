#pragma once

#include <cstdint>

namespace model {

// The eleven garrison settings. Field order is the order of the settings-file
// keys; the initialisers are the defaults a missing or malformed key falls back to.
// vel1, vel2: size class of soldiers / mounts, 0 = A, 1 = B, 2 = C.
// spo1, spo2: food per soldier / oats per horse, čen per week.
// cep1, cep2: water per soldier / per horse, čep per week.
// obd: season the stay begins in, 0 = summer, 1 = winter.
// z1..z4: trebuchet rounds, doses of oil or pitch, small-weapon rounds, arrows,
// each per ten soldiers. Any 32-bit value may be held; nothing is clamped.
struct TNastaveni {
    std::int32_t vel1 = 1, vel2 = 2, spo1 = 7, spo2 = 7, cep1 = 7, cep2 = 7, obd = 0, z1 = 30,
                 z2 = 35, z3 = 120, z4 = 4000;

    friend bool operator==(const TNastaveni&, const TNastaveni&) = default;
};

// A settings-file key and the field it holds.
struct SettingsKey {
    const char* name;
    std::int32_t TNastaveni::*field;
};

// The eleven keys, in the order in which the settings file reads and writes them.
inline constexpr SettingsKey kSettingsKeys[] = {
    {"vel1", &TNastaveni::vel1}, {"vel2", &TNastaveni::vel2}, {"spo1", &TNastaveni::spo1},
    {"spo2", &TNastaveni::spo2}, {"cep1", &TNastaveni::cep1}, {"cep2", &TNastaveni::cep2},
    {"obd", &TNastaveni::obd},   {"z1", &TNastaveni::z1},     {"z2", &TNastaveni::z2},
    {"z3", &TNastaveni::z3},     {"z4", &TNastaveni::z4},
};

}  // namespace model
