// The page starts here: the main view's fields, the calculation and its results, Help
// and About, a garrison given in the page's address, and offline use. The state and the
// view are view.js's, the model model.js's, a link's settings link.js's. The settings
// dialog (settings.js, its files inifile.js) loads when it is first opened; the link,
// the handout and the comparison (features.js) once the first figures are painted.
import { copyToClipboard } from "./clipboard.js";
import { checkInput, makeSpin, noteMessage, rangeMessage, readField } from "./fields.js";
import { readAddress, useLinkSettings } from "./link.js";
import { ready } from "./model.js";
import { $, INPUT_FIELDS, noteClosedDialog, render, state } from "./view.js";

for (const [name, field] of Object.entries(INPUT_FIELDS)) {
  makeSpin(field, (text) => {
    state.input[name] = text;
    if (state.model) noteMessage(state.inputErrors, name, readField(text).message);
  });
}

// The main view.

// Computes when every field holds an integer; otherwise the fields say why and the
// summary at the top of the form takes the focus. Returns whether it computed.
function calculate() {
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

function openHelp() {
  noteClosedDialog();
  if (state.dialog) return;
  state.dialog = "help";
  render();
}

function openAbout() {
  noteClosedDialog();
  if (state.dialog) return;
  state.dialog = "about";
  render();
}

// The settings dialog and its file buttons load when it is first opened; inifile.js
// brings settings.js.
async function openSettings() {
  await import("./inifile.js");
  (await import("./settings.js")).openSettings();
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
// the fields and calculates at once, with the link's settings where it has them; a bad
// value is shown in its field with its message, never clamped. The share must be an
// integer from 1 to 100. Without a garrison in the address the view is drawn as it is.
function startFromAddress() {
  const link = readAddress();
  if (!link) {
    render();
    return;
  }
  Object.assign(state.input, link.input);
  const share = link.input.podil;
  const shareError = share === undefined ? ""
    : rangeMessage(share, Number(shareSlider.min), Number(shareSlider.max));
  state.input.podil = share === undefined || shareError ? Number(shareSlider.value)
    : readField(share).value;
  const settingsUsable = useLinkSettings(link.settings);
  state.inputErrors = checkInput();
  if (!shareError && settingsUsable && Object.keys(state.inputErrors).length === 0) {
    calculate();
    return;
  }
  // A field holds no line break: it shows such a text as its message quotes it.
  for (const name of Object.keys(INPUT_FIELDS)) {
    if (/[\r\n]/.test(state.input[name])) state.input[name] = state.model.quotedText(state.input[name]);
  }
  if (shareError) state.inputErrors.podil = shareError;
  if (Object.keys(state.inputErrors).length) state.focus = "summary";
  render();
}

// The page's start, in this order: the model, the address, the frame that shows its
// figures, then the link, the handout and the comparison. Once all are in place the
// page's root element carries data-started.
function afterNextPaint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

const firstFigures = ready.then(startFromAddress).then(afterNextPaint);
firstFigures.then(() => import("./features.js"))
  .then(() => { document.documentElement.dataset.started = ""; })
  .catch((error) => {
    // A model that failed to load is already told on the page.
    if (!state.failed) console.error("Talvoran: the page did not start:", error);
  });

// Offline use, once the first figures are painted (or the page failed to start): the
// worker's install downloads the whole site, which would compete with them. A failure
// is told, not swallowed. A new build waits: this page keeps the files of its own build
// (the worker serves each page those) and offers to load the new one.
function registerWorker() {
  const workers = navigator.serviceWorker;
  workers.register("sw.js").then((registration) => {
    const offer = () => {
      if (!registration.waiting || !workers.controller || state.newBuild) return;
      state.newBuild = true;
      render();
    };
    offer();
    // A page that started from the network: served by the worker from now on if the
    // worker holds this page's build.
    if (!workers.controller) {
      workers.ready.then((ready) => ready.active?.postMessage(
        { startedWith: document.documentElement.dataset.build }));
    }
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      worker?.addEventListener("statechange", () => {
        if (worker.state === "installed") offer();
      });
    });
    $("btnNovaVerze").addEventListener("click", () => {
      const waiting = registration.waiting;
      if (!waiting) {
        location.reload();
        return;
      }
      workers.addEventListener("controllerchange", () => location.reload(), { once: true });
      waiting.postMessage("talvoran-nova-verze");
    });
  }).catch((error) => {
    console.error("Talvoran: offline use is not available:", error);
  });
}

if ("serviceWorker" in navigator) firstFigures.finally(registerWorker).catch(() => {});
