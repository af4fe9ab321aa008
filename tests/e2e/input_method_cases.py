"""The cases that type through the real input method, IBus with Mozc, as a Japanese writer does:
romaji composed, converted and committed, and text converted again (reconversion)."""

import os
import subprocess

import input_method
from cases import check, check_equal, check_file_bytes, exclusion_count, file_dialog
from waiting import wait_for_value, wait_until

TEXT = "日本語\n　かなかな\n"


def start_typing(session):
    """The program with the input method on, the keyboard focus in the text area."""
    program = session.launch()
    program.click("RichTextBox1")
    program.wait_for_focus("text", "テキストエリア")
    return program


def text_area(program):
    return program.frame.find("text", "テキストエリア")


def selection(program):
    """The text area's selection as the screen reader reads it: (start, end) in UTF-16 units."""
    node = text_area(program).accessible
    node.clear_cache()
    text = node.queryText()
    return text.getSelection(0) if text.getNSelections() > 0 else None


def picture(program):
    """The text area's pixels: a composition shows there while it is no text yet."""
    x, y, width, height = text_area(program).extents()
    return subprocess.run(
        ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8",
         "rgb:-"], env=program.desktop.env, capture_output=True, timeout=30, check=True).stdout


def wait_until_shown(program, before, what):
    """Waits for the text area to look different from `before`; gives how it looks now."""
    def changed():
        now = picture(program)
        return now if now != before else None
    return wait_until(changed, 10, what)


def check_text_and_count(program, text, what):
    wait_for_value(program.text, text, 10, f"the text {what}")
    wait_for_value(program.count, exclusion_count(text), 5, f"the count {what}")


def input_method_typing(session):
    """Romaji typed through Mozc: the composition shows in the text area but is no text and no
    count until Return commits it; the conversion gives 日本語, and the Return that commits adds
    no line break, while the next one does."""
    with input_method.started(session.desktop):
        program = start_typing(session)
        empty = picture(program)
        program.x.type("nihongo")
        reading = wait_until_shown(program, empty, "the composition にほんご in the text area")
        check_text_and_count(program, "", "while composing")
        program.x.key("space")
        wait_until_shown(program, reading, "the conversion 日本語 in the text area")
        session.screenshot(program.window, "input_method_converting")
        check_text_and_count(program, "", "while converting")
        program.x.key("Return")
        check_text_and_count(program, "日本語", "after the commit")
        program.x.key("Return")
        check_text_and_count(program, "日本語\n", "after a Return with nothing composed")


def input_method_click_ends_composition(session):
    """A click away from a composition ends it as Qt's editor ends it: the input method is told
    to commit, and the composition is text where it stood; the caret goes where the click was
    (below the text: its end), and what is typed next composes afresh there. With Mozc the
    reading comes twice, as in Qt's own editor: Qt's IBus module commits it, then IBus, told to
    reset, commits Mozc's composition once more."""
    with input_method.started(session.desktop):
        program = start_typing(session)
        empty = picture(program)
        program.x.type("nihongo")
        wait_until_shown(program, empty, "the composition にほんご in the text area")
        check_text_and_count(program, "", "while composing")
        program.click("RichTextBox1")
        check_text_and_count(program, "にほんご" * 2, "after a click away from the composition")
        program.x.type("ka")
        program.x.key("Return")
        check_text_and_count(program, "にほんご" * 2 + "か", "typed after the click")


