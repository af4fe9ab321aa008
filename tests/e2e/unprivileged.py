"""Runs a case as an unprivileged user when the suite runs as root, as CI does.

Some programs a case needs refuse root: Mozc's server exits at once when its effective user is
root. Such a case runs whole, X server and buses included, as one unprivileged user with a
fresh HOME: the buses admit their own user only, so the test side cannot stay root either. The
root side installs the program where that user can read it, hands over a copy of the suite and
of the sanitizer suppressions, runs the case there and brings its artifacts back.
"""

import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile
import time

SUITE = os.path.dirname(os.path.abspath(__file__))
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


def needed():
    return os.geteuid() == 0


def user():
    """(uid, gid) of the user that such cases run as: nobody, as every Debian system has it."""
    try:
        entry = pwd.getpwnam("nobody")
    except KeyError:
        raise AssertionError("no user 'nobody' to run the case as: the input method refuses "
                             "root") from None
    return entry.pw_uid, entry.pw_gid


def rerun(arguments, install, timeout=100):
    """Runs this suite's case `arguments.case` as the unprivileged user; gives its exit code.
    `install(prefix)` installs the program under `prefix` and gives its path."""
    uid, gid = user()
    room = tempfile.mkdtemp(prefix="harunami-e2e-user-")
    try:
        executable = install(os.path.join(room, "prefix"))
        suite = os.path.join(room, "e2e")
        shutil.copytree(SUITE, suite, ignore=shutil.ignore_patterns("__pycache__"))
        # The designed layout, beside the suite as in the source tree.
        os.makedirs(os.path.join(room, "data"))
        shutil.copy(os.path.join(SUITE, os.pardir, "data", "designed_layout.tsv"),
                    os.path.join(room, "data"))
        artifacts = os.path.join(room, "artifacts")
        os.makedirs(artifacts)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
               "HOME": room, "TMPDIR": room}
        for name in SANITIZER_OPTIONS:
            if name in os.environ:
                env[name] = _with_readable_suppressions(os.environ[name], room)
        for folder, _, files in os.walk(room):
            for name in [folder, *(os.path.join(folder, file) for file in files)]:
                os.chown(name, uid, gid, follow_symlinks=False)
        print(f"running as uid {uid} with HOME {room}", flush=True)
        command = ["/usr/bin/python3", os.path.join(suite, "harunami_e2e.py"),
                   "--case", arguments.case, "--program", executable,
                   "--artifacts", artifacts]
        try:
            code = subprocess.run(command, env=env, cwd=room, user=uid, group=gid,
                                  extra_groups=[], timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            print(f"the case did not end within {timeout} s")
            code = 1
        _end_processes_living_in(room)
        for name in os.listdir(artifacts):
            shutil.copy(os.path.join(artifacts, name), arguments.artifacts)
        return code
    finally:
        _end_processes_living_in(room)
        shutil.rmtree(room, ignore_errors=True)


def _with_readable_suppressions(options, room):
    # The unprivileged user may not reach the source tree: the file goes along with the case.
    def copy(match):
        return match.group(1) + shutil.copy(match.group(2), room)
    return re.sub(r"((?:^|:)suppressions=)([^:]+)", copy, options)


def processes_living_in(folder):
    """The processes whose HOME lies in `folder`: the ones a case started, those that detached
    from it included."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as file:
                variables = file.read().split(b"\0")
            with open(f"/proc/{entry}/stat", "rb") as file:
                state = file.read().rsplit(b")", 1)[1].split()[0]
        except OSError:  # gone, or another user's
            continue
        homes = [v[5:].decode(errors="replace") for v in variables if v.startswith(b"HOME=")]
        if state != b"Z" and homes and (homes[0] + "/").startswith(folder.rstrip("/") + "/"):
            found.append(int(entry))
    return found


def end_processes(pids, timeout=5):
    """Ends each process by its id: SIGTERM, then SIGKILL what is left after `timeout` s."""
    for signal_number in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, signal_number)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pids = [pid for pid in pids if _alive(pid)]
            if not pids:
                return
            time.sleep(0.05)


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as file:
            return file.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


def _end_processes_living_in(room):
    end_processes(processes_living_in(room))
