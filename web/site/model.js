// The C++ model, compiled to WebAssembly, and the settings in force, which it reads
// from the text stored in the browser. ready resolves to the model once it is loaded
// and the stored settings are in the state; app.js draws the view then.
import createTalvoranModel from "./talvoran-model.mjs";
import { render, state } from "./view.js";

export const STORAGE_KEY = "Talvoran.ini";

// The page's build, as every file it asks for carries it: "?b=…".
export const BUILD_QUERY = new URL(import.meta.url).search;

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
  state.settings = M.readIni(storedIniText());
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

// Another tab saved settings: they are in force here too, and end a link's own view.
window.addEventListener("storage", (event) => {
  if (!state.model || (event.key !== STORAGE_KEY && event.key !== null)) return;
  state.settings = state.model.readIni(storedIniText());
  if (state.link?.settings) state.link = null;
  render();
});
