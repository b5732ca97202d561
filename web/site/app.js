// The page's behaviour. Figures, result lines, the share caption, the integer rule and
// its messages, the settings file's text and the settings' defaults come from the C++
// model compiled to WebAssembly. The settings view's markup is built from the model's
// settings table, each control marked with its key (data-key); this module finds the
// settings there and formats or computes nothing itself.
//
// One state object holds what the view shows, and render() draws the whole view from
// it. Event handlers change the state and call render(); nothing else writes to the
// view. Other modules of the page import { state, render, ready, onRender } from here.
//
// state = {
//   model,        the model's module once loaded, else null
//   failed,       the model could not be loaded
//   separator,    the decimal separator of the user's language ("," when Intl cannot read it)
//   input,        the main form as typed: { lidi, kone, doba } texts, podil a number 1–100
//   inputErrors,  { lidi|kone|doba: message } for fields whose text is no integer
//   result,       the last calculation: { lines, error, copyText, garrison, settings },
//                 lines only for the figures computed, garrison the four inputs as
//                 numbers and settings those it used; or null before the first one
//   copied,       the results were just copied
//   settings,     the settings in force: { key: integer } for every settings key
//   dialog,       the open dialog: null, "settings", "help" or "about"
//   draft,        the settings dialog's fields while it is open: { key: text } for
//                 integers, { key: index } for choices (-1 for none)
//   draftErrors,  { key: message } for the dialog's fields that cannot be saved
//   note,         the settings dialog's message: { text, isError }
//   helpText,     the help text once loaded, else null
//   focus,        what render() moves the focus to once: "summary" or null
// }
import { copyToClipboard } from "./clipboard.js";
import { INPUT_KEYS } from "./garrison.js";
import createTalvoranModel from "./talvoran-model.mjs";

const $ = (id) => document.getElementById(id);
const STORAGE_KEY = "Talvoran.ini";
const [INT32_MIN, INT32_MAX] = [-2147483648, 2147483647];
const INPUT_FIELDS = { lidi: $("edtLidi"), kone: $("edtKone"), doba: $("edtDoba") };

export const state = {
  model: null,
  failed: false,
  separator: decimalSeparator(navigator.language),
  input: { lidi: INPUT_FIELDS.lidi.value, kone: INPUT_FIELDS.kone.value,
           doba: INPUT_FIELDS.doba.value, podil: Number($("sbar1").value) },
  inputErrors: {},
  result: null,
  copied: false,
  settings: null,
  dialog: null,
  draft: null,
  draftErrors: {},
  note: { text: "", isError: false },
  helpText: null,
  focus: null,
};

const renderHooks = [];

// fn(state) runs at the end of every render().
export function onRender(fn) {
  renderHooks.push(fn);
}

// The user's decimal separator, as the desktop takes it from the locale: "." unless the
// language gives a single character. A tag that Intl rejects counts as Czech.
function decimalSeparator(language) {
  let format;
  try {
    format = new Intl.NumberFormat(language);
  } catch {
    format = new Intl.NumberFormat("cs");
  }
  const part = format.formatToParts(1.5).find((p) => p.type === "decimal");
  return part && [...part.value].length === 1 ? part.value : ".";
}

// The model.

function compiledWasm() {
  return window.talvoranWasm ??
    WebAssembly.compileStreaming(fetch(new URL("talvoran-model.wasm", import.meta.url)));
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
  render();
  return M;
});
ready.catch(failedToLoad);

function storedIniText() {
  try {
    return localStorage.getItem(STORAGE_KEY) ?? "";
  } catch {
    return "";
  }
}

// Another tab saved settings: the next calculation here uses them too.
window.addEventListener("storage", (event) => {
  if (!state.model || (event.key !== STORAGE_KEY && event.key !== null)) return;
  state.settings = state.model.readIni(storedIniText());
});

// The settings view as its markup gives it: each control with its key.

const settingsForm = $("nastaveni");
const settingControls = [...settingsForm.querySelectorAll("[data-key]")].map((element) => ({
  key: element.dataset.key,
  element,
  // Choices are a list or a group of radio buttons; anything else is an integer field.
  choices: element.tagName === "SELECT" ? [...element.options].map((o) => o.text)
    : element.tagName === "FIELDSET" ? [...element.querySelectorAll("input[type=radio]")]
      .map((radio) => radio.parentElement.textContent.trim())
      : null,
}));

