// The page's link, printed handout and comparison, on app.js's state: each is drawn
// from it after every render(), and none writes to the main view.
import { calculate, onRender, ready, render, state } from "./app.js";
import { comparisonGarrison, comparisonSettings, startComparison } from "./compare.js";
import { differingSettings } from "./garrison.js";
import { printHandout, renderHandout } from "./handout.js";
import {
  garrisonQuery, hideLinkNotice, linkSettings, readAddress, shareAddress, showInAddress,
  showLinkNotice,
} from "./share.js";

const $ = (id) => document.getElementById(id);
const STORAGE_KEY = "Talvoran.ini";
let tables = null;
let shownResult = null;
let shownSettings = null;
// A link's settings apply to its view only, until saved.
let linkView = false;

function afterRender() {
  if (!tables) return;
  const result = state.result;
  for (const id of ["btnSdilet", "btnTisknout", "btnPorovnat"]) $(id).disabled = !result;
  if (result && result !== shownResult) {
    showInAddress(garrisonQuery(tables.settingTable, result.garrison, result.settings));
    // Only paper needs the handout, and its date's formatter loads the language's data:
    // after the frame that shows the figures.
    requestAnimationFrame(() => setTimeout(() => {
      renderHandout(state.model, tables.settingTable, result.garrison, result.settings);
    }));
    comparisonGarrison(result.garrison, result.settings);
    $("sdileno").textContent = "";
  }
  shownResult = result;
  if (state.settings !== shownSettings) {
    shownSettings = state.settings;
    comparisonSettings(state.settings);
    // The settings dialog saved, or another tab did: the stored settings are in force.
    if (linkView && !state.dialog) {
      linkView = false;
      hideLinkNotice();
    }
  }
}

// A link's settings over the stored ones for this view. app.js has read the link's
// garrison by now (its wait for the model came first) and calculated if it could; a
// calculation with other settings is done again.
function applyLinkSettings(M) {
  const link = readAddress(tables.settingTable);
  if (!link) return;
  const { settings, errors } = linkSettings(M, tables.settingTable, link.settings);
  if (errors.length) {
    // Figures of other settings than the link's would pass for the link's own.
    showLinkNotice("Nastavení v odkazu nelze použít. Spočítej počítá s uloženým nastavením.",
      errors, null);
    state.result = null;
    render();
    return;
  }
  const differing = differingSettings(tables.settingTable, settings, state.settings);
  if (!differing.length) return;
  state.settings = settings;
  shownSettings = settings;
  comparisonSettings(settings);
  linkView = true;
  showLinkNotice("Odkaz počítá s jiným nastavením, než máte uložené. Platí jen pro toto zobrazení:",
    differing, () => {
      try {
        localStorage.setItem(STORAGE_KEY, M.writeIni(settings));
      } catch {
        return false;
      }
      linkView = false;
      return true;
    });
  if (state.result) calculate();
  else render();
}

ready.then((M) => {
  tables = { settingTable: M.settingTable(), figureTable: M.figureTable() };
  startComparison(M, tables, () => state.separator);
  applyLinkSettings(M);
  afterRender();
});
onRender(afterRender);

$("btnSdilet").addEventListener("click", async () => {
  $("sdileno").textContent = await shareAddress(document.title);
});
$("btnTisknout").addEventListener("click", printHandout);
