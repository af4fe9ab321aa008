"""A private desktop for one test case: an X server, a session bus and the accessibility bus.

Nothing of the machine's own session is used: the X server is a fresh Xvfb on a free display,
the session bus a dbus-daemon of our own, and HOME/XDG_CONFIG_HOME point into a fresh folder.
Unless a case asks for a window manager, none runs: no window gets a frame, and the keyboard
focus goes only where the program or the test puts it.
"""

import os
import shutil
import signal
import subprocess
import tempfile

from waiting import wait_until

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024


class Desktop:
    def __init__(self, root, window_manager=False):
        self.root = root
        self.window_manager = window_manager
        self.home = os.path.join(root, "home")
        self.config = os.path.join(self.home, ".config")
        os.makedirs(self.config)
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        self._processes = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            # An installed UTF-8 locale: xdotool matches UTF-8 titles only under one. The program
            # speaks Japanese whatever the locale.
            "LANG": "C.UTF-8",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        }
        # An instrumented build's sanitizer settings reach the program too.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self._start_x_server()
        self._start_session_bus()
        self._start_accessibility_bus()
        if window_manager:
            self._start_window_manager()
        # The screen reader side (pyatspi) reads its buses from this process's environment.
        os.environ.update(self.env)

    def _spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, start_new_session=True, **kwargs)
        self._processes.append(process)
        return process

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        self._spawn(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display

    def _start_session_bus(self):
        daemon = self._spawn(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = daemon.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        # Qt joins the accessibility bus only when org.a11y.Bus already runs on the session bus
        # (a desktop session starts it at log-in): ask for its address, which launches it.
        def address_known():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=10)
            return result.returncode == 0 and "unix:" in result.stdout

        wait_until(address_known, 10, "the accessibility bus to start")

    def _start_window_manager(self):
        # Openbox: frames, focus on mapping and back to the parent when a dialog closes, and
        # _NET_FRAME_EXTENTS, as the desktops that writers use have them.
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)

        def managing():
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    env=self.env, capture_output=True, text=True, timeout=10)
            return "window id" in result.stdout

        wait_until(managing, 10, "the window manager to start")

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self._processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # The bus launcher and registry are children of the session bus; killing the bus's
        # process group above ends them too.


def make_desktop(window_manager=False):
    root = tempfile.mkdtemp(prefix="harunami-e2e-")
    return Desktop(root, window_manager), root


def remove_tree(root):
    shutil.rmtree(root, ignore_errors=True)
