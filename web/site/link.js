// A garrison given in the page's address (?lidi=100&kone=20&doba=10&podil=15&spo1=14):
// its four inputs, and the settings that differ from the defaults under their INI keys.
// A link's settings apply to its view only, until "Uložit" keeps them; the notice that
// says so is state.link, which view.js draws.
import { settingsOfTexts } from "./fields.js";
import { INPUT_KEYS, settingChangeText } from "./garrison.js";
import { storeSettings, tables } from "./model.js";
import { $, render, say, settingControls, state } from "./view.js";

// The texts an address gives, by key: inputs and settings apart. null when it names no input.
export function readAddress(search = location.search) {
  const params = new URLSearchParams(search);
  if (!INPUT_KEYS.some((key) => params.has(key))) return null;
  const given = (keys) =>
    Object.fromEntries(keys.filter((key) => params.has(key)).map((key) => [key, params.get(key)]));
  return { input: given(INPUT_KEYS), settings: given(settingControls.map(({ key }) => key)) };
}

// Whether the address is one this page wrote for settings that were stored then (its
// history entry says so, and keeps saying so across a reload); its settings are then no
// one else's, and the stored ones are in force.
export function isOwnAddress() {
  return history.state?.talvoranOwn === true;
}

// The address that shows query, marked as the page's own or as a link's. A calculation
// replaces the history entry, so Back still leaves the page.
export function showInAddress(query, own) {
  history.replaceState({ ...history.state, talvoranOwn: own }, "", query);
}

// Puts the link's settings in force for this view when they differ from the stored ones.
// Returns false when they cannot be used: figures of other settings than the link's
// would pass for the link's own, so none are calculated.
export function useLinkSettings(texts) {
  if (isOwnAddress()) return true;
  const { settings, errors } = settingsOfTexts(texts, state.model.defaultSettings());
  if (errors.length) {
    state.link = { text: say("odkaz_nelze"), items: errors, settings: null };
    return false;
  }
  const differing = Object.fromEntries(settingControls.map(({ key }) => [key, settings[key]])
    .filter(([key, value]) => value !== state.settings[key]));
  if (Object.keys(differing).length === 0) return true;
  // Each line names the stored value that "Uložit" would replace.
  const stored = state.settings;
  state.link = {
    text: say("odkaz_jine"),
    items: tables().settingTable.filter((row) => settings[row.key] !== stored[row.key])
      .map((row) => settingChangeText(row, stored[row.key], settings[row.key])),
    settings: differing };
  state.settings = settings;
  return true;
}

// "Uložit" keeps the link's settings that its notice lists; the others stay as stored.
$("btnUlozitOdkaz").addEventListener("click", () => {
  const changes = state.link?.settings;
  if (!changes) return;
  try {
    state.settings = storeSettings(changes);
    state.link = { text: say("odkaz_ulozen"), items: [], settings: null };
  } catch {
    state.link = { ...state.link, text: say("nelze_ulozit") };
  }
  render();
});
