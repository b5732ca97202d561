#!/usr/bin/python3
"""The page's link, printed handout and comparison in headless Chromium: the cases every
engine passes (feature_cases), and what only Chromium can show here: the handout printed
to PDF, the share sheet and the clipboard itself, the comparison on an emulated phone.

Usage: tests/web/test_features.py [SITE_DIR] [unittest arguments]   (default build/web/site)
Screenshots and the PDF for a person to look at go to $TALVORAN_SCREENSHOTS.
"""
import base64
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).resolve().parent))
import test_page  # noqa: E402
from feature_cases import (  # noqa: E402
    EXAMPLE_HEADING, FOOD_HEADING, ROW_HEADERS, SPO1_14, SUMMER_HEADING, FeatureCases)
from page_cases import EXAMPLE, FOOD_14, SCREENSHOTS, SUMMER_60, PageDriving, lines  # noqa: E402

BUTTON_CAPTIONS = ["Spočítej", "Nastavení", "Nápověda", "O Programu", "Kopírovat výsledky",
                   "Sdílet odkaz", "Tisknout", "Přidat do porovnání", "Odebrat",
                   "Kopírovat tabulku", "Uložit"]


class FeatureTest(FeatureCases, PageDriving, unittest.TestCase):
    engine = "chromium"
    start_browser = test_page.PageTest.start_browser

    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (e) => done('ERROR ' + e));")

    def test_share_uses_the_share_sheet_or_copies_the_address(self):
        self.open("?lidi=100&kone=20&doba=10&podil=15")
        self.expect_lines(lines(EXAMPLE))
        self.browser.grant_clipboard(self.server.url)
        if self.driver.execute_script("return typeof navigator.share === 'function'"):
            self.skipTest("this browser has a share sheet of its own")
        self.el("btnSdilet").click()
        self.wait(lambda d: self.el("sdileno").text == "Odkaz je ve schránce.")
        self.assertEqual(self.clipboard(), self.address())
        # A share sheet, where the browser has one, gets the address and says nothing.
        self.driver.execute_script(
            "window.shared = []; navigator.share = async (data) => { shared.push(data); };"
            "document.getElementById('sdileno').textContent = '';")
        self.el("btnSdilet").click()
        self.wait(lambda d: d.execute_script("return shared.length") == 1)
        self.assertEqual(self.driver.execute_script("return shared[0].url"), self.address())
        self.assertEqual(self.el("sdileno").text, "")

    def test_saving_in_the_settings_dialog_ends_a_links_view(self):
        self.open("?lidi=140&kone=90&doba=150&podil=40&spo1=14")
        self.expect_lines(lines(FOOD_14))
        self.assertTrue(self.el("odkaz").is_displayed())
        # The dialog shows the settings in force, the link's; saving them keeps them.
        self.assertEqual(self.setting_shown("spo1"), "14")
        self.open_settings()
        self.save_settings()
        self.wait(lambda d: not self.el("odkaz").is_displayed())
        self.open()
        self.assertEqual(self.setting_shown("spo1"), "14")

    def test_comparison_reaches_the_clipboard(self):
        self.open()
        self.browser.grant_clipboard(self.server.url)
        self.compare_two()
        self.el("btnKopirovatTabulku").click()
        self.wait(lambda d: self.el("porovnaniZprava").text == "Tabulka je ve schránce.")
        self.assertEqual(self.clipboard(), self.comparison_text())

    def test_comparison_by_keyboard_alone(self):
        self.open()
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        self.el("btnKopirovat").send_keys(Keys.ENTER)
        order = []
        for _ in range(6):
            self.keys(Keys.TAB)
            order.append(self.driver.execute_script(
                "const e = document.activeElement; return e.id || e.className"))
            if order[-1] == "btnPorovnat":
                self.keys(Keys.ENTER)
                self.wait(lambda d: self.comparison()["columns"] == [EXAMPLE_HEADING])
        # The actions in reading order, then the table's box, which scrolls by arrow keys,
        # its column's button and the copy.
        self.assertEqual(order, ["btnSdilet", "btnTisknout", "btnPorovnat", "porovnaniBox",
                                 "odebrat", "btnKopirovatTabulku"])

    # The printed handout.

    def test_print_to_pdf_holds_the_handout_and_no_controls(self):
        self.open()
        self.save_setting("spo1", "14")
        self.calculate_garrison((140, 90, 150, 40), lines(FOOD_14))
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
        # The garrison first, then its ten lines.
        self.assertLess(lines_seen.index(f"Posádka: {FOOD_HEADING}"),
                        lines_seen.index(" ".join(lines(FOOD_14)[0].split())))
        # The garrison on screen is one of the comparison's columns: printed once there.
        self.assertEqual(text.split("Porovnání", 1)[1].count(FOOD_HEADING), 1)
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

    def printed_text(self):
        pdf = base64.b64decode(self.browser.cdp("Page.printToPDF", preferCSSPageSize=True)["data"])
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "handout.pdf"
            path.write_bytes(pdf)
            return pdf, subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True,
                                       capture_output=True, text=True).stdout

    def test_printed_comparison_holds_the_garrison_on_screen(self):
        self.open()
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.calculate_garrison((100, 20, 60, 15), lines(SUMMER_60))
        # On screen the table has the one column added; printed, the garrison on screen
        # stands beside it, marked as such.
        self.assertEqual(self.comparison()["columns"][0], EXAMPLE_HEADING)
        self.assertFalse(self.driver.find_element(
            By.CSS_SELECTOR, "#tabPorovnani thead th.na-obrazovce").is_displayed())
        pdf, text = self.printed_text()
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        (SCREENSHOTS / "handout-on-screen.pdf").write_bytes(pdf)
        table = text.split("Porovnání", 1)[1]
        self.assertIn(EXAMPLE_HEADING, table)
        self.assertIn(SUMMER_HEADING, table)
        self.assertIn("Na obrazovce", table)
        rows = [" ".join(line.split()) for line in table.splitlines()]
        for header, a, b in zip(ROW_HEADERS, EXAMPLE, SUMMER_60):
            self.assertIn(f"{header} {a.replace('.', ',')} {b.replace('.', ',')}", rows)
        # Once it is added, it is printed once, as the column it is.
        self.add_to_comparison(SUMMER_HEADING)
        _, text = self.printed_text()
        self.assertNotIn("Na obrazovce", text)
        self.assertEqual(text.split("Porovnání", 1)[1].count(SUMMER_HEADING), 1)

    @staticmethod
    def pdf_pixels(path):
        """The first page at 40 dpi as (r, g, b) triples, from pdftoppm's binary PPM."""
        ppm = subprocess.run(["pdftoppm", "-r", "40", "-f", "1", "-l", "1", str(path)],
                             check=True, capture_output=True).stdout
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255", fields[:4]
        data = fields[4]
        return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]

    # The comparison on a phone and on a desktop, for a person to look at too.

    def test_comparison_scrolls_in_its_own_box_on_a_phone(self):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        self.start_browser("cs", width=360, height=740, phone=True)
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
            box.scrollIntoView();
            const rect = box.getBoundingClientRect();
            return {scrolls: box.scrollWidth > box.clientWidth, right: rect.right,
                    page: document.documentElement.scrollWidth, focusable: box.tabIndex};""")
        self.screenshot(SCREENSHOTS / "comparison-360.png")
        self.assertTrue(box["scrolls"])
        self.assertLessEqual(box["right"], 360)
        self.assertLessEqual(box["page"], 360)
        self.assertEqual(box["focusable"], 0)
        self.start_browser("cs", width=1280, height=800)
        self.open()
        self.compare_two()
        self.driver.execute_script("document.getElementById('porovnani').scrollIntoView()")
        self.screenshot(SCREENSHOTS / "comparison-1280.png")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        PageDriving.site_dir = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
