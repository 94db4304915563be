/*
 * Turns a button layout text into two ordered lists of buttons and keeps the desktop's current
 * one. The portal is asked first; the gsettings command runs only when there is no connected
 * portal or its read fails. Both answers end in setLayout(), which signals real changes only. One
 * flag, cleared for good by stopReading(), keeps a late gsettings answer from replacing the
 * layout.
 */
#include "platform/title_bar_layout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

#include <algorithm>
#include <cstdlib>

#include "platform/bus_listener_exit.h"

namespace platform {

namespace {

constexpr const char* kNamespace = "org.gnome.desktop.wm.preferences";
constexpr const char* kKey = "button-layout";

std::optional<TitleBarButton> buttonNamed(std::string_view name) {
    if (name == "close") return TitleBarButton::close;
    if (name == "maximize") return TitleBarButton::maximize;
    if (name == "minimize") return TitleBarButton::minimize;
    return std::nullopt;
}

// Returns a view into its argument, which must outlive it. For " close \n" the first kept index is
// 1 and the last 5, so 5 characters remain.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The desktops whose window managers read their button layout from GSettings.
bool desktopKeepsLayoutInGSettings() {
    const char* current = std::getenv("XDG_CURRENT_DESKTOP");
    if (!current) return false;
    // The variable may list several names, as in "ubuntu:GNOME", so a name counts wherever it
    // occurs in it.
    const QString desktops = QString::fromUtf8(current);
    for (const char* name : {"GNOME", "Unity", "Budgie", "Pantheon"}) {
        if (desktops.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    }
    return false;
}

std::optional<TitleBarLayout> fromVariant(const QVariant& value) {
    // QVariant would turn a number into text, so anything but a real string counts as no layout.
    if (value.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return parseTitleBarLayout(value.toString().toStdString());
}

// The pointer clears itself when the application deletes the source as its child, so callers test
// it before each use.
QPointer<TitleBarLayoutSource>& sharedSource() {
    static QPointer<TitleBarLayoutSource> source;
    return source;
}

}  // namespace

// "appmenu:minimize,maximize,close" gives an empty leading list and three trailing buttons.
// Without a colon the whole text belongs to the leading side. The list of seen buttons spans both
// sides, so "close:minimize,close" keeps close on the left only.
std::optional<TitleBarLayout> parseTitleBarLayout(std::string_view text) {
    TitleBarLayout layout;
    std::vector<TitleBarButton> seen;
    const auto colon = text.find(':');
    const std::string_view sides[] = {text.substr(0, colon),
                                      colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1)};
    for (int side = 0; side < 2; ++side) {
        std::string_view rest = sides[side];
        for (bool more = true; more;) {
            const auto comma = rest.find(',');
            more = comma != std::string_view::npos;
            const std::optional<TitleBarButton> button = buttonNamed(trimmed(rest.substr(0, comma)));
            // Has to come before the skip below; otherwise an unknown name followed by a comma
            // would be read forever.
            if (more) rest.remove_prefix(comma + 1);
            // A desktop shows a button once, where it is named first.
            if (!button || std::find(seen.begin(), seen.end(), *button) != seen.end()) continue;
            seen.push_back(*button);
            (side == 0 ? layout.leading : layout.trailing).push_back(*button);
        }
    }
    if (seen.empty()) return std::nullopt;
    return layout;
}

// Without an application object the source gets neither portal nor GSettings nor a parent, and its
// layout stays none unless set.
TitleBarLayoutSource& TitleBarLayoutSource::shared() {
    QPointer<TitleBarLayoutSource>& source = sharedSource();
    if (!source) {
        QCoreApplication* app = QCoreApplication::instance();
        std::optional<Portal> portal;
        if (app) {
            portal = Portal{QDBusConnection::sessionBus()};
            static const BusListenerExitGuard<TitleBarLayoutSource> endBeforeBus(source);
        }
        source = new TitleBarLayoutSource(std::move(portal), app && desktopKeepsLayoutInGSettings());
        if (app) source->setParent(app);
    }
    return *source;
}

void TitleBarLayoutSource::setSharedForTesting(std::optional<TitleBarLayout> layout) {
    QPointer<TitleBarLayoutSource>& source = sharedSource();
    if (!source) {
        source = new TitleBarLayoutSource(std::nullopt, false);
        if (QCoreApplication* app = QCoreApplication::instance()) source->setParent(app);
    }
    // Reading stops before the layout is set, because the source may already have a question under
    // way whose answer would overwrite it.
    source->stopReading();
    source->setLayout(std::move(layout));
}

TitleBarLayoutSource::TitleBarLayoutSource(std::optional<Portal> portal, bool useGSettings)
    : useGSettings_(useGSettings) {
    if (portal && portal->bus.isConnected()) {
        portal_ = new SettingsPortalValue(std::move(*portal), QLatin1String(kNamespace), QLatin1String(kKey), this);
        connect(portal_, &SettingsPortalValue::valueChanged, this,
                [this](const QVariant& value) { setLayout(fromVariant(value)); });
        connect(portal_, &SettingsPortalValue::readFailed, this, &TitleBarLayoutSource::readGSettings);
    } else {
        readGSettings();
    }
}

TitleBarLayoutSource::~TitleBarLayoutSource() { stopReading(); }

// Nothing sets the flag again, so this is final. A gsettings process still running is not killed;
// its result is dropped when it finishes.
void TitleBarLayoutSource::stopReading() {
    reading_ = false;
    if (portal_) portal_->stop();
}

void TitleBarLayoutSource::setLayout(std::optional<TitleBarLayout> layout) {
    if (layout == layout_) return;
    // Stored before the signal, so a slot that calls layout() sees the new value. Going back to
    // none is a change too.
    layout_ = std::move(layout);
    emit changed();
}

void TitleBarLayoutSource::readGSettings() {
    if (!useGSettings_ || !reading_) return;
    auto* process = new QProcess(this);
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        // Asked again here, as reading may have stopped while the process ran. A failed command
        // leaves the layout as it was.
        if (!reading_ || status != QProcess::NormalExit || code != 0) return;
        // GVariant text: the string in single quotes.
        const std::string output = process->readAllStandardOutput().toStdString();
        std::string text(trimmed(output));
        // Output "'appmenu:close'\n" becomes "appmenu:close". The length test keeps a lone quote
        // from counting as both ends.
        if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
        setLayout(parseTitleBarLayout(text));
    });
    // A command that cannot be started never emits finished, so the process object is released
    // here. After a crash both signals come, and a second deleteLater() does no harm.
    connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    process->start(QStringLiteral("gsettings"), {QStringLiteral("get"), QLatin1String(kNamespace), QLatin1String(kKey)},
                   QIODevice::ReadOnly);
}

}  // namespace platform
