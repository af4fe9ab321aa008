"""What a window manager shows of a window's title: the width of the title's text in the title
bar, read from the screen. A title the window manager has to cut (with an ellipsis in the
middle) covers less width than the same title drawn whole."""

import subprocess
import time

from waiting import wait_until


def _screen(env):
    """The screen as (width, height, RGB bytes)."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env,
                          check=True, capture_output=True, timeout=30).stdout
    # P6 header: magic, width, height, maximum, each followed by one blank.
    fields = []
    position = 0
    while len(fields) < 4:
        end = position
        while data[end:end + 1] not in (b" ", b"\n", b"\t", b"\r"):
            end += 1
        if end > position:
            fields.append(data[position:end])
        position = end + 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise RuntimeError(f"the screen came as {fields[0]!r} with samples up to {fields[3]!r}")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position:]


def title_width(x, window):
    """The width, in pixels, that the title's text covers in the title bar of `window` (the
    text's pure white, as the active title of Openbox's default theme draws it). The window
    icon at the left is left out; the buttons at the right draw in a softer white."""
    left_x, top_y = x.position(window)
    width = x.geometry(window)[2]
    left, right, top, _ = x.frame_extents(window)
    screen_width, _, pixels = _screen(x.env)
    columns = set()
    for row in range(top_y - top + 1, top_y - 1):
        for column in range(left_x - left + top, left_x + width + right):
            offset = (row * screen_width + column) * 3
            if pixels[offset:offset + 3] == b"\xff\xff\xff":
                columns.add(column)
    return max(columns) - min(columns) + 1 if columns else 0


def whole_title_width(x, title):
    """The width the same title covers in a title bar wide enough for any title: a probe
    window of another program (xmessage), named with `title` and active, as the window being
    checked was."""
    probe_name = "harunami-title-probe"
    process = subprocess.Popen(["xmessage", "-title", probe_name, "-geometry", "1100x40+0+0",
                                "probe"], env=x.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = wait_until(lambda: x.windows_named(f"^{probe_name}$"), 10,
                            "the title probe window")[0]
        subprocess.run(["xprop", "-id", str(window), "-f", "_NET_WM_NAME", "8u", "-set",
                        "_NET_WM_NAME", title], env=x.env, check=True, timeout=10)
        x.activate(window)
        readings = []

        def steady():
            readings.append(title_width(x, window))
            return len(readings) > 1 and readings[-1] == readings[-2] and readings[-1] > 0

        wait_until(steady, 10, "the probe's title to be drawn", interval=0.2)
        return readings[-1]
    finally:
        process.kill()
        process.wait()
        time.sleep(0.2)  # the window manager hands the focus back
