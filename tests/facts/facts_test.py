"""The facts file the build writes from the model's tables, and what is made from
it or must agree with it: the manual page of talvoran-calc and the help text.
Usage: facts_test.py FACTS_JSON MANUAL_PAGE HELP_TEXT VERSION"""

import json
import re
import sys
import unittest

FACTS, MANUAL, HELP, VERSION = sys.argv[1:5]
del sys.argv[1:5]

# The settings in the settings file's order with their defaults, and the figures.
SETTINGS = [("vel1", 1), ("vel2", 2), ("spo1", 7), ("spo2", 7), ("cep1", 7), ("cep2", 7),
            ("obd", 0), ("z1", 30), ("z2", 35), ("z3", 120), ("z4", 4000)]
FIGURES = ["sypka", "kuchyn", "drevnik", "cisterna", "staj", "kasarna", "zbrojnice",
           "strelivo", "celkem", "hrad"]


def load():
    with open(FACTS, encoding="utf-8") as file:
        return json.load(file)


class Facts(unittest.TestCase):
    def test_shape(self):
        facts = load()
        self.assertEqual(facts["version"], VERSION)
        self.assertEqual([(s["key"], s["default"]) for s in facts["settings"]], SETTINGS)
        for setting in facts["settings"]:
            with self.subTest(setting["key"]):
                for field in ("caption", "unit", "hint"):
                    self.assertIsInstance(setting[field], str)
                self.assertTrue(setting["caption"])
                # Either named choices or a range, never both.
                self.assertNotEqual("choices" in setting, "min" in setting and "max" in setting)
        by_key = {s["key"]: s for s in facts["settings"]}
        self.assertEqual(by_key["vel1"]["choices"], ["A", "B", "C"])
        self.assertEqual(by_key["obd"]["choices"], ["V létě", "V zimě"])
        self.assertEqual((by_key["z4"]["min"], by_key["z4"]["max"]), (-2**31, 2**31 - 1))
        self.assertEqual([f["key"] for f in facts["figures"]], FIGURES)
        self.assertEqual([f["unit"] for f in facts["figures"]].count("sáh"), 1)

    def test_manual_page_lists_every_setting(self):
        with open(MANUAL, encoding="utf-8") as file:
            page = file.read()
        self.assertIn(f'"Talvoran {VERSION}"', page.splitlines()[0])
        for setting in load()["settings"]:
            with self.subTest(setting["key"]):
                match = re.search(r"^\.B %s\n(.*)$" % re.escape(setting["key"]), page, re.M)
                self.assertIsNotNone(match)
                self.assertIn(setting["caption"].rstrip(":"), match.group(1))
                self.assertRegex(match.group(1), r"Výchozí %d\b" % setting["default"])

    def test_help_text_names_every_setting(self):
        with open(HELP, encoding="utf-8") as file:
            help_text = file.read()
        # The help describes each setting under the caption of its field, or of its
        # frame for the ammunition; the season is not described there.
        for setting in load()["settings"]:
            if setting["key"] == "obd":
                continue
            with self.subTest(setting["key"]):
                heading = setting["group"] + ":" if setting["group"] else setting["caption"]
                self.assertIn("\n     " + heading + " ", help_text)


if __name__ == "__main__":
    unittest.main()
