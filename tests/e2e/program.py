"""The installed program, started on a private desktop and driven from outside."""

import os
import subprocess

import layout
import screen_reader
from waiting import wait_until
from x_input import XInput

MAIN_TITLE = "文字数カウンターはるなみ"
APPLICATION_NAME = "harunami"


def install(cmake, build_dir, prefix):
    """Installs the built program into `prefix` the way a packager would; returns the binary."""
    subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], check=True,
                   capture_output=True, timeout=120)
    executable = os.path.join(prefix, "bin", "harunami")
    if not os.access(executable, os.X_OK):
        raise AssertionError(f"cmake --install put no program at {executable}")
    return executable


class Program:
    def __init__(self, desktop, executable, log_path):
        self.desktop = desktop
        self.executable = executable
        self.log_path = log_path
        self.x = XInput(desktop.env)
        self.process = None

    def start(self, arguments=()):
        log = open(self.log_path, "a", encoding="utf-8")
        self.process = subprocess.Popen([self.executable, *arguments], env=self.desktop.env,
                                        cwd=self.desktop.home, stdout=log,
                                        stderr=subprocess.STDOUT)
        log.close()
        # A file named on the command line may be in the title by the time the window is seen.
        self.window = self.x.wait_for_window(self.process.pid, f"{MAIN_TITLE}$")
        if not self.desktop.window_manager:
            # A window manager gives a new window the keyboard focus; without one, X does not.
            self.x.focus(self.window)
        self.app = screen_reader.application(APPLICATION_NAME)
        self.frame = wait_until(
            lambda: next((n for n in self.app.children() if n.role == "frame"), None), 10,
            "the main window on the accessibility bus")
        return self

    # Where things are ---------------------------------------------------------------------

    def client_origin(self):
        """The client area's top-left corner on the screen: below the menu bar."""
        x, y, _, height = self.frame.find("menu bar").extents()
        return x, y + height

    def click(self, control, button=1):
        """Clicks the middle of a main-window control where the design puts it."""
        menu_x, menu_y, _, menu_height = self.frame.find("menu bar").extents()
        frame_x, frame_y, _, _ = self.frame.extents()
        centre_x, centre_y = layout.pixel_centre(control)
        self.x.click(self.window, menu_x - frame_x + centre_x,
                     menu_y + menu_height - frame_y + centre_y, button)

    def click_in(self, window, window_node, node):
        """Clicks the middle of `node`, which the screen reader places inside the X window
        `window` whose accessible object is `window_node`. Offsets inside the window hold even
        while a window manager still moves it."""
        x, y = node.centre()
        window_x, window_y, _, _ = window_node.extents()
        self.x.click(window, x - window_x, y - window_y)

    # The program's windows and what they say ----------------------------------------------

    def control(self, role, name):
        return self.frame.find(role, name)

    def count_label(self):
        """The count display: the label that "総文字数" labels."""
        return self.frame.find("label", self.count_label_name())

    def count_label_name(self):
        caption = self.frame.find("label", "総文字数")
        targets = caption.related("label for")
        if len(targets) != 1:
            raise AssertionError(f"総文字数 labels {len(targets)} objects")
        return targets[0].name

    def count(self):
        figure = self.count_label_name()
        if not figure.isdigit():
            raise AssertionError(f"the count display reads {figure!r}")
        return int(figure)

    def text(self):
        return self.frame.find("text", "テキストエリア").text

    def dialog(self, title, timeout=10):
        """A window of the program with `title`, once X shows it and the screen reader knows it:
        (X window id, accessible node)."""
        window = self.x.wait_for_window(self.process.pid, f"^{title}$", timeout)
        node = screen_reader.window(self.app, title, timeout)
        return window, node

    def message(self, title, timeout=10):
        """A message box: (X window, accessible node, its prompt as the screen reader reads it)."""
        window, node = self.dialog(title, timeout)
        prompt = "\n".join(label.name for label in node.find_all("label") if label.name)
        return window, node, prompt

    def wait_until_closed(self, title, timeout=10, main_stays=True):
        """Waits for the window `title` to go, then gives the main window the keyboard focus
        back. A window manager does that when a dialog closes; without one X leaves the focus
        on no window, and the main window takes keys only while the pointer is over it."""
        self.x.wait_until_gone(self.process.pid, f"^{title}$", timeout)
        if not main_stays or self.desktop.window_manager:
            return
        others = set(self.x.windows(self.process.pid)) - {self.window}
        if self.x.focused_window() not in others:  # unless a new dialog has it already
            self.x.refocus(self.window)

    def press_button(self, window, node, caption):
        """Clicks the button `caption` of a dialog where the screen reader says it is."""
        self.click_in(window, node, node.find("push button", caption))

    def focused(self):
        return screen_reader.focused(self.app)

    def wait_for_focus(self, role, name, timeout=5):
        def on_it():
            node = self.focused()
            return node is not None and node.role == role and node.name == name
        try:
            wait_until(on_it, timeout, f"the keyboard focus on {role} {name!r}")
        except AssertionError as error:
            holder = self.focused()
            raise AssertionError(f"{error}; it is on {holder.describe() if holder else 'nothing'}"
                                 f" (X focus: window {self.x.focused_window()})") from None

    # Ending -------------------------------------------------------------------------------

    def wait_for_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program still runs {timeout} s later") from None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
