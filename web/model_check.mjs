// The model's module as the page uses it, in node: prints the example garrison's lines
// and checks what the page relies on. Exit status 1 on any difference.
// The words it expects come from the model's tables through the facts file, the
// example's figures from tests/data/example.txt.
// Usage: node web/model_check.mjs [build/web/site/talvoran-model.mjs [build/web/talvoran-facts.json]]
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { loadFacts } from '../tests/support/facts.mjs';

const modulePath = process.argv[2] ?? 'build/web/site/talvoran-model.mjs';
const facts = loadFacts(process.argv[3] ?? 'build/web/talvoran-facts.json');
const { default: createTalvoranModel } = await import(pathToFileURL(path.resolve(modulePath)));
const M = await createTalvoranModel();

const { input: example, figures: exampleFigures } = facts.example();
const result = M.calculate(M.defaultSettings(), example, '.');
console.log(result.lines.join('\n'));

const captions = facts.captions;
const lines = (figures, separator) =>
  figures.map((figure, row) => facts.line(row, figure, separator));
const winterFigures = ['0.7', '0.7', '2.97', '28.8', '3.3', '11.1', '1', '6.45', '55.02', '366.8'];
const inputLine = facts.inputLine(example);

assert.deepEqual(result.lines, lines(exampleFigures, '.'));
assert.deepEqual(result.figures, exampleFigures.map(Number));
assert.equal(result.error, '');
assert.equal(result.copyText, [inputLine, ...lines(exampleFigures, '.')].join('\n') + '\n');
assert.deepEqual(M.calculate(M.defaultSettings(), example, ',').lines, lines(exampleFigures, ','));

// Settings: missing or non-integer fields take their defaults.
const defaults = facts.defaults;
assert.deepEqual(M.defaultSettings(), defaults);
assert.deepEqual(M.settingsKeys(), Object.keys(defaults));
const winter = { lidi: 100, kone: 20, doba: 60, podil: 15 };
assert.deepEqual(M.calculate({ obd: 1 }, winter, '.').lines, lines(winterFigures, '.'));
assert.deepEqual(M.calculate({ ...defaults, obd: 1.5, z4: '4000' }, example, '.').lines,
  lines(exampleFigures, '.'));

// A failure: the lines before it, the page's words for it (no desktop menu), the copy
// text with it.
const failed = M.calculate({ vel1: 7 }, example, '.');
assert.deepEqual(failed.lines, lines(exampleFigures.slice(0, 5), '.'));
assert.equal(failed.error,
  'Řádek „Kasárna“ nelze spočítat: Neplatná velikost vojáků (7). Zvolte A, B nebo C v Nastavení.');
assert.equal(failed.copyText,
  [inputLine, ...lines(exampleFigures.slice(0, 5), '.'), failed.error].join('\n') + '\n');

// Number texts as the spin fields read them, the share caption, the captions.
const parsed = [['100', 100], ['  -42', -42], ['$FA0', 4000], ['0x0F', 15], ['$FFFFFFFF', -1],
  ['2147483648', null], ['1,5', null], ['', null], ['12abc', null], ['\t1', null]];
for (const [text, value] of parsed) {
  assert.equal(M.parseInteger(text), value, text);
}
const messages = [['abc', '„abc“ není celé číslo'], ['', '„“ není celé číslo'],
  [' 100 ', '„ 100 “ není celé číslo'], ['12,5', '„12,5“ není celé číslo'],
  ['99999999999', '„99999999999“ je mimo rozsah −2147483648 až 2147483647']];
for (const [text, message] of messages) {
  assert.deepEqual(M.readInteger(text, undefined, undefined), { message }, text);
}
assert.deepEqual(M.readInteger('-5', undefined, undefined), { value: -5 });
// Within a setting's range, in the same words with its bounds.
assert.deepEqual(M.readInteger('11', 0, 10), { message: '„11“ je mimo rozsah 0 až 10' });
assert.deepEqual(M.readInteger('-3', -5, 10), { value: -3 });

// The model's messages by key, filled by name: numbers as JavaScript writes them, a
// quoted text made safe, a missing parameter empty, an unknown key nothing.
assert.equal(M.message('neni_cele_cislo', { text: 'a\x1b' }), '„a\\x1B“ není celé číslo');
assert.equal(M.message('neni_cele_cislo', { text: 'abc' }),
  M.readInteger('abc', undefined, undefined).message);
