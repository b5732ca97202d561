// The page's behaviour. Every figure, caption and settings text comes from the C++ model
// compiled to WebAssembly; this module only moves values between the page and the model.
import createTalvoranModel from "./talvoran-model.mjs";
import { copyToClipboard } from "./clipboard.js";
import { comparisonGarrison, comparisonSettings, startComparison } from "./compare.js";
import { differingSettings } from "./garrison.js";
import { printHandout, renderHandout } from "./handout.js";
import {
  garrisonQuery, hideLinkNotice, linkSettings, readAddress, shareAddress, showInAddress,
  showLinkNotice,
} from "./share.js";

const $ = (id) => document.getElementById(id);
const STORAGE_KEY = "Talvoran.ini";

function compiledWasm() {
  return window.talvoranWasm ??
    WebAssembly.compileStreaming(fetch(new URL("talvoran-model.wasm", import.meta.url)));
}

const modelReady = createTalvoranModel({
  locateFile: (path) => new URL(path, import.meta.url).href,
  instantiateWasm(imports, receiveInstance) {
    compiledWasm()
      .then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receiveInstance(instance, module)))
      .catch(failedToLoad);
    return {};
  },
});
modelReady.catch(failedToLoad);

function failedToLoad() {
  showError("Výpočet se nepodařilo načíst. Obnovte stránku.");
}

function showError(text) {
  const box = $("chyba");
  box.textContent = text;
  box.hidden = !text;
}

// The user's decimal separator, as the desktop takes it from the locale: "." unless the
// language gives a single character.
function decimalSeparator() {
  const part = new Intl.NumberFormat(navigator.language)
    .formatToParts(1.5)
    .find((p) => p.type === "decimal");
  return part && [...part.value].length === 1 ? part.value : ".";
}

// Integer spin fields: what may be typed, stepping by one, and the value they read.

const spinFields = [...document.querySelectorAll(".spin input")];

function fieldValue(M, field) {
  return M.parseInteger(field.value) ?? 0;
}

async function step(field, by) {
  const M = await modelReady;
  // 32-bit wrap-around, as the desktop field steps past its limits.
  field.value = String((fieldValue(M, field) + by) | 0);
}

for (const field of spinFields) {
  field.addEventListener("beforeinput", (event) => {
    // Typed characters are filtered, pasted and dropped text is not.
    if (event.inputType !== "insertText" || event.data === null) return;
    const allowed = "0123456789+-" + decimalSeparator();
    if ([...event.data].some((c) => !allowed.includes(c))) event.preventDefault();
  });
  field.addEventListener("keydown", (event) => {
    if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      step(field, event.key === "ArrowUp" ? 1 : -1);
    }
  });
  for (const button of field.parentElement.querySelectorAll(".krok")) {
    button.addEventListener("click", () => step(field, Number(button.dataset.krok)));
  }
}

// Settings: kept in localStorage as the text of Talvoran.ini.

let nastaveni = null;
// Settings a link brought that differ from the stored ones: this view calculates with
// them until they are saved or the page is left.
let viewSettings = null;
let tables = null;
const settingsInForce = () => viewSettings ?? nastaveni;
const rows = [...$("vysledky").children];
const shareSlider = $("sbar1");

function storedIniText() {
  try {
    return localStorage.getItem(STORAGE_KEY) ?? "";
  } catch {
    return "";
  }
}

// The captions are the model's: the page's own are only there for its first paint.
const settingsReady = modelReady.then((M) => {
  nastaveni = M.readIni(storedIniText());
  tables = { settingTable: M.settingTable(), figureTable: M.figureTable() };
  startComparison(M, tables, decimalSeparator);
  comparisonSettings(nastaveni);
  M.rowCaptions().forEach((caption, row) => {
    rows[row].textContent = caption;
  });
  $("lbl4").textContent = M.shareText(Number(shareSlider.value));
  return M;
});

// Another tab saved settings: the next calculation here uses them too.
window.addEventListener("storage", async (event) => {
  if (event.key !== STORAGE_KEY && event.key !== null) return;
  const M = await settingsReady;
  nastaveni = M.readIni(storedIniText());
  if (!viewSettings) comparisonSettings(nastaveni);
});

