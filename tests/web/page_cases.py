"""What the page's tests share in every engine that Selenium drives: the figures they
expect, driving the page, and the cases that each engine passes (the example's lines
in two languages and in one that Intl rejects, a saved setting after a reload, an
offline reload, axe on every view in both schemes, screenshots for a person).

A test class mixes in PageDriving and EngineCases and gives start_browser(language,
scheme="light", width=1280, height=800, phone=False), language "cs", "en" or "C".
"""
import os
import shutil
import sys
import tempfile
from pathlib import Path

import deploy

from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import ROOT, SiteServer, axe_violations

sys.path.insert(0, str(ROOT / "tests" / "support"))
import facts as facts_file  # noqa: E402

SCREENSHOTS = Path(os.environ.get("TALVORAN_SCREENSHOTS", ROOT / "build" / "web" / "screenshots"))

# The program's words, from the model's tables (the web build's facts file).
FACTS = facts_file.load(os.environ.get("TALVORAN_FACTS",
                                       str(ROOT / "build" / "web" / "talvoran-facts.json")))
CAPTIONS = FACTS.captions
UNITS = [" " + figure["unit"] for figure in FACTS.figures]
KEYS = FACTS.keys
DEFAULTS = FACTS.defaults

# Figures of the calculation's own table of cases, default settings unless named;
# the example garrison's (100 20 10 15) from tests/data/example.txt.
EXAMPLE = FACTS.example()[1]
WINTER_60 = ["0.7", "0.7", "2.97", "28.8", "3.3", "11.1", "1", "6.45", "55.02", "366.8"]  # obd 1
SUMMER_60 = ["0.7", "0.7", "1.23", "28.8", "3.3", "11.1", "1", "6.45", "53.28", "355.2"]  # obd 0
FOOD_14 = ["5.5", "0.9", "3.06", "138", "15", "15.6", "1.4", "9.03", "188.49", "471.2"]  # 140 90 150 40
ZEROS = ["0"] * len(CAPTIONS)
# The castle at a share of 1 % leaves the range that a figure can be rounded in.
FAILING_LINK = "?lidi=2147483647&kone=2147483647&doba=2147483647&podil=1"


# Where the page keeps the settings (as the text of Talvoran.ini) and the comparison.
STORED_SETTINGS = "Talvoran.ini"
STORED_COMPARISON = "Talvoran.porovnani"
def setting_row(key):
    """A row of the model's settings table, from the facts file the build wrote beside the site."""
    return FACTS.setting(key)


def lines(figures, separator=","):
    return [f"{caption}   {figure.replace('.', separator)}{unit}"
            for caption, figure, unit in zip(CAPTIONS, figures, UNITS)]


def ini_text(settings):
    return "[Data]\r\n" + "".join(f"{key}={settings[key]}\r\n" for key in KEYS)



