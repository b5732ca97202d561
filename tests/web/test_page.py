#!/usr/bin/python3
"""The web page in headless Chromium: the calculation, the settings and their file,
help and About, copying, offline use and the phone layout.

Usage: tests/web/test_page.py [SITE_DIR] [unittest arguments]   (default build/web/site)
Screenshots for a person to look at go to $TALVORAN_SCREENSHOTS (default build/web/screenshots).
"""
import os
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import ROOT, Browser, SiteServer  # noqa: E402

SITE = ROOT / "build" / "web" / "site"
SCREENSHOTS = Path(os.environ.get("TALVORAN_SCREENSHOTS", ROOT / "build" / "web" / "screenshots"))

CAPTIONS = ["Sýpka:", "Kuchyň:", "Dřevník:", "Cisterna:", "Stáj:",
            "Kasárna:", "Zbrojnice:", "Střelivo:", "Celkem:", "Hrad:"]
UNITS = [" hex", " hex", " hex", " sáh", " hex", " hex", " hex", " hex", " hex", " hex"]
KEYS = ["vel1", "vel2", "spo1", "spo2", "cep1", "cep2", "obd", "z1", "z2", "z3", "z4"]
DEFAULTS = dict(zip(KEYS, [1, 2, 7, 7, 7, 7, 0, 30, 35, 120, 4000]))

# Figures of the calculation's own table of cases, default settings unless named.
EXAMPLE = ["0.1", "0.7", "0.2", "4.8", "3.3", "11.1", "1", "6.45", "27.65", "184.3"]  # 100 20 10 15
WINTER_60 = ["0.7", "0.7", "2.97", "28.8", "3.3", "11.1", "1", "6.45", "55.02", "366.8"]  # obd 1
SUMMER_60 = ["0.7", "0.7", "1.23", "28.8", "3.3", "11.1", "1", "6.45", "53.28", "355.2"]  # obd 0
FOOD_14 = ["5.5", "0.9", "3.06", "138", "15", "15.6", "1.4", "9.03", "188.49", "471.2"]  # 140 90 150 40
ZEROS = ["0"] * 10


def lines(figures, separator=","):
    return [f"{caption}   {figure.replace('.', separator)}{unit}"
            for caption, figure, unit in zip(CAPTIONS, figures, UNITS)]


def ini_text(settings):
    return "[Data]\r\n" + "".join(f"{key}={settings[key]}\r\n" for key in KEYS)


