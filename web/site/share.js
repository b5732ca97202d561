// The garrison in the page's address, so that a link reopens the same figures on
// another device: the inputs, and the settings that differ from the defaults under
// their INI keys (?lidi=100&kone=20&doba=10&podil=15&spo1=14).
import { copyToClipboard } from "./clipboard.js";
import { INPUT_KEYS } from "./garrison.js";

export function garrisonQuery(settingTable, input, settings) {
  const params = new URLSearchParams();
  for (const key of INPUT_KEYS) params.set(key, String(input[key]));
  for (const row of settingTable) {
    if (settings[row.key] !== row.default) params.set(row.key, String(settings[row.key]));
  }
  return `?${params}`;
}

// A calculation replaces the history entry, so Back still leaves the page.
export function showInAddress(query) {
  history.replaceState(history.state, "", query);
}

// The texts an address gives, by key: inputs and settings apart. null when it names no input.
export function readAddress(settingTable, search = location.search) {
  const params = new URLSearchParams(search);
  if (!INPUT_KEYS.some((key) => params.has(key))) return null;
  const given = (keys) =>
    Object.fromEntries(keys.filter((key) => params.has(key)).map((key) => [key, params.get(key)]));
  return { input: given(INPUT_KEYS), settings: given(settingTable.map((row) => row.key)) };
}

// The link's settings over the defaults. A value that is not an integer, or a choice the
// settings view cannot show, is named in errors and leaves the link's settings unused.
export function linkSettings(M, settingTable, texts) {
  const settings = {};
  const errors = [];
  for (const row of settingTable) {
    if (!(row.key in texts)) {
      settings[row.key] = row.default;
      continue;
    }
    const text = texts[row.key];
    const { value, message } = M.readInteger(text);
    if (message !== undefined) {
      errors.push(`${row.key}: ${message}`);
    } else if (row.choices && !(value >= 0 && value < row.choices.length)) {
      errors.push(`${row.key}: ${value} je mimo rozsah 0 až ${row.choices.length - 1}`);
    } else {
      settings[row.key] = value;
    }
  }
  return { settings, errors };
}

// The system's share sheet where there is one, else the address to the clipboard.
// Returns what to tell the user; nothing when the share sheet took over.
export async function shareAddress(title) {
  const url = location.href;
  if (typeof navigator.share === "function") {
    try {
      await navigator.share({ title, url });
      return "";
    } catch (error) {
      if (error.name === "AbortError") return "";
      // A share sheet that refuses (no user gesture, no target) leaves the copy.
    }
  }
  await copyToClipboard(url);
  return "Odkaz je ve schránce.";
}

// The notice of a link whose settings are not the stored ones: they apply to this view
// only until "Uložit" keeps them (save returns whether they could be stored).
export function showLinkNotice(text, items, save) {
  const $ = (id) => document.getElementById(id);
  $("odkazText").textContent = text;
  $("odkazSeznam").replaceChildren(...items.map((item) => {
    const line = document.createElement("li");
    line.textContent = item;
    return line;
  }));
  const button = $("btnUlozitOdkaz");
  button.hidden = !save;
  button.onclick = () => {
    if (save()) showLinkNotice("Nastavení z odkazu je uloženo.", [], null);
    else $("odkazText").textContent = "Nastavení nelze uložit: prohlížeč nedovolil zápis.";
  };
  $("odkaz").hidden = false;
}

export function hideLinkNotice() {
  document.getElementById("odkaz").hidden = true;
}