assert.equal(M.message('mimo_rozsah', { text: '11', min: 0, max: 10 }),
  M.readInteger('11', 0, 10).message);
assert.equal(M.message('neni_cele_cislo', {}), '„“ není celé číslo');
assert.equal(M.message('no such message', {}), '');
// A choice setting's choices in Czech, as the table names them: "A, B nebo C", numbered
// "0 (A), 1 (B) nebo 2 (C)"; a setting without choices has none.
const inCzech = (names) => `${names.slice(0, -1).join(', ')} nebo ${names.at(-1)}`;
for (const setting of facts.settings.filter((s) => s.choices)) {
  assert.equal(M.choicesText(setting.key, false), inCzech(setting.choices));
  assert.equal(M.choicesText(setting.key, true),
    inCzech(setting.choices.map((name, value) => `${value} (${name})`)));
}
for (const setting of facts.settings.filter((s) => !s.choices)) {
  assert.equal(M.choicesText(setting.key, true), '');
}
// A text as the messages quote it, for a field that cannot hold it as it is.
assert.equal(M.quotedText('100\n5'), '100\\x0A5');
assert.deepEqual(M.readInteger('100\n5', undefined, undefined),
  { message: `„${M.quotedText('100\n5')}“ není celé číslo` });
assert.equal(M.shareText(15), facts.shareText(15));
assert.deepEqual(M.rowCaptions(), captions);

// The tables the page builds its views from: the settings with their defaults and
// accepted values, the figures with their keys (those of talvoran-calc's CSV).
// They are the build's facts file's, row by row.
assert.deepEqual(M.settingTable(), facts.settings);
assert.deepEqual(M.figureTable(), facts.figures);

// Talvoran.ini: written as the desktop writes it to an empty file, read by its rules.
const written = M.writeIni(defaults);
assert.equal(written, '[Data]\r\n' +
  Object.entries(defaults).map(([key, value]) => `${key}=${value}\r\n`).join(''));
assert.deepEqual(M.readIni(written), defaults);
assert.deepEqual(M.readIni('\uFEFF; hand-written\n[data]\n  OBD = "1"\nz4=$FA\nspo1=7.5\n[Data]\nz1=1\n'),
  { ...defaults, obd: 1, z4: 250 });
assert.deepEqual(M.readIni('[Other]\nobd=1\n'), defaults);
// An import says which keys took their default because their text was no integer.
const bytes = (text) => new TextEncoder().encode(text);
assert.deepEqual(M.importIni(bytes('[Data]\nspo1=abc\nvel1=7\nz4=\n')), {
  settings: { ...defaults, vel1: 7 },
  defaulted: ['spo1: „abc“ není celé číslo, platí výchozí 7'],
});
const iniTexts = [['[Data]\r\nz4=100\r\n', true], ['  [Data]', true], ['z4=100\r\n', false],
  ['', false], ['[Data]\0', false], ['[Data]\r\n; Zbrojnice\r\n', true]];
for (const [text, isIni] of iniTexts) {
  assert.equal(M.isIniText(bytes(text)), isIni, JSON.stringify(text));
}
// A file's bytes are read as they are: a comment in ISO-8859-2 ("; čeština") is no UTF-8.
const latin2 = Uint8Array.of(...bytes('[Data]\r\nspo1=14\r\n; '), 0xE8, 0x65, 0xB9, 0x74, 0x69, 0x6E,
  0x61, 0x0D, 0x0A);
assert.equal(M.isIniText(latin2), true);
assert.deepEqual(M.importIni(latin2), { settings: { ...defaults, spo1: 14 }, defaulted: [] });
assert.equal(M.maxIniBytes, 50 * 1024 * 1024);

// The garrison in words for a heading, and a figure as the lines show it.
assert.equal(M.garrisonText(example), '100 lidí, 20 koní, 10 týdnů, 15 %');
assert.equal(M.garrisonText({ lidi: 1, kone: 3, doba: 1, podil: 100 }), '1 člověk, 3 koně, 1 týden, 100 %');
assert.equal(M.formatFigure(184.3, ','), '184,3');
assert.equal(M.formatFigure(6.45, '.'), '6.45');
