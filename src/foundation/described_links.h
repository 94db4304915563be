#pragma once

#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Web addresses a product uses, each with a description, shown as an indented text tree.
class DescriptiveTreeItem {
public:
    virtual ~DescriptiveTreeItem() = default;
    virtual std::string description() const = 0;
    virtual std::vector<std::shared_ptr<const DescriptiveTreeItem>> subitems() const = 0;
    virtual std::string treeDescription() const = 0;
};

class DescribedLink : public DescriptiveTreeItem {
public:
    virtual std::optional<QUrl> url() const = 0;
    std::vector<std::shared_ptr<const DescriptiveTreeItem>> subitems() const override { return {}; }
    // "URL: <address or No link provided>\nDescription: <description>"
    std::string treeDescription() const override;
};

class DescribedLinkImp : public DescribedLink {
public:
    DescribedLinkImp(std::optional<QUrl> url, std::string description)
        : url_(std::move(url)), description_(std::move(description)) {}
    std::optional<QUrl> url() const override { return url_; }
    std::string description() const override { return description_; }

private:
    std::optional<QUrl> url_;
    std::string description_;
};

// The software-update feed named by "SUFeedURL" of the main bundle's Info.plist.
class SparkleUpdateLink : public DescribedLink {
public:
    std::optional<QUrl> url() const override;
    std::string description() const override { return "Sparkle update link"; }
};

class DescriptiveTreeItemImp : public DescriptiveTreeItem {
public:
    DescriptiveTreeItemImp(std::string description,
                           std::vector<std::shared_ptr<const DescriptiveTreeItem>> subitems)
        : description_(std::move(description)), subitems_(std::move(subitems)) {}
    std::string description() const override { return description_; }
    std::vector<std::shared_ptr<const DescriptiveTreeItem>> subitems() const override {
        return subitems_;
    }
    // "Collection description: <d>\n\n    " + the sub-items' texts, a blank line between
    // two, every line after the first indented by four blanks.
    std::string treeDescription() const override;

private:
    std::string description_;
    std::vector<std::shared_ptr<const DescriptiveTreeItem>> subitems_;
};

class SparkleUpdateLinks : public DescriptiveTreeItemImp {
public:
    using DescriptiveTreeItemImp::DescriptiveTreeItemImp;
    // "Sparkle" with one SparkleUpdateLink.
    static std::shared_ptr<SparkleUpdateLinks> makeDefault();
};
