"""Where the main window's controls are designed to be, in twips from the top-left corner of its
client area (below the menu bar), and the conversion to pixels at 96 dots per inch. The figures
are the tests' one copy of the designed layout, tests/data/designed_layout.tsv, which the widget
tests read too."""

import csv
import os

TWIPS_PER_PIXEL = 15

_TABLE = os.path.join(os.path.dirname(__file__), os.pardir, "data", "designed_layout.tsv")


def _main_window_controls():
    """(left, top, width, height) of each control of the client area, by name and by caption."""
    controls = {}
    with open(_TABLE, encoding="utf-8", newline="") as table:
        for row in csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["window"] != "Form1" or row["container"] != "client":
                continue
            place = tuple(int(row[key]) for key in ("left", "top", "width", "height"))
            controls[row["name"]] = place
            if row["caption"]:
                controls.setdefault(row["caption"], place)
    return controls


MAIN_WINDOW_CONTROLS = _main_window_controls()


def pixels(twips):
    return round(twips / TWIPS_PER_PIXEL)


def pixel_rect(control):
    """The pixel place of a control, named by its objectName or its caption."""
    return tuple(pixels(value) for value in MAIN_WINDOW_CONTROLS[control])


def pixel_centre(control):
    left, top, width, height = pixel_rect(control)
    return left + width // 2, top + height // 2
