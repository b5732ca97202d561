#!/usr/bin/python3
"""The page in WebKitGTK (the engine of every iPhone browser): the cases that every
engine passes, through WebKitWebDriver and the MiniBrowser on an X display.

Usage: xvfb-run -a tests/web/test_webkit.py [SITE_DIR] [unittest arguments]
Screenshots for a person to look at go to $TALVORAN_SCREENSHOTS (default build/web/screenshots).
"""
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import WebKit  # noqa: E402
from feature_cases import FeatureCases  # noqa: E402
from page_cases import EngineCases, PageDriving  # noqa: E402

# WebKitGTK takes the page's language from the process's locale.
LANGS = {"cs": "cs_CZ.UTF-8", "en": "en_US.UTF-8", "C": "C.UTF-8"}


class WebKitTest(EngineCases, FeatureCases, PageDriving, unittest.TestCase):
    engine = "webkit"

    # The MiniBrowser's window is no narrower than its toolbar, about 450 pixels; a
    # phone's viewport is then a frame of that size in it, on the page's own origin.
    NARROWEST = 480

    def start_browser(self, language, scheme="light", width=1280, height=800, phone=False):
        if self.browser:
            self.browser.quit()
        self.frame = (width, height) if width < self.NARROWEST else None
        self.browser = WebKit(LANGS[language], scheme=scheme,
                              width=1280 if self.frame else width,
                              height=max(height, 800) if self.frame else height)
        self.driver = self.browser.driver

    def open(self, query=""):
        if not self.frame:
            super().open(query)
            return
        self.driver.switch_to.default_content()
        self.driver.get(self.server.url + "about_picture.jpg")
        frame = self.driver.execute_script("""
            document.body.style.margin = "0";
            const frame = document.createElement("iframe");
            frame.id = "telefon";
            frame.style.cssText = `border: 0; width: ${arguments[1]}px; height: ${arguments[2]}px`;
            frame.src = arguments[0];
            document.body.replaceChildren(frame);
            return frame;""", self.server.url + query, *self.frame)
        self.driver.switch_to.frame(frame)
        self.wait(lambda d: d.execute_script("return location.href !== 'about:blank'"))
        self.wait_started()

    def screenshot(self, path):
        if not self.frame:
            super().screenshot(path)
            return
        # The window's picture cut to the frame, which lies in its top left corner.
        self.painted()
        width, height = self.frame
        subprocess.run(["convert", "png:-", "-crop", f"{width}x{height}+0+0", "+repage", str(path)],
                       input=self.driver.get_screenshot_as_png(), check=True)

if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        PageDriving.site_dir = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
