"""IBus with Mozc on a case's private desktop: the Japanese input method a writer types with.

The daemon runs without a panel and with IBus's in-memory configuration, so that no dconf and
no desktop session are needed; Mozc starts in hiragana input (active_on_launch). Mozc's server
refuses root: the case must run as an unprivileged user (harunami_e2e.py sees to it).
Whatever keeps the input method from starting fails the case with the reason.
"""

import contextlib
import os
import shutil
import subprocess

import unprivileged
from waiting import WaitTimeout, wait_until

ENGINE = "mozc-jp"
MEMCONF_PLACES = ("/usr/libexec/ibus-memconf", "/usr/lib/ibus/ibus-memconf")
MOZC_COMPONENT = "/usr/share/ibus/component/mozc.xml"

MOZC_CONFIG = """engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
"""


class InputMethodDidNotStart(AssertionError):
    pass


@contextlib.contextmanager
def started(desktop):
    """IBus and Mozc running for programs started on `desktop` after this, which get
    QT_IM_MODULE=ibus; ended with every process they started, Mozc's detached server too."""
    log_path = os.path.join(desktop.root, "ibus.log")
    try:
        try:
            _start(desktop, log_path)
        except WaitTimeout as error:
            raise InputMethodDidNotStart(f"{error}\nIBus said:\n{_tail(log_path)}") from None
        yield
    finally:
        # The daemon, the engine and the configuration go with the desktop's process groups;
        # mozc_server and the candidate window detach from them: all run with the desktop's HOME.
        unprivileged.end_processes(
            [pid for pid in unprivileged.processes_living_in(desktop.home)
             if _program(pid) in ("mozc_server", "mozc_renderer")])


def _start(desktop, log_path):
    if os.geteuid() == 0:
        raise InputMethodDidNotStart("Mozc's server refuses to run as root")
    memconf = next((place for place in MEMCONF_PLACES if os.access(place, os.X_OK)), None)
    missing = [name for name, found in (("ibus-daemon", shutil.which("ibus-daemon")),
                                        ("ibus-memconf", memconf),
                                        ("ibus-mozc", os.path.exists(MOZC_COMPONENT))) if not found]
    if missing:
        raise InputMethodDidNotStart(f"not installed: {', '.join(missing)} "
                                     "(./scripts/setup --tests installs them)")
    mozc_config = os.path.join(desktop.config, "mozc")
    os.makedirs(mozc_config, exist_ok=True)
    with open(os.path.join(mozc_config, "ibus_config.textproto"), "w", encoding="utf-8") as file:
        file.write(MOZC_CONFIG)

    with open(log_path, "w", encoding="utf-8") as log:
        daemon = desktop._spawn(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                 f"--config={memconf}", "--verbose"],
                                stdout=log, stderr=subprocess.STDOUT)

    def address():
        if daemon.poll() is not None:
            raise InputMethodDidNotStart(f"ibus-daemon exited with {daemon.returncode}\n"
                                         f"IBus said:\n{_tail(log_path)}")
        found = _ibus(desktop, "address")
        return found if found.startswith("unix:") else None

    desktop.env["IBUS_ADDRESS"] = wait_until(address, 15, "ibus-daemon's address")
    # "ibus engine NAME" may exit 1 although the engine was set: the engine is read back.
    def engine_set():
        _ibus(desktop, "engine", ENGINE)
        return _ibus(desktop, "engine") == ENGINE

    wait_until(engine_set, 15, f"IBus to use {ENGINE}", interval=0.2)
    desktop.env["QT_IM_MODULE"] = "ibus"


def _ibus(desktop, *args):
    result = subprocess.run(["ibus", *args], env=desktop.env, capture_output=True, text=True,
                            timeout=15)
    return result.stdout.strip()


def _program(pid):
    try:
        return os.path.basename(os.readlink(f"/proc/{pid}/exe"))
    except OSError:
        return None


def _tail(path, size=3000):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return file.read()[-size:]
    except OSError as error:
        return f"(no log: {error})"
