// The help text as the page's markup, at build time: the desktop's memo text with its
// hand-broken lines, turned into headings, paragraphs and, for the settings, a
// definition list, not a word of it changed; then a short section on the units.
//
// The text's own conventions: the first line is its title; a line that begins with
// five blanks starts something new: a section title when it is short and ends the
// line, an entry when it begins with a setting's caption (or a group's, with a colon);
// a line that ends in a blank goes on in the next one; an empty line or a line that
// does not end in a blank ends its paragraph.

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const html = (text) => String(text).replace(/[&<>"]/g, (c) => escapes[c]);

// The units' meanings beside the figures that carry them: the words a figure's unit
// stands for are these; a setting's unit is named by its hint ("čen = …").
const FIGURE_UNIT_WORDS = { hex: 'plocha', 'sáh': 'cisterna' };

// Paragraphs of lines: [{ indented, text }], each line's text joined to the next at
// its trailing blank.
function paragraphs(lines) {
  const found = [];
  let open = null;
  for (const line of lines) {
    if (line.trim() === '') {
      open = null;
      continue;
    }
    const indented = line.startsWith('     ');
    if (!open || indented) {
      open = { indented, text: '' };
      found.push(open);
    }
    open.text += indented ? line.slice(5) : line;
    if (!line.endsWith(' ')) open = null;
  }
  for (const paragraph of found) paragraph.text = paragraph.text.trimEnd();
  return found;
}

function unitsSection(facts) {
  const items = [];
  for (const [unit, word] of Object.entries(FIGURE_UNIT_WORDS)) {
    const captions = facts.figures.filter((f) => f.unit === unit)
      .map((f) => f.caption.replace(/:$/, ''));
    if (!captions.length) throw new Error(`no figure in ${unit}`);
    const named = captions.length === 1 && captions[0].toLowerCase() === word
      ? '' : ` (${captions.join(', ')})`;
    items.push([unit, `${word}${named}`]);
  }
  // "čen = množství jídla, …" beside the settings counted in it: "(Spotřeba jídla
  // vojáků, Spotřeba ovsa koní: čenů/týden)".
  const hints = new Map();
  for (const setting of facts.settings.filter((s) => s.unit && s.hint.includes(' = '))) {
    const [unit, meaning] = setting.hint.split(' = ');
    const entry = hints.get(unit) ?? { meaning, captions: [], units: new Set() };
    entry.captions.push(setting.caption.replace(/:$/, ''));
    entry.units.add(setting.unit);
    hints.set(unit, entry);
  }
  for (const [unit, { meaning, captions, units }] of hints) {
    items.push([unit, `${meaning} (${captions.join(', ')}: ${[...units].join(', ')})`]);
  }
  return `<h3>Jednotky</h3>\n<dl class="jednotky">\n${items.map(([unit, meaning]) =>
    `<dt>${html(unit)}</dt>\n<dd>${html(meaning)}</dd>`).join('\n')}\n</dl>`;
}

// The help's markup: its title as the dialog's heading (titleId), the text, the units.
// pageWords replaces the desktop's way to a window by the page's: [[from, to]].
export function helpMarkup(helpText, facts, titleId, pageWords = []) {
  const lines = helpText.replace(/\r\n/g, '\n').replace(/\n$/, '').split('\n');
  const captions = [...facts.settings.map((s) => s.caption).filter((c) => c.endsWith(':')),
    ...new Set(facts.settings.filter((s) => s.group).map((s) => `${s.group}:`))];
  const parts = [`<h2 id="${titleId}">${html(lines[0])}</h2>`];
  let list = null;
  const closeList = () => {
    if (list) parts.push(`<dl>\n${list.join('\n')}\n</dl>`);
    list = null;
  };
  for (const paragraph of paragraphs(lines.slice(1))) {
    let text = paragraph.text;
    for (const [from, to] of pageWords) text = text.replaceAll(from, to);
    const caption = paragraph.indented && captions.find((c) => text.startsWith(`${c} `));
    if (caption) {
      list ??= [];
      list.push(`<dt>${html(caption)}</dt>\n<dd>${html(text.slice(caption.length + 1))}</dd>`);
      continue;
    }
    closeList();
    parts.push(paragraph.indented ? `<h3>${html(text)}</h3>` : `<p>${html(text)}</p>`);
  }
  closeList();
  parts.push(unitsSection(facts));
  return parts.join('\n');
}
