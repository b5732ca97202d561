"""Opens Qt's own context menus with a right-click, as a Czech user does, and reads
their items over AT-SPI: a number field's editing menu, the share scroll bar's
menu and the help text's menu must speak Czech; the number field's also when the
Menu key or Shift+F10 opens it. Run by czech_menus.sh under
LANG=cs_CZ.UTF-8 with Qt's translations installed, with Debian's python3."""

import subprocess
import sys
import time

from gi.repository import GLib

from accessibility_tree import (FACTS, PATIENCE, Atspi, application, check, children,
                                eventually, failures, find, keys, states, window)

# Debian's qtbase_cs.qm for the English items in the comments.
MENUS = [
    # window, role and name of the control, its menu's items
    ("Talvoran", "spin button", FACTS.input_caption("kone"),
     # Undo, Redo, Cut, Copy, Paste, Delete, Select All
     ["Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"]),
    ("Talvoran", "scroll bar", FACTS.share_text(1),
     # Scroll here, Left edge, Right edge, Page left, Page right, Scroll left, Scroll right
     ["Projíždět až sem", "Levý okraj", "Pravý okraj", "O stranu doleva",
      "O stranu doprava", "Projíždět doleva", "Projíždět doprava"]),
    ("Nápověda", "text", "Nápověda",
     # Copy, Select All
     ["Kopírovat", "Vybrat vše"]),
]


class MenuWatch:
    """The popup menus shown from now on, as a screen reader learns of them: Qt's own
    menus are windows of their own, outside the program's tree, and make themselves
    known by the event of their showing."""

    def __init__(self):
        self.shown = []
        self.listener = Atspi.EventListener.new(self.event)
        self.listener.register("object:state-changed:showing")

    def event(self, event):
        if event.detail1 == 1 and event.source.get_role_name() == "popup menu":
            self.shown.append(event.source)

    def next_menu(self):
        """The next menu shown, waiting for it."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + PATIENCE
        while not self.shown and time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.02)
        return self.shown.pop(0) if self.shown else None


def hidden(menu):
    def gone():
        menu.clear_cache()
        return "showing" not in states(menu)
    return eventually(gone)


def item_name(item):
    # A menu item's name may carry its shortcut after a tab.
    return item.get_name().split("\t")[0]


def right_click(control):
    extents = control.get_extents(Atspi.CoordType.SCREEN)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "3"], check=True)


def main(screenshot):
    app = application()
    watch = MenuWatch()
    for title, role, name, expected in MENUS:
        if title == "Nápověda":
            keys("F1")
        owner = window(app, "dialog" if title == "Nápověda" else "frame", title)
        control = find(owner, role, name)
        check(control is not None, "%s: no %s named %r" % (title, role, name))
        if control is None:
            continue
        right_click(control)
        menu = watch.next_menu()
        check(menu is not None, "%s: no menu after a right-click on %r" % (title, name))
        if menu is None:
            continue
        items = [item_name(c) for c in children(menu) if c.get_role_name() == "menu item"]
        print("%s, %r: %s" % (title, name, ", ".join(items)))
        check(items == expected, "%s: the menu of %r reads %r, not %r" % (title, name, items,
                                                                             expected))
        if role == "spin button":
            subprocess.run(["import", "-window", "root", screenshot], check=True)
        keys("Escape")
        check(hidden(menu), "%s: the menu of %r stays after Escape" % (title, name))
        if role != "spin button":
            continue
        # The click left the focus in the field: from the keyboard, the same menu.
        for key in ("Menu", "shift+F10"):
            keys(key)
            menu = watch.next_menu()
            check(menu is not None, "%s: no menu after %s in %r" % (title, key, name))
            if menu is None:
                continue
            items = [item_name(c) for c in children(menu) if c.get_role_name() == "menu item"]
            check(items == expected, "%s: %s in %r opens %r, not %r" % (title, key, name, items,
                                                                          expected))
            keys("Escape")
            check(hidden(menu), "%s: the menu of %s in %r stays after Escape" % (title, key, name))
    # Escape does nothing in the program's windows; OK closes help.
    help_window = window(app, "dialog", "Nápověda")
    ok = find(help_window, "push button", "OK")
    check(ok is not None, "Nápověda: no OK button")
    if ok is not None:
        ok.get_action_iface().do_action(0)
        check(hidden(help_window), "Nápověda: the window stays after OK")
    if failures:
        sys.exit("FAIL: %d check(s) failed" % len(failures))
    print("PASS: Qt's menus of a number field, the scroll bar and the help text read Czech")


if __name__ == "__main__":
    main(sys.argv[1])