function captionOf(element) {
  const label = element.tagName === "FIELDSET" ? element.querySelector("legend")
    : document.querySelector(`label[for="${element.id}"]`);
  // The share's label ends in its value ("…:   15%").
  return label ? label.textContent.trim().replace(/\s+\d+%$/, "").replace(/:$/, "") : element.id;
}

// Reading fields by the model's integer rule.

function readField(text) {
  return state.model.readInteger(text);
}

function checkInput() {
  const errors = {};
  for (const name of Object.keys(INPUT_FIELDS)) {
    const read = readField(state.input[name]);
    if (read.message !== undefined) errors[name] = read.message;
  }
  return errors;
}

function checkDraft(draft) {
  const errors = {};
  for (const { key, element, choices } of settingControls) {
    if (choices) {
      if (!(draft[key] >= 0 && draft[key] < choices.length)) {
        errors[key] = `Zvolte ${choices.join(", ")}.`;
      }
    } else {
      const message = rangeMessage(draft[key], Number(element.dataset.min ?? INT32_MIN),
                                   Number(element.dataset.max ?? INT32_MAX));
      if (message) errors[key] = message;
    }
  }
  return errors;
}

// Why text is no integer from min to max, in talvoran-calc's words; "" when it is one.
// A settings field's range is the table's (data-min, data-max).
function rangeMessage(text, min, max) {
  const read = readField(text);
  if (read.message !== undefined) return read.message;
  if (read.value >= min && read.value <= max) return "";
  const signed = (n) => String(n).replace("-", "−");
  return `„${text}“ je mimo rozsah ${signed(min)} až ${signed(max)}`;
}

// Rendering.

const rows = [...$("vysledky").children];

