#pragma once

// The tables of the settings and the figures as one JSON text, for what is built
// from them outside C++: the page's markup, the manual pages, the binding.

#include <string>
#include <string_view>

namespace model {

// {"version":VERSION,"settings":[SETTING,…],"figures":[FIGURE,…],"inputs":[INPUT,…],
// "messages":[MESSAGE,…]}, a row for each row of kSettingsKeys, kFigures, kInputKeys
// and kMessages in order. SETTING is {"key","caption","unit","hint","group","default"}
// with "choices" (an array of names) when the setting has them and "min" and "max"
// otherwise; FIGURE is {"key","caption","unit"}; INPUT is {"key","caption"}; MESSAGE
// is {"key","text"}, the text with {name} for each parameter.
// Without a version (the binding's use) "version" is left out.
std::string FactsJson(std::string_view version = {});

}  // namespace model
