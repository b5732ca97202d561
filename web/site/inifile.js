// The settings dialog's export and import of a settings file.
import { draftIsValid, draftOf, settingsOfDraft } from "./settings.js";
import { $, captionOf, render, say, settingControls, state } from "./view.js";

$("btnExport").addEventListener("click", () => {
  if (!draftIsValid()) return;
  const file = new Blob([state.model.writeIni(settingsOfDraft(state.draft))],
                        { type: "application/octet-stream" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = "Talvoran.ini";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  state.note = { text: say("exportovano"), isError: false };
  render();
});

// A settings file, read by the model as the desktop reads it. A value that this view
// cannot show refuses the whole file; keys that took their default are named.
// bytes is the file's content, or its size when it is too large to read.
async function importText(name, bytes) {
  const M = state.model;
  const refuse = (key, parameters) => {
    state.note = { text: say("beze_zmeny", { message: say(key, { file: name, ...parameters }) }),
                   isError: true };
    render();
  };
  if (typeof bytes === "number") {
    refuse("soubor_prilis_velky");
    return;
  }
  let text;
  try {
    text = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    text = null;
  }
  if (text === null || !M.isIniText(text)) {
    refuse("neni_ini");
    return;
  }
  const { settings, defaulted } = M.importIni(text);
  for (const { key, element, choices } of settingControls) {
    if (choices && !(settings[key] >= 0 && settings[key] < choices.length)) {
      refuse("volba_nelze", { key, value: settings[key], caption: captionOf(element),
                              choices: M.choicesText(key, true) });
      return;
    }
  }
  state.draft = draftOf(settings);
  state.draftErrors = {};
  const loaded = say("nacteno", { file: name });
  state.note = {
    text: defaulted.length ? say("vychozi_dostalo", { message: loaded, keys: defaulted.join("; ") })
      : loaded,
    isError: false,
  };
  render();
}

const iniInput = $("souborIni");
$("btnImport").addEventListener("click", () => iniInput.click());
iniInput.addEventListener("change", async () => {
  const file = iniInput.files[0];
  iniInput.value = "";
  if (!file || !state.draft) return;
  // A larger file is refused before it is read.
  importText(file.name, file.size > state.model.maxIniBytes ? file.size : await file.arrayBuffer());
});
