/*
 * Implements the text equality that settings use, and a storage that passes reads, writes and
 * synchronizing on to a user-defaults object. Values set here stay pending in that object until it
 * is synchronized.
 */
#include "foundation/plist_storage.h"

#include <QString>

#include <algorithm>

#include "platform/bundle.h"

// Identical bytes and pure ASCII pairs are settled without Qt's normalization, so the costly path
// is left to the remaining texts.
bool textsCanonicallyEqual(const std::string& a, const std::string& b) {
    if (a == b) return true;
    auto ascii = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Both must be ASCII for this shortcut: the Kelvin sign U+212A decomposes to the plain letter
    // K, so a mixed pair can still be equal.
    if (ascii(a) && ascii(b)) return false;
    // Form D splits a precomposed é (bytes C3 A9) into e plus a combining accent (65 CC 81), so
    // both spellings compare equal.
    const QString na = QString::fromStdString(a).normalized(QString::NormalizationForm_D);
    const QString nb = QString::fromStdString(b).normalized(QString::NormalizationForm_D);
    return na == nb;
}

// defaults must not be null, as the methods use it without a check.
UserDefaultsPlistStorage::UserDefaultsPlistStorage(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {}

std::unique_ptr<UserDefaultsPlistStorage> UserDefaultsPlistStorage::standard() {
    return std::make_unique<UserDefaultsPlistStorage>(platform::UserDefaults::standard());
}

std::optional<platform::PlistValue> UserDefaultsPlistStorage::value(const std::string& key) const {
    return defaults_->objectForKey(key);
}

void UserDefaultsPlistStorage::setValue(const std::optional<platform::PlistValue>& value, const std::string& key) {
    defaults_->setObject(value, key);
}

void UserDefaultsPlistStorage::removeValue(const std::string& key) { defaults_->removeObjectForKey(key); }

bool UserDefaultsPlistStorage::synchronize() { return defaults_->synchronize(); }

std::string UserDefaultsPlistStorage::identifier() const {
    if (!defaults_->isStandard()) return "UserDefaults.nonStandard";
    return platform::Bundle::main().bundleIdentifier().value_or("Unknown Bundle") + "-UserDefaults.standard";
}

void UserDefaultsPlistStorage::reload() {
    // Each defaults object keeps its own copy of the domain's file; the merging synchronize is
    // the one way to read the file again without dropping this object's unsaved changes.
    defaults_->synchronize();
}
