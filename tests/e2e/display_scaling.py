"""Measures the program's four windows at one display scaling, in device pixels:
the windows' client sizes and the main and settings windows' controls against
their design (120 pixels per inch, scaled by the windows' rule: the font by the
ratio of resolutions, everything else by the ratio of text heights, each within
a pixel), the About picture's pixels on screen against the JPEG decoded by
djpeg, and that the keyboard focus shows (a button with the focus differs from
itself without it, by a contrast of at least 3:1, and so does a window's first
control at its first showing). Run by display_scaling.sh inside a private D-Bus
session on a private X display at that resolution, with Debian's python3.
Usage: display_scaling.py DPI OUTPUT_DIR TEXT_HEIGHTS ABOUT_PICTURE"""

import json
import os
import subprocess
import sys
import tempfile

from accessibility_tree import (Atspi, application, check, children, eventually, failures,
                                keys, states, window)

DESIGN_PPI = 120
# Qt's logical pixels are 96 per inch; the device pixel ratio is the rest.
LOGICAL_DPI = 96
# The frame and caption that a designed outer size includes, at the design resolution.
FRAME, CAPTION = 4, 23

# The design, in pixels at 120 per inch. Rows: role, parent ("client" or the
# group "panel"), left, top, width, height; labels size themselves to their
# text, so only their corner is designed (width and height None).
MAIN_CONTROLS = [
    ("label", "client", 56, 24, None, None), ("label", "client", 56, 56, None, None),
    ("label", "client", 56, 88, None, None),
    ("label", "client", 24, 256, None, None), ("label", "client", 24, 280, None, None),
    ("label", "client", 24, 304, None, None), ("label", "client", 24, 328, None, None),
    ("label", "client", 24, 352, None, None),
    ("label", "client", 176, 256, None, None), ("label", "client", 176, 280, None, None),
    ("label", "client", 176, 304, None, None), ("label", "client", 176, 328, None, None),
    ("label", "client", 176, 352, None, None),
    ("label", "client", 24, 176, None, None),
    ("spin button", "client", 176, 17, 121, 26), ("spin button", "client", 176, 52, 121, 26),
    ("spin button", "client", 176, 87, 121, 26),
    ("scroll bar", "client", 64, 208, 217, 16),
    ("push button", "client", 144, 128, 89, 41),
]
SETTINGS_CONTROLS = [
    ("label", "client", 24, 16, None, None), ("combo box", "client", 208, 16, 73, 24),
    ("label", "client", 24, 48, None, None), ("combo box", "client", 208, 48, 73, 24),
    ("label", "client", 24, 88, None, None), ("spin button", "client", 208, 88, 73, 26),
    ("label", "client", 296, 88, None, None),
    ("label", "client", 24, 120, None, None), ("spin button", "client", 208, 120, 73, 26),
    ("label", "client", 296, 120, None, None),
    ("label", "client", 24, 160, None, None), ("spin button", "client", 208, 160, 73, 26),
    ("label", "client", 296, 160, None, None),
    ("label", "client", 24, 192, None, None), ("spin button", "client", 208, 192, 73, 26),
    ("label", "client", 296, 192, None, None),
    ("panel", "client", 24, 232, 369, 169),
    ("spin button", "panel", 24, 32, 73, 26), ("label", "panel", 112, 32, None, None),
    ("spin button", "panel", 24, 64, 73, 26), ("label", "panel", 112, 64, None, None),
    ("spin button", "panel", 24, 96, 73, 26), ("label", "panel", 112, 96, None, None),
    ("spin button", "panel", 24, 128, 73, 26), ("label", "panel", 112, 128, None, None),
    ("panel", "client", 24, 416, 97, 73),
    ("push button", "client", 232, 432, 113, 49),
]
# The settings that the design's window holds; each further one adds a row.
DESIGNED_SETTINGS, EXTRA_ROW = 11, 32
# Window font, design size, whether the size is the client's (else the outer size).
WINDOWS = {
    "Talvoran": (13, (382, 427), False),
    "Nastavení": (13, (434, 536), False),
    "Nápověda": (13, (469, 509), False),
    "O Programu": (14, (367, 212), True),
}