// The main view.

let copyText = null;

async function showShare() {
  const M = await modelReady;
  $("lbl4").textContent = M.shareText(Number(shareSlider.value));
}

async function spocitej() {
  const M = await settingsReady;
  const input = {
    lidi: fieldValue(M, $("edtLidi")),
    kone: fieldValue(M, $("edtKone")),
    doba: fieldValue(M, $("edtDoba")),
    podil: Number(shareSlider.value),
  };
  const result = M.calculate(settingsInForce(), input, decimalSeparator());
  result.lines.forEach((line, row) => {
    rows[row].textContent = line;
  });
  showError(result.error);
  copyText = result.copyText;
  $("btnKopirovat").disabled = false;
  $("zkopirovano").textContent = "";
  showInAddress(garrisonQuery(tables.settingTable, input, settingsInForce()));
  renderHandout(M, tables.settingTable, input, settingsInForce());
  comparisonGarrison(input, settingsInForce());
  $("btnSdilet").disabled = false;
  $("btnTisknout").disabled = false;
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
  await spocitej();
  revealResults();
});
shareSlider.addEventListener("input", showShare);
shareSlider.addEventListener("keydown", (event) => {
  if (event.key === "Enter") spocitej();
  // Page Up and Page Down move the share by one, as the arrows do.
  if (event.key === "PageUp" || event.key === "PageDown") {
    event.preventDefault();
    if (event.key === "PageUp") shareSlider.stepUp();
    else shareSlider.stepDown();
    showShare();
  }
});

async function copyResults() {
  if (copyText === null) return;
  await copyToClipboard(copyText);
  $("zkopirovano").textContent = "Výsledky jsou ve schránce.";
}

$("btnKopirovat").addEventListener("click", copyResults);
$("btnSdilet").addEventListener("click", async () => {
  $("zkopirovano").textContent = await shareAddress(document.title);
});
$("btnTisknout").addEventListener("click", printHandout);
document.addEventListener("copy", (event) => {
  // Ctrl+C with nothing selected copies the results, as on the desktop.
  if (copyText === null || document.querySelector("dialog[open]")) return;
  if (event.target.closest?.("input, textarea, select")) return;
  if (!document.getSelection().isCollapsed) return;
  event.clipboardData.setData("text/plain", copyText);
  event.preventDefault();
  $("zkopirovano").textContent = "Výsledky jsou ve schránce.";
});

// The settings dialog.

const settingsDialog = $("frmNastav");
const settingsForm = $("nastaveni");
const seasonButtons = [...settingsForm.querySelectorAll('input[name="obd"]')];
const settingsFields = {
  spo1: $("spoV"), spo2: $("spoK"), cep1: $("cep10"), cep2: $("cep20"),
  z1: $("z10"), z2: $("z20"), z3: $("z30"), z4: $("z40"),
};

function settingsMessage(text, isError = false) {
  const message = $("nastaveni-zprava");
  message.textContent = text;
  message.classList.toggle("chyba", isError);
}

// A list shows nothing for a class it does not have; the season choice clamps to its
// two buttons, leaving both clear below them.
function fillSettings(values) {
  $("velV").selectedIndex = [0, 1, 2].includes(values.vel1) ? values.vel1 : -1;
  $("velK").selectedIndex = [0, 1, 2].includes(values.vel2) ? values.vel2 : -1;
  seasonButtons[0].checked = values.obd === 0;
  seasonButtons[1].checked = values.obd >= 1;
  for (const [key, field] of Object.entries(settingsFields)) {
    field.value = String(values[key]);
  }
}

function readSettings(M) {
  const values = {
    vel1: $("velV").selectedIndex,
    vel2: $("velK").selectedIndex,
    obd: seasonButtons.findIndex((button) => button.checked),
  };
  for (const [key, field] of Object.entries(settingsFields)) {
    values[key] = fieldValue(M, field);
  }
  return values;
}

async function openSettings() {
  await settingsReady;
  fillSettings(settingsInForce());
  settingsMessage("");
  if (!settingsDialog.open) settingsDialog.showModal();
}

