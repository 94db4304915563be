#pragma once

// Shared by the size-text and formatter tests: the user's locale for one test, and a main
// bundle of our own with translated strings tables.

#include <QLocale>

#include <string>

#include "platform/bundle.h"
#include "testsupport/temp_home.h"

namespace formatting_test {

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : saved_(QLocale()) { QLocale::setDefault(QLocale(name)); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale saved_;
};

class TranslatedBundle {
public:
    TranslatedBundle(const std::string& table, const std::string& contents) {
        dir_.write("Ordwell.app/Contents/Resources/en.lproj/" + table + ".strings", contents);
        platform::Bundle::setMainForTesting((dir_.path() / "Ordwell.app").string());
    }
    ~TranslatedBundle() { platform::Bundle::restoreMainForTesting(); }
    TranslatedBundle(const TranslatedBundle&) = delete;
    TranslatedBundle& operator=(const TranslatedBundle&) = delete;

private:
    testsupport::TempDir dir_;
};

}  // namespace formatting_test
