#pragma once

#include "main_window/form1.h"
#include "main_window/settings/settings_keys.h"
#include "platform/services/ini_settings_store.h"
#include "tests/support/test_services.h"

#include <QString>
#include <QTest>

#include <memory>

namespace harunami::testing {

// One run of the program on the store in `folder`: a new window, services and store.
struct Run {
    explicit Run(const QString& folder) : store(folder) {
        services.settingsStore = &store;
        form = std::make_unique<Form1>(services.services());
    }
    bool start() {
        form->load();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    QString stored(const SettingsKey& key) {
        return store.read(kSettingsApplication, kSettingsSection)
            .value(QString::fromLatin1(key.name), QStringLiteral("absent"));
    }
    [[nodiscard]] bool storeValue(const SettingsKey& key, const QString& value) {
        return store.write(kSettingsApplication, kSettingsSection,
                           {{QString::fromLatin1(key.name), value}});
    }

    IniSettingsStore store;
    TestServices services;
    std::unique_ptr<Form1> form;
};

// A window on the in-memory store, which records the order of its writes.
struct FakeRun {
    FakeRun() : form(services.services()) {}
    bool start() {
        form.load();
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    TestServices services;
    Form1 form;
};

} // namespace harunami::testing