// The message beside a field, made the first time it is needed: in the field's row,
// tied to the field by aria-describedby next to what already describes it.
function showFieldMessage(field, container, message) {
  const id = `${field.id}-chyba`;
  let box = $(id);
  if (!box && message) {
    box = document.createElement("span");
    box.id = id;
    box.className = "zprava-pole";
    container.append(box);
  }
  if (box) {
    box.textContent = message ?? "";
    box.hidden = !message;
  }
  const described = (field.getAttribute("aria-describedby") ?? "").split(" ")
    .filter((token) => token && token !== id);
  if (message) described.push(id);
  if (described.length) field.setAttribute("aria-describedby", described.join(" "));
  else field.removeAttribute("aria-describedby");
  if (message) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// The box at the top of a form that lists its bad fields, each a link to its field.
function showSummary(box, problems) {
  box.replaceChildren();
  box.hidden = problems.length === 0;
  if (box.hidden) return;
  const heading = document.createElement("p");
  heading.className = "souhrn-nadpis";
  heading.textContent = problems.length === 1 ? "Opravte zadání v tomto poli:" : "Opravte zadání v těchto polích:";
  const list = document.createElement("ul");
  for (const { field, caption, message } of problems) {
    const link = document.createElement("a");
    link.href = `#${field.id}`;
    link.textContent = `${caption}: ${message}`;
    link.addEventListener("click", (event) => {
      event.preventDefault();
      field.focus();
    });
    const item = document.createElement("li");
    item.append(link);
    list.append(item);
  }
  box.append(heading, list);
}

function renderMain() {
  const M = state.model;
  for (const [name, field] of Object.entries(INPUT_FIELDS)) {
    if (field.value !== state.input[name]) field.value = state.input[name];
    showFieldMessage(field, field.closest(".pole"), state.inputErrors[name]);
  }
  const slider = $("sbar1");
  if (Number(slider.value) !== state.input.podil) slider.value = String(state.input.podil);
  if (M) $("lbl4").textContent = M.shareText(state.input.podil);
  showFieldMessage(slider, slider.parentElement, state.inputErrors.podil);
  const fieldOf = (name) => INPUT_FIELDS[name] ?? slider;
  showSummary($("zadani").querySelector(".souhrn"), Object.entries(state.inputErrors)
    .map(([name, message]) => ({ field: fieldOf(name), caption: captionOf(fieldOf(name)),
      message })));

  // Rows without a figure show their caption and a dash once a calculation failed.
  const captions = M ? M.rowCaptions() : rows.map((row) => row.textContent);
  const lines = state.result?.lines ?? [];
  rows.forEach((row, index) => {
    const text = lines[index] ?? (state.result ? `${captions[index]}   –` : captions[index]);
    if (row.textContent !== text) row.textContent = text;
  });
  const error = state.failed ? "Výpočet se nepodařilo načíst. Obnovte stránku."
    : state.result?.error ?? "";
  $("chyba").textContent = error;
  $("chyba").hidden = !error;
  $("btnKopirovat").disabled = !state.result;
  $("zkopirovano").textContent = state.copied ? "Výsledky jsou ve schránce." : "";
}

function renderSettings() {
  if (!state.draft) return;
  for (const { key, element, choices } of settingControls) {
    const value = state.draft[key];
    if (element.tagName === "SELECT") {
      element.selectedIndex = value;
    } else if (choices) {
      element.querySelectorAll("input[type=radio]").forEach((radio, index) => {
        radio.checked = index === value;
      });
    } else if (element.value !== value) {
      element.value = value;
    }
    showFieldMessage(element, element.closest(".radek") ?? element.parentElement,
                     state.draftErrors[key]);
  }
  showSummary(settingsForm.querySelector(".souhrn"),
              Object.entries(state.draftErrors).map(([key, message]) => {
                const { element } = settingControls.find((c) => c.key === key);
                return { field: element, caption: captionOf(element), message };
              }));
  const note = $("nastaveni-zprava");
  note.textContent = state.note.text;
  note.classList.toggle("chyba", state.note.isError);
}

const dialogs = { settings: $("frmNastav"), help: $("frmNapoveda"), about: $("AboutBox") };

// The dialog render() last opened.
let shownDialog = null;

// Escape closes a dialog at once, but its close event comes a task later: until then the
// state would still name it, render() would open it again and no other would open.
function noteClosedDialog() {
  if (shownDialog && state.dialog === shownDialog && !dialogs[shownDialog].open) {
    if (state.dialog === "settings") state.draft = null;
    state.dialog = null;
  }
}

function renderDialogs() {
  noteClosedDialog();
  for (const [name, dialog] of Object.entries(dialogs)) {
    if (state.dialog === name && !dialog.open) dialog.showModal();
    if (state.dialog !== name && dialog.open) dialog.close();
  }
  shownDialog = state.dialog;
  if (state.dialog === "help") $("napov").textContent = state.helpText ?? "";
}

export function render() {
  renderMain();
  renderSettings();
  renderDialogs();
  if (state.focus === "summary") {
    const form = state.dialog === "settings" ? settingsForm : $("zadani");
    form.querySelector(".souhrn").focus();
  }
  state.focus = null;
  for (const hook of renderHooks) hook(state);
}

for (const [name, dialog] of Object.entries(dialogs)) {
  // Escape, the form's own buttons or the page closed it.
  dialog.addEventListener("close", () => {
    if (state.dialog !== name) return;
    state.dialog = null;
    if (name === "settings") state.draft = null;
    render();
  });
}

// Integer spin fields: what may be typed and stepping by one.

function step(field, by, setText) {
  if (!state.model) return;
  // 32-bit wrap-around, as the desktop field steps past its limits; text that is no
  // integer steps from 0.
  setText(String(((readField(field.value).value ?? 0) + by) | 0));
  render();
}

function makeSpin(field, setText) {
  field.addEventListener("beforeinput", (event) => {
    // Typed characters are filtered, pasted and dropped text is not.
    if (event.inputType !== "insertText" || event.data === null) return;
    if ([...event.data].some((c) => !"0123456789+-".includes(c))) event.preventDefault();
  });
  field.addEventListener("input", () => setText(field.value));
  field.addEventListener("keydown", (event) => {
    if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      step(field, event.key === "ArrowUp" ? 1 : -1, setText);
    }
  });
  for (const button of field.parentElement.querySelectorAll(".krok")) {
    button.addEventListener("click", () => step(field, Number(button.dataset.krok), setText));
  }
}

for (const [name, field] of Object.entries(INPUT_FIELDS)) {
  makeSpin(field, (text) => { state.input[name] = text; });
}

// The main view.