def input_method_reconversion(session):
    """Text typed through Mozc, then converted again with Henkan: with nothing selected Mozc
    offers nothing and the text stays; a selection, made either way, is replaced by its
    composition and by nothing else; the candidate committed takes its place, and one undo
    brings back the text before."""
    with input_method.started(session.desktop):
        program = start_typing(session)
        # 日本語, a line break, a full-width space (Mozc's space in hiragana input), かなかな
        # committed as typed, a line break.
        program.x.type("nihongo")
        program.x.key("space", "Return", "Return", "space")
        program.x.type("kanakana")
        program.x.key("Return", "Return")
        check_text_and_count(program, TEXT, "typed through Mozc")

        # Nothing selected, the caret after 日本語. Shift+Home then selects 日本語 with the caret
        # at its start: once the screen reader sees that selection, Henkan has been handled.
        program.x.key("ctrl+Home", "End", "Henkan", "shift+Home")
        wait_for_value(lambda: selection(program), (0, 3), 10, "日本語 selected backwards")
        check_equal(program.text(), TEXT, "the text after Henkan with nothing selected")

        # The selection with the caret at its start: Mozc composes it over the selection.
        program.x.key("Henkan")
        check_text_and_count(program, TEXT[3:], "while 日本語 selected backwards is reconverted")
        program.x.key("Escape", "Escape")  # back to the reading, then the text as it was
        check_text_and_count(program, TEXT, "after the reconversion was cancelled")

        # The selection with the caret at its end: Mozc has the text area remove the three
        # characters before the caret. Qt's own editor removed the selection and three more.
        program.x.key("ctrl+Home", "shift+End")
        wait_for_value(lambda: selection(program), (0, 3), 10, "日本語 selected")
        program.x.key("Henkan")
        check_text_and_count(program, TEXT[3:], "while 日本語 is reconverted")
        session.screenshot(program.window, "input_method_reconverting")
        program.x.key("space", "Return")  # the next candidate, committed
        rest = TEXT[3:]

        def another_candidate_committed():
            text = program.text()
            return text if text.endswith(rest) and text not in (rest, TEXT) else None
        reconverted = wait_until(another_candidate_committed, 10,
                                 "another candidate for にほんご committed before the rest")
        print(f"reconverted: {reconverted[:-len(rest)]!r} in place of '日本語'", flush=True)
        check_text_and_count(program, reconverted, "after the commit")

        program.x.key("ctrl+z")
        check_text_and_count(program, TEXT, "after one undo")

        # After a character outside the BMP, which IBus counts as one and Qt as two units.
        program.x.key("ctrl+End")
        program.x.type("𠮷")
        program.x.type("kana")  # committed as typed, unconverted
        program.x.key("Return", "Left", "Left", "shift+Right", "shift+Right")
        after = TEXT + "𠮷かな"
        wait_for_value(program.text, after, 10, "the text typed after 𠮷")
        end = len(after.encode("utf-16-le")) // 2  # the screen reader counts UTF-16 units
        wait_for_value(lambda: selection(program), (end - 2, end), 10, "かな after 𠮷 selected")
        program.x.key("Henkan")
        check_text_and_count(program, TEXT + "𠮷", "while かな after 𠮷 is reconverted")
        program.x.key("Escape", "Escape")
        check_text_and_count(program, after, "after that reconversion was cancelled")


def input_method_wave_dash_saved(session):
    """"~" typed through Mozc is 〜 U+301C, the JIS form of the wave dash ("10ji~12ji" commits
    "１０じ〜１２じ"); saved through 保存 it is written as Windows writes that character, 81 60,
    with no question about "?"."""
    with input_method.started(session.desktop):
        program = start_typing(session)
        program.x.type("10ji~12ji")
        program.x.key("Return")
        typed = "１０じ\u301c１２じ"
        check_text_and_count(program, typed, "typed through Mozc")
        known = set(program.x.windows(program.process.pid))
        program.x.key("alt+f", "a")  # ファイル(&F), 保存(&A)
        title = program.x.window_name(file_dialog(program, known))
        # The name goes through Mozc too: "nami" composes なみ, Return commits it, and the next
        # Return saves.
        program.x.type("nami")
        program.x.key("Return", "Return")
        program.wait_until_closed(title)
        # Windows' code point of the same JIS character encodes to the bytes Windows writes.
        expected = "１０じ\uff5e１２じ\r\n".encode("cp932")
        check(b"\x81\x60" in expected, "the wave dash's bytes are 81 60")
        check_file_bytes(os.path.join(session.desktop.home, "なみ.txt"), expected)


def caret(program):
    """The caret's offset as the screen reader reads it, in UTF-16 units."""
    node = text_area(program).accessible
    node.clear_cache()
    return node.queryText().caretOffset


def text_between(program, start, end):
    """The text area's text from `start` to `end` in UTF-16 units, read by the screen reader
    without fetching the whole text."""
    node = text_area(program).accessible
    node.clear_cache()
    return node.queryText().getText(start, end)


