// The settings dialog's export and import of a settings file.
import { draftIsValid, draftOf, settingsOfDraft } from "./settings.js";
import { $, captionOf, pageText, render, say, settingControls, state } from "./view.js";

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
// bytes is the file's content, its size when it is too large to read, or null when it
// could not be read (a folder, a file that went or that the browser may not read).
function importText(name, bytes) {
  const M = state.model;
  const refuseWith = (message) => {
    state.note = { text: say("beze_zmeny", { message }), isError: true };
    render();
  };
  const refuse = (key, parameters) => refuseWith(say(key, { file: name, ...parameters }));
  if (typeof bytes === "number") {
    refuse("soubor_prilis_velky");
    return;
  }
  if (bytes === null) {
    refuseWith(pageText("soubor-nelze-precist", { file: M.quotedText(name) }));
    return;
  }
  // The bytes as they are: the desktop reads a file byte for byte, a comment in a
  // legacy code page too.
  const content = new Uint8Array(bytes);
  if (!M.isIniText(content)) {
    refuse("neni_ini");
    return;
  }
  const { settings, defaulted } = M.importIni(content);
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
  if (file.size > state.model.maxIniBytes) {
    importText(file.name, file.size);
    return;
  }
  let bytes = null;
  try {
    bytes = await file.arrayBuffer();
  } catch {
    // bytes stays null, and importText says that the file cannot be read.
  }
  importText(file.name, bytes);
});
