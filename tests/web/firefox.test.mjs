// The page in Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi: the
// cases that every engine passes (the example's lines in two languages and in one that
// Intl rejects, a saved setting after a reload, an offline reload, axe on every view
// in both schemes).
// Usage: node --test tests/web/firefox.test.mjs   (TALVORAN_SITE, default build/web/site)
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { loadFacts } from '../support/facts.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = path.resolve(process.env.TALVORAN_SITE ?? path.join(root, 'build', 'web', 'site'));
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The program's words, from the model's tables (the web build's facts file).
const facts = loadFacts(process.env.TALVORAN_FACTS ?? path.join(site, '..', 'talvoran-facts.json'));
const CAPTIONS = facts.captions;
const UNITS = facts.figures.map((figure) => ` ${figure.unit}`);
// Figures of the calculation's own table of cases, default settings unless named;
// the example garrison's (100 20 10 15) from tests/data/example.txt.
const EXAMPLE = facts.example().figures;
const SUMMER_60 = ['0.7', '0.7', '1.23', '28.8', '3.3', '11.1', '1', '6.45', '53.28', '355.2']; // 100 20 60 15
const WINTER_60 = ['0.7', '0.7', '2.97', '28.8', '3.3', '11.1', '1', '6.45', '55.02', '366.8']; // 100 20 60 15, obd 1
const FOOD_14 = ['5.5', '0.9', '3.06', '138', '15', '15.6', '1.4', '9.03', '188.49', '471.2']; // 140 90 150 40, spo1 14
const settingRow = (key) => facts.setting(key);
const lines = (figures, separator = ',') => figures.map(
  (figure, row) => `${CAPTIONS[row]}   ${figure.replace('.', separator)}${UNITS[row]}`);

// scripts/serve-web's server on a free port, in a process of its own so that it can be stopped.
async function serve(folder = site) {
  const code = `
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("serve_web", sys.argv[1])
spec = importlib.util.spec_from_loader("serve_web", loader)
module = importlib.util.module_from_spec(spec); loader.exec_module(module)
server = module.make_server(sys.argv[2], "127.0.0.1", 0, quiet=True)
print(server.server_address[1], flush=True)
server.serve_forever()`;
  const child = spawn('/usr/bin/python3', ['-c', code, path.join(root, 'scripts', 'serve-web'), folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    child.stdout.once('data', (data) => resolve(Number(String(data).trim())));
    child.once('exit', (status) => reject(new Error(`serve-web ended with ${status}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

const server = await serve();
after(() => server.stop());

// A fresh Firefox with the language and colour scheme given; its profile goes with it.
async function firefox({ language = 'cs-CZ', scheme = 'light' } = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      'intl.accept_languages': language,
      // 0 dark, 1 light: what the page is told whatever the system says.
      'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1,
    },
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  return { browser, page };
}

async function withFirefox(options, body) {
  const { browser, page } = await firefox(options);
  try {
    await body(page);
  } finally {
    await browser.close();
  }
}

const resultLines = (page) => page.$$eval('#vysledky li', (rows) => rows.map((row) => row.textContent));

// The page's start: the model, the address's figures, then the link, the handout and
// the comparison, which load after the first figures.
async function started(page) {
  await page.waitForFunction(() => 'started' in document.documentElement.dataset);
}

async function open(page, url) {
  await page.goto(url);
  await started(page);
}

async function reload(page) {
  await page.reload();
  await started(page);
}

async function expectLines(page, expected) {
  try {
    await page.waitForFunction((want) => JSON.stringify([...document.querySelectorAll('#vysledky li')]
      .map((row) => row.textContent)) === want, { timeout: 15000 }, JSON.stringify(expected));
  } catch {
    assert.deepEqual(await resultLines(page), expected);
  }
}

async function typeInto(page, selector, text) {
  await page.focus(selector);
  await page.$eval(selector, (field) => field.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

async function enterGarrison(page, lidi, kone, doba, podil) {
  await typeInto(page, '#edtLidi', String(lidi));
  await typeInto(page, '#edtKone', String(kone));
  await typeInto(page, '#edtDoba', String(doba));
  await page.focus('#sbar1');
  await page.keyboard.press('Home');
  for (let step = 1; step < podil; ++step) await page.keyboard.press('ArrowRight');
}

async function calculate(page, expected) {
  await page.click('#btnSpocitej');
  await expectLines(page, expected);
}

const textOf = (page, id) => page.$eval(`#${id}`, (element) => element.innerText.trim());
const dialogOpen = (page, id) => page.$eval(`#${id}`, (dialog) => dialog.open);

async function openSettings(page) {
  await page.click('#btnNastaveni');
  await page.waitForFunction(() => document.getElementById('frmNastav').open &&
    document.getElementById('nast-spo1').value !== '');
}

async function axeViolations(page) {
  return page.evaluate(async (source) => {
    // eslint-disable-next-line no-new-func
    new Function(source)();
    const rules = window.axe.getRules().map((rule) => rule.ruleId);
    const result = await window.axe.run(document, {
      runOnly: { type: 'rule', values: rules }, resultTypes: ['violations'],
    });
    return result.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))]);
  }, axeSource);
}

test('the example\'s lines with the language\'s separator; a tag Intl rejects counts as Czech', async (t) => {
  for (const [language, separator] of [['cs-CZ', ','], ['en-US', '.'], ['C', ',']]) {
    await t.test(language, () => withFirefox({ language }, async (page) => {
      await open(page, server.url);
      assert.equal(await page.evaluate(() => navigator.language), language);
      assert.deepEqual(await resultLines(page), CAPTIONS);
      await enterGarrison(page, 100, 20, 10, 15);
      await calculate(page, lines(EXAMPLE, separator));
      assert.equal(await page.$eval('#lbl4', (label) => label.textContent),
        facts.shareText(15));
    }));
  }
});

test('a saved setting is kept after a reload and used', () => withFirefox({}, async (page) => {
  await open(page, server.url);
  await openSettings(page);
  await typeInto(page, '#nast-spo1', '14');
  await page.click('#btnOk');
  await page.waitForFunction(() => !document.getElementById('frmNastav').open);
  await reload(page);
  await openSettings(page);
  assert.equal(await page.$eval('#nast-spo1', (field) => field.value), '14');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('frmNastav').open);
  await enterGarrison(page, 140, 90, 150, 40);
  await calculate(page, lines(FOOD_14));
}));

// The settings dialog's fields by key, as shown.
const settingsShown = (page) => page.$$eval('#nastaveni [data-key]', (controls) =>
  Object.fromEntries(controls.map((e) => [e.dataset.key, e.tagName === 'SELECT' ? e.selectedIndex
    : e.tagName === 'FIELDSET' ? [...e.querySelectorAll('input[type=radio]')].findIndex((b) => b.checked)
      : e.value])));

async function saveSettings(page) {
  await page.click('#btnOk');
  await page.waitForFunction(() => !document.getElementById('frmNastav').open);
}

test('two windows saving different settings keep both', () => withFirefox({}, async (first) => {
  await open(first, server.url);
  const second = await first.browser().newPage();
  await open(second, server.url);
  await openSettings(second);
  const shown = await settingsShown(second);
  await openSettings(first);
  await typeInto(first, '#nast-spo1', '14');
  await saveSettings(first);
  // The dialog open there shows the other window's save where nothing was typed.
  await second.waitForFunction(() => document.getElementById('nast-spo1').value === '14');
  await typeInto(second, '#nast-z1', '5');
  await saveSettings(second);
  await second.close();
  const both = { ...shown, spo1: '14', z1: '5' };
  await openSettings(first);
  assert.deepEqual(await settingsShown(first), both);
  await first.keyboard.press('Escape');
  await first.waitForFunction(() => !document.getElementById('frmNastav').open);
  await reload(first);
  await openSettings(first);
  assert.deepEqual(await settingsShown(first), both);
}));

test('a saved setting shows after a reload with no notice; a link\'s notice names what it replaces',
  () => withFirefox({}, async (page) => {
    const season = settingRow('obd');
    const noticeShown = () => page.$eval('#odkaz', (notice) => !notice.hidden);
    await open(page, server.url);
    await enterGarrison(page, 100, 20, 60, 15);
    await calculate(page, lines(SUMMER_60));
    await openSettings(page);
    await page.click('input[name="obd"][value="1"]');
    await page.click('#btnOk');
    await page.waitForFunction(() => new URLSearchParams(location.search).get('obd') === '1');
    await reload(page);
    await expectLines(page, lines(WINTER_60));
    assert.equal(await noticeShown(), false);
    await open(page, `${server.url}?lidi=100&kone=20&doba=60&podil=15`);
    await expectLines(page, lines(SUMMER_60));
    assert.equal(await noticeShown(), true);
    assert.equal(await textOf(page, 'odkazSeznam'), `${season.caption.replace(/:$/, '')}: ` +
      `${season.choices[1]} → ${season.choices[0]}`);
    await page.click('#btnUlozitOdkaz');
    await page.waitForSelector('#btnUlozitOdkaz[hidden]');
    await reload(page);
    await expectLines(page, lines(SUMMER_60));
    assert.equal(await noticeShown(), false);
  }));

test('typed text stays as typed; hexadecimal and blanks around a number are read as the model reads them',
  () => withFirefox({}, async (page) => {
    await open(page, server.url);
    const message = (id) => page.$eval(`#${id}`, (field) => {
      const box = document.getElementById(`${field.id}-chyba`);
      return [field.getAttribute('aria-invalid'), box && !box.hidden ? box.textContent : null];
    });
    for (const text of ['2O', '1,5', '12,5', '1e3']) {
      await typeInto(page, '#edtLidi', text);
      assert.equal(await page.$eval('#edtLidi', (field) => field.value), text);
      assert.deepEqual(await message('edtLidi'), ['true', `„${text}“ není celé číslo`]);
      await page.click('#btnSpocitej');
      await page.waitForFunction(() => document.activeElement.className === 'souhrn');
      assert.deepEqual(await resultLines(page), CAPTIONS);
    }
    for (const text of ['0x10', '$FA0']) {
      await typeInto(page, '#edtKone', text);
      assert.deepEqual(await message('edtKone'), [null, null]);
    }
    // 100 people, 20 horses and 10 weeks in hexadecimal.
    await enterGarrison(page, '0x64', '$14', 'x0A', 15);
    await calculate(page, lines(EXAMPLE));
    await page.$eval('#edtKone', (field) => {
      field.value = '20 ';
      field.dispatchEvent(new Event('input'));
    });
    await page.$eval('#edtLidi', (field) => {
      field.value = '\t100\u00a0';
      field.dispatchEvent(new Event('input'));
    });
    await page.click('#btnSpocitej');
    await page.waitForFunction(() => document.getElementById('edtLidi').value === '\t100\u00a0');
    await expectLines(page, lines(EXAMPLE));
    assert.deepEqual(await message('edtKone'), [null, null]);
  }));

test('Tab and Shift+Tab go round within a modal dialog', () => withFirefox({}, async (page) => {
  await open(page, server.url);
  const where = () => page.evaluate(() => {
    const e = document.activeElement;
    return [e.closest('dialog')?.id ?? null, e.id || e.className];
  });
  for (const [button, dialog, last] of [['btnNastaveni', 'frmNastav', 'btnOk'],
    ['btnNapoveda', 'frmNapoveda', 'BitBtn1'], ['btnOProgramu', 'AboutBox', 'OKButton']]) {
    await page.click(`#${button}`);
    await page.waitForFunction((id) => document.getElementById(id).open, {}, dialog);
    await page.focus(`#${last}`);
    const seen = [];
    for (let step = 0; step < 40; ++step) {
      await page.keyboard.press('Tab');
      seen.push(await where());
      if (seen.at(-1)[1] === last) break;
    }
    assert.deepEqual([...new Set(seen.map(([id]) => id))], [dialog], JSON.stringify(seen));
    assert.equal(seen.at(-1)[1], last);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await where(), seen.at(-2) ?? seen.at(-1));
    await page.keyboard.press('Escape');
    await page.waitForFunction((id) => !document.getElementById(id).open, {}, dialog);
  }
}));

test('an offline reload with the server stopped', () => withFirefox({}, async (page) => {
  const own = await serve();
  try {
    await open(page, own.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    own.stop();
    await reload(page);
    await enterGarrison(page, 100, 20, 10, 15);
    await calculate(page, lines(EXAMPLE));
    await page.keyboard.press('F1');
    await page.waitForFunction(() => document.getElementById('napov').textContent.trim().startsWith('Nápověda'));
  } finally {
    own.stop();
  }
}));

// tests/web/deploy.py: another build of the site, and copying a build's files.
function deploy(...args) {
  const run = spawnSync('/usr/bin/python3', [path.join(here, 'deploy.py'), ...args], { stdio: 'inherit' });
  assert.equal(run.status, 0);
}

// The browser looks for a new worker now: its state once its install has ended
// ("installed" while it waits, "redundant" when refused), or "none".
const workerUpdate = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  let found = null;
  registration.addEventListener('updatefound', () => { found = registration.installing; });
  await registration.update();
  const worker = found ?? registration.installing ?? registration.waiting;
  if (!worker) return 'none';
  await new Promise((resolve) => {
    const ended = () => { if (worker.state !== 'installing') resolve(); };
    worker.addEventListener('statechange', ended);
    ended();
  });
  return worker.state;
});