def mul_div(a, b, c):
    """a * b / c rounded to the nearest integer, halves away from zero."""
    quotient = (abs(a * b) + c // 2) // c
    return -quotient if (a * b < 0) != (c < 0) else quotient


class Rule:
    """The windows' scaling for one window font on this screen, in device pixels."""

    def __init__(self, dpi, design_font, heights):
        self.font = mul_div(design_font, dpi, DESIGN_PPI)
        self.text, self.design_text = heights[self.font], heights[design_font]

    def __call__(self, value):
        return mul_div(value, self.text, self.design_text)


def text_heights(helper, sizes):
    lines = subprocess.run([helper, *map(str, sorted(set(sizes)))], check=True,
                           capture_output=True, text=True).stdout.split("\n")
    return {int(size): int(height) for size, height in
            (line.split() for line in lines if line.strip())}


def client_geometry(title):
    """The window's client area on screen, device pixels: x, y, width, height."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    info = subprocess.run(["xwininfo", "-id", found[0]], capture_output=True,
                          text=True).stdout
    values = {}
    for line in info.split("\n"):
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def keep_window(path, geometry, kept):
    """Keeps the window's part of the screenshot in path, for a person to look at."""
    if geometry:
        x, y, width, height = geometry
        subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                        "+repage", kept], check=True)


def pixels(path, x, y, width, height):
    """The pixels of a part of a picture file as rows of (r, g, b), by ImageMagick."""
    ppm = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                          "+repage", "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    return read_ppm(ppm)