class PageDriving:
    """The page served from site_dir for the whole class, a browser per test."""
    site_dir = ROOT / "build" / "web" / "site"
    server = None
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(cls.site_dir)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.downloads = Path(tempfile.mkdtemp(prefix="talvoran-downloads-"))
        self.start_browser("cs")

    def tearDown(self):
        self.browser.quit()
        shutil.rmtree(self.downloads, ignore_errors=True)

    # Driving the page.

    def open(self, query="", scripts=True):
        self.driver.get(self.server.url + query)
        if scripts:
            self.wait_started()
        else:
            self.wait(lambda d: d.execute_script("return document.readyState") == "complete")

    def wait_started(self):
        """Waits for the page's start: the model, the address's figures, then the link,
        the handout and the comparison, which load after the first figures."""
        self.wait(lambda d: d.execute_script(
            "return document.readyState === 'complete' && "
            "'started' in document.documentElement.dataset"))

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
        # Each line's text as the model wrote it; its caption and value are laid out apart.
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#vysledky li')].map((row) => row.textContent)")

    def expect_lines(self, expected):
        try:
            self.wait(lambda d: self.result_lines() == expected)
        except TimeoutException:
            self.assertEqual(self.result_lines(), expected)

    def calculate(self, expected):
        self.el("btnSpocitej").click()
        self.expect_lines(expected)

    def screenshot(self, path):
        self.painted()
        self.driver.save_screenshot(str(path))

    def painted(self):
        """Waits for two frames, so that a picture shows what the page holds now (WebKitGTK
        under Xvfb can otherwise give the first paint of a fresh page)."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));")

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
        # Lists and radio groups show an index, fields a text.
        return {key: (value if FACTS.setting(key)["control"] != "spin" else str(value))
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

    def focused_class(self):
        return self.driver.execute_script("return document.activeElement.className")

    def write_file(self, name, content):
        path = self.downloads / name
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
        return path

    def wait_controlled(self):
        """Waits until the service worker serves the page."""
        self.wait(lambda d: d.execute_script(
            "return navigator.serviceWorker.controller !== null"), timeout=30)

    def worker_update(self):
        """Has the browser look for a new worker now: the new worker's state once its
        install has ended ("installed" while it waits, "redundant" when it was refused),
        or "none" when the worker did not change."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
                const registration = await navigator.serviceWorker.getRegistration();
                let found = null;
                registration.addEventListener("updatefound", () => { found = registration.installing; });
                await registration.update();
                const worker = found ?? registration.installing ?? registration.waiting;
                if (!worker) return "none";
                await new Promise((resolve) => {
                    const ended = () => { if (worker.state !== "installing") resolve(); };
                    worker.addEventListener("statechange", ended);
                    ended();
                });
                return worker.state;
            })().then(done, (error) => done("ERROR " + error));""")

    def store(self, key, text):
        """Puts text into the page's localStorage under key, as an older page or a hand
        in the browser's tools may have left it; the page reads it when next opened."""
        self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])", key, text)

    def settings_build(self):
        """Opens and closes the settings dialog: the build mark its module left (None for
        the build under test, "B" for deploy.py's other build)."""
        self.open_settings()
        mark = self.driver.execute_script(
            "return document.documentElement.dataset.settingsBuild ?? null")
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("frmNastav"))
        return mark

    def downloaded(self, name):
        path = self.downloads / name
        self.wait(lambda d: path.is_file() and not list(self.downloads.glob("*.crdownload")))
        return path.read_bytes()



