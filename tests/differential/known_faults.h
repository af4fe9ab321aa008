#pragma once

#include <QStringList>

namespace harunami::differential {

// The classes of divergence from Qt's editor that are known faults of the view, being mended:
// the seed-range search reports a divergence of these classes and fails on any other. An entry
// is a class (what differs on what kind of step, "cursor on drag": see Finding::faultClass) or
// a kind whatever the step ("im:ImHints"). Take an entry out once its faults are mended.
inline const QStringList& knownFaultClasses() {
    static const QStringList classes = {
        // where Down, Shift+Page Down and drags put the caret
        QStringLiteral("cursor on drag"),             // twice in 1,414 seeds (100461, 110668)
        QStringLiteral("cursor on key Down"),         // still seen, once in 2,476 seeds
        QStringLiteral("cursor on key Shift+PgDown"), // twice in 1,414 seeds (100422, 110527)
        // where the caret is drawn: wrapping, line heights, scrolling, pastes
        QStringLiteral("caret rect on click"),
        QStringLiteral("caret rect on commit"),
        QStringLiteral("caret rect on dclick"),
        QStringLiteral("caret rect on drag"),
        QStringLiteral("caret rect on font"),
        QStringLiteral("caret rect on key Backspace"),
        QStringLiteral("caret rect on key Ctrl+A"),
        QStringLiteral("caret rect on key Ctrl+Backspace"),
        QStringLiteral("caret rect on key Ctrl+C"),
        QStringLiteral("caret rect on key Ctrl+Del"),
        QStringLiteral("caret rect on key Ctrl+End"),
        QStringLiteral("caret rect on key Ctrl+Home"),
        QStringLiteral("caret rect on key Ctrl+K"),
        QStringLiteral("caret rect on key Ctrl+Left"),
        QStringLiteral("caret rect on key Ctrl+Right"),
        QStringLiteral("caret rect on key Ctrl+Shift+End"),
        QStringLiteral("caret rect on key Ctrl+Shift+Left"),
        QStringLiteral("caret rect on key Ctrl+Shift+Right"),
        QStringLiteral("caret rect on key Ctrl+Shift+Z"),
        QStringLiteral("caret rect on key Ctrl+V"),
        QStringLiteral("caret rect on key Ctrl+X"),
        QStringLiteral("caret rect on key Ctrl+Y"),
        QStringLiteral("caret rect on key Ctrl+Z"), // once in 750 seeds (5734)
        QStringLiteral("caret rect on key Del"),
        QStringLiteral("caret rect on key Down"),
        QStringLiteral("caret rect on key End"),
        QStringLiteral("caret rect on key Home"),
        QStringLiteral("caret rect on key Left"),
        QStringLiteral("caret rect on key PgDown"),
        QStringLiteral("caret rect on key PgUp"),
        QStringLiteral("caret rect on key Return"),
        QStringLiteral("caret rect on key Right"),
        QStringLiteral("caret rect on key Shift+Down"),
        QStringLiteral("caret rect on key Shift+End"),
        QStringLiteral("caret rect on key Shift+Home"),
        QStringLiteral("caret rect on key Shift+Ins"),
        QStringLiteral("caret rect on key Shift+Left"),
        QStringLiteral("caret rect on key Shift+PgDown"),
        QStringLiteral("caret rect on key Shift+PgUp"),
        QStringLiteral("caret rect on key Shift+Right"),
        QStringLiteral("caret rect on key Shift+Up"),
        QStringLiteral("caret rect on key Up"),
        QStringLiteral("caret rect on pre"),
        QStringLiteral("caret rect on resize"), // once in 1,762 seeds (1599): a part of a pixel
        QStringLiteral("caret rect on set"),
        QStringLiteral("caret rect on shift-click"),
        QStringLiteral("caret rect on tclick"),
        QStringLiteral("caret rect on type"),
        QStringLiteral("caret rect on wheel"), // with it, the same seed
        // the scroll bar's range and value
        QStringLiteral("scroll on commit"), // twice in 750 seeds (3762, 5710): a horizontal bar
        QStringLiteral("scroll on drag"),
        // still seen where a long paragraph's line count is an estimate (1 of 400 seeds)
        QStringLiteral("scroll on font"),
        QStringLiteral("scroll on key Ctrl+A"),
        QStringLiteral("scroll on key Ctrl+Backspace"),
        QStringLiteral("scroll on key Ctrl+Del"),
        QStringLiteral("scroll on key Ctrl+Home"), // once in 2,500 seeds: the bar Qt shows
        QStringLiteral("scroll on key Ctrl+K"),
        QStringLiteral("scroll on key Ctrl+Left"),
        QStringLiteral("scroll on key Ctrl+Right"),
        QStringLiteral("scroll on key Ctrl+Shift+End"),
        QStringLiteral("scroll on key Ctrl+Shift+Left"),
        QStringLiteral("scroll on key Ctrl+Shift+Right"),
        QStringLiteral("scroll on key Ctrl+Shift+Z"),
        QStringLiteral("scroll on key Ctrl+V"),
        QStringLiteral("scroll on key Ctrl+X"),
        QStringLiteral("scroll on key Ctrl+Y"),
        QStringLiteral("scroll on key Ctrl+Z"), // once in 750 seeds (5734)
        QStringLiteral("scroll on key Del"),
        QStringLiteral("scroll on key Down"),
        QStringLiteral("scroll on key End"),
        QStringLiteral("scroll on key Home"),
        QStringLiteral("scroll on key Left"),
        QStringLiteral("scroll on key PgDown"),
        QStringLiteral("scroll on key Right"),
        QStringLiteral("scroll on key Shift+Down"),
        QStringLiteral("scroll on key Shift+Home"),
        QStringLiteral("scroll on key Shift+Ins"), // once in 1,414 seeds (100623)
        QStringLiteral("scroll on key Shift+Left"),
        QStringLiteral("scroll on key Shift+PgDown"),
        QStringLiteral("scroll on key Shift+PgUp"),
        QStringLiteral("scroll on key Shift+Right"),
        QStringLiteral("scroll on key Up"),
        QStringLiteral("scroll on pre"),
        QStringLiteral("scroll on resize"),
        QStringLiteral("scroll on set"),
        QStringLiteral("scroll on tclick"),
        // what is drawn, each seen following another fault: a scroll by a part of a pixel other
        // than Qt's (seeds 2010, 20154), a scroll value other than Qt's after a composition or
        // a cut (10224, 10233), a caret Shift+Page Down puts elsewhere (10045); one pixel after
        // a font change (20356) not yet looked into
        QStringLiteral("pixels on click"), // with it, the same seed
        QStringLiteral("pixels on drag"),
        QStringLiteral("pixels on font"),
        QStringLiteral("pixels on key Ctrl+Backspace"),
        QStringLiteral("pixels on key Ctrl+Del"),
        QStringLiteral("pixels on key Ctrl+Home"),
        QStringLiteral("pixels on key Ctrl+X"),
        QStringLiteral("pixels on key Shift+PgDown"),
        QStringLiteral("pixels on pre"),
        QStringLiteral("pixels on type"),
        QStringLiteral("pixels on wheel"),
        // the input method's rectangles
        QStringLiteral("im:ImAnchorRectangle"),
        QStringLiteral("im:ImCursorRectangle"),
    };
    return classes;
}

} // namespace harunami::differential
