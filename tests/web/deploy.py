#!/usr/bin/python3
"""Deploys for the page's tests: another build of a site, as a new release would bring
it, and copying a build's files over a served folder, all of them or a few as a
deploy that is still copying leaves it.

The other build differs where a mixed page breaks: its view.js exports a name that its
settings.js imports, so that the other build's settings dialog cannot open in a page of
the first; its settings dialog marks the page (data-settings-build="B") once it loads.
Its worker carries its own build name and a manifest of its files' SHA-256 digests,
computed here from the files themselves.

Usage: tests/web/deploy.py other-build SITE_DIR OUT_DIR
       tests/web/deploy.py copy FROM_DIR TO_DIR [NAME...]   (every file when no NAME)
"""
import hashlib
import json
import re
import shutil
import sys
from pathlib import Path

MARK = "B"
MANIFEST = re.compile(r"^const FILES = (\{.*\});$", re.M)
BUILD = re.compile(r'^const BUILD = "([^"]*)";$', re.M)


def other_build(site_dir, out_dir):
    site_dir, out_dir = Path(site_dir), Path(out_dir)
    shutil.copytree(site_dir, out_dir)
    view = out_dir / "view.js"
    view.write_text(view.read_text("utf-8") + f'\nexport const buildMark = "{MARK}";\n', "utf-8")
    settings = out_dir / "settings.js"
    settings.write_text('import { buildMark } from "./view.js";\n'
                        "document.documentElement.dataset.settingsBuild = buildMark;\n"
                        + settings.read_text("utf-8"), "utf-8")
    worker = out_dir / "sw.js"
    text = worker.read_text("utf-8")
    old_build = BUILD.search(text).group(1)
    new_build = old_build.rsplit("-", 1)[0] + "-" + MARK.lower() * 16
    index = out_dir / "index.html"
    index.write_text(index.read_text("utf-8").replace(old_build, new_build), "utf-8")
    names = json.loads(MANIFEST.search(text).group(1))
    manifest = {name: hashlib.sha256((out_dir / name).read_bytes()).hexdigest() for name in names}
    text = MANIFEST.sub(lambda _: "const FILES = " + json.dumps(manifest) + ";", text)
    text = BUILD.sub(lambda _: f'const BUILD = "{new_build}";', text)
    worker.write_text(text, "utf-8")


def copy(from_dir, to_dir, names=None):
    from_dir, to_dir = Path(from_dir), Path(to_dir)
    for name in names or sorted(path.name for path in from_dir.iterdir()):
        shutil.copyfile(from_dir / name, to_dir / name)


if __name__ == "__main__":
    command, *arguments = sys.argv[1:]
    if command == "other-build":
        other_build(*arguments)
    elif command == "copy":
        copy(arguments[0], arguments[1], arguments[2:])
    else:
        sys.exit(f"deploy.py: unknown command {command}")
