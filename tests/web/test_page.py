#!/usr/bin/python3
"""The web page in headless Chromium: the calculation, the settings and their file,
help and About, copying, offline use and the phone layout.

Usage: tests/web/test_page.py [SITE_DIR] [unittest arguments]   (default build/web/site)
Screenshots for a person to look at go to $TALVORAN_SCREENSHOTS (default build/web/screenshots).
"""
import json
import sys
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import ROOT, Browser  # noqa: E402
from page_cases import (  # noqa: E402
    CAPTIONS, DEFAULTS, EXAMPLE, FACTS, FOOD_14, SCREENSHOTS, SUMMER_60, UNITS, WINTER_60, ZEROS,
    EngineCases, PageDriving, ini_text, lines)

LOCALES = {"cs": "cs-CZ", "en": "en-US", "C": "cs-CZ"}


class PageTest(EngineCases, PageDriving, unittest.TestCase):
    engine = "chromium"

    def start_browser(self, language, scheme="light", width=1280, height=800, phone=False):
        if self.browser:
            self.browser.quit()
        self.browser = Browser(LOCALES[language], downloads=self.downloads, width=width,
                               height=height)
        self.driver = self.browser.driver
        if language == "C":
            # What WebKitGTK reports under LANG=C.UTF-8, which Chromium never does itself.
            self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=(
                "Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C' });"
                "Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['C'] });"))
        if phone:
            self.browser.phone(width, height)
        else:
            # The window's size holds the browser's own frame: the page gets this one.
            self.browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                             deviceScaleFactor=1, mobile=False)
        if scheme != "light":
            self.browser.colour_scheme(scheme)

    # The markup.

    def test_captions_and_choices_come_from_the_models_tables_before_any_script(self):
        facts = json.loads((self.site_dir.parent / "talvoran-facts.json").read_text("utf-8"))
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
        self.open(scripts=False)
        self.assertEqual(self.result_lines(), [figure["caption"] for figure in facts["figures"]])
        shown = self.driver.execute_script("""
            const shown = {};
            for (const e of document.querySelectorAll("#nastaveni [data-key]")) {
                const caption = e.tagName === "FIELDSET" ? e.querySelector("legend")
                    : document.querySelector(`label[for="${e.id}"]`);
                const choices = e.tagName === "SELECT" ? [...e.options].map((o) => o.text)
                    : e.tagName === "FIELDSET"
                        ? [...e.querySelectorAll("label")].map((l) => l.textContent.trim())
                        : [Number(e.dataset.min), Number(e.dataset.max)];
                shown[e.dataset.key] = [caption.textContent, choices];
            }
            return shown;""")
        self.assertEqual(shown, {
            setting["key"]: [setting["caption"].removesuffix(":") if len(setting.get("choices", ""))
                             == 2 else setting["caption"],
                             setting.get("choices") or [setting["min"], setting["max"]]]
            for setting in facts["settings"]})
        self.assertEqual(self.driver.execute_script(
            "return document.documentElement.dataset.version"), facts["version"])

    # The main view.

    def test_keyboard_alone_and_enter_in_a_field(self):
        self.open()
        # From a fresh page: the menu buttons first, then the three fields, the share and the button.
        self.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB)
        self.assertEqual(self.focused_id(), "edtLidi")
        self.keys("100", Keys.TAB, "20", Keys.TAB, "10", Keys.TAB)
        self.assertEqual(self.focused_id(), "sbar1")
        self.keys(Keys.HOME, *[Keys.ARROW_RIGHT] * 14, Keys.ENTER)
        self.expect_lines(lines(EXAMPLE))
        # Enter in a field calculates again, with what the field holds now.
        self.type_into("edtDoba", "60")
        self.el("edtDoba").send_keys(Keys.ENTER)
        self.expect_lines(lines(SUMMER_60))

    def test_slider_caption_follows_and_results_wait_for_the_button(self):
        self.open()
        self.enter_garrison(100, 20, 10, 15)
        self.calculate(lines(EXAMPLE))
        slider = self.el("sbar1")
        for key, share in [(Keys.END, 100), (Keys.ARROW_LEFT, 99), (Keys.HOME, 1),
                           (Keys.ARROW_LEFT, 1), (Keys.PAGE_UP, 2)]:
            slider.send_keys(key)
            self.wait(lambda d: self.el("lbl4").text == FACTS.share_text(share))
        self.assertEqual(self.result_lines(), lines(EXAMPLE))

    def test_spin_fields_step_as_the_desktops(self):
        self.open()
        cases = [  # typed or pasted text, key or button, text after it
            ("2147483647", Keys.ARROW_UP, "-2147483648"),
            ("", Keys.ARROW_DOWN, "-1"),
            ("007", "+", "8"),
            ("abc", "+", "1"),
            ("-5", "-", "-6"),
        ]
        field = self.el("edtKone")
        for text, action, after in cases:
            with self.subTest(text=text, action=action):
                self.paste_into("edtKone", text)
                if action in "+-":
                    label = "více" if action == "+" else "méně"
                    self.driver.find_element(
                        By.CSS_SELECTOR, f'button[aria-label="{action.replace("-", "−")} '
                        f'Počet koní: o 1 {label}"]').click()
                else:
                    field.send_keys(action)
                self.wait(lambda d: field.get_attribute("value") == after)
        self.assertEqual(self.el("edtLidi").get_attribute("inputmode"), "numeric")

    def test_a_field_that_is_no_integer_says_why_and_nothing_is_computed(self):
        self.open()
        self.enter_garrison(100, 20, 10, 15)
        self.calculate(lines(EXAMPLE))
        cases = [  # text, message (talvoran-calc's words)
            ("abc", "„abc“ není celé číslo"),
            ("99999999999", "„99999999999“ je mimo rozsah −2147483648 až 2147483647"),
            ("1 000", "„1 000“ není celé číslo"),
            ("12,5", "„12,5“ není celé číslo"),
            ("", "„“ není celé číslo"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                self.paste_into("edtLidi", text)
                self.el("btnSpocitej").click()
                self.wait(lambda d: self.field_message("edtLidi") == ["true", message])
                # No figure of the fields before: only the captions.
                self.assertEqual(self.result_lines(), CAPTIONS)
                self.assertEqual(self.focused_class(), "souhrn")
                summary = self.driver.find_element(By.CSS_SELECTOR, "#zadani .souhrn a")
                self.assertEqual(summary.text, FACTS.input_caption("lidi") + " " + message)
                self.assertEqual(summary.get_dom_attribute("href"), "#edtLidi")
        summary.click()
        self.assertEqual(self.focused_id(), "edtLidi")
        # A leading minus and the model's other forms are integers.
        for field, text in [("edtLidi", "-0"), ("edtKone", "+0"), ("edtDoba", "0")]:
            self.paste_into(field, text)
        self.calculate(lines(ZEROS))
        self.assertEqual(self.field_message("edtLidi"), [None, None])
        self.assertFalse(self.el("zadani").find_element(By.CLASS_NAME, "souhrn").is_displayed())
        for field, text in [("edtLidi", "$64"), ("edtKone", "+20"), ("edtDoba", "0x0A")]:
            self.paste_into(field, text)
        self.calculate(lines(EXAMPLE))

    def test_link_parameters_are_read_as_the_fields_are(self):
        cases = [  # query, field, message
            ("?lidi=abc&kone=20&doba=10&podil=15", "edtLidi", "„abc“ není celé číslo"),
            ("?lidi=100&kone=20&doba=10&podil=150", "sbar1", "„150“ je mimo rozsah 1 až 100"),
            ("?lidi=100&kone=20&doba=10&podil=15.5", "sbar1", "„15.5“ není celé číslo"),
        ]
        for query, field, message in cases:
            with self.subTest(query=query):
                self.open(query)
                self.wait(lambda d: self.field_message(field) == ["true", message])
                self.assertEqual(self.result_lines(), CAPTIONS)
                self.assertEqual(self.focused_class(), "souhrn")
        self.open("?lidi=100&kone=20&doba=10&podil=15")
        self.expect_lines(lines(EXAMPLE))

    def test_failing_calculation_shows_no_figure_from_the_failure_on(self):
        self.open()
        self.enter_garrison(100, 20, 10, 1)
        castle, total = FACTS.row("hrad"), FACTS.row("celkem")
        # The total's 27.65 hex at a share of 1 %.
        self.calculate(lines(EXAMPLE[:castle]) + [FACTS.line(castle, "2765")])
        self.open_settings()
        for field in ["nast-spo1", "nast-spo2", "nast-cep1", "nast-cep2"]:
            self.type_into(field, "1")
        for field in ["nast-z1", "nast-z2", "nast-z3", "nast-z4"]:
            self.type_into(field, "2147483647")
        self.save_settings()
        self.browser.grant_clipboard(self.server.url)
        for field in ["edtLidi", "edtKone", "edtDoba"]:
            self.type_into(field, "2147483647")
        self.el("btnSpocitej").click()
        self.wait(lambda d: self.el("chyba").is_displayed())
        self.assert_no_alert()
        self.assertEqual(self.el("chyba").get_attribute("role"), "alert")
        message = self.el("chyba").text
        # Celkem is over 10^18 hex: the castle, at a share of 1 %, leaves the range.
        self.assertTrue(message.startswith(f"Řádek „{CAPTIONS[castle].rstrip(':')}“ nelze spočítat: "),
                        message)
        self.assertNotIn("menu", message)
        shown = self.result_lines()
        self.assertEqual(shown[castle], CAPTIONS[castle] + "   –")
        self.assertTrue(shown[total].startswith(CAPTIONS[total] + "   1,0498"), shown[total])
        for row, line in enumerate(shown[:castle]):
            self.assertTrue(line.startswith(CAPTIONS[row] + "   "), line)
            self.assertTrue(line.endswith(UNITS[row]), line)
        # Copying gives the inputs, the figures computed and the message.
        self.el("btnKopirovat").click()
        expected = (FACTS.input_line([2147483647] * 3 + [1]) + "\n"
                    + "".join(line + "\n" for line in shown[:castle]) + message + "\n")
        self.wait(lambda d: self.clipboard() == expected,
                  message="clipboard: " + repr(self.clipboard()))
        # The page goes on: the next calculation is whole again.
        self.type_into("edtLidi", "0")
        self.type_into("edtKone", "0")
        self.type_into("edtDoba", "0")
        self.calculate(lines(ZEROS))
        self.assertFalse(self.el("chyba").is_displayed())

    # Settings.

    def test_closing_settings_without_saving_changes_nothing(self):
        self.open()
        self.enter_garrison(100, 20, 60, 15)
        for close in ["escape", "button"]:
            with self.subTest(close=close):
                self.open_settings()
                winter = FACTS.setting("obd")["choices"][1]
                self.driver.find_element(By.XPATH, f"//label[contains(., '{winter}')]").click()
                self.type_into("nast-spo1", "99")
                self.driver.execute_script("document.getElementById('nast-vel1').selectedIndex = 0")
                if close == "escape":
                    self.keys(Keys.ESCAPE)
                else:
                    self.driver.find_element(By.CSS_SELECTOR, "#frmNastav .zavrit").click()
                self.wait(lambda d: not self.dialog_open("frmNastav"))
                self.calculate(lines(SUMMER_60))
                self.open_settings()
                self.assertEqual(self.settings_shown(), self.as_shown(DEFAULTS))
                self.keys(Keys.ESCAPE)
        self.driver.refresh()
        self.enter_garrison(100, 20, 60, 15)
        self.calculate(lines(SUMMER_60))

    def test_a_file_with_values_the_view_cannot_show_is_refused_whole(self):
        self.open()
        self.open_settings()
        self.type_into("nast-spo2", "9")  # an unsaved edit stays as it was too
        before = self.settings_shown()
        for key, value, text in [("vel1", 7, "vel1=7"), ("vel2", -1, "vel2=-1"), ("obd", 5, "obd=5")]:
            with self.subTest(key=key):
                self.write_file("odd.ini", ini_text({**DEFAULTS, "spo1": 14, key: value}))
                self.driver.execute_script(
                    "document.getElementById('nastaveni-zprava').textContent = ''")
                message = self.import_file(self.downloads / "odd.ini")
                self.assertIn("odd.ini", message)
                self.assertIn(text, message)
                self.assertIn("Nastavení zůstává beze změny.", message)
                self.assertEqual(self.settings_shown(), before)

    def test_import_names_the_keys_that_took_their_default(self):
        self.open()
        self.open_settings()
        path = self.write_file("typo.ini", "[Data]\r\nspo1=abc\r\nz4=99999999999\r\nz1=5\r\n")
        message = self.import_file(path)
        self.assertIn("typo.ini", message)
        self.assertIn("spo1: „abc“ není celé číslo, platí výchozí 7", message)
        self.assertIn("z4: „99999999999“ je mimo rozsah −2147483648 až 2147483647, "
                      "platí výchozí 4000", message)
        self.assertEqual(self.settings_shown(), self.as_shown({**DEFAULTS, "z1": 5}))

    def test_an_empty_settings_field_is_not_saved(self):
        self.open()
        self.open_settings()
        self.type_into("nast-spo1", "14")
        self.paste_into("nast-cep2", "")
        self.el("btnOk").click()
        self.wait(lambda d: self.field_message("nast-cep2") == ["true", "„“ není celé číslo"])
        self.assertTrue(self.dialog_open("frmNastav"))
        self.assertEqual(self.focused_class(), "souhrn")
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("frmNastav"))
        self.driver.refresh()
        self.open_settings()
        self.assertEqual(self.settings_shown(), self.as_shown(DEFAULTS))

    def test_settings_buttons_in_sight_at_every_size(self):
        for width, height in [(360, 640), (360, 740), (1280, 800)]:
            with self.subTest(size=(width, height)):
                self.start_browser("cs", width=width, height=height, phone=width < 600)
                self.open()
                self.open_settings()
                hidden = self.driver.execute_script("""
                    const height = window.innerHeight, width = window.innerWidth;
                    return [...document.querySelectorAll("#frmNastav button:not(.krok)")]
                        .filter((b) => { const r = b.getBoundingClientRect();
                            return !(r.top >= 0 && r.bottom <= height && r.left >= 0 &&
                                     r.right <= width); })
                        .map((b) => b.id || b.className);""")
                self.assertEqual(hidden, [])

    # Talvoran.ini export and import.

    def test_export_then_import_round_trip(self):
        self.open()
        self.open_settings()
        summer, winter = FACTS.setting("obd")["choices"]
        self.driver.find_element(By.XPATH, f"//label[contains(., '{winter}')]").click()
        self.save_settings()
        self.open_settings()
        self.el("btnExport").click()
        exported = self.downloaded("Talvoran.ini")
        self.assertEqual(exported, ini_text({**DEFAULTS, "obd": 1}).encode())
        # Back to summer, then the exported file brings winter back.
        self.driver.find_element(By.XPATH, f"//label[contains(., '{summer}')]").click()
        self.save_settings()
        self.enter_garrison(100, 20, 60, 15)
        self.calculate(lines(SUMMER_60))
        self.open_settings()
        exported_copy = self.write_file("exported.ini", exported)
        self.import_file(exported_copy)
        self.assertEqual(self.settings_shown(), self.as_shown({**DEFAULTS, "obd": 1}))
        self.save_settings()
        self.calculate(lines(WINTER_60))
        # A hand-edited file: other letter case, blanks, a comment, LF line ends.
        self.open_settings()
        hand = self.write_file("hand.ini", "; upraveno ručně\n[data]\n spo1 = 14 \nobd=0\n")
        self.import_file(hand)
        self.assertEqual(self.settings_shown(), self.as_shown({**DEFAULTS, "spo1": 14}))
        self.save_settings()
        self.enter_garrison(140, 90, 150, 40)
        self.calculate(lines(FOOD_14))

    def test_a_file_that_is_not_settings_changes_nothing(self):
        self.open()
        self.open_settings()
        self.type_into("nast-spo2", "9")  # an unsaved edit stays as it was too
        before = self.settings_shown()
        too_large = self.downloads / "large.ini"
        with open(too_large, "wb") as file:
            file.write(b"[Data]\r\n")
            file.truncate(50 * 1024 * 1024 + 1)
        bad_files = {
            "picture.ini": (ROOT / "resources" / "about_picture.jpg").read_bytes(),
            "nul.ini": b"[Data]\r\nspo1=14\r\n\0\0\0",
            "plain.txt": b"Nic tu neni.\n",
        }
        for name, content in [*bad_files.items(), ("large.ini", None)]:
            with self.subTest(file=name):
                path = too_large if content is None else self.write_file(name, content)
                self.driver.execute_script(
                    "document.getElementById('nastaveni-zprava').textContent = ''")
                message = self.import_file(path)
                self.assertIn(name, message)
                self.assertIn("Nastavení zůstává beze změny.", message)
                self.assertIn("příliš velký" if content is None else "není soubor s nastavením",
                              message)
                self.assertEqual(self.settings_shown(), before)
        self.keys(Keys.ESCAPE)
        self.enter_garrison(100, 20, 10, 15)
        self.calculate(lines(EXAMPLE))
        self.driver.refresh()
        self.open_settings()
        self.assertEqual(self.settings_shown(), self.as_shown(DEFAULTS))

    def test_a_folder_or_unreadable_file_is_refused_with_a_message(self):
        self.open()
        self.driver.execute_script(
            "window.rejections = [];"
            "addEventListener('unhandledrejection', (e) => rejections.push(String(e.reason)));")
        self.open_settings()
        self.type_into("nast-spo2", "9")
        before = self.settings_shown()
        folder = self.downloads / "slozka.ini"
        folder.mkdir()
        message = self.import_file(folder)
        self.assertIn("„slozka.ini“ nelze přečíst", message)
        self.assertIn("Nastavení zůstává beze změny.", message)
        self.assertEqual(self.settings_shown(), before)
        self.assertEqual(self.driver.execute_script("return rejections"), [])

    def test_a_hand_edited_file_in_a_legacy_code_page_reads_as_on_the_desktop(self):
        self.open()
        self.open_settings()
        for code_page in ["iso-8859-2", "cp1250"]:
            with self.subTest(code_page=code_page):
                self.paste_into("nast-spo1", "7")
                path = self.write_file(f"{code_page}.ini", "; upraveno ručně: čeština\r\n"
                                       "[Data]\r\nspo1=14\r\n".encode(code_page))
                self.driver.execute_script(
                    "document.getElementById('nastaveni-zprava').textContent = ''")
                message = self.import_file(path)
                self.assertIn("je načteno", message)
                self.assertEqual(self.settings_shown(), self.as_shown({**DEFAULTS, "spo1": 14}))
        self.save_settings()
        self.enter_garrison(140, 90, 150, 40)
        self.calculate(lines(FOOD_14))

    # Help, About, copying.

    def test_help_and_about_open_and_close_by_keyboard(self):
        self.open()
        help_text = (ROOT / "resources" / "help_text.txt").read_text(encoding="utf-8")
        for close in [[Keys.ESCAPE], [Keys.TAB, Keys.ENTER]]:
            self.keys(Keys.F1)
            self.wait(lambda d: self.dialog_open("frmNapoveda"))
            self.assertEqual(self.focused_id(), "napov")
            self.assert_help_as_page(help_text)
            self.keys(Keys.ENTER)  # in the text: closes nothing
            self.assertTrue(self.dialog_open("frmNapoveda"))
            self.keys(*close)
            self.wait(lambda d: not self.dialog_open("frmNapoveda"))
        self.el("btnOProgramu").send_keys(Keys.ENTER)
        self.wait(lambda d: self.dialog_open("AboutBox"))
        self.assertEqual(self.focused_id(), "OKButton")
        self.assertEqual(
            [self.el(i).text for i in ["ProductName", "Version", "Copyright"]],
            ["Talvoran", "Verze 2.0", "Autoři: tým Talvoran"])
        self.assertEqual(self.driver.execute_script(
            "const p = document.getElementById('ProgramIcon');"
            "return [p.complete, p.naturalWidth, p.naturalHeight]"), [True, 70, 81])
        self.keys(Keys.ENTER)
        self.wait(lambda d: not self.dialog_open("AboutBox"))
        self.assertEqual(self.focused_id(), "btnOProgramu")
        self.keys(Keys.ENTER)
        self.wait(lambda d: self.dialog_open("AboutBox"))
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("AboutBox"))
        # A dialog closed without its close event yet (Escape) lets the next one open.
        self.keys(Keys.F1)
        self.wait(lambda d: self.dialog_open("frmNapoveda"))
        self.driver.execute_script("document.getElementById('frmNapoveda').close();"
                                   "document.getElementById('btnOProgramu').click();")
        self.wait(lambda d: self.dialog_open("AboutBox"))
        self.assertFalse(self.dialog_open("frmNapoveda"))

    def assert_help_as_page(self, help_text):
        """The help's words in order, not one changed (but the page's way to its settings),
        its section titles as headings, each setting's paragraph an entry of a list,
        then the units."""
        shown = self.driver.execute_script("""
            const help = document.getElementById("napov");
            const texts = (selector) => [...help.querySelectorAll(selector)].map((e) => e.textContent);
            const units = help.querySelector("h3:last-of-type");
            const before = document.createRange();
            before.setStart(help, 0);
            before.setEndBefore(units);
            return { words: before.toString(), headings: texts("h3"), terms: texts("dt"),
                     title: help.querySelector("h2").textContent, breaks: texts("br, pre").length,
                     units: units.textContent,
                     unitTerms: [...units.nextElementSibling.querySelectorAll("dt")]
                         .map((e) => e.textContent) };""")
        facts = json.loads((self.site_dir.parent / "talvoran-facts.json").read_text("utf-8"))
        page_text = help_text.replace("v menu Hlavní -> \nNastavení", "v okně\nNastavení")
        self.assertEqual(shown["words"].split(), page_text.split())
        lines = help_text.splitlines()
        captions = list(dict.fromkeys([s["caption"] for s in facts["settings"]] +
                                      [s["group"] + ":" for s in facts["settings"] if s["group"]]))
        indented = [line.strip() for line in lines if line.startswith("     ")]
        self.assertEqual(shown["title"], lines[0])
        self.assertEqual(shown["headings"][:-1],
                         [line for line in indented if not any(line.startswith(c + " ") for c in captions)])
        self.assertEqual(shown["terms"][:len(shown["terms"]) - len(shown["unitTerms"])],
                         [c for line in indented for c in captions if line.startswith(c + " ")])
        self.assertEqual(shown["breaks"], 0)
        self.assertEqual(shown["units"], "Jednotky")
        hinted = [s["hint"].split(" = ")[0] for s in facts["settings"] if " = " in s["hint"]]
        self.assertEqual(shown["unitTerms"],
                         list(dict.fromkeys([f["unit"] for f in facts["figures"]] + hinted)))

    def test_help_wraps_to_a_phone(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        for scheme in ["light", "dark"]:
            self.start_browser("cs", scheme=scheme, width=360, height=740, phone=True)
            self.open()
            self.keys(Keys.F1)
            self.wait(lambda d: self.dialog_open("frmNapoveda"))
            self.screenshot(SCREENSHOTS / f"help-360-{scheme}.png")
            # Each paragraph is one run of text that the browser wraps: no hand-made
            # line break is left in it, nor a whitespace rule that would keep one.
            kept = self.driver.execute_script("""
                return [...document.querySelectorAll("#napov p, #napov dd")]
                    .filter((b) => b.textContent.includes("\\n") ||
                                   getComputedStyle(b).whiteSpace.startsWith("pre"))
                    .map((b) => b.textContent);""")
            self.assertEqual(kept, [])
            self.assert_fits(360)

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (e) => done('ERROR ' + e));")

    def test_copy_text(self):
        self.open()
        self.browser.grant_clipboard(self.server.url)
        self.assertFalse(self.el("btnKopirovat").is_enabled())
        self.enter_garrison(100, 20, 10, 15)
        self.calculate(lines(EXAMPLE))
        self.el("btnKopirovat").click()
        expected = FACTS.text((100, 20, 10, 15), EXAMPLE, ",")
        self.wait(lambda d: self.clipboard() == expected,
                  message="clipboard: " + repr(self.clipboard()))

    # Offline, installing, layout, names.

    def test_installable(self):
        self.open()
        manifest = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [])
        self.wait(lambda d: d.execute_script(
            "return navigator.serviceWorker.controller !== null"), timeout=30)
        errors = self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])

    def test_home_screen_icons(self):
        self.open()
        manifest = json.loads((self.site_dir / "manifest.webmanifest").read_text("utf-8"))
        icons = {(icon["sizes"], icon.get("purpose", "any")): icon["src"] for icon in manifest["icons"]}
        self.assertIn(("192x192", "any"), icons)
        self.assertIn(("512x512", "any"), icons)
        self.assertIn(("512x512", "maskable"), icons)
        touch = self.driver.execute_script(
            "const l = document.querySelector('link[rel=apple-touch-icon]');"
            "return [l.getAttribute('href'), l.getAttribute('sizes')]")
        self.assertEqual(touch[1], "180x180")
        # Each picture as drawn: its size, its corner (transparent, or the manifest's
        # background where a home screen needs an opaque one), and, for the maskable
        # one, nothing but background outside the central circle of 40 % radius.
        cases = [(icons[("192x192", "any")], 192, False), (icons[("512x512", "any")], 512, False),
                 (icons[("512x512", "maskable")], 512, True), (touch[0], 180, True)]
        background = manifest["background_color"].lstrip("#")
        background = [int(background[i:i + 2], 16) for i in (0, 2, 4)] + [255]
        for src, size, opaque in cases:
            with self.subTest(icon=src):
                seen = self.driver.execute_async_script("""
                    const [src, done] = [arguments[0], arguments[arguments.length - 1]];
                    const picture = new Image();
                    picture.onerror = () => done(null);
                    picture.onload = () => {
                        const [w, h] = [picture.naturalWidth, picture.naturalHeight];
                        const canvas = new OffscreenCanvas(w, h);
                        const context = canvas.getContext("2d");
                        context.drawImage(picture, 0, 0);
                        const data = context.getImageData(0, 0, w, h).data;
                        const at = (x, y) => [...data.slice((y * w + x) * 4, (y * w + x) * 4 + 4)];
                        const corner = at(0, 0);
                        let outside = 0, inked = 0;
                        for (let y = 0; y < h; ++y) for (let x = 0; x < w; ++x) {
                            const differs = at(x, y).some((v, i) => v !== corner[i]);
                            const r = Math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2);
                            if (differs) ++inked;
                            if (differs && r > 0.4 * w) ++outside;
                        }
                        done({w, h, corner, outside, inked: inked / (w * h)});
                    };
                    picture.src = src;""", src)
                self.assertIsNotNone(seen)
                self.assertEqual([seen["w"], seen["h"]], [size, size])
                self.assertGreater(seen["inked"], 0.1)
                if opaque:
                    self.assertEqual(seen["corner"], background)
                    self.assertEqual(seen["outside"], 0)
                else:
                    self.assertEqual(seen["corner"][3], 0)
        errors = self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])
        # Lean: all four together stay small beside the rest of the site.
        self.assertLess(sum((self.site_dir / src).stat().st_size for src, _, _ in cases), 16 * 1024)

    def test_every_control_has_a_name_and_results_are_announced(self):
        self.open()
        self.assertEqual(self.el("vysledky").get_attribute("aria-live"), "polite")
        for button, dialog in [(None, None), ("btnNastaveni", "frmNastav"),
                               ("btnNapoveda", "frmNapoveda"), ("btnOProgramu", "AboutBox")]:
            with self.subTest(dialog=dialog):
                if dialog:
                    self.el(button).click()
                    self.wait(lambda d: self.dialog_open(dialog))
                nodes = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
                controls = [n for n in nodes if not n.get("ignored") and n.get("role", {}).get(
                    "value") in ("button", "textbox", "spinbutton", "slider", "combobox",
                                 "radio", "LabelText", "image")]
                self.assertNotEqual(controls, [])
                for node in controls:
                    if node["role"]["value"] == "LabelText":
                        continue
                    name = node.get("name", {}).get("value", "")
                    self.assertNotEqual(name.strip(), "", node)
                if dialog:
                    self.keys(Keys.ESCAPE)
                    self.wait(lambda d: not self.dialog_open(dialog))

    def test_phone_layout_has_no_horizontal_overflow(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        for scheme in ["light", "dark"]:
            with self.subTest(scheme=scheme):
                self.start_browser("cs", scheme=scheme, width=360, height=740, phone=True)
                self.open("?lidi=100&kone=20&doba=10&podil=15")
                self.expect_lines(lines(EXAMPLE))
                self.driver.save_screenshot(str(SCREENSHOTS / f"phone-{scheme}.png"))
                self.assert_fits(360)
                for button, dialog in [("btnNastaveni", "frmNastav"), ("btnNapoveda", "frmNapoveda"),
                                       ("btnOProgramu", "AboutBox")]:
                    self.el(button).click()
                    self.wait(lambda d: self.dialog_open(dialog))
                    self.driver.save_screenshot(str(SCREENSHOTS / f"phone-{scheme}-{dialog}.png"))
                    self.assert_fits(360)
                    self.keys(Keys.ESCAPE)
                    self.wait(lambda d: not self.dialog_open(dialog))

    def assert_fits(self, width):
        wide = self.driver.execute_script("""
            const width = arguments[0];
            const wide = [...document.querySelectorAll("body *")].filter((e) => {
                const box = e.getBoundingClientRect();
                return box.width > 0 && (box.right > width + 0.5 || box.left < -0.5);
            }).map((e) => e.id || e.className || e.tagName);
            const dialog = document.querySelector("dialog[open]");
            if (dialog && dialog.scrollWidth > dialog.clientWidth) wide.push("dialog scrolls");
            if (document.documentElement.scrollWidth > width) wide.push("page scrolls");
            return wide;""", width)
        self.assertEqual(wide, [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        PageDriving.site_dir = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
