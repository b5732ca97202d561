// Garrisons side by side: a column per garrison in the table "Porovnání", kept in
// localStorage as each garrison's inputs and settings. The figures are calculated
// again from them by the model whenever the table is drawn.
import { copyToClipboard } from "./clipboard.js";
import { rangeMessage, settingsOfTexts } from "./fields.js";
import { INPUT_KEYS, differingSettings, sameSettings } from "./garrison.js";
import { pageText } from "./view.js";

const STORAGE_KEY = "Talvoran.porovnani";
const $ = (id) => document.getElementById(id);

let M = null;
let tables = null;
let separator = () => ".";
let columns = [];
let current = null; // the last calculated garrison: what "Přidat do porovnání" adds
let currentSettings = null; // the settings the page calculates with now

const isInt32 = (value) => Number.isInteger(value) && value === (value | 0);

// A stored column, or null for one this page cannot read: every input and setting an
// integer; a setting it lacks takes its default.
function columnOf(stored) {
  if (!stored || typeof stored !== "object") return null;
  const input = {};
  for (const key of INPUT_KEYS) {
    if (!isInt32(stored.input?.[key])) return null;
    input[key] = stored.input[key];
  }
  const settings = {};
  for (const row of tables.settingTable) {
    const value = stored.settings?.[row.key] ?? row.default;
    if (!isInt32(value)) return null;
    settings[row.key] = value;
  }
  return { input, settings };
}

function load() {
  let stored = [];
  try {
    stored = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "[]");
  } catch {
    stored = [];
  }
  columns = (Array.isArray(stored) ? stored : []).map(columnOf).filter(Boolean);
}

function save() {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(columns));
    return true;
  } catch {
    return false;
  }
}

function announce(text) {
  $("porovnaniZprava").textContent = text;
}

function rowHeader(row) {
  return `${row.caption.replace(/:$/, "")} (${row.unit})`;
}

// What a stored column holds that a link could not: a share outside the slider's range
// or a setting outside the settings' ranges, each named in the link's words.
function problemsOf(column) {
  const slider = $("sbar1");
  const share = rangeMessage(String(column.input.podil), Number(slider.min), Number(slider.max));
  const texts = Object.fromEntries(Object.entries(column.settings)
    .map(([key, value]) => [key, String(value)]));
  return [...(share ? [`podil: ${share}`] : []), ...settingsOfTexts(texts, column.settings).errors];
}

// Each column's heading, what makes it one the page cannot calculate, and its figures'
// texts; "–" for a figure the model could not give (a calculation that failed part way)
// and for every figure of a column that cannot be calculated.
function columnTexts(column) {
  const problems = problemsOf(column);
  const result = problems.length ? { figures: [] }
    : M.calculate(column.settings, column.input, separator());
  return {
    heading: M.garrisonText(column.input),
    problems,
    figures: tables.figureTable.map((_, row) =>
      row < result.figures.length ? M.formatFigure(result.figures[row], separator()) : "–"),
  };
}

function cell(tag, text, attributes = {}) {
  const element = document.createElement(tag);
  element.textContent = text;
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  return element;
}

function isCurrent(column) {
  return INPUT_KEYS.every((key) => column.input[key] === current.input[key]) &&
    sameSettings(tables.settingTable, column.settings, current.settings);
}

// The column headings' cell: the garrison, and what keeps it from being calculated or
// else the settings it differs in from those in force now. texts: columnTexts(column).
function headerCell(column, texts, id) {
  const header = cell("th", texts.heading, { scope: "col", id });
  const differing = currentSettings &&
    differingSettings(tables.settingTable, column.settings, currentSettings);
  if (texts.problems.length) {
    header.append(cell("span", pageText("sloupec-nelze-spocitat",
      { problems: texts.problems.join("; ") }), { class: "jine" }));
  } else if (differing?.length) {
    header.append(cell("span", M.message("jine_nastaveni", { settings: differing.join(", ") }),
      { class: "jine" }));
  }
  return header;
}

