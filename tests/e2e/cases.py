"""The end-to-end cases: what a writer does, and what a writer can check afterwards."""

import configparser
import os
import stat

import layout
import screen_reader
import title_bar
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH
from waiting import WaitTimeout, wait_for_value, wait_until

DETAIL_TITLE = "詳細カウンター"
CAUTION_TITLE = "注意！"
APPLICATION_TITLE = "HARUNAMI"

# Kana, kanji, ASCII, half-width and full-width spaces and line breaks: every character here is
# one whose code-page-932 bytes Python's cp932 codec gives exactly as Windows does.
POEM = "春の海　ひねもす のたり\nのたりかな  Buson 1716\n"


def crlf(text):
    return text.replace("\n", "\r\n")


def exclusion_count(text):
    """The count a writer expects with "改行スペースをカウントしない" on: spaces and line breaks
    left out; a character beyond U+FFFF, stored as a surrogate pair, counts 2."""
    return sum(len(c.encode("utf-16-le")) // 2 for c in crlf(text) if c not in " \u3000\r\n")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_equal(actual, expected, what):
    check(actual == expected, f"{what}: expected {expected!r}, got {actual!r}")


def read_as_lines(window):
    """The texts of a window's labels line by line, top to bottom and left to right, as a
    sighted writer reads them."""
    labels = [(node.extents(), node.name) for node in window.find_all("label")]
    labels.sort(key=lambda item: item[0][1] + item[0][3] / 2)
    lines = []
    for (x, y, width, height), name in labels:
        middle = y + height / 2
        if lines and abs(lines[-1][0] - middle) < height / 2:
            lines[-1][1].append((x, name))
        else:
            lines.append((middle, [(x, name)]))
    return [[name for _, name in sorted(line)] for _, line in lines]


def frame_corner(x, window):
    """The top-left corner of what the writer sees of `window`: its frame where a window
    manager draws one, else the window itself."""
    window_x, window_y = x.position(window)
    left, _, top, _ = x.frame_extents(window)
    return window_x - left, window_y - top


def check_centred(x, window, outer, what):
    """`window` sits, frame included, where the centring rule puts a window of `outer` size
    (width, height in pixels): within 1 px, the rule rounding in twips."""
    expected = ((SCREEN_WIDTH - outer[0]) / 2, (SCREEN_HEIGHT - outer[1]) / 2)

    def centred():
        corner = frame_corner(x, window)
        return all(abs(actual - wanted) <= 1 for actual, wanted in zip(corner, expected))

    try:
        wait_until(centred, 5, f"{what} to be centred")
    except WaitTimeout:
        raise AssertionError(f"{what} has its corner at {frame_corner(x, window)}; centred for "
                             f"{outer[0]}x{outer[1]} it is at {expected}") from None


def type_into_text_area(program, text):
    program.click("RichTextBox1")
    program.wait_for_focus("text", "テキストエリア")
    program.x.type(text)
    wait_for_value(program.text, text, 10, "the typed text in the text area")


def open_file(program, name):
    """Ctrl+N, then the file's name typed into the open dialog and Enter."""
    known = set(program.x.windows(program.process.pid))
    program.x.key("ctrl+n")
    title = program.x.window_name(file_dialog(program, known))
    program.x.type(name)
    program.x.key("Return")
    program.wait_until_closed(title)


def file_dialog(program, known_windows):
    """The file dialog that has just opened: the program's one new window."""
    def new_window():
        fresh = set(program.x.windows(program.process.pid)) - known_windows
        return fresh.pop() if len(fresh) == 1 else None
    window = wait_until(new_window, 10, "the file dialog")
    node = screen_reader.window(program.app, program.x.window_name(window))
    check("focused" in {state for n in node.find_all("text") for state in n.states()},
          "the file dialog's name field has no keyboard focus")
    return window


def file_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def check_file_bytes(path, expected, timeout=10):
    """The file holds exactly `expected`, once the program has had the time to write it."""
    wait_for_value(lambda: file_bytes(path) if os.path.exists(path) else None, expected,
                   timeout, f"the bytes of {path}")


def answer_message(program, title, expected_prompt, button="OK", main_stays=True):
    window, node, prompt = program.message(title)
    check_equal(prompt, expected_prompt, f"the prompt of the message box {title!r}")
    program.press_button(window, node, button)
    program.wait_until_closed(title, main_stays=main_stays)


def turn_details_on(program):
    """From "すべて", whose focus it leaves there: the tab order reaches "詳細を表示" two steps on."""
    program.x.key("Tab", "Tab")
    program.wait_for_focus("check box", "詳細を表示")
    details = program.control("check box", "詳細を表示")
    if not details.has_state("checked"):
        program.x.key("space")
        wait_until(lambda: details.has_state("checked"), 5, "詳細を表示 to be checked")
    program.x.key("shift+Tab", "shift+Tab")
    program.wait_for_focus("push button", "すべて")


def count_all_with_details(program):
    """Presses "すべて", which has the focus, by keyboard: the detail window opens with the
    focus on its ＯＫ. Gives its X window and accessible node."""
    program.x.key("space")
    window, detail = program.dialog(DETAIL_TITLE)
    program.wait_for_focus("push button", "ＯＫ")
    return window, detail


def detail_lines(count, sheet, text):
    """The detail window as a writer expects to read it for `count` characters of `text` on
    sheets of `sheet` characters."""
    return [["総文字数", str(count), "文字"],
            ["原稿用紙", str(count // sheet), "枚 +", str(count % sheet)],
            ["総バイト", str(len(crlf(text).encode("cp932"))), "バイト"]]


# The cases ---------------------------------------------------------------------------------


def typing_and_detail_window(session):
    """Japanese text typed with spaces and line breaks arrives exactly; "すべて" pressed by
    keyboard with "詳細を表示" on shows the count, the sheets and the bytes; Space closes the
    detail window."""
    program = session.launch()
    program.wait_for_focus("push button", "すべて")
    session.screenshot(program.window, "main_window_at_start")
    # Centred for its designed size (a client area of 8310 x 5190 twips below the menu bar,
    # in its frame), then given the default stored size with that corner kept.
    left, right, top, bottom = program.x.frame_extents(program.window)
    menu_height = program.frame.find("menu bar").extents()[3]
    check_centred(program.x, program.window,
                  (layout.pixels(8310) + left + right,
                   layout.pixels(5190) + menu_height + top + bottom), "the main window")

    turn_details_on(program)

    type_into_text_area(program, POEM)
    expected = exclusion_count(POEM)
    wait_for_value(program.count, expected, 5, "the automatic count")
    session.screenshot(program.window, "main_window_with_text")

    # Back to "すべて" by keyboard: Shift+Tab walks the tab order backwards from the text area.
    program.x.key(*["shift+Tab"] * 7)
    program.wait_for_focus("push button", "すべて")
    window, detail = count_all_with_details(program)
    # Designed: a client area of 4785 x 2040 twips, the window's corner at 3735, 3855.
    left, _, top, _ = program.x.frame_extents(window)
    wait_for_value(lambda: program.x.geometry(window), (249 + left, 257 + top, 319, 136), 5,
                   "the detail window's place and size")
    session.screenshot(window, "detail_window")
    check_equal(read_as_lines(detail), detail_lines(expected, 400, POEM),
                "the detail window, read line by line")

    program.x.key("space")
    program.wait_until_closed(DETAIL_TITLE)
    program.wait_for_focus("push button", "すべて")
    check_equal(program.text(), POEM, "the text after the detail window closed")


def save_through_dialog(session):
    """The text saved through the save dialog holds its code-page-932 bytes, and no second CR
    LF after the one it ends in."""
    program = session.launch()
    type_into_text_area(program, POEM)
    known = set(program.x.windows(program.process.pid))
    program.x.key("alt+f", "a")  # ファイル(&F), 保存(&A)
    session.screenshot(file_dialog(program, known), "save_dialog")
    program.x.type("haruno_umi")  # the dialog adds the default extension
    program.x.key("Return")
    path = os.path.join(session.desktop.home, "haruno_umi.txt")
    check_file_bytes(path, crlf(POEM).encode("cp932"))
    check_equal(program.x.window_name(program.window), "文字数カウンターはるなみ",
                "the title after saving (saving names no file)")


def open_code_page_932_file(session):
    """A code-page-932 file opened with Ctrl+N fills the text area and names its path in the
    window title."""
    text = "古池や\n蛙飛びこむ\nﾐｽﾞﾉｵﾄ"  # half-width katakana: one byte each
    path = os.path.join(session.desktop.home, "furuike.txt")
    with open(path, "wb") as prepared:
        prepared.write(crlf(text).encode("cp932"))
    program = session.launch()
    open_file(program, "furuike.txt")
    title = f"{path} - 文字数カウンターはるなみ"
    wait_for_value(lambda: program.x.window_name(program.window), title, 10, "the title")
    check_equal(program.frame.name, title, "the title a screen reader reads")
    wait_for_value(program.text, text, 5, "the file's text in the text area")
    check_equal(program.count(), exclusion_count(text), "the count of the opened file")


def utf8_file_from_the_command_line(session):
    """`harunami FILE`, as a file manager's "Open with" runs it, opens a UTF-8 file with its
    count; an edit saved with Ctrl+S keeps the file UTF-8. --version and --help answer without
    a window; an unknown option is refused."""
    import subprocess

    for option, expected in (("--version", "harunami "), ("--help", "Usage: harunami [FILE]")):
        answer = subprocess.run([session.executable, option], capture_output=True, text=True,
                                timeout=10, env={"PATH": "/usr/bin:/bin"})  # no display at all
        check(answer.returncode == 0 and answer.stdout.startswith(expected),
              f"harunami {option} gave {answer.returncode}: {answer.stdout!r} {answer.stderr!r}")
    # Any other option is refused, once the toolkit has taken its own.
    answer = subprocess.run([session.executable, "-platform", "offscreen", "--bogus"],
                            capture_output=True, text=True, timeout=10, env=session.desktop.env)
    check(answer.returncode == 2 and "unknown option: --bogus" in answer.stderr,
          f"harunami --bogus gave {answer.returncode}: {answer.stderr!r}")

    text = "春の海　ひねもす\n𠮷野の한글\n"  # neither 𠮷 nor Hangul exists in Shift_JIS
    path = os.path.join(session.desktop.home, "umi.txt")
    with open(path, "wb") as prepared:
        prepared.write(crlf(text).encode("utf-8"))
    program = session.launch(path, os.path.join(session.desktop.home, "second.txt"))
    title = f"{path} - 文字数カウンターはるなみ"  # of two files named, the first
    wait_for_value(lambda: program.x.window_name(program.window), title, 10, "the title")
    check_equal(program.frame.name, title, "the title a screen reader reads")
    wait_for_value(program.text, text, 5, "the file's text in the text area")
    check_equal(program.count(), exclusion_count(text), "the count of the opened file")

    program.click("RichTextBox1")
    program.wait_for_focus("text", "テキストエリア")
    program.x.key("ctrl+End")
    program.x.type("追記")
    wait_for_value(program.text, text + "追記", 5, "the text with the added words")
    program.x.key("ctrl+s")
    check_file_bytes(path, crlf(text + "追記\n").encode("utf-8"))
    check_equal(program.x.windows(program.process.pid), [program.window],
                "the program's windows after Ctrl+S (no question, no message)")


def file_dropped_from_another_program(session):
    """A file dragged with the mouse from another program's window, as from a file manager,
    and dropped on the text area opens as Open opens it, in its own encoding; its path is not
    typed into the text."""
    import subprocess

    text = "春の海\nひねもす\n"
    path = os.path.join(session.desktop.home, "umi.txt")
    content = b"\xef\xbb\xbf" + crlf(text).encode("utf-8")  # UTF-8 with its mark
    with open(path, "wb") as prepared:
        prepared.write(content)
    program = session.launch()
    source = subprocess.Popen(
        [os.path.join(session.build_dir, "tests", "e2e", "harunami_drag_source"), path],
        env=session.desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        source_window = program.x.wait_for_window(source.pid, "^drag source$")
        x, y = program.frame.find("text", "テキストエリア").centre()
        program.x.drag(source_window, 100, 60, x, y)
        title = f"{path} - 文字数カウンターはるなみ"
        wait_for_value(lambda: program.x.window_name(program.window), title, 10, "the title")
        wait_for_value(program.text, text, 5, "the dropped file's text in the text area")
        check_equal(program.count(), exclusion_count(text), "the count of the dropped file")
    finally:
        source.kill()
        source.wait()
    program.x.focus(program.window)
    program.x.key("ctrl+s")
    check_file_bytes(path, content)


def settings_survive_a_restart(session):
    """"800字詰め" chosen by access keys and a new window size are stored on Quit; the next
    start opens with them."""
    program = session.launch()
    boxes = {name: program.control("check box", name).has_state("checked")
             for name in ("詳細を表示", "オートカウント", "改行スペースをカウントしない")}
    check_equal(boxes, {"詳細を表示": False, "オートカウント": True, "改行スペースをカウントしない": True},
                "the check boxes at a first run")
    sizes = {size: program.frame.find("menu item", f"{size}字詰め") for size in (200, 400, 800)}
    check_equal({size: item.has_state("checked") for size, item in sizes.items()},
                {200: False, 400: True, 800: False}, "the paper sizes checked at a first run")
    program.x.key("alt+o", "g")  # 設定(&O), 原稿用紙(&G): the submenu opens on "200字詰め"
    program.x.key("Down", "Down", "Return")
    wait_until(lambda: sizes[800].has_state("checked"), 5, "800字詰め to be checked")
    check_equal({size: item.has_state("checked") for size, item in sizes.items()},
                {200: False, 400: False, 800: True}, "the paper sizes checked after the choice")

    # The writer makes the window larger, as a drag of the frame does.
    program.x.resize(program.window, 700, 500)
    wait_until(lambda: program.x.geometry(program.window)[2:] == (700, 500), 5,
               "the window to take its new size")
    outer_width, outer_height = program.x.outer_size(program.window)
    program.x.key("ctrl+q")
    answer_message(program, CAUTION_TITLE,
                   "終了します。\r\n保存されていないデータはすべて失われます。", main_stays=False)
    check_equal(program.wait_for_exit(), 0, "the exit status after Quit")

    store = os.path.join(session.desktop.config, "sorate.ini")
    check(os.path.exists(store), f"no settings file at {store}")
    settings = configparser.ConfigParser(interpolation=None)
    settings.optionxform = str  # keys are case-sensitive
    settings.read(store, encoding="utf-8")
    check_equal(settings.sections(), ["harunami"], f"the sections of {store}")
    # The outer size: with a window manager the frame's included, without one there is none.
    check_equal(dict(settings["harunami"]),
                {"formstyle": "0", "form_x": str(outer_width * 15),
                 "form_y": str(outer_height * 15),
                 "genkou": "800", "shousai": "0", "AutoCount": "1", "KaiSpace": "1"},
                "the stored settings")

    again = session.launch()
    wait_for_value(lambda: again.x.outer_size(again.window), (outer_width, outer_height), 5,
                   "the outer size at the next start")
    check_equal(again.x.geometry(again.window)[2:], (700, 500), "the inner size at the next start")
    check(again.frame.find("menu item", "800字詰め").has_state("checked"),
          "800字詰め is not checked at the next start")

    # The detail window now divides by 800.
    text = "原稿" * 850
    with open(os.path.join(session.desktop.home, "long.txt"), "wb") as prepared:
        prepared.write(text.encode("cp932"))
    open_file(again, "long.txt")
    wait_for_value(again.count, 1700, 5, "the count of the opened file")
    again.wait_for_focus("push button", "すべて")
    turn_details_on(again)
    _, detail = count_all_with_details(again)
    check_equal(read_as_lines(detail), detail_lines(1700, 800, text),
                "the detail window on sheets of 800")


def read_only_file_is_not_overwritten(session):
    """A read-only file opens with a warning; Ctrl+S refuses to overwrite it and leaves it
    as it was."""
    content = crlf("読み取り専用の原稿\n").encode("cp932")
    path = os.path.join(session.desktop.home, "locked.txt")
    with open(path, "wb") as prepared:
        prepared.write(content)
    os.chmod(path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    program = session.launch()
    open_file(program, "locked.txt")
    answer_message(program, APPLICATION_TITLE, "このファイルは読取専用です")
    program.wait_for_focus("push button", "すべて")

    program.click("RichTextBox1")
    program.wait_for_focus("text", "テキストエリア")
    program.x.key("ctrl+End")
    program.x.type("追記")
    wait_for_value(program.text, "読み取り専用の原稿\n追記", 5, "the text with the added words")
    program.x.key("ctrl+s")
    answer_message(program, APPLICATION_TITLE, "読み取り専用ファイルです。上書きできません。")
    check_equal(file_bytes(path), content, f"the bytes of {path}")
    check_equal(stat.S_IMODE(os.stat(path).st_mode), 0o444, f"the mode of {path}")


def edit_menu_states(program):
    """Which of the four prepared Edit items the open menu offers."""
    return {name: program.frame.find("menu item", name).has_state("enabled")
            for name in ("切り取り(T)", "コピー(C)", "張り付け(P)", "削除(D)")}


def edit_commands_and_the_clipboard(session):
    """The Edit menu offers what the selection and the X clipboard allow; a copied text comes
    back through "クリップボード" after "オールクリアー"; a right click opens the same menu."""
    program = session.launch()
    type_into_text_area(program, POEM)

    program.x.key("alt+e")  # 編集(&E): nothing selected, and this X server's clipboard is empty
    wait_until(lambda: program.frame.find("menu item", "コピー(C)").has_state("showing"), 5,
               "the Edit menu to open")
    check_equal(edit_menu_states(program),
                {"切り取り(T)": False, "コピー(C)": False, "張り付け(P)": False, "削除(D)": False},
                "the Edit items with nothing selected and an empty clipboard")
    program.x.key("a")  # すべて選択(&A)
    program.x.key("alt+e")
    wait_until(lambda: edit_menu_states(program)["コピー(C)"], 5, "コピー to be offered")
    check_equal(edit_menu_states(program),
                {"切り取り(T)": True, "コピー(C)": True, "張り付け(P)": False, "削除(D)": True},
                "the Edit items with the whole text selected")
    program.x.key("c")  # コピー(&C)

    program.click("オールクリアー")
    answer_message(program, "テキストエリアをクリア",
                   "テキストエリア内のデータはすべて失われてしまいます｡")
    wait_for_value(program.text, "", 5, "the text after オールクリアー")
    wait_for_value(program.count, 0, 5, "the count after オールクリアー")

    program.click("クリップボード")  # an empty text area takes the clipboard without a question
    wait_for_value(program.text, POEM, 5, "the copied text back from the clipboard")
    wait_for_value(program.count, exclusion_count(POEM), 5, "the count of that text")

    program.click("RichTextBox1", button=3)
    copy_item = program.frame.find("menu item", "コピー(C)")
    wait_until(lambda: copy_item.has_state("showing"), 5, "the context menu to open")
    check_equal(edit_menu_states(program),
                {"切り取り(T)": False, "コピー(C)": False, "張り付け(P)": True, "削除(D)": False},
                "the Edit items in the context menu, nothing selected, text on the clipboard")
    left, top = program.client_origin()
    centre_x, centre_y = layout.pixel_centre("RichTextBox1")
    menu_x, menu_y, _, _ = program.frame.find("menu item", "選択部分のカウント(S)").extents()
    check(0 <= menu_x - (left + centre_x) <= 10 and 0 <= menu_y - (top + centre_y) <= 10,
          f"the context menu starts at {menu_x},{menu_y}, not at the mouse "
          f"{left + centre_x},{top + centre_y}")
    program.x.key("Escape")
    wait_until(lambda: not copy_item.has_state("showing"), 5, "the context menu to close")


def controls_named_for_a_screen_reader(session):
    """Every control a writer uses is named and reachable by Tab; the count display reads its
    figure under its caption; the text area reads its text."""
    program = session.launch()
    order = ["すべて", "選択部分", "詳細を表示", "オールクリアー", "クリップボード",
             "オートカウント", "改行スペースをカウントしない", "テキストエリア"]
    roles = {"すべて": "push button", "選択部分": "push button", "オールクリアー": "push button",
             "クリップボード": "push button", "詳細を表示": "check box",
             "オートカウント": "check box", "改行スペースをカウントしない": "check box",
             "テキストエリア": "text"}
    for name in order:
        node = program.control(roles[name], name)
        check(node.has_state("focusable"), f"{name} takes no focus")
        if name != "テキストエリア":
            check_placed(program, node, name)

    program.wait_for_focus("push button", "すべて")
    reached = []
    for _ in order[1:]:
        program.x.key("Tab")
        wait_until(lambda: program.focused() is not None, 5, "a focused control")
        reached.append(program.focused().name)
    check_equal(reached, order[1:], "the controls Tab reaches in turn")

    check_equal(program.count_label_name(), "0", "the count display at start")
    count_display = program.count_label()
    check_placed(program, count_display, "Label1(0)")
    check_equal([n.name for n in count_display.related("labelled by")], ["総文字数"],
                "what labels the count display")
    type_into_text_area(program, "あい う\n")
    wait_for_value(program.count_label_name, "3", 5, "the count display")

    menus = [node.name for node in program.frame.find("menu bar").children()]
    check_equal(menus, ["ファイル(F)", "編集(E)", "設定(O)", "ヘルプ(H)"], "the menus")


def check_placed(program, node, control):
    """The control is where the design puts it, to the pixel. A check box reports the part that
    takes clicks (box and caption), which starts at its corner and stays inside it."""
    left, top = program.client_origin()
    x, y, width, height = node.extents()
    place = (x - left, y - top, width, height)
    designed = layout.pixel_rect(control)
    if node.role == "check box":
        check(place[:2] == designed[:2] and width <= designed[2] and height <= designed[3],
              f"{control} takes clicks at {place}, outside its designed place {designed}")
    else:
        check_equal(place, designed, f"the place of {control} in the client area")


def about_window(session):
    """Help > about opens the about window centred on the screen; Enter closes it."""
    program = session.launch()
    program.x.key("alt+h", "a")  # ヘルプ(&H), about(&A)
    window, node = program.dialog("about")
    program.wait_for_focus("push button", "OK")
    session.screenshot(window, "about_window")
    check_centred(program.x, window, program.x.outer_size(window), "the about window")
    texts = [line for line in read_as_lines(node) for line in line]
    for caption in ("大好評！文字数カウンター", "はるなみ", "Ver2.3",
                    "オンライン版はるなみもあります。"):
        check(caption in texts, f"the about window does not show {caption!r}: {texts}")
    program.x.key("Return")
    program.wait_until_closed("about")
    program.wait_for_focus("push button", "すべて")


def clipboard_question_shows_its_title(session):
    """A text copied with Ctrl+C comes back exactly (a no-break space included) through the X
    clipboard and "クリップボード", after its question, whose title the window manager shows
    whole."""
    copied = "春の海\u00a0ひねもす\nのたりかな"
    program = session.launch()
    type_into_text_area(program, copied)
    program.x.key("ctrl+a", "ctrl+c", "ctrl+End")
    program.x.type("。")
    wait_for_value(program.text, copied + "。", 5, "the text with one more character")

    title = "クリップボードの内容をテキストエリアに貼り付けます。"
    program.click("クリップボード")
    window, node, prompt = program.message(title)
    check_equal(prompt, "テキストボックス内のデータとクリップボードの内容は違います。\r\n"
                        "そのため現在の文章は失われてしまいます｡", "the question's prompt")
    program.x.mousemove(0, 0)  # nothing hovered in the title bar
    wait_until(lambda: program.x.focused_window() == window, 5, "the question to be active")
    session.screenshot(window, "clipboard_question")
    shown = wait_until(lambda: title_bar.title_width(program.x, window), 5, "the title drawn")
    whole = title_bar.whole_title_width(program.x, title)
    wait_until(lambda: program.x.focused_window() == window, 5, "the question to be active again")
    check(shown >= whole - 1,
          f"the title covers {shown} px of the question's title bar, whole it covers {whole} px")

    program.press_button(window, node, "OK")
    program.wait_until_closed(title)
    wait_for_value(program.text, copied, 5, "the text taken from the clipboard")
    wait_for_value(program.count, exclusion_count(copied), 5, "the count of that text")


CASES = {
    "typing_and_detail_window": typing_and_detail_window,
    "typing_and_detail_window_with_a_window_manager": typing_and_detail_window,
    "save_through_dialog": save_through_dialog,
    "open_code_page_932_file": open_code_page_932_file,
    "utf8_file_from_the_command_line": utf8_file_from_the_command_line,
    "file_dropped_from_another_program": file_dropped_from_another_program,
    "settings_survive_a_restart": settings_survive_a_restart,
    "settings_survive_a_restart_with_a_window_manager": settings_survive_a_restart,
    "read_only_file_is_not_overwritten": read_only_file_is_not_overwritten,
    "edit_commands_and_the_clipboard": edit_commands_and_the_clipboard,
    "controls_named_for_a_screen_reader": controls_named_for_a_screen_reader,
    "about_window": about_window,
    "about_window_with_a_window_manager": about_window,
    "clipboard_question_shows_its_title_with_a_window_manager": clipboard_question_shows_its_title,
}
