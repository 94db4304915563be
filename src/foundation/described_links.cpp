/*
 * Builds the text tree by recursion: a link writes two lines, and a group joins the texts of its
 * items and indents the whole. The update link looks its address up in the main bundle at every
 * call and stores nothing.
 */
#include "foundation/described_links.h"

#include "platform/bundle.h"

std::string DescribedLink::treeDescription() const {
    const auto address = url();
    const std::string shown =
        address ? address->toString(QUrl::FullyEncoded).toStdString() : "No link provided";
    return "URL: " + shown + "\nDescription: " + description();
}

std::optional<QUrl> SparkleUpdateLink::url() const {
    const auto text = platform::Bundle::main().stringForInfoKey("SUFeedURL");
    if (!text) return std::nullopt;
    // Strict parsing rejects a malformed address instead of repairing it.
    QUrl address(QString::fromStdString(*text), QUrl::StrictMode);
    if (!address.isValid() || address.isEmpty()) return std::nullopt;
    return address;
}

std::string DescriptiveTreeItemImp::treeDescription() const {
    std::string joined;
    bool first = true;
    for (const auto& item : subitems_) {
        if (!first) joined += "\n\n";
        first = false;
        if (item) joined += item->treeDescription();
    }
    std::string indented;
    indented.reserve(joined.size());
    for (char c : joined) {
        indented.push_back(c);
        // Nested text is indented again by each enclosing group, so depth adds up to four blanks
        // per level; blank lines get them too.
        if (c == '\n') indented += "    ";
    }
    return "Collection description: " + description_ + "\n\n    " + indented;
}

std::shared_ptr<SparkleUpdateLinks> SparkleUpdateLinks::makeDefault() {
    return std::make_shared<SparkleUpdateLinks>(
        "Sparkle", std::vector<std::shared_ptr<const DescriptiveTreeItem>>{
                       std::make_shared<SparkleUpdateLink>()});
}
