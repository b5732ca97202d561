// The page's one state object and its one render function. Figures, result lines, the
// share caption, the integer rule and its messages, the settings file's text and the
// settings' defaults come from the C++ model compiled to WebAssembly (model.js). The
// settings view's markup is built from the model's settings table, each control marked
// with its key (data-key); the page's modules find the settings there and format or
// compute nothing themselves.
//
// state below holds what the view shows, and render() draws the whole view from it.
// Event handlers (app.js, settings.js, inifile.js, link.js, features.js) change the
// state and call render(); nothing else writes to the main view, the link's notice and
// the dialogs. features.js draws the link, the handout and the comparison in a hook
// that render() runs (onRender).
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
//   draftBase,    the settings stored when the dialog opened (or when another tab
//                 saved since): "Uložit" stores those that differ from them
//   draftErrors,  { key: message } for the dialog's fields that cannot be saved
//   note,         the settings dialog's message: { text, isError }
//   focus,        what render() moves the focus to once: "summary" or null
//   link,         the notice of a link's settings: { text, items, settings } with the
//                 link's settings that differ from the stored ones while "Uložit" can
//                 keep them, else null for none
//   storedNotice, the notice of stored settings that could not all be read: { text,
//                 items }, each item a setting that took its default; else null
//   newBuild,     a new build of the page is ready; this page goes on with its own
// }

export const $ = (id) => document.getElementById(id);

// A message of the model's table of messages by its key, its parameters by name: the
// page's sentences are the model's, in talvoran-calc's words where both say a thing.
export const say = (key, parameters = {}) => state.model?.message(key, parameters) ?? "";
export const INPUT_FIELDS = { lidi: $("edtLidi"), kone: $("edtKone"), doba: $("edtDoba") };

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
  draftBase: null,
  draftErrors: {},
  note: { text: "", isError: false },
  focus: null,
  link: null,
  storedNotice: null,
  newBuild: false,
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

// The settings view as its markup gives it: each control with its key.

export const settingsForm = $("nastaveni");
export const settingControls = [...settingsForm.querySelectorAll("[data-key]")].map((element) => ({
  key: element.dataset.key,
  element,
  // Choices are a list or a group of radio buttons; anything else is an integer field.
  choices: element.tagName === "SELECT" ? [...element.options].map((o) => o.text)
    : element.tagName === "FIELDSET" ? [...element.querySelectorAll("input[type=radio]")]
      .map((radio) => radio.parentElement.textContent.trim())
      : null,
}));

// A text of the page's markup (template#texty), each {name} in it given by values.
// pageText("soubor-nelze-precist", { file: "a.ini" }) -> "Soubor „a.ini“ nelze přečíst."
export function pageText(name, values = {}) {
  const text = $("texty").content.querySelector(`[data-text="${name}"]`).textContent;
  return text.replace(/\{(\w+)\}/g, (_, key) => String(values[key]));
}

export function captionOf(element) {
  const label = element.tagName === "FIELDSET" ? element.querySelector("legend")
    : document.querySelector(`label[for="${element.id}"]`);
  // The share's label ends in its value ("…:   15%").
  return label ? label.textContent.trim().replace(/\s+\d+%$/, "").replace(/:$/, "") : element.id;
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
  heading.textContent = say(problems.length === 1 ? "opravte_pole" : "opravte_pole_vice");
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

function span(className, text) {
  const element = document.createElement("span");
  element.className = className;
  element.textContent = text;
  return element;
}

// A result line as its caption, the blanks after it and its value, the value's figure
// and unit apart: the figures line up at their right edge, the units beside them. The
// line's text stays the model's, character for character.
function showLine(row, caption, line) {
  if (!line.startsWith(caption)) {
    row.replaceChildren(span("popis", line));
    return;
  }
  const rest = line.slice(caption.length);
  const value = rest.trimStart();
  const parts = [span("popis", caption)];
  if (value) {
    const unitAt = value.lastIndexOf(" ");
    const figure = unitAt > 0 ? value.slice(0, unitAt) : value;
    const box = span("hodnota", "");
    box.append(span("cislo", figure));
    if (unitAt > 0) box.append(" ", span("jednotka-radku", value.slice(unitAt + 1)));
    parts.push(rest.slice(0, rest.length - value.length), box);
  }
  row.replaceChildren(...parts);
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
    if (row.textContent !== text) showLine(row, captions[index], text);
  });
  // Without the model its message is the markup's.
  const error = state.failed ? $("chyba").dataset.nenacteno : state.result?.error ?? "";
  $("chyba").textContent = error;
  $("chyba").hidden = !error;
  $("btnKopirovat").disabled = !state.result;
  $("zkopirovano").textContent = state.copied ? say("vysledky_ve_schrance") : "";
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