// Opens and closes the settings dialog: the build mark its module left (null for the
// build under test, deploy.py's mark for the other build).
async function settingsBuild(page) {
  await openSettings(page);
  const mark = await page.evaluate(() => document.documentElement.dataset.settingsBuild ?? null);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('frmNastav').open);
  return mark;
}

test('a page keeps its build through a deploy half copied, then whole', async () => {
  const temp = mkdtempSync(path.join(os.tmpdir(), 'talvoran-deploy-'));
  const served = path.join(temp, 'site');
  const other = path.join(temp, 'other');
  cpSync(site, served, { recursive: true });
  deploy('other-build', site, other);
  const own = await serve(served);
  const { browser, page } = await firefox();
  try {
    await open(page, own.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    // The new worker, markup and settings dialog are there, its view.js is not.
    deploy('copy', other, served, 'sw.js', 'index.html', 'settings.js');
    assert.equal(await workerUpdate(page), 'redundant');
    assert.equal(await settingsBuild(page), null);
    for (let round = 0; round < 2; ++round) {
      await reload(page);
      assert.equal(await settingsBuild(page), null);
    }
    // Two pages of the old build, neither has loaded its settings dialog yet.
    await reload(page);
    const second = await browser.newPage();
    await open(second, own.url);
    deploy('copy', other, served);
    assert.equal(await workerUpdate(page), 'installed');
    await page.waitForSelector('#novaVerze:not([hidden])');
    assert.equal(await settingsBuild(page), null);
    await enterGarrison(page, 100, 20, 10, 15);
    await calculate(page, lines(EXAMPLE));
    // The first takes the new build; the second keeps its own.
    await page.evaluate(() => { window.talvoranOldPage = true; });
    await page.click('#btnNovaVerze');
    await page.waitForFunction(() => window.talvoranOldPage === undefined &&
      'started' in document.documentElement.dataset);
    assert.equal(await settingsBuild(page), 'B');
    assert.equal(await page.$eval('#novaVerze', (notice) => notice.hidden), true);
    assert.equal(await settingsBuild(second), null);
    assert.equal(await second.$eval('#novaVerze', (notice) => notice.hidden), false);
  } finally {
    await browser.close();
    own.stop();
    rmSync(temp, { recursive: true, force: true });
  }
});

test('axe finds no violation on any view in either scheme', async (t) => {
  const views = [[null, null], ['btnNastaveni', 'frmNastav'], ['btnNapoveda', 'frmNapoveda'],
    ['btnOProgramu', 'AboutBox']];
  for (const scheme of ['light', 'dark']) {
    await t.test(scheme, () => withFirefox({ scheme }, async (page) => {
      await open(page, `${server.url}?lidi=100&kone=20&doba=10&podil=15`);
      await expectLines(page, lines(EXAMPLE));
      assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches),
        scheme === 'dark');
      for (const [button, dialog] of views) {
        if (dialog) {
          await page.click(`#${button}`);
          await page.waitForFunction((id) => document.getElementById(id).open, {}, dialog);
          if (dialog === 'frmNapoveda') {
            await page.waitForFunction(() => document.getElementById('napov').textContent !== '');
          }
        }
        assert.deepEqual(await axeViolations(page), [], dialog ?? 'main view');
        if (dialog) {
          await page.keyboard.press('Escape');
          await page.waitForFunction((id) => !document.getElementById(id).open, {}, dialog);
        }
      }
      await page.$eval('#edtLidi', (field) => {
        field.value = 'abc';
        field.dispatchEvent(new Event('input'));
      });
      await page.click('#btnSpocitej');
      await page.waitForSelector('#edtLidi[aria-invalid="true"]');
      assert.deepEqual(await axeViolations(page), [], 'a field with its message');
      await open(page, `${server.url}?lidi=2147483647&kone=2147483647&doba=2147483647&podil=1`);
      await page.waitForSelector('#chyba:not([hidden])');
      assert.deepEqual(await axeViolations(page), [], 'a failed calculation');
      assert.equal(await dialogOpen(page, 'frmNastav'), false);
    }));
  }
});

