/*
 * Exports a scanned tree in two phases: a copy phase that flattens the live tree into one vector
 * of nodes and one block of names, and a write phase that reads that copy alone. A save gets its
 * copy through reportForWriting, which puts it into a new report; generateReportStreamTo then
 * takes it out, or makes one on the spot when there is none. The copy is laid out breadth first,
 * while rows come out in pre-order from an explicit stack, so a deep tree costs no recursion.
 * Skipping and sorting wait for the write phase.
 */
#include "scan/report/results_report.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/string_helpers.h"

// The tree as the writer sees it: nodes in breadth-first order, so that the children of a
// node are contiguous, and their names in one block of bytes.
struct ResultsReport::Snapshot {
    enum class Kind : std::uint8_t { File, Dir, Bundle };
    struct Node {
        // An offset, not a view or pointer, because `names` may move its bytes while it grows.
        std::uint64_t nameOffset;
        std::int64_t size;
        // Has a meaning only when childCount is above 0; otherwise both stay 0.
        std::uint32_t firstChild;
        std::uint32_t childCount;
        std::uint32_t nameLength;
        Kind kind;
    };

    std::vector<Node> nodes;  // nodes[0] is the root; its name is its path
    std::string names;
    std::string rootName;         // the root's `name`
    std::string slashDisplayName;  // what the file manager calls "/"
    // Set when the node count would outgrow the 32-bit indexes; the nodes are then incomplete and
    // must not become rows.
    bool tooLarge = false;

    static const char* kindText(Kind kind) {
        switch (kind) {
            case Kind::Bundle: return "bundle";
            case Kind::Dir: return "dir";
            case Kind::File: break;
        }
        return "file";
    }

    std::string_view nameOf(const Node& node) const {
        return std::string_view(names).substr(node.nameOffset, node.nameLength);
    }
};