def input_method_in_a_long_paragraph(session):
    """In one paragraph of a million characters (a pasted web page), Mozc composes, converts
    and reconverts at the paragraph's start and at its end as in a short text: told the whole
    paragraph around the caret, it would hand its server a message too long and compose
    nothing."""
    sentence = "彼女は窓の外を見ていた。"
    paragraph = sentence * (1_000_000 // len(sentence))
    path = os.path.join(session.desktop.home, "page.txt")
    with open(path, "w", encoding="utf-8") as prepared:
        prepared.write(paragraph)
    count = exclusion_count(paragraph)
    with input_method.started(session.desktop):
        program = session.launch(path)
        wait_for_value(program.count, count, 30, "the count of the opened paragraph")
        program.click("RichTextBox1")
        program.wait_for_focus("text", "テキストエリア")
        program.x.key("ctrl+Home")
        shown = picture(program)
        program.x.type("nihongo")
        reading = wait_until_shown(program, shown, "the composition にほんご at the start")
        check_equal(program.count(), count, "the count while composing")
        program.x.key("space")
        wait_until_shown(program, reading, "the conversion 日本語 at the start")
        program.x.key("Return")
        wait_for_value(program.count, count + 3, 10, "the count after the commit")
        check_equal(text_between(program, 0, 4), "日本語彼", "the paragraph's start")

        # 日本語 selected with the caret at its start, converted again and committed as another
        # candidate, which one undo takes back.
        program.x.key("shift+Home")
        wait_for_value(lambda: selection(program), (0, 3), 10, "日本語 selected backwards")
        program.x.key("Henkan")
        wait_for_value(program.count, count, 10, "the count while 日本語 is reconverted")
        program.x.key("space", "Return")

        def another_candidate_committed():
            start = text_between(program, 0, 8)
            candidate = start[:start.find(sentence[:3])]
            return candidate if candidate not in ("", "日本語") else None
        reconverted = wait_until(another_candidate_committed, 10,
                                 "another candidate for にほんご committed at the start")
        print(f"reconverted: {reconverted!r} in place of '日本語'", flush=True)
        wait_for_value(program.count, count + exclusion_count(reconverted), 10,
                       "the count after the reconversion")
        program.x.key("ctrl+z")
        wait_for_value(lambda: text_between(program, 0, 4), "日本語彼", 10,
                       "the start after one undo")

        # At the end of the paragraph, a million characters after the start.
        count += 3
        end = len(paragraph) + 3
        program.x.key("ctrl+End")
        wait_for_value(lambda: caret(program), end, 10, "the caret at the end")
        shown = picture(program)
        program.x.type("nihongo")
        reading = wait_until_shown(program, shown, "the composition にほんご at the end")
        program.x.key("space")
        wait_until_shown(program, reading, "the conversion 日本語 at the end")
        program.x.key("Return")
        # Mozc has learnt the candidate chosen at the start and may offer it first now.
        length = wait_until(lambda: program.count() - count, 10, "the commit at the end")
        converted = text_between(program, end, end + length)
        check_equal(text_between(program, end - 1, end), "。", "the paragraph's end")
        check(converted != "にほんご" and not converted.isascii(),
              f"にほんご converted at the end: {converted!r}")

        # That candidate selected with the caret at its end, converted again: Mozc has the
        # characters before the caret removed; cancelled, they come back.
        program.x.key(*["shift+Left"] * length)
        wait_for_value(lambda: selection(program), (end, end + length), 10,
                       f"{converted} at the end selected")
        program.x.key("Henkan")
        wait_for_value(program.count, count, 10, f"the count while {converted} is reconverted")
        program.x.key("Escape", "Escape")
        wait_for_value(lambda: text_between(program, end - 1, end + length), "。" + converted, 10,
                       "the end after the reconversion was cancelled")


CASES = {
    "input_method_typing": input_method_typing,
    "input_method_reconversion": input_method_reconversion,
    "input_method_wave_dash_saved": input_method_wave_dash_saved,
    "input_method_in_a_long_paragraph": input_method_in_a_long_paragraph,
    "input_method_click_ends_composition": input_method_click_ends_composition,
}
