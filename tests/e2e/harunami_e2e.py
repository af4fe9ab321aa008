#!/usr/bin/python3
"""Runs one end-to-end case of the installed program on a private X server.

    harunami_e2e.py --case NAME --build-dir DIR --cmake CMAKE --artifacts DIR
    harunami_e2e.py --case NAME --program INSTALLED_BINARY --artifacts DIR

The case installs the build into a fresh prefix (or takes the installed program given), starts
the program there under Xvfb with a private HOME and session bus, drives it with xdotool and
checks it through files, screenshots and AT-SPI. Screenshots go to the artifacts folder; so
does the program's output on failure. A case named input_method_* types through IBus and Mozc,
which refuse root: run as root, it runs as an unprivileged user (see unprivileged.py).
"""

import argparse
import os
import sys
import traceback

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import unprivileged  # noqa: E402
from desktop import make_desktop, remove_tree  # noqa: E402


class Session:
    """One case's desktop, installed program and artifacts."""

    def __init__(self, desktop, executable, artifacts, case, build_dir):
        self.desktop = desktop
        self.executable = executable
        self.build_dir = build_dir  # for the test programs built beside the program
        self.artifacts = artifacts
        self.case = case
        self.log_path = os.path.join(artifacts, f"{case}.log")
        self.programs = []

    def launch(self, *arguments):
        from program import Program

        program = Program(self.desktop, self.executable, self.log_path)
        self.programs.append(program)
        return program.start(arguments)

    def screenshot(self, window, name):
        import screenshots

        if self.desktop.window_manager:
            name += "_with_a_window_manager"
        return screenshots.take(self.desktop.env, window, self.artifacts, name)

    def close(self):
        for program in self.programs:
            program.stop()


def installer(arguments):
    """Installs the build into the prefix it is given; gives the installed program's path."""
    def install_into(prefix):
        from program import install

        return install(arguments.cmake, arguments.build_dir, prefix)
    return install_into


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--case", required=True)
    parser.add_argument("--build-dir")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--program", help="an installed program to run instead of the build")
    parser.add_argument("--artifacts", required=True)
    arguments = parser.parse_args()
    if (arguments.build_dir is None) == (arguments.program is None):
        parser.error("give either --build-dir or --program")

    os.makedirs(arguments.artifacts, exist_ok=True)
    log_path = os.path.join(arguments.artifacts, f"{arguments.case}.log")
    for stale in (log_path, os.path.join(arguments.artifacts, f"failed_{arguments.case}.png")):
        if os.path.exists(stale):
            os.remove(stale)
    if arguments.case.startswith("input_method_") and unprivileged.needed():
        return unprivileged.rerun(arguments, installer(arguments))
    desktop, root = make_desktop(window_manager=arguments.case.endswith("_with_a_window_manager"))
    session = None
    try:
        # Imported once the desktop's buses are in the environment: libatspi reads them once.
        import cases
        import input_method_cases
        import recovery_cases

        executable = arguments.program or installer(arguments)(os.path.join(root, "prefix"))
        session = Session(desktop, executable, arguments.artifacts, arguments.case,
                          arguments.build_dir)
        case = {**cases.CASES, **input_method_cases.CASES, **recovery_cases.CASES}[arguments.case]
        print(f"case {arguments.case}: {' '.join(case.__doc__.split())}", flush=True)
        case(session)
    except Exception:
        traceback.print_exc()
        try:
            import screenshots

            screenshots.take_screen(desktop.env, arguments.artifacts,
                                    f"failed_{arguments.case}")
        except Exception as error:
            print(f"no screenshot of the failure: {error}")
        if os.path.exists(log_path):
            with open(log_path, encoding="utf-8", errors="replace") as log:
                print("program output:\n" + log.read()[-4000:])
        print(f"FAILED {arguments.case}")
        return 1
    finally:
        if session is not None:
            session.close()
        desktop.close()
        remove_tree(root)
    print(f"PASSED {arguments.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
