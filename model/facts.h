#pragma once

// The tables of the settings and the figures as one JSON text, for what is built
// from them outside C++: the page's markup, the manual pages, the binding.

#include <string>
#include <string_view>

namespace model {

// {"version":…,"settings":[{"key":"vel1","caption":"Velikost vojáků:","unit":"",
// "hint":"","group":"","default":1,"choices":["A","B","C"]},…,{"key":"spo1",…,
// "default":7,"min":-2147483648,"max":2147483647},…],"figures":[{"key":"sypka",
// "caption":"Sýpka:","unit":"hex"},…]}: every row of kSettingsKeys and kFigures in
// order, a setting with "choices" when it has them and "min" and "max" otherwise.
// Without a version (the binding's use) "version" is left out.
std::string FactsJson(std::string_view version = {});

}  // namespace model
