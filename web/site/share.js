// The garrison in the page's address, so that a link reopens the same figures on
// another device: the inputs, and the settings that differ from the defaults under
// their INI keys (?lidi=100&kone=20&doba=10&podil=15&spo1=14).
import { copyToClipboard } from "./clipboard.js";
import { INPUT_KEYS } from "./garrison.js";
import { say } from "./view.js";

export function garrisonQuery(settingTable, input, settings) {
  const params = new URLSearchParams();
  for (const key of INPUT_KEYS) params.set(key, String(input[key]));
  for (const row of settingTable) {
    if (settings[row.key] !== row.default) params.set(row.key, String(settings[row.key]));
  }
  return `?${params}`;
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
  return say("odkaz_ve_schrance");
}
