"""The page's link and comparison as every engine that Selenium drives must pass them:
a link opened in a fresh profile, a link's settings for its view then kept with
"Uložit", links with settings the page cannot use, two garrisons compared across a
reload and removed by keyboard, the table's tab-separated copy.

A test class mixes in FeatureCases with page_cases.PageDriving and gives start_browser.
"""
import json
from urllib.parse import parse_qsl, urlsplit

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import axe_violations
from page_cases import (CAPTIONS, EXAMPLE, FACTS, FOOD_14, SCREENSHOTS, STORED_COMPARISON, SUMMER_60,
                        UNITS, lines, setting_row)

# Each row's header in the comparison: the caption without its colon, the unit in brackets.
ROW_HEADERS = [f"{caption[:-1]} ({unit.strip()})" for caption, unit in zip(CAPTIONS, UNITS)]
EXAMPLE_HEADING = "100 lidí, 20 koní, 10 týdnů, 15 %"
FOOD_HEADING = "140 lidí, 90 koní, 150 týdnů, 40 %"
SUMMER_HEADING = "100 lidí, 20 koní, 60 týdnů, 15 %"
# A setting with its value as the page words it: the caption, the value, the unit.
def setting_line(key, value):
    setting = FACTS.setting(key)
    return f"{setting['caption']} {value} {setting['unit']}"


SPO1_14 = setting_line("spo1", 14)


class FeatureDriving:
    def calculate_garrison(self, garrison, expected):
        self.enter_garrison(*garrison)
        self.calculate(expected)

    def setting_field(self, key):
        return self.driver.find_element(By.CSS_SELECTOR, f'#frmNastav [data-key="{key}"]')

    def save_setting(self, key, value):
        self.open_settings()
        self.setting_field(key).clear()
        self.setting_field(key).send_keys(value)
        self.save_settings()

    def setting_shown(self, key):
        self.open_settings()
        value = self.setting_field(key).get_attribute("value")
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("frmNastav"))
        return value

    def address(self):
        return self.driver.execute_script("return location.href")

    def query(self):
        return dict(parse_qsl(urlsplit(self.address()).query))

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

    def compare_two(self):
        """The example and the summer's 60 weeks, default settings, as two columns."""
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.calculate_garrison((100, 20, 60, 15), lines(SUMMER_60))
        self.add_to_comparison(SUMMER_HEADING)

    @staticmethod
    def comparison_text():
        return "\t" + EXAMPLE_HEADING + "\t" + SUMMER_HEADING + "\n" + "".join(
            f"{header}\t{a.replace('.', ',')}\t{b.replace('.', ',')}\n"
            for header, a, b in zip(ROW_HEADERS, EXAMPLE, SUMMER_60))


