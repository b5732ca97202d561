// The page's behaviour starts here: the main view's fields, the calculation and its
// results, Help and About, a garrison given in the page's address, and offline use.
// The state and the view are view.js's, the model model.js's; the settings dialog
// lives in settings.js and its files in inifile.js. The page's other modules import
// { state, render, ready, onRender, calculate } from here.
import { copyToClipboard } from "./clipboard.js";
import { checkInput, makeSpin, rangeMessage, readField } from "./fields.js";
import { INPUT_KEYS } from "./garrison.js";
import "./inifile.js";
import { ready } from "./model.js";
import { openSettings } from "./settings.js";
import { $, INPUT_FIELDS, noteClosedDialog, render, state } from "./view.js";

export { onRender, render, state } from "./view.js";
export { ready } from "./model.js";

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