function listItems(list, items) {
  list.replaceChildren(...items.map((item) => {
    const line = document.createElement("li");
    line.textContent = item;
    return line;
  }));
}

// The link's notice, drawn again only when it changed: its list is read out when it is.
let shownLink = null;

function renderLink() {
  if (state.link === shownLink) return;
  shownLink = state.link;
  $("odkaz").hidden = !state.link;
  if (!state.link) return;
  $("odkazText").textContent = state.link.text;
  listItems($("odkazSeznam"), state.link.items);
  $("btnUlozitOdkaz").hidden = !state.link.settings;
}

// The stored settings' notice, drawn again only when it changed, as the link's.
let shownStored = null;

function renderStoredNotice() {
  if (state.storedNotice === shownStored) return;
  shownStored = state.storedNotice;
  $("ulozene").hidden = !state.storedNotice;
  if (!state.storedNotice) return;
  $("ulozeneText").textContent = state.storedNotice.text;
  listItems($("ulozeneSeznam"), state.storedNotice.items);
}

function renderNewBuild() {
  $("novaVerze").hidden = !state.newBuild;
}

const dialogs = { settings: $("frmNastav"), help: $("frmNapoveda"), about: $("AboutBox") };

// The dialog render() last opened.
let shownDialog = null;

// Escape closes a dialog at once, but its close event comes a task later: until then the
// state would still name it, render() would open it again and no other would open.
export function noteClosedDialog() {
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
}

export function render() {
  renderMain();
  renderLink();
  renderStoredNotice();
  renderNewBuild();
  renderSettings();
  renderDialogs();
  if (state.focus === "summary") {
    const form = state.dialog === "settings" ? settingsForm : $("zadani");
    form.querySelector(".souhrn").focus();
  }
  state.focus = null;
  for (const hook of renderHooks) hook(state);
}

// What Tab reaches in a dialog, in order: shown, enabled and in the tab order.
function tabStops(dialog) {
  return [...dialog.querySelectorAll("button, input, select, textarea, a[href], [tabindex]")]
    .filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 &&
      !(e.type === "radio" && !e.checked &&
        dialog.querySelector(`input[type=radio][name="${e.name}"]:checked`)));
}

// Tab and Shift+Tab go round within a modal dialog; the page behind it takes no input,
// and neither should it take the focus.
function keepFocusIn(dialog, event) {
  // WebKitGTK names Shift+Tab by GTK's key, ISO_Left_Tab; its code stays that of Tab.
  const tab = event.key === "Tab" || event.code === "Tab" || event.keyCode === 9;
  if (!tab || event.altKey || event.ctrlKey || event.metaKey) return;
  const stops = tabStops(dialog);
  if (!stops.length) return;
  const first = stops[0];
  const last = stops[stops.length - 1];
  const at = document.activeElement;
  const inside = dialog.contains(at) && at !== dialog;
  if (event.shiftKey && (!inside || at === first)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (!inside || at === last)) {
    event.preventDefault();
    first.focus();
  }
}

for (const [name, dialog] of Object.entries(dialogs)) {
  dialog.addEventListener("keydown", (event) => keepFocusIn(dialog, event));
  // Escape, the form's own buttons or the page closed it.
  dialog.addEventListener("close", () => {
    if (state.dialog !== name) return;
    state.dialog = null;
    if (name === "settings") state.draft = null;
    render();
  });
}