function render() {
  const texts = columns.map(columnTexts);
  const empty = columns.length === 0;
  // The garrison on screen, printed beside the columns unless it is one of them.
  const onScreen = !empty && current && !columns.some(isCurrent) ? current : null;
  $("porovnaniPrazdne").hidden = !empty;
  $("porovnaniBox").hidden = empty;
  $("btnKopirovatTabulku").hidden = empty;

  const headRow = document.createElement("tr");
  headRow.append(document.createElement("td"));
  const removeRow = document.createElement("tr");
  removeRow.append(document.createElement("td"));
  columns.forEach((column, index) => {
    headRow.append(headerCell(column, texts[index], `porovnani-${index}`));
    const button = cell("button", "Odebrat", {
      type: "button", class: "odebrat", "aria-describedby": `porovnani-${index}`,
    });
    button.addEventListener("click", () => remove(index));
    const buttonCell = document.createElement("td");
    buttonCell.append(button);
    removeRow.append(buttonCell);
  });
  const shown = onScreen ? columnTexts(onScreen) : null;
  if (shown) {
    const header = headerCell(onScreen, shown, "porovnani-obrazovka");
    header.classList.add("na-obrazovce");
    header.append(cell("span", "Na obrazovce", { class: "jine" }));
    headRow.append(header);
  }
  $("porovnaniHlava").replaceChildren(headRow);
  $("porovnaniTelo").replaceChildren(...tables.figureTable.map((row, figure) => {
    const tr = document.createElement("tr");
    tr.append(cell("th", rowHeader(row), { scope: "row" }));
    for (const text of texts) tr.append(cell("td", text.figures[figure]));
    if (shown) tr.append(cell("td", shown.figures[figure], { class: "na-obrazovce" }));
    return tr;
  }));
  $("porovnaniPata").replaceChildren(removeRow);
}

function add() {
  if (!current) return;
  const same = columns.findIndex(isCurrent);
  const heading = M.garrisonText(current.input);
  if (same >= 0) {
    announce(M.message("uz_v_porovnani", { garrison: heading }));
    return;
  }
  columns.push(structuredClone(current));
  const saved = save();
  render();
  const added = M.message("pridana", { garrison: heading });
  announce(saved ? added : M.message("porovnani_neulozeno", { message: added }));
}

function remove(index) {
  const [removed] = columns.splice(index, 1);
  save();
  render();
  announce(M.message("odebrana", { garrison: M.garrisonText(removed.input) }));
  // The focus stays in the table, on the column that took the removed one's place.
  const buttons = $("porovnaniPata").querySelectorAll(".odebrat");
  const next = buttons[Math.min(index, buttons.length - 1)];
  (next ?? $("porovnaniNadpis")).focus();
}

// The table as tab-separated lines, so that it pastes into a spreadsheet as cells.
export function comparisonText() {
  const texts = columns.map(columnTexts);
  const lines = [["", ...texts.map((text) => text.heading)]];
  tables.figureTable.forEach((row, figure) => {
    lines.push([rowHeader(row), ...texts.map((text) => text.figures[figure])]);
  });
  return lines.map((line) => line.join("\t")).join("\n") + "\n";
}

async function copyTable() {
  await copyToClipboard(comparisonText());
  announce(M.message("tabulka_ve_schrance", {}));
}

// model: the model's module; figureTable and settingTable: its tables;
// separatorOf: the decimal separator the page shows figures with.
export function startComparison(model, { figureTable, settingTable }, separatorOf) {
  M = model;
  tables = { figureTable, settingTable };
  separator = separatorOf;
  load();
  render();
  $("btnPorovnat").addEventListener("click", add);
  $("btnKopirovatTabulku").addEventListener("click", copyTable);
  // Another tab changed the comparison: show what it keeps.
  window.addEventListener("storage", (event) => {
    if (event.key !== STORAGE_KEY && event.key !== null) return;
    load();
    render();
  });
}

// After each calculation: the garrison "Přidat do porovnání" adds, and the settings
// the columns are told apart from.
export function comparisonGarrison(input, settings) {
  current = { input: { ...input }, settings: { ...settings } };
  $("btnPorovnat").disabled = false;
  comparisonSettings(settings);
}

export function comparisonSettings(settings) {
  currentSettings = { ...settings };
  if (M) render();
}
