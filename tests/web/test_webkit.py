#!/usr/bin/python3
"""The page in WebKitGTK (the engine of every iPhone browser): the cases that every
engine passes, through WebKitWebDriver and the MiniBrowser on an X display.

Usage: xvfb-run -a tests/web/test_webkit.py [SITE_DIR] [unittest arguments]
Screenshots for a person to look at go to $TALVORAN_SCREENSHOTS (default build/web/screenshots).
"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import WebKit  # noqa: E402
from page_cases import EngineCases, PageDriving  # noqa: E402

# WebKitGTK takes the page's language from the process's locale.
LANGS = {"cs": "cs_CZ.UTF-8", "en": "en_US.UTF-8", "C": "C.UTF-8"}


class WebKitTest(EngineCases, PageDriving, unittest.TestCase):
    engine = "webkit"

    def start_browser(self, language, scheme="light", width=1280, height=800, phone=False):
        if self.browser:
            self.browser.quit()
        self.browser = WebKit(LANGS[language], width=width, height=height, scheme=scheme)
        self.driver = self.browser.driver


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        PageDriving.site_dir = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
