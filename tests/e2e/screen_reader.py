"""What a screen reader reads of the program, through AT-SPI (pyatspi).

Import this module only after the desktop's buses are in os.environ: libatspi reads them once.
Every read clears the client-side cache first, so a figure is the one the program shows now.
"""

import pyatspi

from waiting import wait_until


class Node:
    """One accessible object as a screen reader sees it."""

    def __init__(self, accessible):
        self.accessible = accessible

    def _fresh(self):
        self.accessible.clear_cache()
        return self.accessible

    @property
    def role(self):
        return self._fresh().getRoleName()

    @property
    def name(self):
        return self._fresh().name or ""

    @property
    def text(self):
        """The object's text (a text area's content, a label's caption), "" without one."""
        try:
            text = self._fresh().queryText()
        except NotImplementedError:
            return ""
        return text.getText(0, -1)

    def caret_and_selection(self):
        """A text object's caret offset and its first selection as (start, end), or None."""
        text = self._fresh().queryText()
        return text.caretOffset, text.getSelection(0) if text.getNSelections() > 0 else None

    def states(self):
        return {pyatspi.stateToString(state)
                for state in self._fresh().getState().getStates()}

    def has_state(self, state):
        return state in self.states()

    def extents(self):
        """(x, y, width, height) on the screen."""
        box = self._fresh().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def centre(self):
        x, y, width, height = self.extents()
        return x + width // 2, y + height // 2

    def related(self, relation):
        """The objects this one stands in `relation` to ("label for", "labelled by")."""
        kinds = {"label for": pyatspi.RELATION_LABEL_FOR,
                 "labelled by": pyatspi.RELATION_LABELLED_BY}
        targets = []
        for found in self._fresh().getRelationSet():
            if found.getRelationType() == kinds[relation]:
                targets += [Node(found.getTarget(i)) for i in range(found.getNTargets())]
        return targets

    def children(self):
        accessible = self._fresh()
        return [Node(child) for child in accessible if child is not None]

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def find_all(self, role=None, name=None):
        return [node for node in self.descendants()
                if (role is None or node.role == role) and (name is None or node.name == name)]

    def find(self, role=None, name=None):
        found = self.find_all(role, name)
        if len(found) != 1:
            raise LookupError(f"{len(found)} objects with role {role!r} and name {name!r}")
        return found[0]

    def describe(self):
        return f"{self.role} {self.name!r}"


def application(name, timeout=15):
    """The program's accessible application, once it has joined the accessibility bus."""

    def registered():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return Node(app)
        return None

    return wait_until(registered, timeout, f"{name} on the accessibility bus")


def window(app, title, timeout=10):
    """A top-level window of `app` that a screen reader announces by `title`."""

    def shown():
        for node in app.children():
            if node.name == title and node.has_state("showing"):
                return node
        return None

    return wait_until(shown, timeout, f"the accessible window {title!r}")


def focused(app):
    """The object that holds the keyboard focus, as a screen reader would announce it."""
    for node in app.descendants():
        if node.has_state("focused"):
            return node
    return None