settingsForm.addEventListener("submit", async (event) => {
  event.preventDefault();
  const M = await settingsReady;
  nastaveni = readSettings(M);
  try {
    localStorage.setItem(STORAGE_KEY, M.writeIni(nastaveni));
  } catch {
    // As on the desktop: the settings apply from the next calculation, the window stays.
    settingsMessage("Nastavení nelze uložit: prohlížeč nedovolil zápis.", true);
    return;
  }
  viewSettings = null;
  hideLinkNotice();
  comparisonSettings(nastaveni);
  settingsDialog.close();
});

for (const field of Object.values(settingsFields)) {
  // Enter in a field saves nothing; the button or the lists save.
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter") event.preventDefault();
  });
}

settingsForm.querySelector(".zavrit").addEventListener("click", () => settingsDialog.close());

$("btnExport").addEventListener("click", async () => {
  const M = await settingsReady;
  const file = new Blob([M.writeIni(readSettings(M))], { type: "application/octet-stream" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = "Talvoran.ini";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  settingsMessage("Soubor Talvoran.ini obsahuje nastavení z tohoto okna.");
});

const iniInput = $("souborIni");
$("btnImport").addEventListener("click", () => iniInput.click());
iniInput.addEventListener("change", async () => {
  const file = iniInput.files[0];
  iniInput.value = "";
  if (!file) return;
  const M = await settingsReady;
  const limit = typeof M.maxIniBytes === "function" ? M.maxIniBytes() : M.maxIniBytes;
  const unchanged = " Nastavení zůstává beze změny.";
  if (file.size > limit) {
    settingsMessage(`Soubor „${file.name}“ je na soubor s nastavením příliš velký.${unchanged}`, true);
    return;
  }
  let text;
  try {
    const bytes = await file.arrayBuffer();
    text = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    text = null;
  }
  if (text === null || !M.isIniText(text)) {
    settingsMessage(`Soubor „${file.name}“ není soubor s nastavením (INI).${unchanged}`, true);
    return;
  }
  fillSettings(M.readIni(text));
  settingsMessage(`Nastavení ze souboru „${file.name}“ je načteno. Platit začne po stisknutí Uložit.`);
});

// Help and About.

const helpDialog = $("frmNapoveda");
const aboutDialog = $("AboutBox");
let helpText = null;

async function openHelp() {
  if (helpDialog.open || aboutDialog.open) return;
  helpText ??= fetch("help_text.txt")
    .then((response) => (response.ok ? response.text() : Promise.reject()))
    // The file's final line break starts no line of its own.
    .then((text) => text.replace(/\n$/, ""))
    .catch(() => { helpText = null; return "Nápovědu se nepodařilo načíst."; });
  $("napov").textContent = await helpText;
  helpDialog.showModal();
}

function openAbout() {
  if (!helpDialog.open && !aboutDialog.open) aboutDialog.showModal();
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

// A link with the garrison in its address (?lidi=100&kone=20&doba=10&podil=15&spo1=14)
// fills the fields and calculates at once, with the link's settings.
async function startFromAddress() {
  const M = await settingsReady;
  const link = readAddress(tables.settingTable);
  if (!link) return;
  for (const [name, id] of [["lidi", "edtLidi"], ["kone", "edtKone"], ["doba", "edtDoba"]]) {
    if (name in link.input) $(id).value = link.input[name];
  }
  if (/^\d+$/.test(link.input.podil ?? "")) shareSlider.value = link.input.podil;
  showShare();
  const { settings, errors } = linkSettings(M, tables.settingTable, link.settings);
  if (errors.length) {
    showLinkNotice("Nastavení v odkazu nelze použít; výpočet počká na Spočítej:", errors, null);
    return;
  }
  const differing = differingSettings(tables.settingTable, settings, nastaveni);
  if (differing.length) {
    viewSettings = settings;
    comparisonSettings(settings);
    showLinkNotice("Odkaz počítá s jiným nastavením, než máte uložené. Platí jen pro toto zobrazení:",
      differing, () => {
        try {
          localStorage.setItem(STORAGE_KEY, M.writeIni(settings));
        } catch {
          return false;
        }
        nastaveni = settings;
        viewSettings = null;
        return true;
      });
  }
  await spocitej();
}

startFromAddress();

if ("serviceWorker" in navigator) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  });
}
