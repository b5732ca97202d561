#!/usr/bin/python3
"""The page's link, printed handout and comparison in headless Chromium: a link opened
in a fresh profile, a link's settings kept with "Uložit", the handout printed to PDF,
garrisons compared across a reload, the table copied as tab-separated text.

Usage: tests/web/test_features.py [SITE_DIR] [unittest arguments]   (default build/web/site)
Screenshots and the PDF for a person to look at go to $TALVORAN_SCREENSHOTS.
"""
import base64
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from urllib.parse import parse_qsl, urlsplit

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, SiteServer  # noqa: E402
from page_cases import (  # noqa: E402
    CAPTIONS, EXAMPLE, FOOD_14, SCREENSHOTS, SUMMER_60, UNITS, PageDriving, lines)

# Each row's header in the comparison: the caption without its colon, the unit in brackets.
ROW_HEADERS = [f"{caption[:-1]} ({unit.strip()})" for caption, unit in zip(CAPTIONS, UNITS)]
EXAMPLE_HEADING = "100 lidí, 20 koní, 10 týdnů, 15 %"
FOOD_HEADING = "140 lidí, 90 koní, 150 týdnů, 40 %"
SUMMER_HEADING = "100 lidí, 20 koní, 60 týdnů, 15 %"
BUTTON_CAPTIONS = ["Spočítej", "Nastavení", "Nápověda", "O Programu", "Kopírovat výsledky",
                   "Sdílet odkaz", "Tisknout", "Přidat do porovnání", "Odebrat",
                   "Kopírovat tabulku", "Uložit"]
SPO1_14 = "Spotřeba jídla vojáků: 14 čenů/týden"