namespace {

const char kBom[] = "\xEF\xBB\xBF";
const char* const kHeader[] = {"Path", "Name", "Extension", "Type", "Size", "Depth", "TreeID",
                               "ParentID"};

// Doubles each quote inside: a"b becomes "a""b". Tabs and line feeds pass through unchanged, held
// by the outer quotes.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A plain field; one that would break the line or the columns is quoted instead.
void appendPlain(std::string& out, std::string_view text) {
    if (text.find_first_of("\t\n\r\"") != std::string_view::npos) {
        appendQuoted(out, text);
    } else {
        out += text;
    }
}

// Adds a slash only where the folder lacks one: "/" and "A" give "/A", "/A" and "x" give "/A/x".
std::string joinComponent(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (name.empty()) return path;  // pseudo-items repeat their folder's path
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

ResultsReport::ResultsReport() = default;
ResultsReport::~ResultsReport() = default;

platform::DispatchQueue ResultsReport::reportQueue() const {
    return platform::DispatchQueue::serial("com.velmora.ResultsReport",
                                           platform::QualityOfService::Utility);
}

void ResultsReport::configureWithRoot(FileSystemItem* item) {
    root_ = ItemWeakRef<FolderSystemItem>(dynamic_cast<FolderSystemItem*>(item));
}

std::shared_ptr<BaseReport> ResultsReport::reportForWriting() {
    // The writer's own root_ stays empty. When there is no copy, the fallback in
    // generateReportStreamTo therefore finds no root and writes just the header, without reaching
    // for the live tree from the queue.
    auto writer = std::make_shared<ResultsReport>();
    writer->skipList_ = skipList_;
    writer->prepared_ = takeSnapshot(root_.lock().get());
    return writer;
}

std::unique_ptr<ResultsReport::Snapshot> ResultsReport::takeSnapshot(FolderSystemItem* root) {
    if (root == nullptr || root->relativePath().empty()) return nullptr;
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->rootName = root->name();
    snapshot->slashDisplayName = CoreStringOps::getDisplayNameAtPath("/");

    // Breadth first over the tree, with the node list itself as the queue.
    std::vector<FileSystemItem*> items{root};
    auto add = [&](FileSystemItem* item) {
        const std::string_view name = item->relativePath();
        // isPack is asked first, so a package that also counts as a directory becomes a bundle.
        Snapshot::Kind kind = item->isPack()  ? Snapshot::Kind::Bundle
                              : item->isDir() ? Snapshot::Kind::Dir
                                              : Snapshot::Kind::File;
        // names.size() is read before the name is appended, so it is where this name begins.
        snapshot->nodes.push_back(Snapshot::Node{snapshot->names.size(), item->getWholeItemSize(), 0,
                                                 0, static_cast<std::uint32_t>(name.size()), kind});
        snapshot->names += name;
    };
    add(root);
    constexpr std::size_t kMaxNodes = std::numeric_limits<std::uint32_t>::max();
    // Goes by index because push_back below may reallocate `items`. `items` and `nodes` grow in
    // step, so i is the same item in both.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* folder = dynamic_cast<const FolderSystemItem*>(items[i]);
        if (folder == nullptr) continue;
        const auto children = folder->childrenArray();
        if (!children || children->empty()) continue;
        if (items.size() + children->size() > kMaxNodes) {
            snapshot->tooLarge = true;
            break;
        }
        // Must come before the pushes: the present size is the index the first child will get. A
        // root with three children gets firstChild 1; if the first of them has two, its firstChild
        // is 4.
        snapshot->nodes[i].firstChild = static_cast<std::uint32_t>(items.size());
        snapshot->nodes[i].childCount = static_cast<std::uint32_t>(children->size());
        for (FileSystemItem* child : *children) {
            items.push_back(child);
            add(child);
        }
    }
    return snapshot;
}

bool ResultsReport::generateReportStreamTo(ReportFileHandle& handle,
                                           std::optional<VXError>& error) {
    // Moving the copy out means a second call on the same report copies the tree anew from root_.
    std::unique_ptr<Snapshot> snapshot =
        prepared_ ? std::move(prepared_) : takeSnapshot(root_.lock().get());

    std::string header = kBom;
    for (const char* field : kHeader) {
        // Compares pointers, not text: a separator goes before each field but the first.
        if (field != kHeader[0]) header += reportSeparator();
        header += field;
    }
    header += '\n';
    if (!handle.write(header, error)) return false;
    if (!snapshot) return true;
    if (snapshot->tooLarge) {
        error = VXError::make(1, "The tree has too many items for a report");
        return false;
    }

    struct Entry {
        std::uint32_t node;
        std::uint32_t depth;
        std::uint64_t index;  // among the kept siblings, from 1
    };
    std::vector<Entry> stack{{0, 0, 1}};
    // The path and TreeID of the folder being listed at each depth (pre-order: the latest).
    std::vector<std::string> folderPaths;
    std::vector<std::string> folderIDs;

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Child {
        std::uint32_t node;
        bool isDir;
        QString name;
    };
    std::vector<Child> children;

    std::string buffer;
    std::size_t rows = 0;
    const std::string& sep = reportSeparator();
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        const Snapshot::Node& node = snapshot->nodes[entry.node];
        const std::string_view relative = snapshot->nameOf(node);

        // Pre-order finishes a folder's subtree before its next sibling overwrites the slot, so
        // slot depth - 1 still holds this item's parent. The first child of "1.2" gets ParentID
        // "1.2" and TreeID "1.2.1".
        const std::string parentID = entry.depth == 0 ? "0" : folderIDs[entry.depth - 1];
        const std::string treeID = entry.depth == 0
                                       ? std::to_string(entry.index)
                                       : parentID + "." + std::to_string(entry.index);
        const std::string path =
            entry.depth == 0 ? std::string(relative) : joinComponent(folderPaths[entry.depth - 1], relative);
        const std::string_view name = path == "/"        ? std::string_view(snapshot->slashDisplayName)
                                      : entry.depth == 0 ? std::string_view(snapshot->rootName)
                                                         : relative;

        appendQuoted(buffer, path);
        buffer += sep;
        appendQuoted(buffer, name);
        buffer += sep;
        appendPlain(buffer, StringExtension::pathExtension(name));
        buffer += sep;
        buffer += Snapshot::kindText(node.kind);
        buffer += sep;
        // The copied size is written as it is, so a folder still counts what the skip list leaves
        // out below it.
        buffer += std::to_string(node.size);
        buffer += sep;
        buffer += std::to_string(entry.depth);
        buffer += sep;
        buffer += treeID;
        buffer += sep;
        buffer += parentID;
        buffer += '\n';
        if (++rows >= kBatchSize) {
            if (!handle.write(buffer, error)) return false;
            buffer.clear();
            rows = 0;
        }

        if (node.childCount == 0) continue;
        children.clear();
        for (std::uint32_t i = 0; i < node.childCount; ++i) {
            const std::uint32_t index = node.firstChild + i;
            const Snapshot::Node& child = snapshot->nodes[index];
            const std::string_view childName = snapshot->nameOf(child);
            // A skipped child is never pushed, so nothing below it is visited. The root's own name
            // is not looked up.
            if (skipList_.count(childName) != 0) continue;
            // Bundles count as folders for the sort. The QString is made once here instead of at
            // every comparison.
            children.push_back(Child{index, child.kind != Snapshot::Kind::File,
                                     QString::fromUtf8(childName.data(),
                                                       static_cast<qsizetype>(childName.size()))});
        }
        if (children.empty()) continue;
        // Stable, so names the collator finds equal, such as "a" and "A", keep the tree's order.
        std::stable_sort(children.begin(), children.end(), [&](const Child& a, const Child& b) {
            if (a.isDir != b.isDir) return !a.isDir;
            return collator.compare(a.name, b.name) < 0;
        });
        if (folderPaths.size() <= entry.depth) {
            folderPaths.resize(entry.depth + 1);
            folderIDs.resize(entry.depth + 1);
        }
        folderPaths[entry.depth] = path;
        folderIDs[entry.depth] = treeID;
        // Pushed last to first, so the first sibling is on top and is written next; i counts from
        // 1, as TreeID needs.
        for (std::size_t i = children.size(); i > 0; --i) {
            stack.push_back(Entry{children[i - 1].node, entry.depth + 1, i});
        }
    }
    // Writes the last, partly filled batch. When the row count is a multiple of kBatchSize nothing
    // is left, and no empty write follows.
    if (rows > 0 && !handle.write(buffer, error)) return false;
    return true;
}