class EngineCases:
    def test_example_lines_with_the_languages_separator(self):
        # A language tag that Intl rejects ("C", as WebKitGTK says under LANG=C.UTF-8)
        # counts as Czech.
        for language, separator in [("cs", ","), ("en", "."), ("C", ",")]:
            with self.subTest(language=language):
                self.start_browser(language)
                self.open()
                self.assertEqual(self.result_lines(), CAPTIONS)
                self.assertEqual(self.el("lbl4").text, FACTS.share_text(1))
                self.enter_garrison(100, 20, 10, 15)
                self.calculate(lines(EXAMPLE, separator))
                self.assertEqual(self.el("lbl4").text, FACTS.share_text(15))
                self.assertFalse(self.el("chyba").is_displayed())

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

    def test_a_page_keeps_its_build_through_a_deploy(self):
        """A deploy half copied installs nothing; a whole one waits while pages of the old
        build are open, which keep that build's files and are offered the new one."""
        with tempfile.TemporaryDirectory(prefix="talvoran-deploy-") as temp:
            served, other = Path(temp) / "site", Path(temp) / "other"
            shutil.copytree(self.site_dir, served)
            deploy.other_build(self.site_dir, other)
            own = SiteServer(served)
            try:
                self.driver.get(own.url)
                self.wait_started()
                self.wait_controlled()
                # The new worker, markup and settings dialog are there, its view.js is not.
                deploy.copy(other, served, ["sw.js", "index.html", "settings.js"])
                self.assertEqual(self.worker_update(), "redundant")
                self.assertIsNone(self.settings_build())
                for _ in range(2):
                    self.driver.refresh()
                    self.wait_started()
                    self.assertIsNone(self.settings_build())
                self.assertFalse(self.el("novaVerze").is_displayed())
                # Two windows of the old build open, neither has loaded its settings dialog yet.
                self.driver.refresh()
                self.wait_started()
                first = self.driver.current_window_handle
                self.driver.switch_to.new_window("window")
                self.driver.get(own.url)
                self.wait_started()
                second = self.driver.current_window_handle
                self.driver.switch_to.window(first)
                deploy.copy(other, served)
                self.assertEqual(self.worker_update(), "installed")
                self.wait(lambda d: self.el("novaVerze").is_displayed())
                self.assertIsNone(self.settings_build())
                self.enter_garrison(100, 20, 10, 15)
                self.calculate(lines(EXAMPLE))
                # The first takes the new build; the second keeps its own.
                self.driver.execute_script("window.talvoranOldPage = true")
                self.el("btnNovaVerze").click()
                self.wait(lambda d: d.execute_script(
                    "return window.talvoranOldPage === undefined && "
                    "'started' in document.documentElement.dataset"))
                self.assertEqual(self.settings_build(), deploy.MARK)
                self.assertFalse(self.el("novaVerze").is_displayed())
                self.driver.switch_to.window(second)
                self.assertIsNone(self.settings_build())
                self.assertTrue(self.el("novaVerze").is_displayed())
                self.driver.close()
                self.driver.switch_to.window(first)
            finally:
                own.stop()

    def test_two_windows_saving_different_settings_keep_both(self):
        both = self.as_shown({**DEFAULTS, "spo1": 14, "z1": 5})
        self.open()
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("window")
        self.open()
        second = self.driver.current_window_handle
        self.open_settings()
        self.driver.switch_to.window(first)
        self.open_settings()
        self.type_into("nast-spo1", "14")
        self.save_settings()
        self.driver.switch_to.window(second)
        # The dialog open there shows the other window's save where nothing was typed.
        self.wait(lambda d: self.settings_shown()["spo1"] == "14")
        self.type_into("nast-z1", "5")
        self.save_settings()
        self.driver.close()
        self.driver.switch_to.window(first)
        # The first window takes up the second's save, and both are stored.
        self.open_settings()
        self.assertEqual(self.settings_shown(), both)
        self.keys(Keys.ESCAPE)
        self.wait(lambda d: not self.dialog_open("frmNastav"))
        self.driver.refresh()
        self.wait_started()
        self.open_settings()
        self.assertEqual(self.settings_shown(), both)

    def test_stored_settings_that_cannot_be_read_are_named_and_take_their_defaults(self):
        cases = [  # stored text, the notice's list
            ("\x89PNG\r\n\x1a\n", []),
            ("[Data]\r\nvel1=7\r\nspo1=abc\r\nobd=-1\r\n",
             ["spo1: „abc“ není celé číslo, platí výchozí 7", "vel1: „7“ je mimo rozsah 0 až 2",
              "obd: „-1“ je mimo rozsah 0 až 1"]),
        ]
        self.open()
        for text, items in cases:
            with self.subTest(text=text):
                self.store(STORED_SETTINGS, text)
                self.driver.refresh()
                self.wait_started()
                self.assertTrue(self.el("ulozene").is_displayed())
                self.assertIn("Uložené nastavení", self.el("ulozeneText").text)
                shown = [item.text for item in
                         self.driver.find_elements(By.CSS_SELECTOR, "#ulozeneSeznam li")]
                self.assertEqual(sorted(shown), sorted(items))
                self.enter_garrison(100, 20, 10, 15)
                self.calculate(lines(EXAMPLE))
                self.open_settings()
                self.assertEqual(self.settings_shown(), self.as_shown(DEFAULTS))
                self.save_settings()
                self.assertFalse(self.el("ulozene").is_displayed())
        self.driver.refresh()
        self.wait_started()
        self.assertFalse(self.el("ulozene").is_displayed())
    def test_a_saved_setting_shows_after_a_reload_with_no_notice(self):
        season = setting_row("obd")
        self.open()
        self.enter_garrison(100, 20, 60, 15)
        self.calculate(lines(SUMMER_60))
        self.open_settings()
        self.driver.find_element(
            By.XPATH, f'//input[@name="obd"][@value="1"]/parent::label').click()
        self.save_settings()
        # The address follows the settings in force at once, not at the next calculation.
        self.wait(lambda d: d.execute_script(
            "return new URLSearchParams(location.search).get('obd')") == "1")
        for _ in range(2):
            self.driver.refresh()
            self.wait_started()
            self.expect_lines(lines(WINTER_60))
            self.assertFalse(self.el("odkaz").is_displayed())
        # Someone else's link with other settings keeps its notice, which names what
        # "Uložit" would replace.
        self.open("?lidi=100&kone=20&doba=60&podil=15")
        self.expect_lines(lines(SUMMER_60))
        self.assertTrue(self.el("odkaz").is_displayed())
        self.assertEqual(self.el("odkazSeznam").text, "{}: {} → {}".format(
            season["caption"].removesuffix(":"), season["choices"][1], season["choices"][0]))
        # A reload of that link is still the link's view.
        self.driver.refresh()
        self.wait_started()
        self.expect_lines(lines(SUMMER_60))
        self.assertTrue(self.el("odkaz").is_displayed())
        self.el("btnUlozitOdkaz").click()
        self.wait(lambda d: not self.el("btnUlozitOdkaz").is_displayed())
        self.driver.refresh()
        self.wait_started()
        self.expect_lines(lines(SUMMER_60))
        self.assertFalse(self.el("odkaz").is_displayed())

    def test_typed_text_stays_as_typed(self):
        self.open()
        for text in ["2O", "1,5", "12,5", "1e3", "-1a 2,x", "0x", "$"]:
            with self.subTest(text=text):
                self.type_into("edtLidi", text)
                self.assertEqual(self.el("edtLidi").get_attribute("value"), text)
                # The message comes as the text is typed, before any "Spočítej".
                self.wait(lambda d: self.field_message("edtLidi") ==
                          ["true", f"„{text}“ není celé číslo"])
                self.el("btnSpocitej").click()
                self.wait(lambda d: self.focused_class() == "souhrn")
                self.assertEqual(self.result_lines(), CAPTIONS)
                self.assertEqual(self.field_message("edtLidi"),
                                 ["true", f"„{text}“ není celé číslo"])
        # Hexadecimal as the model reads it: 100 people are 0x64, 20 horses $14, 10 weeks x0A.
        for field, text in [("edtLidi", "0x10"), ("edtKone", "$FA0")]:
            self.type_into(field, text)
            self.assertEqual(self.el(field).get_attribute("value"), text)
            self.assertEqual(self.field_message(field), [None, None])
        self.enter_garrison("0x64", "$14", "x0A", 15)
        self.calculate(lines(EXAMPLE))
        self.assertEqual([self.el(f).get_attribute("value") for f in ("edtLidi", "edtKone", "edtDoba")],
                         ["0x64", "$14", "x0A"])

    def test_blanks_around_a_number_are_no_part_of_it(self):
        self.open()
        for field, text in [("edtLidi", "\t100\u00a0"), ("edtKone", "20 "), ("edtDoba", "\u00a0 10\t")]:
            self.paste_into(field, text)
            self.assertEqual(self.field_message(field), [None, None])
        self.set_share(15)
        self.calculate(lines(EXAMPLE))
        self.assertEqual(self.el("edtKone").get_attribute("value"), "20 ")
        # Blanks inside the number still make it none.
        self.paste_into("edtKone", "2 0")
        self.assertEqual(self.field_message("edtKone"), ["true", "„2 0“ není celé číslo"])

    def test_tab_goes_round_within_a_modal_dialog(self):
        self.open()
        where = ("const e = document.activeElement;"
                 "return [e.closest('dialog') ? e.closest('dialog').id : null, e.id || e.className]")
        cases = [("btnNastaveni", "frmNastav", "btnOk"), ("btnNapoveda", "frmNapoveda", "BitBtn1"),
                 ("btnOProgramu", "AboutBox", "OKButton")]
        for button, dialog, last in cases:
            with self.subTest(dialog=dialog):
                self.show_view(button, dialog)
                self.driver.execute_script("document.getElementById(arguments[0]).focus()", last)
                # Past the last button, Tab goes to the dialog's first stop, then all the
                # way round back to the last one; Shift+Tab goes back.
                seen = []
                for _ in range(40):
                    self.keys(Keys.TAB)
                    seen.append(self.driver.execute_script(where))
                    if seen[-1][1] == last:
                        break
                self.assertEqual({d for d, _ in seen}, {dialog}, seen)
                self.assertEqual(seen[-1][1], last)
                ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB) \
                    .key_up(Keys.SHIFT).perform()
                self.assertEqual(self.driver.execute_script(where),
                                 list(seen[-2] if len(seen) > 1 else seen[-1]))
                self.close_view(dialog)

    def test_offline_reload_with_the_server_stopped(self):
        own = SiteServer(self.site_dir)
        try:
            self.driver.get(own.url)
            self.wait(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"), timeout=30)
            own.stop()
            self.driver.refresh()
            self.wait_started()
            self.enter_garrison(100, 20, 10, 15)
            self.calculate(lines(EXAMPLE))
            self.keys(Keys.F1)
            self.wait(lambda d: self.el("napov").text.startswith("Nápověda"))
        finally:
            own.stop()

    # Accessibility and looks.

    VIEWS = [(None, None), ("btnNastaveni", "frmNastav"), ("btnNapoveda", "frmNapoveda"),
             ("btnOProgramu", "AboutBox")]

    def show_view(self, button, dialog):
        if dialog:
            self.el(button).click()
            self.wait(lambda d: self.dialog_open(dialog))
            if dialog == "frmNapoveda":
                self.wait(lambda d: self.el("napov").text != "")

    def close_view(self, dialog):
        if dialog:
            self.keys(Keys.ESCAPE)
            self.wait(lambda d: not self.dialog_open(dialog))

    def test_axe_finds_no_violation_on_any_view_in_either_scheme(self):
        for scheme in ["light", "dark"]:
            self.start_browser("cs", scheme=scheme)
            self.open("?lidi=100&kone=20&doba=10&podil=15")
            self.expect_lines(lines(EXAMPLE))
            for button, dialog in self.VIEWS:
                with self.subTest(scheme=scheme, view=dialog or "main"):
                    self.show_view(button, dialog)
                    self.assertEqual(axe_violations(self.driver), [])
                    self.close_view(dialog)
            # A field with its message and the summary above the form.
            self.paste_into("edtLidi", "abc")
            self.el("btnSpocitej").click()
            self.wait(lambda d: self.field_message("edtLidi")[0] == "true")
            with self.subTest(scheme=scheme, view="field with its message"):
                self.assertEqual(axe_violations(self.driver), [])
            self.driver.get(self.server.url + FAILING_LINK)
            self.wait(lambda d: self.el("chyba").is_displayed())
            with self.subTest(scheme=scheme, view="failed calculation"):
                self.assertEqual(axe_violations(self.driver), [])

    def test_screenshots_for_a_person(self):
        """Main view, a field with its message, the settings dialog with its buttons and a
        failed calculation, at 360×740 and 1280×800 in both schemes, into SCREENSHOTS."""
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        for scheme in ["light", "dark"]:
            for width, height in [(360, 740), (1280, 800)]:
                self.start_browser("cs", scheme=scheme, width=width, height=height,
                                   phone=width < 600)
                name = f"{self.engine}-{width}x{height}-{scheme}"
                self.open("?lidi=100&kone=20&doba=10&podil=15")
                self.expect_lines(lines(EXAMPLE))
                self.screenshot(SCREENSHOTS / f"{name}-main.png")
                self.paste_into("edtKone", "12,5")
                self.el("btnSpocitej").click()
                self.wait(lambda d: self.field_message("edtKone")[0] == "true")
                self.screenshot(SCREENSHOTS / f"{name}-message.png")
                self.open_settings()
                self.screenshot(SCREENSHOTS / f"{name}-settings.png")
                self.assertTrue(self.el("btnOk").is_displayed())
                self.keys(Keys.ESCAPE)
                self.wait(lambda d: not self.dialog_open("frmNastav"))
                self.open(FAILING_LINK)
                self.wait(lambda d: self.el("chyba").is_displayed())
                self.screenshot(SCREENSHOTS / f"{name}-failed.png")
