"""Real X input and window facts through xdotool, as a person's keyboard and mouse give them."""

import subprocess

from waiting import wait_until


class XInput:
    def __init__(self, env):
        self.env = env

    def _run(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    # Keyboard -----------------------------------------------------------------------------

    def type(self, text, delay_ms=12):
        """Types `text` key by key, pressing Return for every line break, as a keyboard that has
        a key for each of its characters would. Kana, kanji and U+3000 get such keys first
        (see _add_keys)."""
        self._add_keys(text)
        for number, line in enumerate(text.split("\n")):
            if number > 0:
                self.key("Return")
            if line:
                self._run("type", "--delay", str(delay_ms), "--", line)

    def _add_keys(self, text):
        # xdotool types a character missing from the keymap by remapping a spare keycode just
        # before each press; a program that reads the changed keymap a moment late then sees a
        # different character or none. Giving every such character a keycode of its own, once,
        # before typing makes each press unambiguous, as on a keyboard with a Japanese layout.
        table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True,
                               text=True, timeout=10, check=True).stdout
        mapped = set()
        free = []
        for line in table.splitlines():
            head, _, syms = line.partition("=")
            keycode = int(head.split()[1])
            if syms.split():
                mapped.update(syms.split())
            elif keycode > 8:
                free.append(keycode)
        wanted = sorted({f"U{ord(c):04X}" for c in text if ord(c) > 0x7E} - mapped)
        if len(wanted) > len(free):
            raise RuntimeError(f"no spare keycodes for {len(wanted)} characters")
        expressions = []
        for keycode, keysym in zip(free, wanted):
            expressions += ["-e", f"keycode {keycode} = {keysym} {keysym}"]
        if expressions:
            subprocess.run(["xmodmap", *expressions], env=self.env, timeout=10, check=True)

    def key(self, *keys):
        self._run("key", "--delay", "40", *keys)

    # Mouse ---------------------------------------------------------------------------------

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) pixels inside `window`."""
        self._run("mousemove", "--window", str(window), str(x), str(y), "click", str(button))

    def mousemove(self, x, y):
        """Moves the pointer to (x, y) on the screen."""
        self._run("mousemove", str(x), str(y))

    def drag(self, window, x, y, to_x, to_y, steps=12):
        """Presses the left button at (x, y) pixels inside `window`, moves the pointer in steps to
        (to_x, to_y) on the screen, as a hand does, and releases the button there."""
        self._run("mousemove", "--window", str(window), str(x), str(y), "mousedown", "1")
        location = dict(field.split(":") for field in self._run("getmouselocation").split())
        from_x, from_y = int(location["x"]), int(location["y"])
        for step in range(1, steps + 1):
            self._run("mousemove", str(from_x + (to_x - from_x) * step // steps),
                      str(from_y + (to_y - from_y) * step // steps), "sleep", "0.05")
        self._run("sleep", "0.3", "mouseup", "1")

    # Windows -------------------------------------------------------------------------------

    def windows(self, pid, name=None):
        args = ["search", "--all", "--onlyvisible", "--pid", str(pid)]
        args += ["--name", name] if name is not None else ["--name", "."]
        return [int(line) for line in self._run(*args, check=False).split()]

    def windows_named(self, name):
        """Visible windows of any program whose title matches the regular expression."""
        found = self._run("search", "--onlyvisible", "--name", name, check=False)
        return [int(line) for line in found.split()]

    def wait_for_window(self, pid, name, timeout=15):
        """The first visible window of `pid` whose title matches the regular expression."""
        found = wait_until(lambda: self.windows(pid, name), timeout,
                           f"a window titled /{name}/")
        return found[0]

    def wait_until_gone(self, pid, name, timeout=10):
        wait_until(lambda: not self.windows(pid, name), timeout,
                   f"the window titled /{name}/ to close")

    def window_name(self, window):
        return self._run("getwindowname", str(window)).rstrip("\n")

    def geometry(self, window):
        """(x, y, width, height) of `window` on the screen."""
        values = {}
        for line in self._run("getwindowgeometry", "--shell", str(window)).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def position(self, window):
        """Where `window` itself (inside any frame) has its top-left corner on the screen.
        xdotool's geometry adds the frame's left and top once more under a window manager;
        xwininfo does not."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env,
                                capture_output=True, text=True, timeout=10, check=True)
        values = {}
        for line in result.stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame a window manager draws around `window`;
        zeros where none does."""
        result = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                                env=self.env, capture_output=True, text=True, timeout=10)
        _, found, values = result.stdout.partition("=")
        if not found:
            return 0, 0, 0, 0
        return tuple(int(value) for value in values.split(","))

    def outer_size(self, window):
        """The size of `window` with its frame, as the writer sees it on the screen."""
        _, _, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return width + left + right, height + top + bottom

    def focus(self, window):
        # No window manager: nothing gives a new window the keyboard focus but the program
        # itself, so tests that need it hand it over the way a window manager would.
        self._run("windowfocus", "--sync", str(window))

    def activate(self, window):
        """Asks the window manager to activate `window`, as a click on it would."""
        self._run("windowactivate", "--sync", str(window))

    def refocus(self, window):
        """Moves the focus away to the root window and back to `window`: the window then hears
        of its focus again even where X already had it there."""
        root = self._run("search", "--maxdepth", "0", "--name", "").split()[0]
        self._run("windowfocus", "--sync", root)
        self.focus(window)

    def resize(self, window, width, height):
        self._run("windowsize", "--sync", str(window), str(width), str(height))

    def focused_window(self):
        return int(self._run("getwindowfocus", "-f").strip())