// The link and the comparison (the Chromium and WebKit tests have the same cases).
const EXAMPLE_HEADING = '100 lidí, 20 koní, 10 týdnů, 15 %';
const SUMMER_HEADING = '100 lidí, 20 koní, 60 týdnů, 15 %';
const query = (page) => page.evaluate(() => Object.fromEntries(new URLSearchParams(location.search)));

async function addToComparison(page, heading) {
  await page.click('#btnPorovnat');
  await page.waitForFunction((want) => document.getElementById('porovnaniZprava').textContent === want,
    {}, `Do porovnání přidána posádka ${heading}.`);
}

const columns = (page) => page.$$eval('#tabPorovnani thead th[scope=col]',
  (cells) => cells.map((cell) => cell.textContent));

test('a link opened in a fresh profile shows the same lines', async () => {
  let link;
  await withFirefox({}, async (page) => {
    await open(page, server.url);
    await enterGarrison(page, 100, 20, 10, 15);
    await calculate(page, lines(EXAMPLE));
    assert.deepEqual(await query(page), { lidi: '100', kone: '20', doba: '10', podil: '15' });
    link = page.url();
  });
  await withFirefox({}, async (page) => {
    await open(page, link);
    await expectLines(page, lines(EXAMPLE));
  });
});

test('a link\'s settings apply to its view until "Uložit" keeps them', async () => {
  let link;
  await withFirefox({}, async (page) => {
    await open(page, server.url);
    await openSettings(page);
    await typeInto(page, '#nast-spo1', '14');
    await page.click('#btnOk');
    await page.waitForFunction(() => !document.getElementById('frmNastav').open);
    await enterGarrison(page, 140, 90, 150, 40);
    await calculate(page, lines(FOOD_14));
    assert.equal((await query(page)).spo1, '14');
    link = page.url();
  });
  await withFirefox({}, async (page) => {
    await open(page, link);
    await expectLines(page, lines(FOOD_14));
    // The line names the stored value that "Uložit" replaces.
    const food = settingRow('spo1');
    assert.equal(await textOf(page, 'odkazSeznam'),
      `${food.caption.replace(/:$/, '')}: ${food.default} → 14 ${food.unit}`);
    await open(page, server.url);
    await openSettings(page);
    assert.equal(await page.$eval('#nast-spo1', (field) => field.value), '7');
    await page.keyboard.press('Escape');
    await open(page, link);
    await expectLines(page, lines(FOOD_14));
    await page.focus('#btnUlozitOdkaz');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() =>
      document.getElementById('odkazText').textContent === 'Nastavení z odkazu je uloženo.');
    await open(page, server.url);
    await openSettings(page);
    assert.equal(await page.$eval('#nast-spo1', (field) => field.value), '14');
  });
});

