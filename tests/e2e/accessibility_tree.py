"""Reads the program's windows as a screen reader does, over AT-SPI, while
driving it with the keyboard: prints each window's tree (role, name, value of
every object) and checks it against the windows' design. Run by
accessibility.sh inside a private D-Bus session on a private X display, with
Debian's python3 (python3-gi, gir1.2-atspi-2.0)."""

import os
import subprocess
import sys
import time
from pathlib import Path

import warnings

import gi

gi.require_version("Atspi", "2.0")
# The interface getters are the ones Debian 12's bindings offer; their newer
# names do not exist there yet.
warnings.simplefilter("ignore", DeprecationWarning)
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import facts as facts_file  # noqa: E402

# The program's words, from the model's tables.
FACTS = facts_file.load()

INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
failures = []
# How long a check waits for the program to get there: a busy machine can take
# seconds to deliver a key and to update the tree.
PATIENCE = float(os.environ.get("TALVORAN_E2E_SECONDS", "60"))


def eventually(probe):
    """Calls probe until it gives a true value or the deadline passes; gives its
    last value."""
    deadline = time.monotonic() + PATIENCE
    while True:
        result = probe()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.05)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


# Keys go to the window with the keyboard focus, and the program handles them in
# the order sent; so after each step the checks wait for what the keys do, and
# before keys meant for another window the script waits for that window to be
# active.
def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def active(node, title):
    """Waits until the window node is the active one, which takes the keys."""
    def is_active():
        node.clear_cache()
        return "active" in states(node)
    check(eventually(is_active), "%s: the window does not become active" % title)


def focus_window(title, node):
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title,
                    "windowfocus", "--sync"], check=True)
    active(node, title)


def states(node):
    return {Atspi.StateType(s).value_nick for s in node.get_state_set().get_states()}


def children(node):
    node.clear_cache()
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def value_of(node):
    """What a screen reader reads as the object's value: the number of the value
    interface, else the text of the text interface (a list's selected item, an
    entry's text), else nothing."""
    value = node.get_value_iface()
    if value is not None:
        return value.get_current_value()
    text = node.get_text_iface()
    if text is not None:
        return text.get_text(0, text.get_character_count())
    return None


def number(value):
    return "%d" % value if value == int(value) else "%g" % value


