// A garrison as the link, the handout and the comparison keep it: the four inputs and
// the eleven settings, and the words for settings that differ. The texts are the model's.

export const INPUT_KEYS = ["lidi", "kone", "doba", "podil"];

// A setting's value in the settings view's words: the choice's name where it has
// names, else the number and its unit.
export function settingValueText(row, value) {
  if (row.choices) return row.choices[value] ?? String(value);
  return row.unit ? `${value} ${row.unit}` : String(value);
}

// A setting and its value as a line: "Spotřeba jídla vojáků: 14 čenů/týden", or for one
// of a group that names its count first, "Na deset vojáků připadá 60 šípů".
export function settingText(row, value) {
  if (row.group) return `${row.group} ${value} ${row.caption}`;
  return `${row.caption.replace(/:$/, "")}: ${settingValueText(row, value)}`;
}

// A setting's value replaced by another: "Spotřeba jídla vojáků: 9 → 7 čenů/týden",
// "Velikost vojáků: B → A", "Na deset vojáků připadá 30 → 60 šípů".
export function settingChangeText(row, from, to) {
  if (row.group) return `${row.group} ${from} → ${to} ${row.caption}`;
  const name = (value) => (row.choices ? row.choices[value] ?? String(value) : String(value));
  const unit = !row.choices && row.unit ? ` ${row.unit}` : "";
  return `${row.caption.replace(/:$/, "")}: ${name(from)} → ${name(to)}${unit}`;
}

// settingText of each setting whose value differs from reference's, in table order.
export function differingSettings(settingTable, settings, reference) {
  return settingTable
    .filter((row) => settings[row.key] !== reference[row.key])
    .map((row) => settingText(row, settings[row.key]));
}

export function defaultsOf(settingTable) {
  return Object.fromEntries(settingTable.map((row) => [row.key, row.default]));
}

export function sameSettings(settingTable, a, b) {
  return settingTable.every((row) => a[row.key] === b[row.key]);
}
