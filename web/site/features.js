// The page's link, printed handout and comparison, on the page's state: each is drawn
// from it after every render(), and none writes to the main view. They add nothing to
// the first figures, so app.js loads this module after the frame that shows them.
import * as compare from "./compare.js";
import * as handout from "./handout.js";
import { tables } from "./model.js";
import { garrisonQuery, shareAddress, showInAddress } from "./share.js";
import { $, onRender, state } from "./view.js";

const { settingTable } = tables();
let shownResult = null;
let shownSettings = null;

function afterRender() {
  const result = state.result;
  for (const id of ["btnSdilet", "btnTisknout", "btnPorovnat"]) $(id).disabled = !result;
  if (result && result !== shownResult) {
    showInAddress(garrisonQuery(settingTable, result.garrison, result.settings));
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
