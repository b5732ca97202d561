// The page's link, printed handout and comparison, on the page's state: each is drawn
// from it after every render(), and none writes to the main view. They add nothing to
// the first figures, so app.js loads this module after the frame that shows them.
import * as compare from "./compare.js";
import * as handout from "./handout.js";
import { tables } from "./model.js";
import { showInAddress } from "./link.js";
import { garrisonQuery, shareAddress } from "./share.js";
import { $, onRender, state } from "./view.js";

const { settingTable } = tables();
let shownResult = null;
let shownSettings = null;
let shownAddress = "";

// The address follows the view: the last calculation's garrison with the settings in
// force now, so that a reload shows what is on screen. It is the page's own unless a
// link's settings, not the stored ones, are in force.
function showViewInAddress(result) {
  if (!result) return;
  const query = garrisonQuery(settingTable, result.garrison, state.settings);
  const own = !state.link?.settings;
  if (`${own}${query}` === shownAddress) return;
  shownAddress = `${own}${query}`;
  showInAddress(query, own);
}

function afterRender() {
  const result = state.result;
  for (const id of ["btnSdilet", "btnTisknout", "btnPorovnat"]) $(id).disabled = !result;
  showViewInAddress(result);
  if (result && result !== shownResult) {
    $("sdileno").textContent = "";
    // The comparison takes the result's settings with it: drawn once, not again below.
    compare.comparisonGarrison(result.garrison, result.settings);
    shownSettings = result.settings;
    handout.renderHandout(state.model, settingTable, result.garrison, result.settings);
  }
  shownResult = result;
  if (state.settings !== shownSettings) {
    shownSettings = state.settings;
    compare.comparisonSettings(state.settings);
  }
}

compare.startComparison(state.model, tables(), () => state.separator);
afterRender();
onRender(afterRender);

$("btnSdilet").addEventListener("click", async () => {
  $("sdileno").textContent = await shareAddress(document.title);
});
$("btnTisknout").addEventListener("click", handout.printHandout);