test('two garrisons compared, kept after a reload, one removed; the tab-separated copy',
  () => withFirefox({}, async (page) => {
    await open(page, server.url);
    await enterGarrison(page, 100, 20, 10, 15);
    await calculate(page, lines(EXAMPLE));
    await addToComparison(page, EXAMPLE_HEADING);
    await enterGarrison(page, 100, 20, 60, 15);
    await calculate(page, lines(SUMMER_60));
    await addToComparison(page, SUMMER_HEADING);
    await reload(page);
    await page.waitForFunction(() => document.querySelectorAll('#tabPorovnani thead th').length === 2);
    assert.deepEqual(await columns(page), [EXAMPLE_HEADING, SUMMER_HEADING]);
    const rows = CAPTIONS.map((caption, row) => `${caption.slice(0, -1)} (${UNITS[row].trim()})`);
    // What the page hands the clipboard, caught before it.
    await page.evaluate(() => {
      window.copied = [];
      Object.defineProperty(navigator, 'clipboard', {
        configurable: true, value: { writeText: async (text) => { window.copied.push(text); } },
      });
    });
    await page.click('#btnKopirovatTabulku');
    await page.waitForFunction(() =>
      document.getElementById('porovnaniZprava').textContent === 'Tabulka je ve schránce.');
    assert.deepEqual(await page.evaluate(() => window.copied), [
      `\t${EXAMPLE_HEADING}\t${SUMMER_HEADING}\n` + rows.map((header, row) =>
        `${header}\t${EXAMPLE[row].replace('.', ',')}\t${SUMMER_60[row].replace('.', ',')}\n`).join('')]);
    await page.focus('#tabPorovnani .odebrat');
    await page.keyboard.press('Enter');
    await page.waitForFunction((want) => document.getElementById('porovnaniZprava').textContent === want,
      {}, `Z porovnání odebrána posádka ${EXAMPLE_HEADING}.`);
    await reload(page);
    await page.waitForFunction(() => document.querySelectorAll('#tabPorovnani thead th').length === 1);
    assert.deepEqual(await columns(page), [SUMMER_HEADING]);
  }));

