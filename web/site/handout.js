// The printed handout's own lines: the garrison, the settings that differ from the
// defaults and the date. The result lines and the comparison print as the page shows them.
import { differingSettings, defaultsOf } from "./garrison.js";

const $ = (id) => document.getElementById(id);

let model = null; // the model's module, once a handout was drawn

function stampDate() {
  if (!model) return;
  const date = new Intl.DateTimeFormat("cs", { dateStyle: "long" }).format(new Date());
  $("tiskDatum").textContent = model.message("vytisteno", { date });
}

export function renderHandout(M, settingTable, input, settings) {
  model = M;
  $("tiskPosadka").textContent = M.message("posadka", { garrison: M.garrisonText(input) });
  const differing = differingSettings(settingTable, settings, defaultsOf(settingTable));
  $("tiskNastaveniNadpis").textContent =
    M.message(differing.length ? "odchylky" : "vychozi_nastaveni", {});
  $("tiskNastaveni").replaceChildren(...differing.map((text) => {
    const item = document.createElement("li");
    item.textContent = text;
    return item;
  }));
  stampDate();
}

// A handout printed days after its calculation carries the day it was printed.
window.addEventListener("beforeprint", stampDate);

export function printHandout() {
  stampDate();
  window.print();
}
