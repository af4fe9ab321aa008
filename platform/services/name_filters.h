#pragma once

#include <QStringList>
#include <QStringView>

namespace harunami {

// Turns a common-dialog filter ("name|patterns|name|patterns", patterns separated by ";") into
// Qt name filters "name (patterns)". A dialog with QFileDialog::HideNameFilterDetails then shows
// each name exactly as given, whatever parentheses it holds itself. "*.*" becomes "*": on
// Windows it matches every file, those without a dot too, and so it does here. A trailing name
// without patterns is left out.
QStringList qtNameFilters(QStringView filter);

} // namespace harunami
