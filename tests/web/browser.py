"""Headless Chromium from Debian driven by Selenium, and the page served the way
scripts/serve-web serves it. Shared by the page's tests and by scripts/bench-web."""
import importlib.machinery
import importlib.util
import shutil
import tempfile
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]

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
