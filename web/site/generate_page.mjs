// Writes the page's markup from the model's tables, so that the page paints the
// settings view and the results' captions before its script runs, and so that no
// caption, key, range or choice is written twice.
// Usage: node generate_page.mjs FACTS_JSON TEMPLATE_HTML HELP_TEXT OUTPUT_HTML
// FACTS_JSON is what talvoran-facts writes: {version, settings: [{key, caption, unit,
// hint, group, control, default, choices | min, max}], figures: [{key, caption, unit}]}.
// Each setting is laid out by its row alone: its group (a frame) and its kind of
// control ("list", "spin" or "radio"), as the desktop's settings window lays it out.
// TEMPLATE_HTML holds <!-- @SETTINGS@ -->, <!-- @RESULTS@ -->, <!-- @HELP@ -->, @VERSION@
// and @MESSAGE:KEY@ for the text of a message of the facts (those the page shows before
// its model runs); HELP_TEXT is the desktop's help text, which help_markup.mjs turns into
// markup.
import { readFileSync, writeFileSync } from 'node:fs';
import { helpMarkup } from './help_markup.mjs';

const [factsPath, templatePath, helpPath, outputPath] = process.argv.slice(2);
if (!outputPath) {
  console.error('usage: node generate_page.mjs FACTS_JSON TEMPLATE_HTML HELP_TEXT OUTPUT_HTML');
  process.exit(2);
}
const facts = JSON.parse(readFileSync(factsPath, 'utf8'));

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
const html = (text) => String(text).replace(/[&<>"]/g, (c) => escapes[c]);
const named = (caption) => caption.replace(/:$/, '');
const id = (setting) => `nast-${setting.key}`;

function messageText(key) {
  const message = facts.messages.find((row) => row.key === key);
  if (!message) throw new Error(`no message ${key} in ${factsPath}`);
  return message.text;
}

// An integer field with its −/+ buttons; their names hold their visible signs.
function spin(setting, describedBy = '') {
  const name = html(named(setting.caption));
  const describes = describedBy ? ` aria-describedby="${describedBy}"` : '';
  return `<span class="spin">
        <button type="button" class="krok" data-krok="-1" tabindex="-1" aria-label="− ${name}: o 1 méně">−</button>
        <input id="${id(setting)}" data-key="${html(setting.key)}" data-min="${setting.min}" data-max="${setting.max}" inputmode="numeric" enterkeyhint="done" spellcheck="false"${describes}>
        <button type="button" class="krok" data-krok="1" tabindex="-1" aria-label="+ ${name}: o 1 více">+</button>
      </span>`;
}

// A pick-only list of a setting's choices.
function list(setting) {
  const options = setting.choices.map((choice) => `<option>${html(choice)}</option>`).join('');
  return `<select id="${id(setting)}" data-key="${html(setting.key)}">${options}</select>`;
}

function gridRow(setting) {
  const label = `<label for="${id(setting)}">${html(setting.caption)}</label>`;
  if (setting.control === 'list') {
    return `    <div class="radek">
      ${label}
      ${list(setting)}
    </div>`;
  }
  const unitId = `${id(setting)}-jednotka`;
  const unit = setting.unit
    ? `\n      <span id="${unitId}" class="jednotka"${setting.hint ? ` title="${html(setting.hint)}"` : ''}>${html(setting.unit)}</span>`
    : '';
  return `    <div class="radek">
      ${label}
      ${spin(setting, setting.unit ? unitId : '')}${unit}
    </div>`;
}

// In a frame the control comes first and its caption after it.
function groupRow(setting) {
  if (setting.control === 'radio') return radioGroup(setting);
  return `      <div class="radek">
      ${setting.control === 'list' ? list(setting) : spin(setting)}
      <label for="${id(setting)}">${html(setting.caption)}</label>
      </div>`;
}

// A radio group: a button for each choice, its hint beside them.
function radioGroup(setting) {
  const hintId = `${id(setting)}-napoveda`;
  const hint = setting.hint
    ? `\n      <p id="${hintId}" class="poznamka">${html(setting.hint)}</p>` : '';
  const describes = setting.hint
    ? ` aria-describedby="${hintId}" title="${html(setting.hint)}"` : '';
  const buttons = setting.choices.map((choice, index) =>
    `      <label class="volba"><input type="radio" name="${html(setting.key)}" value="${index}"> ${html(choice)}</label>`);
  return `    <fieldset id="${id(setting)}" data-key="${html(setting.key)}"${describes}>
      <legend>${html(named(setting.caption))}</legend>
${buttons.join('\n')}${hint}
    </fieldset>`;
}

// The lists and fields without a group in a grid with their units and the units'
// hints below; then each group in a frame of its own, its rows in table order (a new
// row of a group lands below its last); then the radio groups without a group.
function settingsMarkup(settings) {
  const loose = settings.filter((s) => !s.group && s.control !== 'radio');
  const hints = [...new Set(loose.filter((s) => s.unit && s.hint).map((s) => s.hint))];
  const groups = [...new Set(settings.filter((s) => s.group).map((s) => s.group))];
  const pairs = settings.filter((s) => !s.group && s.control === 'radio');
  const parts = [`    <div class="mrizka">\n${loose.map(gridRow).join('\n')}\n    </div>`];
  if (hints.length) {
    parts.push(`    <p class="napoveda-jednotek">\n${hints.map((h) => `      <span>${html(h)}</span>`).join('\n')}\n    </p>`);
  }
  groups.forEach((group, index) => {
    const rows = settings.filter((s) => s.group === group).map(groupRow).join('\n');
    parts.push(`    <fieldset id="nast-skupina-${index + 1}">
      <legend>${html(group)}</legend>
      <div class="mrizka zasoby">
${rows}
      </div>
    </fieldset>`);
  });
  parts.push(...pairs.map(radioGroup));
  return parts.join('\n\n');
}

// Each line's caption and value apart, so that the values stand in one column; the
// castle, the figure people come for, stands out.
function resultsMarkup(figures) {
  return figures.map((figure) => `      <li${figure.key === 'hrad' ? ' class="hlavni"' : ''}>` +
    `<span class="popis">${html(figure.caption)}</span></li>`).join('\n');
}

const template = readFileSync(templatePath, 'utf8');
const page = template
  .replace(/^[ \t]*<!-- @SETTINGS@ -->/m, () => settingsMarkup(facts.settings))
  .replace(/^[ \t]*<!-- @RESULTS@ -->/m, () => resultsMarkup(facts.figures))
  // The page has buttons where the desktop has its menu.
  .replace(/^[ \t]*<!-- @HELP@ -->/m, () => helpMarkup(readFileSync(helpPath, 'utf8'), facts,
    'napoveda-nadpis', [[messageText('v_menu_nastaveni'), messageText('v_okne_nastaveni')]]))
  .replaceAll('@VERSION@', () => html(facts.version))
  .replaceAll(/@MESSAGE:([a-z_]+)@/g, (_, key) => html(messageText(key)));
for (const mark of ['@SETTINGS@', '@RESULTS@', '@HELP@', '@VERSION@']) {
  if (page.includes(mark)) {
    console.error(`${templatePath}: ${mark} left over`);
    process.exit(1);
  }
}
writeFileSync(outputPath, page);
