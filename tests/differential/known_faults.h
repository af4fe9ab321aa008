#pragma once

#include <QStringList>

namespace harunami::differential {

// The classes of divergence from Qt's editor that are known faults of the view, being mended:
// the seed-range search reports a divergence of these classes and fails on any other. An entry
// is a class (what differs on what kind of step, "cursor on drag": see Finding::faultClass) or
// a kind whatever the step ("im:ImHints"). Take an entry out once its faults are mended.
inline const QStringList& knownFaultClasses() {
    static const QStringList classes = {
        // what a paste or a composition leaves
        QStringLiteral("text on key Ctrl+V"),
        QStringLiteral("text on pre"),
        // what a paste or a composition leaves to undo
        QStringLiteral("undo on key Ctrl+V"),
        QStringLiteral("undo on pre"),
        // where clicks, drags and page keys put the caret
        QStringLiteral("cursor on click"),
        QStringLiteral("cursor on dclick"),
        QStringLiteral("cursor on drag"),
        QStringLiteral("cursor on key Ctrl+V"),
        QStringLiteral("cursor on key End"),
        QStringLiteral("cursor on key PgDown"),
        QStringLiteral("cursor on key PgUp"),
        QStringLiteral("cursor on key Shift+PgDown"),
        QStringLiteral("cursor on key Shift+PgUp"),
        QStringLiteral("cursor on pre"),
        QStringLiteral("cursor on shift-click"),
        QStringLiteral("cursor on tclick"),
        // the lines on screen: wrapping after edits and compositions
        QStringLiteral("lines on click"),
        QStringLiteral("lines on commit"),
        QStringLiteral("lines on dclick"),
        QStringLiteral("lines on drag"),
        QStringLiteral("lines on font"),
        QStringLiteral("lines on key Ctrl+Backspace"),
        QStringLiteral("lines on key Ctrl+Shift+Z"),
        QStringLiteral("lines on key Ctrl+V"),
        QStringLiteral("lines on key Ctrl+Y"),
        QStringLiteral("lines on pre"),
        QStringLiteral("lines on shift-click"),
        QStringLiteral("lines on tclick"),
        // where the caret is drawn: wrapping, line heights and scrolling
        QStringLiteral("caret rect on click"),
        QStringLiteral("caret rect on dclick"),
        QStringLiteral("caret rect on drag"),
        QStringLiteral("caret rect on font"),
        QStringLiteral("caret rect on key Backspace"),
        QStringLiteral("caret rect on key Ctrl+A"),
        QStringLiteral("caret rect on key Ctrl+Backspace"),
        QStringLiteral("caret rect on key Ctrl+End"),
        QStringLiteral("caret rect on key Ctrl+Shift+Z"),
        QStringLiteral("caret rect on key Ctrl+V"),
        QStringLiteral("caret rect on key Ctrl+Y"),
        QStringLiteral("caret rect on key End"),
        QStringLiteral("caret rect on key PgDown"),
        QStringLiteral("caret rect on key PgUp"),
        QStringLiteral("caret rect on key Shift+PgUp"),
        QStringLiteral("caret rect on key Tab"),
        QStringLiteral("caret rect on pre"),
        QStringLiteral("caret rect on resize"),
        QStringLiteral("caret rect on shift-click"),
        QStringLiteral("caret rect on tclick"),
        QStringLiteral("caret rect on type"),
        // the scroll bar's range and value
        QStringLiteral("scroll on commit"),
        QStringLiteral("scroll on drag"),
        QStringLiteral("scroll on font"),
        QStringLiteral("scroll on key Backspace"),
        QStringLiteral("scroll on key Ctrl+A"),
        QStringLiteral("scroll on key Ctrl+Del"),
        QStringLiteral("scroll on key Ctrl+Left"),
        QStringLiteral("scroll on key Ctrl+Right"),
        QStringLiteral("scroll on key Ctrl+V"),
        QStringLiteral("scroll on key PgDown"),
        QStringLiteral("scroll on key PgUp"),
        QStringLiteral("scroll on key Return"),
        QStringLiteral("scroll on key Shift+PgDown"),
        QStringLiteral("scroll on key Shift+PgUp"),
        QStringLiteral("scroll on key Shift+Right"),
        QStringLiteral("scroll on key Tab"),
        QStringLiteral("scroll on pre"),
        QStringLiteral("scroll on resize"),
        QStringLiteral("scroll on set"),
        QStringLiteral("scroll on shift-click"),
        QStringLiteral("scroll on tclick"),
        QStringLiteral("scroll on type"),
        // what is drawn
        QStringLiteral("pixels on click"),
        QStringLiteral("pixels on dclick"),
        QStringLiteral("pixels on drag"),
        QStringLiteral("pixels on font"),
        QStringLiteral("pixels on key Ctrl+End"),
        QStringLiteral("pixels on key Ctrl+Y"),
        QStringLiteral("pixels on key Del"),
        QStringLiteral("pixels on key Shift+Home"),
        QStringLiteral("pixels on key Shift+Up"),
        QStringLiteral("pixels on pre"),
        QStringLiteral("pixels on resize"),
        QStringLiteral("pixels on shift-click"),
        QStringLiteral("pixels on tclick"),
        QStringLiteral("pixels on wheel"),
        // the screen reader's line ranges during a composition and at a U+2028
        QStringLiteral("accessible"),
        // the input method's answers: hints, positions across paragraphs, rectangles
        QStringLiteral("im:ImAnchorPosition"),
        QStringLiteral("im:ImAnchorRectangle"),
        QStringLiteral("im:ImCurrentSelection"),
        QStringLiteral("im:ImCursorPosition"),
        QStringLiteral("im:ImCursorRectangle"),
        QStringLiteral("im:ImHints"),
        QStringLiteral("im:ImSurroundingText"),
        QStringLiteral("im:ImTextAfterCursor"),
        QStringLiteral("im:ImTextBeforeCursor"),
    };
    return classes;
}

} // namespace harunami::differential
