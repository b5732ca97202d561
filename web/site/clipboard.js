// Text to the clipboard, also where the page has no clipboard API.
export async function copyToClipboard(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Pages served over plain HTTP on the local network have no clipboard API.
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.className = "skryte";
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
  }
}
