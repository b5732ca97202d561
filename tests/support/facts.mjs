// The program's words for tests in JavaScript, read from the facts file that the
// build writes from the model's tables (talvoran-facts.json), and the example
// garrison's expected figures from tests/data/example.txt. Tests build what they
// expect from these instead of keeping copies of captions, units, keys and defaults.
import { readFileSync } from 'node:fs';

const exampleFile = new URL('../data/example.txt', import.meta.url);
// Stands in for a figure that example.txt lacks, so that a comparison fails.
export const MISSING = '(no expected figure)';

export function loadFacts(path = process.env.TALVORAN_FACTS) {
  if (!path) throw new Error('the facts file is not known: set TALVORAN_FACTS');
  return new Facts(JSON.parse(readFileSync(path, 'utf8')));
}

export class Facts {
  constructor(data) {
    Object.assign(this, data);
  }

  setting(key) {
    return this.settings.find((s) => s.key === key);
  }

  get keys() {
    return this.settings.map((s) => s.key);
  }

  get defaults() {
    return Object.fromEntries(this.settings.map((s) => [s.key, s.default]));
  }

  get captions() {
    return this.figures.map((f) => f.caption);
  }

  get figureKeys() {
    return this.figures.map((f) => f.key);
  }

  inputCaption(key) {
    return this.inputs.find((i) => i.key === key).caption;
  }

  // A result line: caption, three spaces, the figure's text, a space, the unit.
  line(row, figure, separator = '.') {
    const f = this.figures[row];
    return f ? `${f.caption}   ${figure.replace('.', separator)} ${f.unit}` : `(no row ${row})`;
  }

  // The lines of figure texts in row order; a row without one says so.
  lines(figures, separator = '.') {
    return this.figures.map((_, row) => this.line(row, figures[row] ?? MISSING, separator));
  }

  // The share label: its caption, three spaces, the share and "%".
  shareText(podil) {
    return `${this.inputCaption('podil')}   ${podil}%`;
  }

  // The inputs in the window's words: "caption value" joined by ", ", "%" after the share.
  inputLine(values) {
    return this.inputs.map((i) => `${i.caption} ${values[i.key]}${i.key === 'podil' ? '%' : ''}`)
      .join(', ');
  }

  // A settings file as a save into a new file writes it, every key with its value.
  ini(values = {}) {
    const all = { ...this.defaults, ...values };
    return ['[Data]', ...this.keys.map((key) => `${key}=${all[key]}`)].map((l) => `${l}\r\n`)
      .join('');
  }

  // The example garrison: {input: {lidi, kone, doba, podil}, figures: texts in row order}.
  example() {
    const values = {};
    for (const line of readFileSync(exampleFile, 'utf8').split('\n')) {
      if (line.trim() && !line.startsWith('#')) {
        const [key, value] = line.trim().split(/\s+/);
        values[key] = value;
      }
    }
    const input = Object.fromEntries(this.inputs.map((i) => [i.key, Number(values[i.key] ?? 0)]));
    return { input, figures: this.figureKeys.map((key) => values[key] ?? MISSING) };
  }
}