class PageTest(unittest.TestCase):
    server = None

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.downloads = Path(tempfile.mkdtemp(prefix="talvoran-downloads-"))
        self.start_browser("cs-CZ")

    def tearDown(self):
        self.browser.quit()

    def start_browser(self, locale, **kwargs):
        if getattr(self, "browser", None):
            self.browser.quit()
        self.browser = Browser(locale, downloads=self.downloads, **kwargs)
        self.driver = self.browser.driver

    # Driving the page.

    def open(self, query=""):
        self.driver.get(self.server.url + query)
        self.wait(lambda d: d.execute_script("return document.readyState") == "complete")

    def wait(self, condition, timeout=15, message=""):
        return WebDriverWait(self.driver, timeout).until(condition, message)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_into(self, element_id, text):
        field = self.el(element_id)
        field.clear()
        field.send_keys(text)

    def set_share(self, percent):
        slider = self.el("sbar1")
        slider.send_keys(Keys.HOME)
        for _ in range(percent - 1):
            slider.send_keys(Keys.ARROW_RIGHT)

    def enter_garrison(self, lidi, kone, doba, podil):
        self.type_into("edtLidi", str(lidi))
        self.type_into("edtKone", str(kone))
        self.type_into("edtDoba", str(doba))
        self.set_share(podil)

    def result_lines(self):
        return [row.text for row in self.driver.find_elements(By.CSS_SELECTOR, "#vysledky li")]

    def expect_lines(self, expected):
        try:
            self.wait(lambda d: self.result_lines() == expected)
        except TimeoutException:
            self.assertEqual(self.result_lines(), expected)

    def calculate(self, expected):
        self.el("btnSpocitej").click()
        self.expect_lines(expected)

    def open_settings(self):
        self.el("btnNastaveni").click()
        self.wait(lambda d: self.el("frmNastav").get_attribute("open") is not None)
        self.wait(lambda d: self.el("nast-spo1").get_attribute("value") != "")

    def save_settings(self):
        self.el("btnOk").click()
        self.wait(lambda d: self.el("frmNastav").get_attribute("open") is None)

    def settings_shown(self):
        return self.driver.execute_script("""
            const shown = {};
            for (const e of document.querySelectorAll("#nastaveni [data-key]")) {
                shown[e.dataset.key] = e.tagName === "SELECT" ? e.selectedIndex
                    : e.tagName === "FIELDSET"
                        ? [...e.querySelectorAll("input[type=radio]")].findIndex((b) => b.checked)
                        : e.value;
            }
            return shown;""")

    @staticmethod
    def as_shown(settings):
        return {key: (value if key in ("vel1", "vel2", "obd") else str(value))
                for key, value in settings.items()}

    def import_file(self, path):
        self.el("souborIni").send_keys(str(path))
        self.wait(lambda d: self.el("nastaveni-zprava").text != "")
        return self.el("nastaveni-zprava").text

    def assert_no_alert(self):
        with self.assertRaises(NoAlertPresentException):
            self.driver.switch_to.alert.text  # noqa: B018

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement.id")

    def dialog_open(self, dialog_id):
        return self.el(dialog_id).get_attribute("open") is not None

    # The main view.

    def test_example_lines_with_the_languages_separator(self):
        for locale, separator in [("cs-CZ", ","), ("en-US", ".")]:
            with self.subTest(locale=locale):
                self.start_browser(locale)
                self.open()
                self.assertEqual(self.result_lines(), CAPTIONS)
                self.assertEqual(self.el("lbl4").text, "Zabírá z plochy hradu:   1%")
                self.enter_garrison(100, 20, 10, 15)
                self.calculate(lines(EXAMPLE, separator))
                self.assertEqual(self.el("lbl4").text, "Zabírá z plochy hradu:   15%")
                self.assertFalse(self.el("chyba").is_displayed())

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
        for key, caption in [(Keys.END, "100%"), (Keys.ARROW_LEFT, "99%"), (Keys.HOME, "1%"),
                             (Keys.ARROW_LEFT, "1%"), (Keys.PAGE_UP, "2%")]:
            slider.send_keys(key)
            self.wait(lambda d: self.el("lbl4").text.endswith("   " + caption))
            self.assertEqual(self.el("lbl4").text, "Zabírá z plochy hradu:   " + caption)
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
        # Typed letters, blanks and separators are refused; digits and signs are taken.
        self.type_into("edtLidi", "-1a 2,x")
        self.assertEqual(self.el("edtLidi").get_attribute("value"), "-12")
        self.assertEqual(self.el("edtLidi").get_attribute("inputmode"), "numeric")

    def paste_into(self, element_id, text):
        """As pasted: not filtered."""
        self.driver.execute_script(
            "arguments[0].value = arguments[1];"
            "arguments[0].dispatchEvent(new Event('input'));", self.el(element_id), text)

    def field_message(self, element_id):
        """The field's aria-invalid and the text of what describes it as an error."""
        return self.driver.execute_script("""
            const field = document.getElementById(arguments[0]);
            const ids = (field.getAttribute("aria-describedby") || "").split(" ");
            const box = ids.map((id) => document.getElementById(id))
                .find((e) => e && e.id.endsWith("-chyba") && !e.hidden);
            return [field.getAttribute("aria-invalid"), box ? box.textContent : null];""",
            element_id)

    def test_a_field_that_is_no_integer_says_why_and_nothing_is_computed(self):
        self.open()
        self.enter_garrison(100, 20, 10, 15)
        self.calculate(lines(EXAMPLE))
        cases = [  # text, message (talvoran-calc's words)
            ("abc", "„abc“ není celé číslo"),
            ("99999999999", "„99999999999“ je mimo rozsah −2147483648 až 2147483647"),
            (" 100 ", "„ 100 “ není celé číslo"),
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
                self.assertEqual(summary.text, "Počet lidí: " + message)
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

    def focused_class(self):
        return self.driver.execute_script("return document.activeElement.className")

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
        self.calculate(lines(EXAMPLE[:9]) + ["Hrad:   2765 hex"])  # 27.65 hex at a share of 1 %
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
        self.assertTrue(message.startswith("Řádek „Hrad“ nelze spočítat: "), message)
        self.assertNotIn("menu", message)
        shown = self.result_lines()
        self.assertEqual(shown[9], "Hrad:   –")
        self.assertTrue(shown[8].startswith("Celkem:   1,0498"), shown[8])
        for row, line in enumerate(shown[:9]):
            self.assertTrue(line.startswith(CAPTIONS[row] + "   "), line)
            self.assertTrue(line.endswith(UNITS[row]), line)
        # Copying gives the inputs, the figures computed and the message.
        self.el("btnKopirovat").click()
        expected = ("Počet lidí: 2147483647, Počet koní: 2147483647, Doba (týdnů): 2147483647, "
                    "Zabírá z plochy hradu: 1%\n" + "".join(line + "\n" for line in shown[:9])
                    + message + "\n")
        self.wait(lambda d: self.clipboard() == expected,
                  message="clipboard: " + repr(self.clipboard()))
        # The page goes on: the next calculation is whole again.
        self.type_into("edtLidi", "0")
        self.type_into("edtKone", "0")
        self.type_into("edtDoba", "0")
        self.calculate(lines(ZEROS))
        self.assertFalse(self.el("chyba").is_displayed())

    # Settings.

    def test_saved_setting_is_kept_after_a_reload_and_used(self):
        self.open()
        self.open_settings()
        self.assertEqual(self.settings_shown(), self.as_shown(DEFAULTS))
        self.type_into("nast-spo1", "14")
        self.save_settings()
        self.driver.refresh()
        self.open_settings()
        self.assertEqual(self.settings_shown(), self.as_shown({**DEFAULTS, "spo1": 14}))
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("frmNastav"))
        self.enter_garrison(140, 90, 150, 40)
        self.calculate(lines(FOOD_14))

    def test_closing_settings_without_saving_changes_nothing(self):
        self.open()
        self.enter_garrison(100, 20, 60, 15)
        for close in ["escape", "button"]:
            with self.subTest(close=close):
                self.open_settings()
                self.driver.find_element(By.XPATH, "//label[contains(., 'V zimě')]").click()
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
                self.start_browser("cs-CZ")
                self.browser.phone(width, height) if width < 600 else None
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

    def write_file(self, name, content):
        path = self.downloads / name
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
        return path

    def downloaded(self, name):
        path = self.downloads / name
        self.wait(lambda d: path.is_file() and not list(self.downloads.glob("*.crdownload")))
        return path.read_bytes()

    def test_export_then_import_round_trip(self):
        self.open()
        self.open_settings()
        self.driver.find_element(By.XPATH, "//label[contains(., 'V zimě')]").click()
        self.save_settings()
        self.open_settings()
        self.el("btnExport").click()
        exported = self.downloaded("Talvoran.ini")
        self.assertEqual(exported, ini_text({**DEFAULTS, "obd": 1}).encode())
        # Back to summer, then the exported file brings winter back.
        self.driver.find_element(By.XPATH, "//label[contains(., 'V létě')]").click()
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
            "latin2.ini": "[Data]\r\nspo1=14\r\n; čeština\r\n".encode("iso-8859-2"),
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

    # Help, About, copying.

    def test_help_and_about_open_and_close_by_keyboard(self):
        self.open()
        help_text = (ROOT / "resources" / "help_text.txt").read_text(encoding="utf-8")
        for close in [[Keys.ESCAPE], [Keys.TAB, Keys.ENTER]]:
            self.keys(Keys.F1)
            self.wait(lambda d: self.dialog_open("frmNapoveda"))
            self.assertEqual(self.focused_id(), "napov")
            shown = self.driver.execute_script("return document.getElementById('napov').textContent")
            # The page has a button where the desktop has its menu.
            self.assertEqual(shown, help_text.removesuffix("\n").replace(
                "v menu Hlavní -> \nNastavení", "v okně\nNastavení"))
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
        expected = ("Počet lidí: 100, Počet koní: 20, Doba (týdnů): 10, Zabírá z plochy hradu: 15%\n"
                    + "".join(line + "\n" for line in lines(EXAMPLE)))
        self.wait(lambda d: self.clipboard() == expected,
                  message="clipboard: " + repr(self.clipboard()))

    # Offline, installing, layout, names.

    def test_offline_reload_with_the_server_stopped(self):
        own = SiteServer(SITE)
        try:
            self.driver.get(own.url)
            self.wait(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"), timeout=30)
            own.stop()
            self.driver.refresh()
            self.wait(lambda d: d.execute_script("return document.readyState") == "complete")
            self.enter_garrison(100, 20, 10, 15)
            self.calculate(lines(EXAMPLE))
            self.keys(Keys.F1)
            self.wait(lambda d: self.el("napov").text.startswith("Nápověda"))
        finally:
            own.stop()

    def test_installable(self):
        self.open()
        manifest = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [])
        self.wait(lambda d: d.execute_script(
            "return navigator.serviceWorker.controller !== null"), timeout=30)
        errors = self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])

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
                self.start_browser("cs-CZ")
                self.browser.phone(360, 740)
                self.browser.colour_scheme(scheme)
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
        SITE = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