// Computes when every field holds an integer; otherwise the fields say why and the
// summary at the top of the form takes the focus. Returns whether it computed.
export function calculate() {
  const M = state.model;
  if (!M) return false;
  state.inputErrors = checkInput();
  state.copied = false;
  if (Object.keys(state.inputErrors).length) {
    // The figures shown would not be those of the fields.
    state.result = null;
    state.focus = "summary";
    render();
    return false;
  }
  const garrison = Object.fromEntries(Object.keys(INPUT_FIELDS)
    .map((name) => [name, readField(state.input[name]).value]));
  garrison.podil = state.input.podil;
  const result = M.calculate(state.settings, garrison, state.separator);
  state.result = { lines: result.lines, error: result.error, copyText: result.copyText,
                   garrison, settings: state.settings };
  render();
  return true;
}

// On a phone the results lie below the fields: bring them into sight.
function revealResults() {
  const box = $("vysledky").parentElement.getBoundingClientRect();
  if (box.bottom > innerHeight) {
    $("vysledky").parentElement.scrollIntoView({ block: "end", behavior: "smooth" });
  }
}

$("zadani").addEventListener("submit", async (event) => {
  event.preventDefault();
  await ready;
  if (calculate()) revealResults();
});

const shareSlider = $("sbar1");
shareSlider.addEventListener("input", () => {
  state.input.podil = Number(shareSlider.value);
  render();
});
shareSlider.addEventListener("keydown", (event) => {
  if (event.key === "Enter") calculate();
  // Page Up and Page Down move the share by one, as the arrows do.
  if (event.key === "PageUp" || event.key === "PageDown") {
    event.preventDefault();
    state.input.podil = Math.min(100, Math.max(1, state.input.podil +
      (event.key === "PageUp" ? 1 : -1)));
    render();
  }
});

async function copyResults() {
  const text = state.result?.copyText;
  if (text === undefined) return;
  await copyToClipboard(text);
  state.copied = true;
  render();
}

$("btnKopirovat").addEventListener("click", copyResults);
document.addEventListener("copy", (event) => {
  // Ctrl+C with nothing selected copies the results, as on the desktop.
  noteClosedDialog();
  if (!state.result || state.dialog) return;
  if (event.target.closest?.("input, textarea, select")) return;
  if (!document.getSelection().isCollapsed) return;
  event.clipboardData.setData("text/plain", state.result.copyText);
  event.preventDefault();
  state.copied = true;
  render();
});

// The settings dialog.

function draftOf(settings) {
  return Object.fromEntries(settingControls.map(({ key, choices }) => [
    key, choices ? (settings[key] >= 0 && settings[key] < choices.length ? settings[key] : -1)
      : String(settings[key])]));
}

// The draft as settings; only for a draft without errors.
function settingsOfDraft(draft) {
  return Object.fromEntries(settingControls.map(({ key, choices }) => [
    key, choices ? draft[key] : readField(draft[key]).value]));
}

async function openSettings() {
  await ready;
  noteClosedDialog();
  if (state.dialog) return;
  state.draft = draftOf(state.settings);
  state.draftErrors = {};
  state.note = { text: "", isError: false };
  state.dialog = "settings";
  render();
}