class FeatureCases(FeatureDriving):
    def test_link_round_trip_in_a_fresh_profile(self):
        self.open()
        history = self.driver.execute_script("return history.length")
        self.calculate_garrison((100, 20, 60, 15), lines(SUMMER_60))
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        # Calculations replace the history entry rather than adding one each.
        self.assertEqual(self.driver.execute_script("return history.length"), history)
        self.assertEqual(self.query(), {"lidi": "100", "kone": "20", "doba": "10", "podil": "15"})
        link = "?" + urlsplit(self.address()).query
        self.start_browser("cs")
        self.open(link)
        self.expect_lines(lines(EXAMPLE))
        self.assertEqual(self.el("edtLidi").get_attribute("value"), "100")
        self.assertTrue(self.el("lbl4").text.endswith("15%"))
        self.assertFalse(self.el("odkaz").is_displayed())

    def test_link_with_other_settings_applies_to_its_view_until_saved(self):
        self.open()
        self.save_setting("spo1", "14")
        self.calculate_garrison((140, 90, 150, 40), lines(FOOD_14))
        self.assertEqual(self.query(), {"lidi": "140", "kone": "90", "doba": "150", "podil": "40",
                                        "spo1": "14"})
        link = "?" + urlsplit(self.address()).query
        self.start_browser("cs")
        self.open(link)
        self.expect_lines(lines(FOOD_14))
        self.assertTrue(self.el("odkaz").is_displayed())
        self.assertIn("jen pro toto zobrazení", self.el("odkazText").text)
        # The line names the stored value that "Uložit" replaces.
        food = setting_row("spo1")
        self.assertEqual(self.el("odkazSeznam").text, "{}: {} → 14 {}".format(
            food["caption"].removesuffix(":"), food["default"], food["unit"]))
        # Not stored yet: the page at its plain address has the defaults.
        self.open()
        self.assertEqual(self.setting_shown("spo1"), "7")
        self.open(link)
        self.expect_lines(lines(FOOD_14))
        self.el("btnUlozitOdkaz").send_keys(Keys.ENTER)
        self.wait(lambda d: self.el("odkazText").text == "Nastavení z odkazu je uloženo.")
        self.assertFalse(self.el("btnUlozitOdkaz").is_displayed())
        self.open()
        self.assertEqual(self.setting_shown("spo1"), "14")
        self.calculate_garrison((140, 90, 150, 40), lines(FOOD_14))

    def test_link_with_settings_the_page_cannot_use(self):
        cases = [("vel1=7", "vel1: „7“ je mimo rozsah 0 až 2"),
                 ("spo1=abc", "spo1: „abc“ není celé číslo"),
                 ("obd=-1", "obd: „-1“ je mimo rozsah 0 až 1")]
        for parameter, message in cases:
            with self.subTest(parameter=parameter):
                self.open(f"?lidi=100&kone=20&doba=10&podil=15&{parameter}")
                self.wait(lambda d: self.el("odkaz").is_displayed())
                self.assertEqual(self.el("odkazSeznam").text, message)
                self.assertFalse(self.el("btnUlozitOdkaz").is_displayed())
                self.assertEqual(self.result_lines(), CAPTIONS)

    def test_link_value_with_a_line_break_is_shown_as_its_message_quotes_it(self):
        self.open("?lidi=100%0A5&kone=20&doba=10&podil=15")
        self.wait(lambda d: self.field_message("edtLidi")[0] == "true")
        message = self.field_message("edtLidi")[1]
        self.assertEqual(message, "„100\\x0A5“ není celé číslo")
        self.assertEqual(self.el("edtLidi").get_attribute("value"), "100\\x0A5")
        self.assertEqual(self.result_lines(), CAPTIONS)

    def test_stored_columns_outside_the_ranges_are_marked_and_not_calculated(self):
        self.open()
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        stored = json.loads(self.driver.execute_script(
            "return localStorage.getItem(arguments[0])", STORED_COMPARISON))
        example = stored[0]
        odd = [  # a column's changes, what its heading says
            ({"input": {**example["input"], "podil": 1000}}, "podil: „1000“ je mimo rozsah 1 až 100"),
            ({"input": {**example["input"], "podil": -5}}, "podil: „-5“ je mimo rozsah 1 až 100"),
            ({"settings": {**example["settings"], "vel2": 3}}, "vel2: „3“ je mimo rozsah 0 až 2"),
        ]
        self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])",
                                   STORED_COMPARISON,
                                   json.dumps([example] + [{**example, **change} for change, _ in odd]))
        self.driver.refresh()
        self.wait(lambda d: len(self.comparison()["columns"]) == 4)
        shown = self.comparison()
        self.assertEqual(shown["columns"][0], EXAMPLE_HEADING)
        for column, (_, problem) in enumerate(odd, start=1):
            self.assertTrue(shown["columns"][column].endswith("Nelze spočítat: " + problem),
                            shown["columns"][column])
        self.assertEqual(shown["cells"], [[a.replace(".", ","), "–", "–", "–"] for a in EXAMPLE])

    def test_two_garrisons_compared_kept_and_one_removed(self):
        self.open()
        self.assertFalse(self.el("btnPorovnat").is_enabled())
        self.calculate_garrison((100, 20, 10, 15), lines(EXAMPLE))
        self.add_to_comparison(EXAMPLE_HEADING)
        self.save_setting("spo1", "14")
        self.calculate_garrison((140, 90, 150, 40), lines(FOOD_14))
        self.add_to_comparison(FOOD_HEADING)
        self.driver.refresh()
        self.wait(lambda d: len(self.comparison()["columns"]) == 2)
        shown = self.comparison()
        self.assertEqual(shown["name"], "Porovnání")
        # The first column was calculated with other settings than those now in force.
        self.assertEqual(shown["columns"], [
            f"{EXAMPLE_HEADING}Jiné nastavení než nyní: {setting_line('spo1', 7)}",
            FOOD_HEADING])
        self.assertEqual(shown["rows"], ROW_HEADERS)
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        self.driver.execute_script("document.getElementById('porovnani').scrollIntoView()")
        self.screenshot(SCREENSHOTS / f"{self.engine}-comparison-other-settings.png")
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
        self.assertEqual(self.focused_id(), "porovnaniNadpis")

    def test_comparison_copies_as_tab_separated_text(self):
        self.open()
        self.compare_two()
        # What the page hands the clipboard, caught before it: the same in every engine.
        self.driver.execute_script(
            "window.copied = [];"
            "Object.defineProperty(navigator, 'clipboard', { configurable: true,"
            "  value: { writeText: async (text) => { copied.push(text); } } });")
        self.el("btnKopirovatTabulku").click()
        self.wait(lambda d: self.el("porovnaniZprava").text == "Tabulka je ve schránce.")
        self.assertEqual(self.driver.execute_script("return copied"), [self.comparison_text()])

    def test_axe_finds_no_violation_in_the_comparison_or_a_links_notice(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme=scheme):
                self.start_browser("cs", scheme=scheme)
                self.open()
                self.compare_two()
                self.save_setting("spo1", "14")
                self.assertEqual(axe_violations(self.driver), [])
                self.open("?lidi=100&kone=20&doba=10&podil=15")
                self.wait(lambda d: self.el("odkaz").is_displayed())
                self.assertEqual(axe_violations(self.driver), [])
