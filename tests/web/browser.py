"""Debian's headless Chromium and WebKitGTK's MiniBrowser driven by Selenium, the page
served the way scripts/serve-web serves it, and axe-core run in the page. Shared by
the page's tests and by scripts/bench-web."""
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import tempfile
import threading
import warnings
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
AXE = ROOT / "tests" / "web" / "node_modules" / "axe-core" / "axe.min.js"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage", "--disable-extensions", "--no-default-browser-check",
]


def _serve_web_module():
    path = ROOT / "scripts" / "serve-web"
    loader = importlib.machinery.SourceFileLoader("serve_web", str(path))
    spec = importlib.util.spec_from_loader("serve_web", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class SiteServer:
    """scripts/serve-web's server on a free local port, in a thread of this process."""

    def __init__(self, site_dir):
        self._server = _serve_web_module().make_server(site_dir, "127.0.0.1", 0, quiet=True)
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        if self._thread is None:
            return
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
        self._thread = None


class Browser:
    """One Chromium with a fresh profile; locale e.g. "cs-CZ" or "en-US"."""

    def __init__(self, locale="cs-CZ", width=1280, height=800, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="talvoran-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={width},{height}")
        options.add_argument(f"--lang={locale}")
        options.add_experimental_option("prefs", {"intl.accept_languages": locale})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Emulation.setLocaleOverride", locale=locale.replace("-", "_"))
        if downloads is not None:
            self.cdp("Browser.setDownloadBehavior", behavior="allow",
                     downloadPath=str(downloads), eventsEnabled=True)

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def phone(self, width=360, height=740):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=2, mobile=True)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def grant_clipboard(self, url):
        self.cdp("Browser.grantPermissions", origin=url.rstrip("/"),
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def colour_scheme(self, scheme):
        self.cdp("Emulation.setEmulatedMedia",
                 features=[{"name": "prefers-color-scheme", "value": scheme}])

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def _locales(lang):
    """A folder holding the C library's locale lang, compiled from Debian's locale
    sources on first use, so that no system locale has to be generated."""
    folder = ROOT / "build" / "web" / "locales"
    if lang.startswith("C.") or (folder / lang).is_dir():
        return folder
    folder.mkdir(parents=True, exist_ok=True)
    name, charmap = lang.split(".")
    subprocess.run(["localedef", "-i", name, "-f", charmap, str(folder / lang)], check=True)
    return folder


class WebKit:
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on the X display of $DISPLAY (Xvfb).
    Its language is the process's (LANG); dark is GTK's dark theme, which the engine
    gives the page as prefers-color-scheme."""

    def __init__(self, lang="cs_CZ.UTF-8", width=1280, height=800, scheme="light"):
        from selenium.webdriver import WebKitGTK, WebKitGTKOptions
        options = WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        saved = {name: os.environ.get(name)
                 for name in ("LANG", "LANGUAGE", "LC_ALL", "GTK_THEME", "LOCPATH")}
        os.environ.update(LANG=lang, LANGUAGE="", LC_ALL="", LOCPATH=str(_locales(lang)))
        if scheme == "dark":
            os.environ["GTK_THEME"] = "Adwaita:dark"
        else:
            os.environ.pop("GTK_THEME", None)
        try:
            with warnings.catch_warnings():
                # Debian's Selenium starts this driver only in ways it has since deprecated.
                warnings.simplefilter("ignore", DeprecationWarning)
                self.driver = WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                        options=options)
        finally:
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        self.size(width, height)

    def size(self, width, height):
        """The page's viewport at width × height CSS pixels."""
        self.driver.set_window_size(width, height)
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

    def quit(self):
        self.driver.quit()


def axe_violations(driver):
    """Every rule axe-core has, run on the document as it is now: the violations as
    (rule, [targets]) pairs."""
    source = AXE.read_text(encoding="utf-8")
    result = driver.execute_async_script(source + """
        const done = arguments[arguments.length - 1];
        const rules = axe.getRules().map((rule) => rule.ruleId);
        axe.run(document, { runOnly: { type: "rule", values: rules }, resultTypes: ["violations"] })
            .then((r) => done(JSON.stringify(r.violations.map(
                (v) => [v.id, v.nodes.map((n) => n.target.join(" "))]))),
                  (e) => done(JSON.stringify([["axe failed", [String(e)]]])));""")
    return [tuple(v) for v in json.loads(result)]
