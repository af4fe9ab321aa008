#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace harunami {

// A per-user store of text values addressed by application, section and key. A section is
// read whole and written whole, so that the values kept together are kept as one unit.
class SettingsStore {
public:
    // Keys with their texts, in the order they are written.
    using Values = QList<std::pair<QString, QString>>;

    virtual ~SettingsStore() = default;
    // Every value stored in `section`, by key; a key that is not stored is not there.
    virtual QHash<QString, QString> read(const QString& application, const QString& section) = 0;
    // Sets `values` in `section`, keeping the other keys and sections, in one write. False
    // when the store could not keep them.
    virtual bool write(const QString& application, const QString& section,
                       const Values& values) = 0;
};

} // namespace harunami