for (const { key, element, choices } of settingControls) {
  if (!choices) {
    makeSpin(element, (text) => { state.draft[key] = text; });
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
function draftIsValid() {
  state.draftErrors = checkDraft(state.draft);
  if (Object.keys(state.draftErrors).length === 0) return true;
  state.note = { text: "", isError: false };
  state.focus = "summary";
  render();
  return false;
}

settingsForm.addEventListener("submit", (event) => {
  event.preventDefault();
  if (!state.model || !draftIsValid()) return;
  const settings = settingsOfDraft(state.draft);
  try {
    localStorage.setItem(STORAGE_KEY, state.model.writeIni(settings));
  } catch {
    // As on the desktop: the settings apply from the next calculation, the window stays.
    state.settings = settings;
    state.note = { text: "Nastavení nelze uložit: prohlížeč nedovolil zápis.", isError: true };
    render();
    return;
  }
  state.settings = settings;
  state.dialog = null;
  state.draft = null;
  render();
});

for (const button of settingsForm.querySelectorAll(".zavrit, .zavrit-dole")) {
  button.addEventListener("click", () => {
    state.dialog = null;
    state.draft = null;
    render();
  });
}

$("btnExport").addEventListener("click", () => {
  if (!draftIsValid()) return;
  const file = new Blob([state.model.writeIni(settingsOfDraft(state.draft))],
                        { type: "application/octet-stream" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = "Talvoran.ini";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  state.note = { text: "Soubor Talvoran.ini obsahuje nastavení z tohoto okna.", isError: false };
  render();
});

// A settings file, read by the model as the desktop reads it. A value that this view
// cannot show refuses the whole file; keys that took their default are named.
// bytes is the file's content, or its size when it is too large to read.
async function importText(name, bytes) {
  const M = state.model;
  const unchanged = " Nastavení zůstává beze změny.";
  const refuse = (text) => {
    state.note = { text: text + unchanged, isError: true };
    render();
  };
  if (typeof bytes === "number") {
    refuse(`Soubor „${name}“ je na soubor s nastavením příliš velký.`);
    return;
  }
  let text;
  try {
    text = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    text = null;
  }
  if (text === null || !M.isIniText(text)) {
    refuse(`Soubor „${name}“ není soubor s nastavením (INI).`);
    return;
  }
  const { settings, defaulted } = M.importIni(text);
  for (const { key, element, choices } of settingControls) {
    if (choices && !(settings[key] >= 0 && settings[key] < choices.length)) {
      refuse(`Soubor „${name}“ nelze načíst: ${key}=${settings[key]}, ale ${captionOf(element)} ` +
             `může být jen ${choices.map((c, i) => `${i} (${c})`).join(", ")}.`);
      return;
    }
  }
  state.draft = draftOf(settings);
  state.draftErrors = {};
  const named = defaulted.length ? ` Výchozí hodnotu dostalo: ${defaulted.join("; ")}.` : "";
  state.note = {
    text: `Nastavení ze souboru „${name}“ je načteno. Platit začne po stisknutí Uložit.${named}`,
    isError: false,
  };
  render();
}

const iniInput = $("souborIni");
$("btnImport").addEventListener("click", () => iniInput.click());
iniInput.addEventListener("change", async () => {
  const file = iniInput.files[0];
  iniInput.value = "";
  if (!file || !state.draft) return;
  // A larger file is refused before it is read.
  importText(file.name, file.size > state.model.maxIniBytes ? file.size : await file.arrayBuffer());
});

// Help and About.

async function openHelp() {
  noteClosedDialog();
  if (state.dialog) return;
  if (state.helpText === null) {
    try {
      const response = await fetch("help_text.txt");
      if (!response.ok) throw new Error(response.statusText);
      // The file's final line break starts no line of its own; the page has buttons
      // where the desktop has its menu.
      state.helpText = (await response.text()).replace(/\n$/, "")
        .replace(/v menu Hlavní -> ?(\s)Nastavení/g, "v okně$1Nastavení");
    } catch {
      state.helpText = null;
      $("napov").textContent = "Nápovědu se nepodařilo načíst.";
    }
  }
  state.dialog = "help";
  render();
  if (state.helpText === null) $("napov").textContent = "Nápovědu se nepodařilo načíst.";
}

function openAbout() {
  noteClosedDialog();
  if (state.dialog) return;
  state.dialog = "about";
  render();
}

$("btnNastaveni").addEventListener("click", openSettings);
$("btnNapoveda").addEventListener("click", openHelp);
$("btnOProgramu").addEventListener("click", openAbout);
document.addEventListener("keydown", (event) => {
  if (event.key === "F1") {
    event.preventDefault();
    openHelp();
  }
});

// A link with the garrison in its address (?lidi=100&kone=20&doba=10&podil=15) fills
// the fields and calculates at once; a bad value is shown in its field with its
// message, never clamped. The share must be an integer from 1 to 100.
async function startFromAddress() {
  const params = new URLSearchParams(location.search);
  const names = INPUT_KEYS.filter((name) => params.has(name));
  if (names.length === 0) return;
  await ready;
  for (const name of Object.keys(INPUT_FIELDS)) {
    if (params.has(name)) state.input[name] = params.get(name);
  }
  const share = params.get("podil");
  const shareError = share === null ? ""
    : rangeMessage(share, Number(shareSlider.min), Number(shareSlider.max));
  if (share !== null && !shareError) state.input.podil = readField(share).value;
  if (!shareError) {
    calculate();
    return;
  }
  state.inputErrors = { ...checkInput(), podil: shareError };
  state.focus = "summary";
  render();
}

startFromAddress();

// Offline use. The module may run after the page's load event (WebKit does so), so
// the worker is registered now, and a failure is told, not swallowed.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((error) => {
    console.error("Talvoran: offline use is not available:", error);
  });
}
