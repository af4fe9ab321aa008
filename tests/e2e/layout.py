"""Where the main window's controls are designed to be, in twips from the top-left corner of its
client area (below the menu bar), and the conversion to pixels at 96 dots per inch."""

TWIPS_PER_PIXEL = 15

# caption: (left, top, width, height)
MAIN_WINDOW_CONTROLS = {
    "クリップボード": (2520, 600, 1215, 375),
    "オールクリアー": (2520, 240, 1215, 375),
    "改行スペースをカウントしない": (5520, 600, 2775, 255),
    "詳細を表示": (1080, 120, 1215, 255),
    "選択部分": (1320, 480, 975, 375),
    "すべて": (360, 480, 975, 375),
    "オートカウント": (3960, 600, 1455, 255),
    "総文字数": (3960, 120, 1215, 255),
    "count display": (5280, 0, 2295, 375),
    "文字": (7560, 120, 495, 255),
    "text area": (0, 1080, 8295, 4095),
}


def pixels(twips):
    return round(twips / TWIPS_PER_PIXEL)


def pixel_rect(control):
    return tuple(pixels(value) for value in MAIN_WINDOW_CONTROLS[control])


def pixel_centre(control):
    left, top, width, height = pixel_rect(control)
    return left + width // 2, top + height // 2
