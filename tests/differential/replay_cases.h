/*
 * Ties short scripted editing sessions to the kinds of difference from Qt's editor that each is
 * able to bring out. The table is plain constant data: a row carries its own font, window size,
 * opening text and steps, so it depends on no other row and the order does not matter. Two rows
 * name a fault in their last field; the others leave it empty and have to pass.
 */
#pragma once

namespace harunami::differential {

// Divergences of the view from Qt's editor, each a scenario in the format of scenario.h and the
// kinds of divergence it shows (comma-separated), which the replay must not find. A row whose
// `knownFault` is not empty shows a fault not yet mended, named there, and is expected to fail;
// once the fault is mended, empty it so that the row must pass.
struct ReplayCase {
    // The word before the colon groups the rows by area, such as undo, mouse, wrapping or im; the
    // rest tells the rows of a group apart, so keep the whole name unique.
    const char* name;
    const char* scenario;
    // The comma is the separator, with no space around it, since a kind may hold a space itself:
    // "caret rect,scroll,pixels" names three. A kind stands here without the step it was seen on.
    const char* kinds;
    // Write "" for a row that must pass. Leaving the field out would compile too, but would set a
    // null pointer instead of an empty string.
    const char* knownFault;
};

// The rows hold no expected result, because the measure is Qt's editor taken through the same
// steps. In the second row, for example, Ctrl+Z after the paste and the typed ね has to leave both
// editors with the same text. Font, size and window size are part of a case: they decide where
// lines wrap and when a scroll bar comes up, so changing them can move a scenario off the spot it
// is there to test. The array takes its length from the rows, so adding one needs no other change
// here.
inline constexpr ReplayCase kReplayCases[] = {
    {"undo: typing over a selection is its own step",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|key Ctrl+A;type abc;key Ctrl+Z)row", "text", ""},
    {"undo: typing after a paste is its own step",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|clip を貼る;key End;key Ctrl+V;type ね;key Ctrl+Z)row",
     "text", ""},
    {"undo: typing after a commit is its own step",
     R"row(IPAPGothic,10.5,400x300||commit 日本語;type abc;key Ctrl+Z)row", "text", ""},
    {"undo: redo with nothing to redo ends the typing step",
     R"row(IPAPGothic,10.5,400x300||type abc;key Ctrl+Y;type def;key Ctrl+Z)row", "text", ""},
    {"undo: a composition over a selection, committed",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|key Shift+End;pre にほんご,4;commit 日本語;key Ctrl+Z)row",
     "text", ""},
    {"paste: an empty clipboard over a selection",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|clip ;key Ctrl+A;key Ctrl+V)row", "text", ""},
    {"mouse: a click below the text",
     R"row(IPAPGothic,10.5,400x300|日本語の文章です。\n二行目|click 100,250)row", "cursor", ""},
    {"mouse: a click in the top margin",
     R"row(IPAPGothic,10.5,400x300|日本語の文章です。\n二行目|click 60,1)row", "cursor", ""},
    {"mouse: a triple click selects the paragraph with its break",
     R"row(IPAPGothic,10.5,400x300|日本語の文章です。\n二行目|tclick 40,10)row", "cursor", ""},
    {"mouse: a click after a double click waits out the triple click",
     R"row(IPAPGothic,10.5,400x300|日本語 の 文章です。\n二行目|dclick 40,10;click 41,10)row",
     "cursor", ""},
    {"keys: page down and up keep the caret's height",
     R"row(IPAPGothic,10.5,400x300|短い行\n*40|key PgDown;key PgDown;key PgDown;key PgUp)row",
     "cursor", ""},
    {"keys: right in right-to-left text",
     R"row(IPAPGothic,10.5,400x300|שלום abc|key Home;key Right;key Right)row", "cursor", ""},
    {"accessible: a composition's line range", R"row(IPAPGothic,10.5,400x300||pre 日本語,3)row",
     "accessible", ""},
    {"accessible: a line of a U+2028 alone", R"row(IPAPGothic,10.5,400x300|\u{2028}|key Right)row",
     "accessible", ""},
    {"wrapping: a fallback glyph among full-width marks",
     R"row(IPAPGothic,9,145x251|ー*700+𠮷+1*1500|key Ctrl+End)row", "caret rect,scroll,pixels", ""},
    {"wrapping: a tab after characters beyond U+FFFF",
     R"row(IPAPGothic,9,464x264|𠮷*35+、𠮷野」\tか|key End)row", "pixels", ""},
    {"im: the text is multi-line", R"row(IPAPGothic,10.5,400x300|abc|key End)row", "im:ImHints",
     ""},
    {"im: the caret's rectangle is not rounded",
     R"row(IPAPGothic,10.5,400x300|日本語の文章|key End)row", "im:ImCursorRectangle", ""},
    {"im: the text before and after the caret spans paragraphs",
     R"row(IPAPGothic,10.5,400x300|一行目\n二行目\n三行目|key Down)row",
     "im:ImTextBeforeCursor,im:ImTextAfterCursor", ""},
    {"im: the anchor of a selection from the paragraph before",
     R"row(IPAPGothic,10.5,400x300|一行目\n二行目|key Shift+Down)row",
     "im:ImAnchorPosition,im:ImCurrentSelection", ""},
    {"search: Ctrl+Backspace at the end of a long paragraph",
     R"row(Noto Sans Mono CJK JP,11,160x432|カタカナ語の長い名前*4+ー+カタカナ語の長い名前+\n+カタカナ語の長い名前*3+書類の三枚目を閉じた。*4+ー*3+「電波が切れた」と言って、+カタカナ語の長い名前*3+\n|key Ctrl+End;key Ctrl+Backspace)row",
     "caret rect", ""},
    {"search: Page Down where Qt's scroll bar comes up",
     R"row(Noto Sans Mono CJK JP,11,596x138|彼女は窓の外を見ていた。*4+\n+書類の三枚目を閉じた。*3+書類の三枚目を閉じた。*4+\n|key PgDown)row",
     "cursor,scroll", ""},
    {"search: Return in a long paragraph",
     R"row(IPAPGothic,11,198x226|書類の三枚目を閉じた。internationalization 𠮷野の駅で去年の手紙を思い出した。2024 年の手紙 「電波が切れた」と言って、彼女は窓の外を見ていた。internationalization *23|key Return)row",
     "scroll", ""},
    {"search: typing in many short lines", R"row(Noto Sans CJK JP,9,517x165|ナ語\n*78|type  )row",
     "scroll", ""},
    {"search: a word selected leftwards in Arabic",
     R"row(IPAPGothic,11,605x473|م|key Ctrl+Shift+Left)row", "cursor",
     "word moves in right-to-left text go the logical way"},
    {"search: a copy of a U+2028",
     R"row(IPAPGothic,10.5,400x300|a\u{2028}b|key Ctrl+A;key Ctrl+C)row", "clipboard",
     "a copy keeps U+2028 where Qt's editor puts a line feed"},
    {"search: a drag that starts below the text",
     R"row(IPAPGothic,14,662x315|電波+𠮷野|drag 79,73,57,222)row", "cursor", ""},
    {"search: Ctrl+End where Qt's bar shows from the first show",
     R"row(Noto Sans Mono CJK JP,10.5,363x398|\n+「電波が切れた」と言って、*3+カタカナ語の長い名前*3+カタカナ語の長い名前*4+彼女は窓の外を見ていた。*4+2024 年の手紙 *2+a b c *4+、*2+「電波が切れた」と言って、*3+「電波が切れた」と言って、*3+ Wi-Fi が切れた*3+\n+「電波が切れた」と言って、*4+internationalization *4|key Ctrl+End)row",
     "scroll", ""},
    {"search: paragraphs the input method's text after the caret lays out",
     R"row(Noto Sans CJK JP,10.5,190x151|カタカナ語の長い名前*2+「電波が切れた」と言って、*4+\n+「電波が切れた」と言って、+\n+「電波が切れた」と言って、*3+\n+\n+ Wi-Fi が切れた*2|key Home)row",
     "scroll", ""},
    {"search: a long paragraph no step laid out counts one line",
     R"row(IPAPGothic,10.5,400x300|短い行\n*300+彼女は窓の外を見ていた。*250+\n+短い行\n*40|key Down)row",
     "scroll", ""},
    {"search: the long paragraph the input method's text after the caret reaches",
     R"row(IPAPGothic,10.5,400x300|短い行\n*40+彼女は窓の外を見ていた。*250+\n+短い行\n*40|key Down)row",
     "scroll", ""},
    {"search: typing that pulls the top line's start onto the line before",
     R"row(Noto Sans CJK JP,14,449x216||set ーーー\n\u{3000}書類の三枚目を閉じた。書類の三枚目を閉じた。a b c a b c 「電波が切れた」と言って、「電波が切れた」と言って、「電波が切れた」と言って、ーーー書類の三枚目を閉じた。書類の三枚目を閉じた。2024 年の手紙 2024 年の手紙 2024 年の手紙 \n2024 年の手紙 2024 年の手紙 2024 年の手紙 ;resize 155,132;drag 96,111,110,6;key Shift+PgDown;type \u{a0};type 。)row",
     "scroll", ""},
};

} // namespace harunami::differential
