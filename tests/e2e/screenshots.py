"""Pictures of the program's windows, kept for a person to look at."""

import os
import subprocess


def take(env, window, folder, name):
    """Saves a picture of `window` as folder/name.png and says where it is."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    # -frame: with a window manager, the picture shows the window's frame and title bar too.
    subprocess.run(["import", "-frame", "-window", str(window), path], env=env, check=True,
                   timeout=30, capture_output=True)
    print(f"screenshot: {path}", flush=True)
    return path


def take_screen(env, folder, name):
    """Saves the whole screen, for a case that failed."""
    return take(env, "root", folder, name)
