#pragma once

// The tables of the settings and the figures as one JSON text, for what is built
// from them outside C++: the page's markup, the manual pages, the binding.

#include <string>
#include <string_view>

#include "model/calculation.h"

namespace model {

// {"version":VERSION,"settings":[SETTING,…],"figures":[FIGURE,…],"inputs":[INPUT,…],
// "messages":[MESSAGE,…]}, a row for each row of kSettingsKeys, kFigures, kInputKeys
// and kMessages in order. SETTING is {"key","caption","unit","hint","group","control",
// "default"} (control: "list", "spin" or "radio") with "choices" (an array of names)
// when the setting has them and "min" and "max" otherwise; FIGURE is {"key","caption",
// "unit"}; INPUT is {"key","caption"}; MESSAGE is {"key","text"}, the text with
// {name} for each parameter.
// Without a version (the binding's use) "version" is left out; with one (the
// build's file) the object ends in "examples":[EXAMPLE,…], the manual's garrisons
// computed with the default settings: EXAMPLE is {"input":[LIDI,KONE,DOBA,PODIL],
// "inputLine","lines":[…],"figures":[…],"commaFigures":[…]}, the lines and figure
// texts as the window shows them with a full stop, and the figures with a comma.
std::string FactsJson(std::string_view version = {});

// The garrisons the manual pages show as examples, in their order.
inline constexpr TZadani kManualGarrisons[] = {{100, 20, 10, 15}, {1200, 350, 60, 20}};

}  // namespace model
