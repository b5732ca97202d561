// The settings dialog: its draft of the settings, their check and saving them.
import { checkDraft, makeSpin, noteMessage, rangeMessage, readField, settingRange } from "./fields.js";
import { STORAGE_KEY, ready, storeSettings, storedSettings } from "./model.js";
import { noteClosedDialog, render, say, settingControls, settingsForm, state } from "./view.js";

export function draftOf(settings) {
  return Object.fromEntries(settingControls.map(({ key, choices }) => [
    key, choices ? (settings[key] >= 0 && settings[key] < choices.length ? settings[key] : -1)
      : String(settings[key])]));
}

// The draft as settings; only for a draft without errors.
export function settingsOfDraft(draft) {
  return Object.fromEntries(settingControls.map(({ key, choices }) => [
    key, choices ? draft[key] : readField(draft[key]).value]));
}

export async function openSettings() {
  await ready;
  noteClosedDialog();
  if (state.dialog) return;
  state.draft = draftOf(state.settings);
  state.draftBase = storedSettings();
  state.draftErrors = {};
  state.note = { text: "", isError: false };
  state.dialog = "settings";
  render();
}

for (const control of settingControls) {
  const { key, element, choices } = control;
  if (!choices) {
    makeSpin(element, (text) => {
      state.draft[key] = text;
      noteMessage(state.draftErrors, key, rangeMessage(text, ...settingRange(control)));
    });
    // Enter in a field saves nothing; the button or the lists save.
    element.addEventListener("keydown", (event) => {
      if (event.key === "Enter") event.preventDefault();
    });
  } else if (element.tagName === "SELECT") {
    element.addEventListener("change", () => { state.draft[key] = element.selectedIndex; });
  } else {
    element.querySelectorAll("input[type=radio]").forEach((radio, index) => {
      radio.addEventListener("change", () => { state.draft[key] = index; });
    });
  }
}

// Whether the dialog's fields can be saved or exported; when not, they say why.
export function draftIsValid() {
  state.draftErrors = checkDraft(state.draft);
  if (Object.keys(state.draftErrors).length === 0) return true;
  state.note = { text: "", isError: false };
  state.focus = "summary";
  render();
  return false;
}

// "Uložit" stores the settings that differ from those stored when the dialog opened (the
// user's changes, and a link's settings that its view showed) and keeps every other as
// stored now, so that another tab's save of other settings stays.
settingsForm.addEventListener("submit", (event) => {
  event.preventDefault();
  if (!state.model || !draftIsValid()) return;
  const settings = settingsOfDraft(state.draft);
  const changes = Object.fromEntries(Object.entries(settings)
    .filter(([key, value]) => value !== state.draftBase[key]));
  // The dialog's settings are in force now: a link's own view ends.
  if (state.link?.settings) state.link = null;
  try {
    state.settings = storeSettings(changes);
  } catch {
    // As on the desktop: the settings apply from the next calculation, the window stays.
    state.settings = settings;
    state.note = { text: say("nelze_ulozit"), isError: true };
    render();
    return;
  }
  state.dialog = null;
  state.draft = null;
  render();
});

// Another tab saved while the dialog is open: the fields the user has not touched show
// what it saved.
window.addEventListener("storage", (event) => {
  if (!state.draft || (event.key !== STORAGE_KEY && event.key !== null)) return;
  const stored = storedSettings();
  const before = draftOf(state.draftBase);
  const after = draftOf(stored);
  for (const { key } of settingControls) {
    if (state.draft[key] === before[key]) state.draft[key] = after[key];
  }
  state.draftBase = stored;
  render();
});

for (const button of settingsForm.querySelectorAll(".zavrit, .zavrit-dole")) {
  button.addEventListener("click", () => {
    state.dialog = null;
    state.draft = null;
    render();
  });
}
