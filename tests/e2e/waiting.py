"""Bounded polling: every wait in the suite names what it waits for and gives up in time."""

import time


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout, what, interval=0.05):
    """Polls `condition` until it returns a true value, which is returned; fails after `timeout`
    seconds. Errors raised by the condition count as "not yet" until the deadline."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # not ready yet: a window or object not there
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise WaitTimeout(f"gave up after {timeout} s waiting for {what}{detail}")
        time.sleep(interval)


def wait_for_value(read, expected, timeout, what):
    """Polls `read` until it gives `expected`; fails naming the last value it gave."""
    last = []

    def matches():
        last[:] = [read()]
        return last[0] == expected

    try:
        wait_until(matches, timeout, what)
    except WaitTimeout as error:
        seen = repr(last[0]) if last else "nothing"
        raise WaitTimeout(f"{error}: expected {expected!r}, last read {seen}") from None