def size_of(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    return extents.width, extents.height


def describe(node):
    role, name = node.get_role_name(), node.get_name()
    line = "%s %r" % (role, name)
    value = node.get_value_iface()
    if value is not None:
        line += " value=%s (%s..%s, step %s)" % tuple(map(number, (
            value.get_current_value(), value.get_minimum_value(),
            value.get_maximum_value(), value.get_minimum_increment())))
    else:
        text = value_of(node)
        if text is not None:
            first = text.split("\n")[0]
            line += " value=%r" % (first + (" …" if "\n" in text else ""))
    if node.get_role_name() == "image":
        line += " %dx%d" % size_of(node)
    if node.get_description():
        line += " description=%r" % node.get_description()
    marks = sorted(states(node) & {"modal", "focused", "checked", "is-default"})
    if "sensitive" not in states(node):
        marks.append("not sensitive")
    if marks:
        line += " [" + ", ".join(marks) + "]"
    return line


def controls(node, into_texts=True):
    """Every object below node that is not mere structure (fillers), in tree
    order; without the parts of a text (its scroll bars) unless into_texts."""
    for child in children(node):
        if child.get_role_name() != "filler":
            yield child
        if into_texts or child.get_role_name() != "text":
            yield from controls(child, into_texts)


def print_tree(node, depth=0):
    print("  " * depth + describe(node))
    for child in children(node):
        if child.get_role_name() == "filler":
            print_tree_flat(child, depth + 1)
        elif "showing" in states(child) or node.get_role_name() in ("popup menu", "list") or (
                child.get_role_name() in ("popup menu", "list")):
            print_tree(child, depth + 1)


def print_tree_flat(node, depth):
    for child in children(node):
        if child.get_role_name() == "filler":
            print_tree_flat(child, depth)
        elif "showing" in states(child):
            print_tree(child, depth)


def application():
    def find_program():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "talvoran":
                return app
        return None
    app = eventually(find_program)
    if app is None:
        sys.exit("FAIL: the program does not appear on the accessibility bus")
    return app


def window(app, role, name, showing=True):
    """The program's top-level window of this role and name, waiting for it to be
    shown (or hidden)."""
    def shown():
        for child in children(app):
            if (child.get_role_name() == role and child.get_name() == name
                    and "showing" in states(child)):
                return child
        return None
    if showing:
        found = eventually(shown)
    else:
        found = None if eventually(lambda: shown() is None) else shown()
    if (found is None) != (not showing):
        sys.exit("FAIL: no %s %r %s" % (role, name, "shown" if showing else "hidden"))
    return found


def find(node, role, name):
    for control in controls(node):
        if control.get_role_name() == role and control.get_name() == name:
            return control
    return None


def expect(node, table, title):
    """Each (role, name, value) row of table is an object of the window; a value
    of None is not checked. Waits for the window to get there."""
    def problems():
        found = []
        for role, name, value in table:
            control = find(node, role, name)
            if control is None:
                found.append("%s: no %s named %r" % (title, role, name))
            elif value is not None and value_of(control) != value:
                found.append("%s: %s %r has the value %r, not %r"
                             % (title, role, name, value_of(control), value))
        return found
    last = problems()
    if last:
        eventually(lambda: not problems())
        last = problems()
    for problem in last:
        check(False, problem)


NAMED_ROLES = {"spin button", "scroll bar", "combo box", "push button", "radio button",
               "text", "image", "menu item", "dialog", "frame", "panel", "label"}


def expect_all_named(node, title):
    for control in controls(node, into_texts=False):
        if control.get_role_name() in NAMED_ROLES and "showing" in states(control):
            check(control.get_name() != "", "%s: a %s without a name" % (title, control.get_role_name()))


def expect_spin_fields(node, title):
    """Every spin field: a spin button with text, editable text and a value
    without bounds (the 32-bit range) and step 1, and no objects of its own."""
    fields = [c for c in controls(node) if c.get_role_name() == "spin button"]
    check(fields, "%s: no spin button" % title)
    for field in fields:
        value = field.get_value_iface()
        name = field.get_name()
        check(value is not None, "%s: spin button %r has no value" % (title, name))
        check(field.get_text_iface() is not None and field.get_editable_text_iface() is not None,
              "%s: spin button %r has no editable text" % (title, name))
        if value is not None:
            check((value.get_minimum_value(), value.get_maximum_value(), value.get_minimum_increment())
                  == (INT32_MIN, INT32_MAX, 1),
                  "%s: spin button %r has bounds or a step" % (title, name))
        check(field.get_child_count() == 0, "%s: spin button %r has children" % (title, name))


def sensitive(node):
    node.clear_cache()
    return "sensitive" in states(node)


def modal(node):
    node.clear_cache()
    return "modal" in states(node)


def show(title, node):
    print("== " + title)
    print_tree(node, 1)


def main():
    app = application()
    main_window = window(app, "frame", "Talvoran")
    show("main window", main_window)
    people, horses, weeks = (FACTS.input_caption(key) for key in ("lidi", "kone", "doba"))
    expect(main_window, [
        ("spin button", people, 0), ("spin button", horses, 0), ("spin button", weeks, 0),
        ("scroll bar", FACTS.share_text(1), 1),
        ("push button", "Spočítej", None),
        *(("label", caption, None) for caption in FACTS.captions),
        ("menu bar", "", None),
        ("menu item", "Hlavní", None), ("menu item", "Nastavení", None),
        ("menu item", "Konec", None), ("menu item", "Nápověda", None),
        ("menu item", "O Programu", None),
    ], "main window")
    expect_all_named(main_window, "main window")
    expect_spin_fields(main_window, "main window")
    scroll = find(main_window, "scroll bar", FACTS.share_text(1))
    if scroll is not None:
        value = scroll.get_value_iface()
        check((value.get_minimum_value(), value.get_maximum_value(), value.get_minimum_increment())
              == (1, 100, 1), "the share scroll bar does not run from 1 to 100 by 1")

    # The example garrison, typed as a user does; the share set through the
    # scroll bar's value, as a screen reader sets it.
    inputs, figures = FACTS.example()
    focus_window("Talvoran", main_window)
    typed(str(inputs[0]))
    keys("Tab")
    typed(str(inputs[1]))
    keys("Tab")
    typed(str(inputs[2]))
    keys("Tab")
    if scroll is not None:
        scroll.get_value_iface().set_current_value(inputs[3])
        check(eventually(lambda: value_of(scroll) == inputs[3]),
              "the share scroll bar does not take its value")
    keys("Tab", "Return")
    expect(main_window, [
        ("spin button", people, inputs[0]), ("spin button", horses, inputs[1]),
        ("spin button", weeks, inputs[2]),
        ("scroll bar", FACTS.share_text(inputs[3]), inputs[3]),
        *(("label", line, None) for line in FACTS.lines(figures)),
    ], "main window after Spočítej")

    def context_menu():
        return next((c for c in children(main_window) if c.get_role_name() == "popup menu"), None)

    # From the button and from the scroll bar, whose own menu must not stand in
    # for the window's (a spin field opens its editing menu instead).
    for key, back in (("Menu", []), ("shift+F10", []), ("Menu", ["shift+Tab"]),
                      ("shift+F10", [])):
        if back:
            keys(*back)
        keys(key)
        menu = eventually(context_menu)

        def items():
            return [c.get_name() for c in children(menu)] if menu is not None else []

        def focused():
            return [c for c in children(menu) if "focused" in states(c)] if menu is not None else []
        eventually(lambda: items() == ["Kopírovat výsledky"] and len(focused()) == 1)
        check(items() == ["Kopírovat výsledky"],
              "%s: the context menu is not in the tree with Kopírovat výsledky (%r)" % (key, items()))
        check(len(focused()) == 1, "%s: the context menu's command does not have the focus" % key)
        if key == "Menu" and not back and menu is not None:
            print("== context menu (Menu key)")
            print_tree(menu, 1)
        keys("Escape")
        check(eventually(lambda: context_menu() is None),
              "%s: the context menu stays after Escape" % key)

    keys("alt+h", "n")
    settings = window(app, "frame", "Nastavení")
    active(settings, "settings window")
    show("settings window", settings)
    expected = []
    for setting in FACTS.settings:
        value = setting["default"]
        if setting["group"]:
            # A field in a frame: the frame's caption, a colon and its own.
            expected.append(("spin button", setting["group"] + ": " + setting["caption"], value))
            if ("panel", setting["group"], None) not in expected:
                expected.append(("panel", setting["group"], None))
        elif setting["control"] == "radio":
            # A radio group: a panel with a button for each choice.
            expected.append(("panel", setting["caption"], None))
            expected += [("radio button", choice, None) for choice in setting["choices"]]
        elif setting["control"] == "list":
            expected.append(("combo box", setting["caption"], setting["choices"][value]))
        else:
            expected.append(("spin button", setting["caption"], value))
    expect(settings, expected + [("push button", "Uložit", None)], "settings window")
    expect_all_named(settings, "settings window")
    expect_spin_fields(settings, "settings window")
    for setting in FACTS.settings:
        if setting["control"] == "radio":
            chosen = find(settings, "radio button", setting["choices"][setting["default"]])
            check(chosen is not None and "checked" in states(chosen),
                  "settings window: %s: the default is not checked" % setting["caption"])

    # The help window from the settings window, which keeps both frames back.
    keys("F1")
    help_window = window(app, "dialog", "Nápověda")
    active(help_window, "help window")
    show("help window", help_window)
    memo = find(help_window, "text", "Nápověda")
    check(memo is not None and value_of(memo).startswith("Nápověda\n\n     O programu\n"),
          "help window: the help text is not the text named Nápověda")
    expect(help_window, [("push button", "OK", None)], "help window")
    expect_all_named(help_window, "help window")
    check(eventually(lambda: modal(help_window)), "the help window is not modal while shown")
    check(eventually(lambda: not sensitive(main_window) and not sensitive(settings)),
          "the windows under the help window are sensitive")
    keys("Tab", "Return")
    window(app, "dialog", "Nápověda", showing=False)
    check(eventually(lambda: not modal(help_window)), "the hidden help window is still modal")
    check(eventually(lambda: sensitive(main_window) and sensitive(settings)),
          "the windows are not sensitive after the help window closed")

    focus_window("Talvoran", main_window)
    keys("alt+n", "o")
    about = window(app, "dialog", "O Programu")
    active(about, "About box")
    show("About box", about)
    expect(about, [("label", "Talvoran", None), ("label", "Verze 2.0", None),
                   ("push button", "OK", None)], "About box")
    expect_all_named(about, "About box")
    picture = next((c for c in controls(about) if c.get_role_name() == "image"), None)
    check(picture is not None, "About box: no image")
    if picture is not None:
        check(size_of(picture) == (70, 81), "About box: the image is %dx%d, not 70x81" % size_of(picture))
        check("jednorožec" in picture.get_description().lower(),
              "About box: the image's description does not say what it shows")
    check(eventually(lambda: modal(about)), "the About box is not modal while shown")
    check(eventually(lambda: not sensitive(main_window) and not sensitive(settings)),
          "the windows under the About box are sensitive")
    keys("Return")
    window(app, "dialog", "O Programu", showing=False)
    check(eventually(lambda: sensitive(main_window)),
          "the main window is not sensitive after the About box closed")

    if failures:
        sys.exit("FAIL: %d check(s) failed" % len(failures))
    print("PASS: every control of the four windows has its role, name and value; "
          "help and About are modal dialogs over insensitive frames; the context menu opens from the keyboard")


if __name__ == "__main__":
    main()