def read_ppm(data):
    fields, rest = [], data
    while len(fields) < 4:
        rest = rest.lstrip()
        end = 0
        while rest[end:end + 1] not in (b" ", b"\n", b"\t", b"\r"):
            end += 1
        fields.append(rest[:end])
        rest = rest[end:]
    rest = rest[1:]
    width, height = int(fields[1]), int(fields[2])
    return [[tuple(rest[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(channel, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def strongest_change(before, after):
    """The highest contrast between a pixel's two colours, 1 when none differs."""
    best = 1.0
    for row_a, row_b in zip(before, after):
        for a, b in zip(row_a, row_b):
            if a != b:
                best = max(best, contrast(a, b))
    return best


class Screen:
    def __init__(self, dpi):
        self.ratio = dpi / LOGICAL_DPI

    def rect(self, node):
        """The object's rectangle in device pixels. Qt's AT-SPI bridge reports
        logical pixels, which the screen shows at the device pixel ratio."""
        e = node.get_extents(Atspi.CoordType.SCREEN)
        return (e.x * self.ratio, e.y * self.ratio, e.width * self.ratio,
                e.height * self.ratio)


def all_objects(node):
    for child in children(node):
        yield child
        yield from all_objects(child)


def check_controls(screen, frame, rule, table, title):
    """Each row of table has an object of its role at its scaled place, within a
    device pixel, measured from its parent: the client or the group."""
    objects = []
    for node in all_objects(frame):
        parent = node.get_parent()
        if parent is None:
            continue
        kind = {"filler": "client", "panel": "panel"}.get(parent.get_role_name())
        if kind is None:
            continue
        x, y, w, h = screen.rect(node)
        px, py, _, _ = screen.rect(parent)
        objects.append((node.get_role_name(), kind, x - px, y - py, w, h))
    for role, parent, left, top, width, height in table:
        want = [rule(left), rule(top)] + ([rule(width), rule(height)] if width else [])

        def off(found):
            return max(abs(a - b) for a, b in zip(found[2:2 + len(want)], want))
        candidates = [o for o in objects if o[0] == role and o[1] == parent]
        nearest = min(candidates, key=off, default=None)
        check(nearest is not None and off(nearest) <= 1,
              "%s: no %s at %s in its %s (nearest: %s)" % (
                  title, role, want, parent,
                  None if nearest is None else [round(v, 2) for v in nearest[2:]]))


def check_client(title, expected):
    geometry = eventually(lambda: client_geometry(title))
    check(geometry is not None, "%s: no window" % title)
    if geometry is None:
        return None
    size = geometry[2:]
    check(all(abs(a - b) <= 1 for a, b in zip(size, expected)),
          "%s: the client is %dx%d device pixels, not %dx%d" % ((title,) + size + expected))
    print("%s: client %dx%d (design %dx%d)" % ((title,) + size + expected))
    return geometry


def expected_client(title, rule, extra_rows):
    _, (width, height), is_client = WINDOWS[title]
    if is_client:
        return rule(width), rule(height)
    if title == "Nastavení":
        height += EXTRA_ROW * extra_rows
    return width - 2 * FRAME, height - 2 * FRAME - CAPTION


def until_shown(path, measure, good):
    """Takes screenshots into path until measure(path) is good or the deadline
    passes (a busy machine paints late); gives the last measure."""
    last = []

    def probe():
        screenshot(path)
        last.append(measure(path))
        return good(last[-1])
    eventually(probe)
    return last[-1]


def focus_shows(screen, path_before, path_after, node, title):
    x, y, w, h = screen.rect(node)
    # The control and a few pixels round it, where a focus ring lies.
    box = (int(x) - 4, int(y) - 4, int(w) + 9, int(h) + 9)
    before = pixels(path_before, *box)
    change = until_shown(path_after, lambda path: strongest_change(before, pixels(path, *box)),
                         lambda change: change >= 3.0)
    check(change >= 3.0, "%s: the focus changes its look by a contrast of %.2f, not 3:1"
          % (title, change))


def ring_shows(screen, path, node, title):
    x, y, w, _ = screen.rect(node)
    across = range(int(x + w / 4), int(x + 3 * w / 4))

    def weakest(path):
        above = pixels(path, across.start, int(y) - 1, len(across), 1)[0]
        inside = pixels(path, across.start, int(y) + 1, len(across), 1)[0]
        return min(contrast(a, b) for a, b in zip(above, inside))
    found = until_shown(path, weakest, lambda contrast: contrast >= 3.0)
    check(found >= 3.0, "%s: no focus ring above it (contrast %.2f, not 3:1)" % (title, found))


def painted(screen, path, node):
    """Whether the control's part of the screenshot in path has been painted:
    more than one colour."""
    x, y, w, h = screen.rect(node)
    return len({p for row in pixels(path, int(x), int(y), int(w), int(h)) for p in row}) > 1


def focused(node):
    return "focused" in states(node)


def find_role(frame, role, which=0):
    found = [n for n in all_objects(frame) if n.get_role_name() == role]
    return found[which] if len(found) > which else None


def main(dpi, out, helper, picture):
    dpi = int(dpi)
    screen = Screen(dpi)
    fonts = {f for f, _, _ in WINDOWS.values()}
    heights = text_heights(helper, list(fonts) + [mul_div(f, dpi, DESIGN_PPI) for f in fonts])
    rules = {title: Rule(dpi, font, heights) for title, (font, _, _) in WINDOWS.items()}
    with open(os.environ["TALVORAN_FACTS"], encoding="utf-8") as facts:
        extra_rows = len(json.load(facts)["settings"]) - DESIGNED_SETTINGS
    work = tempfile.mkdtemp()
    shot = lambda name: os.path.join(work, name + ".png")  # noqa: E731
    kept = lambda name: os.path.join(out, "e2e-scaling-%d-%s.png" % (dpi, name))  # noqa: E731

    app = application()
    main_window = window(app, "frame", "Talvoran")
    geometry = check_client("Talvoran", expected_client("Talvoran", rules["Talvoran"], 0))
    check_controls(screen, main_window, rules["Talvoran"], MAIN_CONTROLS, "Talvoran")
    button = find_role(main_window, "push button")
    if button is not None:
        until_shown(shot("main"), lambda path: painted(screen, path, button), bool)
    else:
        screenshot(shot("main"))
    keep_window(shot("main"), geometry, kept("main"))
    # From the people field (the focus at start) to the button.
    keys("Tab", "Tab", "Tab", "Tab")
    check(button is not None and eventually(lambda: focused(button)),
          "Talvoran: Tab did not reach the button")
    if button is not None:
        screenshot(shot("main-button"))
        focus_shows(screen, shot("main"), shot("main-button"), button, "Talvoran's button")

    keys("alt+h", "n")
    settings = window(app, "frame", "Nastavení")
    check_client("Nastavení", expected_client("Nastavení", rules["Nastavení"], extra_rows))
    check_controls(screen, settings, rules["Nastavení"], SETTINGS_CONTROLS, "Nastavení")
    season = find_role(settings, "radio button")
    check(season is not None and eventually(lambda: focused(season)),
          "Nastavení: the season group does not have the focus at the first showing")
    geometry = client_geometry("Nastavení")
    # The first control shows its focus at once: a ring just above it stands out
    # from the background just inside it.
    if season is not None:
        ring_shows(screen, shot("settings"), season, "Nastavení's season at its first showing")
    else:
        screenshot(shot("settings"))
    keep_window(shot("settings"), geometry, kept("settings"))

    keys("F1")
    help_window = window(app, "dialog", "Nápověda")
    geometry = check_client("Nápověda", expected_client("Nápověda", rules["Nápověda"], 0))
    memo = eventually(lambda: find_role(help_window, "text"))
    if memo is not None:
        until_shown(shot("help"), lambda path: painted(screen, path, memo), bool)
    else:
        screenshot(shot("help"))
    keep_window(shot("help"), geometry, kept("help"))
    keys("Tab", "Return")
    window(app, "dialog", "Nápověda", showing=False)

    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Talvoran$",
                    "windowfocus", "--sync"], check=True)
    keys("alt+n", "o")
    about = window(app, "dialog", "O Programu")
    geometry = check_client("O Programu", expected_client("O Programu", rules["O Programu"], 0))
    image = eventually(lambda: find_role(about, "image"))
    check(image is not None, "O Programu: no picture")
    if image is not None:
        check_picture(screen, dpi, about, image, shot("about"), picture)
    else:
        screenshot(shot("about"))
    keep_window(shot("about"), geometry, kept("about"))
    keys("Return")
    window(app, "dialog", "O Programu", showing=False)

    if failures:
        sys.exit("FAIL: %d check(s) failed at %d dpi" % (len(failures), dpi))
    print("PASS: the windows at %d dpi measure as designed" % dpi)


def check_picture(screen, dpi, about, image, shown_path, picture):
    """The picture on screen is the JPEG's own pixels, one to one, somewhere in its
    control; at 120 and 144 it lies clear of every label."""
    decoded = read_ppm(subprocess.run(["djpeg", "-pnm", picture], check=True,
                                      capture_output=True).stdout)
    height, width = len(decoded), len(decoded[0])
    x, y, _, _ = screen.rect(image)
    margin = 3
    left, top = int(x) - margin, int(y) - margin
    # Where the windows shrink below the design (96 dpi) a label lies over the
    # picture's bottom, as designed; its rows above the label are compared.
    rows = height
    for label in (n for n in all_objects(about) if n.get_role_name() == "label"):
        lx, ly, lw, _ = screen.rect(label)
        if ly > y and lx < x + width and lx + lw > x:
            rows = min(rows, int(ly - y) - 1)

    def matches(area, dx, dy):
        for row in range(rows):
            for column in range(width):
                if max(abs(a - b) for a, b in zip(area[dy + row][dx + column],
                                                  decoded[row][column])) > 2:
                    return False
        return True
    def locate(path):
        area = pixels(path, left, top, width + 2 * margin + 1, height + 2 * margin + 1)
        return next(((dx, dy) for dy in range(2 * margin + 2) for dx in range(2 * margin + 2)
                     if matches(area, dx, dy)), None)
    found = until_shown(shown_path, locate, lambda found: found is not None)
    check(found is not None and rows > height // 2,
          "O Programu: the picture's %dx%d pixels are not on screen one to one" % (width, rows))
    if found is None or dpi < 120:
        return
    px, py = left + found[0], top + found[1]
    for label in (n for n in all_objects(about) if n.get_role_name() == "label"):
        lx, ly, lw, lh = screen.rect(label)
        apart = lx >= px + width or lx + lw <= px or ly >= py + height or ly + lh <= py
        check(apart, "O Programu: the label %r lies over the picture" % label.get_name())


if __name__ == "__main__":
    main(*sys.argv[1:])