test('a link value with a line break is shown as its message quotes it', () => withFirefox({}, async (page) => {
  await open(page, `${server.url}?lidi=100%0A5&kone=20&doba=10&podil=15`);
  await page.waitForSelector('#edtLidi[aria-invalid="true"]');
  assert.equal(await textOf(page, 'edtLidi-chyba'), '„100\\x0A5“ není celé číslo');
  assert.equal(await page.$eval('#edtLidi', (field) => field.value), '100\\x0A5');
  assert.deepEqual(await resultLines(page), CAPTIONS);
}));

// Where the page keeps the settings (as the text of Talvoran.ini) and the comparison.
const STORED_SETTINGS = 'Talvoran.ini';
const STORED_COMPARISON = 'Talvoran.porovnani';

test('stored columns outside the ranges are marked and not calculated', () => withFirefox({}, async (page) => {
  await open(page, server.url);
  await enterGarrison(page, 100, 20, 10, 15);
  await calculate(page, lines(EXAMPLE));
  await addToComparison(page, EXAMPLE_HEADING);
  const [example] = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), STORED_COMPARISON));
  const odd = [
    [{ input: { ...example.input, podil: 1000 } }, 'podil: „1000“ je mimo rozsah 1 až 100'],
    [{ input: { ...example.input, podil: -5 } }, 'podil: „-5“ je mimo rozsah 1 až 100'],
    [{ settings: { ...example.settings, vel2: 3 } }, 'vel2: „3“ je mimo rozsah 0 až 2'],
  ];
  await page.evaluate((key, text) => localStorage.setItem(key, text), STORED_COMPARISON,
    JSON.stringify([example, ...odd.map(([change]) => ({ ...example, ...change }))]));
  await reload(page);
  await page.waitForFunction(() => document.querySelectorAll('#tabPorovnani thead th').length === 4);
  const shown = await columns(page);
  assert.equal(shown[0], EXAMPLE_HEADING);
  odd.forEach(([, problem], index) => assert.ok(shown[index + 1].endsWith(`Nelze spočítat: ${problem}`),
    shown[index + 1]));
  const cells = await page.$$eval('#tabPorovnani tbody tr',
    (rows) => rows.map((row) => [...row.querySelectorAll('td')].map((cell) => cell.textContent)));
  assert.deepEqual(cells, EXAMPLE.map((figure) => [figure.replace('.', ','), '–', '–', '–']));
}));

