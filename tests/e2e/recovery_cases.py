"""The cases of the recovery copy: a text that no file holds survives a kill of the program and
comes back at the next start after a question; a normal end leaves nothing to offer."""

import glob
import os
import time

from cases import CAUTION_TITLE, answer_message, check, check_equal, type_into_text_area
from waiting import WaitTimeout, wait_for_value, wait_until

RESTORE_PROMPT = "前回の実行で保存されなかったテキストが残っています。\r\n復元しますか？"
QUIT_PROMPT = "終了します。\r\n保存されていないデータはすべて失われます。"
# Japanese with a surrogate pair, a no-break space and a line break.
DRAFT = "𠮷野家の\u00a0牛丼\n二行目"


def state_folder(session):
    return os.path.join(session.desktop.home, ".local", "state", "harunami")


def files(session, pattern):
    return glob.glob(os.path.join(state_folder(session), pattern))


def wait_for_copy(session, what):
    return wait_until(lambda: files(session, "*.copy"), 10, what)[0]


def caret_and_selection(program):
    return program.frame.find("text", "テキストエリア").caret_and_selection()


def check_no_question(session, program):
    """No question box comes up within a few seconds of the start."""
    try:
        program.x.wait_for_window(program.process.pid, f"^{CAUTION_TITLE}$", 3)
    except (WaitTimeout, AssertionError):
        return
    raise AssertionError("a start after a normal end asks about a recovery copy")


def restored_after_a_kill(session):
    """A typed and pasted text, with its selection and title, comes back after kill -9 and OK;
    after Cancel it is gone for good; after a normal Quit nothing is asked."""
    program = session.launch()
    type_into_text_area(program, DRAFT)
    # A paste: the first line copied and pasted at the end.
    program.x.key("ctrl+Home", "shift+End", "ctrl+c", "ctrl+End", "ctrl+v", "shift+Left",
                  "shift+Left")
    expected = DRAFT + DRAFT.split("\n")[0]
    wait_for_value(program.text, expected, 5, "the text after the paste")
    kept = caret_and_selection(program)
    title = program.x.window_name(program.window)
    wait_for_copy(session, "the recovery copy after typing paused")
    program.process.kill()
    program.process.wait()

    again = session.launch()
    session.screenshot(again.dialog(CAUTION_TITLE)[0], "recovery_question")
    answer_message(again, CAUTION_TITLE, RESTORE_PROMPT)
    wait_for_value(again.text, expected, 5, "the restored text")
    check_equal(caret_and_selection(again), kept, "the restored caret and selection")
    check_equal(again.x.window_name(again.window), title, "the restored title")
    again.process.kill()
    again.process.wait()

    # Cancel: the copy goes, and a later start asks nothing.
    third = session.launch()
    answer_message(third, CAUTION_TITLE, RESTORE_PROMPT, button="キャンセル")
    check_equal(third.text(), "", "the text after Cancel")
    check_equal(files(session, "*.copy"), [], "recovery copies after Cancel")
    type_into_text_area(third, "終わる")
    wait_for_copy(session, "this run's copy")
    third.x.key("ctrl+q")
    answer_message(third, CAUTION_TITLE, QUIT_PROMPT, main_stays=False)
    check_equal(third.wait_for_exit(), 0, "the exit status after Quit")
    check_equal(files(session, "*.copy"), [], "recovery copies after Quit")

    fourth = session.launch()
    check_no_question(session, fourth)
    check_equal(fourth.text(), "", "the text at a start after Quit")


def grow_text(program, doublings):
    """Doubles the text by copy and paste, quicker than the pause after which a copy is written."""
    for _ in range(doublings):
        program.x.key("ctrl+a", "ctrl+c", "ctrl+End", "ctrl+v")


def killed_in_the_middle_of_a_write(session):
    """A kill while a large copy is being written, as a power cut would, leaves the previous
    copy whole: the next start offers that one."""
    for attempt in range(3):
        program = session.launch()
        if files(session, "*.copy"):
            answer_message(program, CAUTION_TITLE, RESTORE_PROMPT, button="キャンセル")
        type_into_text_area(program, "前の版")
        previous_path = wait_for_copy(session, "the copy of the short text")
        with open(previous_path, "rb") as copy:
            previous = copy.read()
        grow_text(program, 21)  # about three million characters
        deadline = time.monotonic() + 60
        while not files(session, "*.part") and time.monotonic() < deadline:
            time.sleep(0.0005)
        program.process.kill()
        program.process.wait()
        check(time.monotonic() < deadline, "the large copy was never written")
        if not files(session, "*.part"):
            print(f"attempt {attempt + 1}: the write finished before the kill; again", flush=True)
            continue
        with open(previous_path, "rb") as copy:
            check(copy.read() == previous, "the previous copy changed during the cut-short write")
        again = session.launch()
        answer_message(again, CAUTION_TITLE, RESTORE_PROMPT)
        wait_for_value(again.text, "前の版", 10, "the previous copy's text")
        check_equal(files(session, "*.part"), [], "part files after the start")
        return
    raise AssertionError("three kills in a row missed the write of the large copy")


CASES = {
    "recovery_copy_restored_after_a_kill": restored_after_a_kill,
    "recovery_copy_survives_a_write_cut_short": killed_in_the_middle_of_a_write,
}
