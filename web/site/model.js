// The C++ model, compiled to WebAssembly, and the settings in force, which it reads
// from the text stored in the browser. ready resolves to the model once it is loaded
// and the stored settings are in the state; app.js draws the view then.
import { settingsOfTexts } from "./fields.js";
import createTalvoranModel from "./talvoran-model.mjs";
import { pageText, render, state } from "./view.js";

export const STORAGE_KEY = "Talvoran.ini";

// The page's build, as every file it asks for carries it: "?b=…".
const BUILD_QUERY = new URL(import.meta.url).search;

function compiledWasm() {
  return window.talvoranWasm ??
    WebAssembly.compileStreaming(fetch(new URL(`talvoran-model.wasm${BUILD_QUERY}`, import.meta.url)));
}

function failedToLoad() {
  state.failed = true;
  render();
}

export const ready = createTalvoranModel({
  locateFile: (path) => new URL(path, import.meta.url).href,
  instantiateWasm(imports, receiveInstance) {
    compiledWasm()
      .then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receiveInstance(instance, module)))
      .catch(failedToLoad);
    return {};
  },
}).then((M) => {
  state.model = M;
  takeStoredSettings();
  return M;
});
ready.catch(failedToLoad);

let modelTables = null;

// The model's settings table and figure table, read once: { settingTable, figureTable }.
export function tables() {
  modelTables ??= { settingTable: state.model.settingTable(),
                    figureTable: state.model.figureTable() };
  return modelTables;
}

function storedIniText() {
  try {
    return localStorage.getItem(STORAGE_KEY) ?? "";
  } catch {
    return "";
  }
}

// The settings stored in the browser now, which another tab may have saved.
export function storedSettings() {
  return state.model.readIni(storedIniText());
}

// The stored settings put in force, as a link's would be: what cannot be read takes its
// default, and the notice says which, in the link's words (state.storedNotice).
function takeStoredSettings() {
  const M = state.model;
  const text = storedIniText();
  const bytes = new TextEncoder().encode(text);
  if (text !== "" && !M.isIniText(bytes)) {
    state.settings = M.defaultSettings();
    state.storedNotice = { text: pageText("ulozene-neni-ini"), items: [] };
    return;
  }
  const { settings, defaulted } = M.importIni(bytes);
  const texts = Object.fromEntries(Object.entries(settings).map(([key, value]) => [key, String(value)]));
  const { settings: usable, errors } = settingsOfTexts(texts, M.defaultSettings());
  state.settings = usable;
  const items = [...defaulted, ...errors];
  state.storedNotice = items.length ? { text: pageText("ulozene-nelze-pouzit"), items } : null;
}

// Stores changes ({ key: value } for some settings) over the settings stored now: a
// setting this tab did not change keeps what another tab saved. Returns the settings
// now stored; throws when the browser refuses the write.
export function storeSettings(changes) {
  const settings = { ...storedSettings(), ...changes };
  localStorage.setItem(STORAGE_KEY, state.model.writeIni(settings));
  state.storedNotice = null;
  return settings;
}

// Another tab saved settings: they are in force here too, and end a link's own view.
window.addEventListener("storage", (event) => {
  if (!state.model || (event.key !== STORAGE_KEY && event.key !== null)) return;
  takeStoredSettings();
  if (state.link?.settings) state.link = null;
  render();
});