test('stored settings that cannot be read are named and take their defaults', () => withFirefox({}, async (page) => {
  const cases = [
    ['\x89PNG\r\n\x1a\n', []],
    ['[Data]\r\nvel1=7\r\nspo1=abc\r\nobd=-1\r\n', ['spo1: „abc“ není celé číslo, platí výchozí 7',
      'vel1: „7“ je mimo rozsah 0 až 2', 'obd: „-1“ je mimo rozsah 0 až 1']],
  ];
  await open(page, server.url);
  for (const [text, items] of cases) {
    await page.evaluate((key, value) => localStorage.setItem(key, value), STORED_SETTINGS, text);
    await reload(page);
    assert.equal(await page.$eval('#ulozene', (notice) => notice.hidden), false);
    assert.match(await textOf(page, 'ulozeneText'), /Uložené nastavení/);
    const shown = await page.$$eval('#ulozeneSeznam li', (lines) => lines.map((line) => line.textContent));
    assert.deepEqual(shown.sort(), [...items].sort());
    await enterGarrison(page, 100, 20, 10, 15);
    await calculate(page, lines(EXAMPLE));
    await openSettings(page);
    await saveSettings(page);
    assert.equal(await page.$eval('#ulozene', (notice) => notice.hidden), true);
  }
  await reload(page);
  assert.equal(await page.$eval('#ulozene', (notice) => notice.hidden), true);
}));

test('axe finds no violation in the comparison or a link\'s notice', () => withFirefox({}, async (page) => {
  await open(page, server.url);
  await enterGarrison(page, 100, 20, 10, 15);
  await calculate(page, lines(EXAMPLE));
  await addToComparison(page, EXAMPLE_HEADING);
  await openSettings(page);
  await typeInto(page, '#nast-spo1', '14');
  await page.click('#btnOk');
  await page.waitForFunction(() => !document.getElementById('frmNastav').open);
  assert.deepEqual(await axeViolations(page), [], 'a column with other settings');
  await open(page, `${server.url}?lidi=100&kone=20&doba=10&podil=15`);
  await page.waitForSelector('#odkaz:not([hidden])');
  assert.deepEqual(await axeViolations(page), [], 'a link\'s notice');
}));
