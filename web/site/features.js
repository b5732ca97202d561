// The page's link, printed handout and comparison, on app.js's state: each is drawn
// from it after every render(), and none writes to the main view.
import { calculate, onRender, ready, render, state } from "./app.js";
import { differingSettings } from "./garrison.js";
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
// The comparison and the handout add nothing to the first figures: their modules load
// after the frame that shows them. Then { compare, handout }.
let views = null;
let viewResult = null;
let viewSettings = null;

// The comparison's current garrison and settings, and the handout, as the state has them.
function drawViews() {
  views?.then(({ compare, handout }) => {
    const result = state.result;
    if (result && result !== viewResult) {
      compare.comparisonGarrison(result.garrison, result.settings);
      handout.renderHandout(state.model, tables.settingTable, result.garrison, result.settings);
    }
    viewResult = result;
    if (state.settings !== viewSettings) {
      viewSettings = state.settings;
      compare.comparisonSettings(state.settings);
    }
  });
}

function afterRender() {
  if (!tables) return;
  const result = state.result;
  for (const id of ["btnSdilet", "btnTisknout", "btnPorovnat"]) $(id).disabled = !result;
  if (result && result !== shownResult) {
    showInAddress(garrisonQuery(tables.settingTable, result.garrison, result.settings));
    $("sdileno").textContent = "";
  }
  shownResult = result;
  if (state.settings !== shownSettings) {
    shownSettings = state.settings;
    // The settings dialog saved, or another tab did: the stored settings are in force.
    if (linkView && !state.dialog) {
      linkView = false;
      hideLinkNotice();
    }
  }
  drawViews();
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
  applyLinkSettings(M);
  afterRender();
  requestAnimationFrame(() => setTimeout(() => {
    views = Promise.all([import("./compare.js"), import("./handout.js")])
      .then(([compare, handout]) => {
        compare.startComparison(M, tables, () => state.separator);
        return { compare, handout };
      });
    drawViews();
  }));
});
onRender(afterRender);

$("btnSdilet").addEventListener("click", async () => {
  $("sdileno").textContent = await shareAddress(document.title);
});
$("btnTisknout").addEventListener("click", () => {
  views?.then(({ handout }) => handout.printHandout());
});