class FeatureTest(PageDriving, unittest.TestCase):
    """PageDriving's helpers, with this class's own server, browser and addresses."""
    site = PageDriving.site_dir

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.browser = None
        self.start_browser()

    def tearDown(self):
        self.browser.quit()

    def start_browser(self, **kwargs):
        """A fresh profile: nothing stored, no cache."""
        if self.browser:
            self.browser.quit()
        self.browser = Browser("cs-CZ", **kwargs)
        self.driver = self.browser.driver

    def open(self, address=None):
        self.driver.get(address or self.server.url)
        self.wait(lambda d: d.execute_script("return document.readyState") == "complete")

    def calculate(self, garrison, expected):
        self.enter_garrison(*garrison)
        self.el("btnSpocitej").click()
        self.expect_lines(expected)

    def setting_field(self, key):
        return self.driver.find_element(By.CSS_SELECTOR, f'#frmNastav [data-key="{key}"]')

    def save_setting(self, key, value):
        self.el("btnNastaveni").click()
        self.wait(lambda d: self.setting_field(key).get_attribute("value") != "")
        self.setting_field(key).clear()
        self.setting_field(key).send_keys(value)
        self.el("btnOk").click()
        self.wait(lambda d: self.el("frmNastav").get_attribute("open") is None)

    def stored_setting(self, key):
        self.el("btnNastaveni").click()
        self.wait(lambda d: self.setting_field(key).get_attribute("value") != "")
        value = self.setting_field(key).get_attribute("value")
        self.setting_field(key).send_keys(Keys.ESCAPE)
        self.wait(lambda d: self.el("frmNastav").get_attribute("open") is None)
        return value

    def query(self):
        return dict(parse_qsl(urlsplit(self.driver.current_url).query))

    def grant_clipboard(self):
        self.browser.cdp("Browser.grantPermissions", origin=self.server.url.rstrip("/"),
                         permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (e) => done('ERROR ' + e));")

    # The link.

    def test_link_round_trip_in_a_fresh_profile(self):
        self.open()
        history = self.driver.execute_script("return history.length")
        self.calculate((100, 20, 60, 15), lines(SUMMER_60))
        self.calculate((100, 20, 10, 15), lines(EXAMPLE))
        # Calculations replace the history entry rather than adding one each.
        self.assertEqual(self.driver.execute_script("return history.length"), history)
        self.assertEqual(self.query(), {"lidi": "100", "kone": "20", "doba": "10", "podil": "15"})
        link = self.driver.current_url
        self.start_browser()
        self.open(link)
        self.expect_lines(lines(EXAMPLE))
        self.assertEqual(self.el("edtLidi").get_attribute("value"), "100")
        self.assertTrue(self.el("lbl4").text.endswith("15%"))
        self.assertFalse(self.el("odkaz").is_displayed())

    def test_link_with_other_settings_applies_to_its_view_until_saved(self):
        self.open()
        self.save_setting("spo1", "14")
        self.calculate((140, 90, 150, 40), lines(FOOD_14))
        self.assertEqual(self.query(), {"lidi": "140", "kone": "90", "doba": "150", "podil": "40",
                                        "spo1": "14"})
        link = self.driver.current_url
        self.start_browser()
        self.open(link)
        self.expect_lines(lines(FOOD_14))
        self.assertTrue(self.el("odkaz").is_displayed())
        self.assertIn("jen pro toto zobrazení", self.el("odkazText").text)
        self.assertEqual(self.el("odkazSeznam").text, SPO1_14)
        # Not stored yet: the page at its plain address calculates with the defaults.
        self.open()
        self.assertEqual(self.stored_setting("spo1"), "7")
        self.open(link)
        self.expect_lines(lines(FOOD_14))
        self.el("btnUlozitOdkaz").send_keys(Keys.ENTER)
        self.wait(lambda d: self.el("odkazText").text == "Nastavení z odkazu je uloženo.")
        self.assertFalse(self.el("btnUlozitOdkaz").is_displayed())
        self.open()
        self.assertEqual(self.stored_setting("spo1"), "14")
        self.calculate((140, 90, 150, 40), lines(FOOD_14))

    def test_link_with_settings_the_page_cannot_use(self):
        cases = [("vel1=7", "vel1: 7 je mimo rozsah 0 až 2"),
                 ("spo1=abc", "spo1: „abc“ není celé číslo"),
                 ("obd=-1", "obd: -1 je mimo rozsah 0 až 1")]
        for parameter, message in cases:
            with self.subTest(parameter=parameter):
                self.open(f"{self.server.url}?lidi=100&kone=20&doba=10&podil=15&{parameter}")
                self.wait(lambda d: self.el("odkaz").is_displayed())
                self.assertEqual(self.el("odkazSeznam").text, message)
                self.assertFalse(self.el("btnUlozitOdkaz").is_displayed())
                self.assertEqual(self.result_lines(), CAPTIONS)

    def test_share_uses_the_share_sheet_or_copies_the_address(self):
        self.open(f"{self.server.url}?lidi=100&kone=20&doba=10&podil=15")
        self.expect_lines(lines(EXAMPLE))
        self.grant_clipboard()
        if self.driver.execute_script("return typeof navigator.share === 'function'"):
            self.skipTest("this browser has a share sheet of its own")
        self.el("btnSdilet").click()
        self.wait(lambda d: self.el("sdileno").text == "Odkaz je ve schránce.")
        self.assertEqual(self.clipboard(), self.driver.current_url)
        # A share sheet, where the browser has one, gets the address and says nothing.
        self.driver.execute_script(
            "window.shared = []; navigator.share = async (data) => { shared.push(data); };"
            "document.getElementById('sdileno').textContent = '';")
        self.el("btnSdilet").click()
        self.wait(lambda d: d.execute_script("return shared.length") == 1)
        self.assertEqual(self.driver.execute_script("return shared[0].url"),
                         self.driver.current_url)
        self.assertEqual(self.el("sdileno").text, "")

    # The printed handout.

    def test_print_to_pdf_holds_the_handout_and_no_controls(self):
        self.open()
        self.save_setting("spo1", "14")
        self.calculate((140, 90, 150, 40), lines(FOOD_14))
        self.el("btnPorovnat").click()
        pdf = base64.b64decode(self.browser.cdp("Page.printToPDF", preferCSSPageSize=True)["data"])
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        (SCREENSHOTS / "handout.pdf").write_bytes(pdf)
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "handout.pdf"
            path.write_bytes(pdf)
            text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True,
                                  capture_output=True, text=True).stdout
            info = subprocess.run(["pdfinfo", str(path)], check=True, capture_output=True,
                                  text=True).stdout
            pixels = self.pdf_pixels(path)
        lines_seen = [" ".join(line.split()) for line in text.splitlines()]
        for line in [f"Posádka: {FOOD_HEADING}", SPO1_14, *lines(FOOD_14)]:
            self.assertIn(" ".join(line.split()), lines_seen)
        self.assertRegex(text, r"Vytištěno \d{1,2}\. \w+ \d{4}")
        self.assertIn(FOOD_HEADING, text.split("Porovnání", 1)[1])
        for caption in BUTTON_CAPTIONS:
            self.assertNotIn(caption, text)
        self.assertRegex(info, r"Page size: +[\d.]+ x [\d.]+ pts \(A4\)")
        # Black on white: no pixel of colour, and ink on a small part of the page only.
        coloured = sum(1 for r, g, b in pixels if max(r, g, b) - min(r, g, b) > 24)
        inked = sum(1 for r, g, b in pixels if r + g + b < 600)
        self.assertEqual(coloured, 0)
        self.assertLess(inked / len(pixels), 0.1)

    @staticmethod
    def pdf_pixels(path):
        """The first page at 40 dpi as (r, g, b) triples, from pdftoppm's binary PPM."""
        ppm = subprocess.run(["pdftoppm", "-r", "40", "-f", "1", "-l", "1", str(path)],
                             check=True, capture_output=True).stdout
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255", fields[:4]
        data = fields[4]
        return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]

    # The comparison.

    def comparison(self):
        return self.driver.execute_script("""
            const table = document.getElementById("tabPorovnani");
            const texts = (selector) => [...table.querySelectorAll(selector)]
                .map((cell) => cell.textContent);
            return {
                columns: texts("thead th[scope=col]"),
                rows: texts("tbody th[scope=row]"),
                cells: [...table.querySelectorAll("tbody tr")]
                    .map((row) => [...row.querySelectorAll("td")].map((c) => c.textContent)),
                name: table.getAttribute("aria-labelledby") &&
                    document.getElementById(table.getAttribute("aria-labelledby")).textContent,
            };""")

    def add_to_comparison(self, heading):
        self.el("btnPorovnat").click()
        self.wait(lambda d: self.el("porovnaniZprava").text
                  == f"Do porovnání přidána posádka {heading}.")

    def test_two_garrisons_compared_kept_and_one_removed(self):
        self.open()
        self.assertFalse(self.el("btnPorovnat").is_enabled())
        self.calculate((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.save_setting("spo1", "14")
        self.calculate((140, 90, 150, 40), lines(FOOD_14))
        self.add_to_comparison(FOOD_HEADING)
        self.driver.refresh()
        self.wait(lambda d: len(self.comparison()["columns"]) == 2)
        shown = self.comparison()
        self.assertEqual(shown["name"], "Porovnání")
        # The first column was calculated with other settings than those now in force.
        self.assertEqual(shown["columns"], [
            f"{EXAMPLE_HEADING}Jiné nastavení než nyní: Spotřeba jídla vojáků: 7 čenů/týden",
            FOOD_HEADING])
        self.assertEqual(shown["rows"], ROW_HEADERS)
        self.assertEqual(shown["cells"], [[a.replace(".", ","), b.replace(".", ",")]
                                          for a, b in zip(EXAMPLE, FOOD_14)])
        # Removed by keyboard alone; the focus stays on the column that moved up.
        remove = self.driver.find_elements(By.CSS_SELECTOR, "#tabPorovnani .odebrat")
        self.assertEqual([button.text for button in remove], ["Odebrat", "Odebrat"])
        remove[0].send_keys(Keys.ENTER)
        self.wait(lambda d: self.el("porovnaniZprava").text
                  == f"Z porovnání odebrána posádka {EXAMPLE_HEADING}.")
        self.assertEqual(self.el("porovnaniZprava").get_attribute("role"), "status")
        self.assertEqual(self.driver.execute_script(
            "return document.activeElement.getAttribute('aria-describedby')"), "porovnani-0")
        self.driver.refresh()
        self.wait(lambda d: self.comparison()["columns"] == [FOOD_HEADING])
        self.driver.find_element(By.CSS_SELECTOR, "#tabPorovnani .odebrat").send_keys(Keys.ENTER)
        self.wait(lambda d: self.comparison()["columns"] == [])
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"),
                         "porovnaniNadpis")

    def test_comparison_by_keyboard_alone(self):
        self.open()
        self.calculate((100, 20, 10, 15), lines(EXAMPLE))
        self.el("btnKopirovat").send_keys(Keys.ENTER)
        order = []
        for _ in range(6):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            order.append(self.driver.execute_script(
                "const e = document.activeElement; return e.id || e.className"))
            if order[-1] == "btnPorovnat":
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                self.wait(lambda d: self.comparison()["columns"] == [EXAMPLE_HEADING])
        # The actions in reading order, then the table's box, which scrolls by arrow keys,
        # its column's button and the copy.
        self.assertEqual(order, ["btnSdilet", "btnTisknout", "btnPorovnat", "porovnaniBox",
                                 "odebrat", "btnKopirovatTabulku"])

    def test_comparison_copies_as_tab_separated_text(self):
        self.open()
        self.grant_clipboard()
        self.calculate((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.calculate((100, 20, 60, 15), lines(SUMMER_60))
        self.add_to_comparison(SUMMER_HEADING)
        self.el("btnKopirovatTabulku").click()
        self.wait(lambda d: self.el("porovnaniZprava").text == "Tabulka je ve schránce.")
        expected = "\t" + EXAMPLE_HEADING + "\t" + SUMMER_HEADING + "\n" + "".join(
            f"{header}\t{a.replace('.', ',')}\t{b.replace('.', ',')}\n"
            for header, a, b in zip(ROW_HEADERS, EXAMPLE, SUMMER_60))
        self.assertEqual(self.clipboard(), expected)

    def test_comparison_scrolls_in_its_own_box_on_a_phone(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        self.browser.phone(360, 740)
        self.open()
        for garrison, heading in [((100, 20, 10, 15), EXAMPLE_HEADING),
                                  ((1, 2, 5, 100), "1 člověk, 2 koně, 5 týdnů, 100 %"),
                                  ((140, 90, 150, 40), FOOD_HEADING)]:
            self.enter_garrison(*garrison)
            self.el("btnSpocitej").click()
            self.wait(lambda d: self.query().get("lidi") == str(garrison[0]))
            self.add_to_comparison(heading)
        box = self.driver.execute_script("""
            const box = document.getElementById("porovnaniBox");
            const rect = box.getBoundingClientRect();
            box.scrollIntoView();
            return {scrolls: box.scrollWidth > box.clientWidth, right: rect.right,
                    page: document.documentElement.scrollWidth, focusable: box.tabIndex};""")
        self.driver.save_screenshot(str(SCREENSHOTS / "comparison-360.png"))
        self.assertTrue(box["scrolls"])
        self.assertLessEqual(box["right"], 360)
        self.assertLessEqual(box["page"], 360)
        self.assertEqual(box["focusable"], 0)
        self.start_browser(width=1280, height=900)
        self.open()
        self.calculate((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.calculate((100, 20, 60, 15), lines(SUMMER_60))
        self.add_to_comparison(SUMMER_HEADING)
        self.driver.execute_script("document.getElementById('porovnani').scrollIntoView()")
        self.driver.save_screenshot(str(SCREENSHOTS / "comparison-1280.png"))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        FeatureTest.site = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
