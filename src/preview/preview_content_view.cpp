/*
 * Shows a file on one of three stacked pages: a picture, text, or an icon with facts. A request
 * clears the view, takes a new generation number and has the content made on a serial queue; the
 * result returns to the main queue, where the page is chosen and filled. The shared request state
 * can outlive the view, so work in flight holds that state and checks its generation and view
 * pointer before touching a widget. A file shown by its facts may then get a thumbnail from the
 * loader, whose late answer passes the same check.
 */
#include "preview/preview_content_view.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include "foundation/appearance.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/string_helpers.h"
#include "platform/appearance_service.h"
#include "platform/dispatch.h"
#include "preview/preview_item.h"
#include "preview/preview_loader.h"
#include "scan/locations/item_icons.h"

namespace {

// Each colour has two sets of components: the first set pairs pale backgrounds with dark ink, the
// second the reverse. Change both sides together to keep the text readable.
const Color kBackground({0.96, 0.96, 0.97, 1}, {0.16, 0.16, 0.17, 1});
const Color kInk({0.1, 0.1, 0.12, 1}, {0.92, 0.92, 0.94, 1});
const Color kSecondaryInk({0.38, 0.38, 0.42, 1}, {0.66, 0.66, 0.70, 1});
const Color kTextBackground({1, 1, 1, 1}, {0.11, 0.11, 0.12, 1});

// Draws a picture scaled to fit, centred, never enlarged.
class PictureView : public QWidget {
public:
    using QWidget::QWidget;
    // A null image empties the page, because painting then returns at once.
    void setImage(QImage image) {
        image_ = std::move(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Leaves a margin of 8 on each side.
        const QSizeF inner = QSizeF(size()) - QSizeF(16, 16);
        // Dividing by the image's own ratio gives its size in the widget's units rather than in
        // pixels.
        QSizeF shown = QSizeF(image_.size()) / image_.devicePixelRatio();
        // In a view of 400 by 300 the inner area is 384 by 284, so a picture of 600 by 300 is
        // drawn at 384 by 192, while one of 100 by 50 keeps its size.
        if (shown.width() > inner.width() || shown.height() > inner.height()) shown.scale(inner, Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        painter.drawImage(target, image_);
    }

private:
    QImage image_;
};

// Word wrapping measures a run with no break in it again for every visual line it fills: a
// minified script or a base64 blob of a few hundred KiB froze the window for seconds. Text
// holding such a run wraps anywhere; other text keeps its words whole.
bool hasUnbreakableRun(const QString& text) {
    // A run of exactly 1000 characters still counts as breakable; the 1001st ends the scan.
    constexpr int kLongestRun = 1000;
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun) return true;
    }
    return false;
}

// The path decides the file type when there is one; otherwise the extension is looked for in the
// title.
QIcon iconForPath(const std::optional<std::string>& path, const QString& title, bool directory) {
    ensureIconTheme();
    if (directory) return workspaceFolderIcon();
    const std::string name = path ? *path : title.toStdString();
    return workspaceIconForFileType(StringExtension::pathExtension(name));
}

}  // namespace

// Requests in flight; the queue's blocks hold it, the view only while it lives.
struct PreviewContentView::Requests {
    // Atomic because the main thread raises it while a queue thread compares it.
    std::atomic<unsigned> generation{0};
    PreviewContentView* view = nullptr;  // main thread only
    // Being serial, it makes one content at a time; requests overtaken while they wait return at
    // their first check.
    platform::DispatchQueue queue = platform::DispatchQueue::serial("preview content");
};

PreviewContentView::PreviewContentView(QWidget* parent)
    : QWidget(parent), requests_(std::make_shared<Requests>()) {
    requests_->view = this;
    // Registered before this view can queue any work, so the application's end can wait for it.
    ContentWork::watchApplication();
    stack_ = new QStackedLayout(this);
    picture_ = new PictureView(this);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->document()->setDocumentMargin(12);
    facts_ = new QWidget(this);
    auto* factsLayout = new QVBoxLayout(facts_);
    factsLayout->setContentsMargins(24, 24, 24, 24);
    factsLayout->setSpacing(10);
    factsLayout->addStretch(1);
    icon_ = new QLabel(facts_);
    icon_->setAlignment(Qt::AlignCenter);
    name_ = new QLabel(facts_);
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    // File names are data: without this, a name that looks like markup would be rendered as rich
    // text.
    name_->setTextFormat(Qt::PlainText);
    QFont bold = name_->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    name_->setFont(bold);
    details_ = new QLabel(facts_);
    details_->setAlignment(Qt::AlignCenter);
    details_->setWordWrap(true);
    details_->setTextFormat(Qt::PlainText);
    factsLayout->addWidget(icon_);
    factsLayout->addWidget(name_);
    factsLayout->addWidget(details_);
    factsLayout->addStretch(1);
    stack_->addWidget(picture_);
    stack_->addWidget(text_);
    stack_->addWidget(facts_);
    // Needs details_ to exist, so it comes after the widgets are built.
    applyLook();
    // Again at each change of the look: a preview shown while the user switches it follows.
    connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, this, [this] {
        ScopedAppAppearance look;
        applyLook();
    });
}

// Blocks still queued keep the shared state alive; the null pointer tells them that the view has
// gone.
PreviewContentView::~PreviewContentView() { requests_->view = nullptr; }

// Resolves the colours for the current look and stores them in palettes. They are fixed values
// from then on, which is why this must run again at each change of the look.
void PreviewContentView::applyLook() {
    QPalette palette = this->palette();
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, kBackground.qColor());
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, kInk.qColor());
    palette.setColor(QPalette::Base, kTextBackground.qColor());
    palette.setColor(QPalette::Mid, kSecondaryInk.qColor());
    setPalette(palette);
    QPalette secondary = palette;
    secondary.setColor(QPalette::WindowText, kSecondaryInk.qColor());
    // The details label has a palette of its own, so it would not follow the view's new one by
    // itself.
    details_->setPalette(secondary);
    update();
}

// The view paints its own background, which shows around the picture because the picture page
// draws nothing but its image.
void PreviewContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

bool PreviewContentView::isLoading() const { return !content_.has_value() && requests_->generation != 0; }

// Raising the generation first makes any result still on its way stale, so it cannot fill the view
// again after it was emptied.
void PreviewContentView::clear() {
    ++requests_->generation;
    content_.reset();
    factsThumbnail_ = QImage();
    // The member is declared as a plain QWidget because the picture class is local to this file.
    static_cast<PictureView*>(picture_)->setImage({});
    text_->clear();
    stack_->setCurrentWidget(picture_);
}

void PreviewContentView::showFile(const std::optional<std::string>& path, const QString& title) {
    clear();
    if (!path) {
        PreviewContent content;
        content.name = title;
        // With no path there is nothing to read, so the default kind, facts, is presented at once
        // on this thread.
        present(std::move(content), path);
        return;
    }
    // This number, not the one set by clear(), identifies the request; each later check compares
    // against it.
    const unsigned generation = ++requests_->generation;
    const qreal ratio = devicePixelRatioF();
    // Bounds are in device pixels, each side limited separately. A view of 300 by 900 at ratio 2
    // asks for 800 by 1800; one of 1000 by 1500 asks for 2000 by 2400.
    const QSize bounds = (size().expandedTo(QSize(400, 400)) * ratio).boundedTo(QSize(2400, 2400));
    // Captures the shared state and copies, never `this`, since the view may be destroyed while
    // the block waits or runs.
    requests_->queue.async([requests = requests_, generation, path = *path, bounds] {
        if (requests->generation != generation) return;  // a newer request came first
        // Must stay in scope during make(), because the application's end waits for exactly this
        // span.
        const ContentWork work;
        if (!work.allowed()) return;
        PreviewContent content = PreviewContentMaker::make(path, bounds);
        if (requests->generation != generation) return;
        platform::DispatchQueue::main().async([requests, generation, path, content = std::move(content)]() mutable {
            // The destructor runs on this same main thread, so a view found here cannot vanish
            // before present() returns.
            if (!requests->view || requests->generation != generation) return;
            requests->view->present(std::move(content), path);
        });
    });
}

void PreviewContentView::present(PreviewContent content, const std::optional<std::string>& path) {
    switch (content.kind) {
    case PreviewContent::Kind::image:
    case PreviewContent::Kind::pdfPage:
        static_cast<PictureView*>(picture_)->setImage(content.image);
        stack_->setCurrentWidget(picture_);
        break;
    case PreviewContent::Kind::text:
        // The wrap mode is set before the text, so a long run is never laid out in the slow mode.
        text_->setWordWrapMode(hasUnbreakableRun(content.text) ? QTextOption::WrapAnywhere
                                                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        text_->setPlainText(content.text);
        stack_->setCurrentWidget(text_);
        break;
    case PreviewContent::Kind::facts: {
        // The type's icon goes in first; a thumbnail, even one already cached, replaces it further
        // down.
        icon_->setPixmap(iconForPath(path, content.name, content.isFolder).pixmap(128, 128));
        name_->setText(content.name);
        QStringList lines;
        if (!content.kindText.isEmpty()) lines << content.kindText;
        if (!content.sizeText.isEmpty()) lines << content.sizeText;
        if (!content.modifiedText.isEmpty()) lines << tr("Modified %1").arg(content.modifiedText);
        details_->setText(lines.join(QLatin1Char('\n')));
        details_->setVisible(!lines.isEmpty());
        stack_->setCurrentWidget(facts_);
        // Folders keep their icon. The name is still needed here, so the content may be moved away
        // only after this call.
        if (path && !content.isFolder) askThumbnail(*path, content.name);
        break;
    }
    }
    content_ = std::move(content);
}

namespace {

// A file of the inline preview, as the loader takes items.
class PathPreviewItem final : public VXPreviewItem {
public:
    // Owns copies of both strings, as the loader shares the item with its queue threads.
    PathPreviewItem(std::string path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}
    std::optional<std::string> previewItemURL() const override { return path_; }
    PreviewType previewType() const override { return PreviewType::thumbnail; }
    std::string displayName() const override { return name_; }
    std::int64_t itemSize() const override { return 0; }
    bool isDirectory() const override { return false; }

private:
    std::string path_;
    std::string name_;
};

}  // namespace

void PreviewContentView::askThumbnail(const std::string& path, const QString& name) {
    if (!loader_) return;
    if (auto cached = loader_->cachedThumbnail(path)) {
        showThumbnail(*cached);
        return;
    }
    // The loader's first answer, given on this thread before loadPreview returns, is the icon the
    // page shows already; its second, from a queue thread, the thumbnail or none. The second may
    // come before loadPreview returns, so answers are told apart by thread, not by time.
    auto requests = requests_;
    // The generation is read and not raised: the thumbnail belongs to the file now shown, and the
    // next showFile() or clear() makes it stale.
    const unsigned generation = requests_->generation;
    const std::thread::id asker = std::this_thread::get_id();
    loader_->loadPreview(std::make_shared<PathPreviewItem>(path, name.toStdString()),
                         [requests, generation, asker](std::optional<QImage> image, std::shared_ptr<const VXPreviewItem>) {
                             if (std::this_thread::get_id() == asker || !image || image->isNull()) return;
                             // Widgets and pixmaps belong to the main thread, so only the image
                             // crosses over.
                             platform::DispatchQueue::main().async([requests, generation, image = std::move(*image)] {
                                 if (!requests->view || requests->generation != generation) return;
                                 requests->view->showThumbnail(image);
                             });
                         });
}

void PreviewContentView::showThumbnail(const QImage& image) {
    factsThumbnail_ = image;
    const int side = 256;
    // Scaled in device pixels: at ratio 2 the box is 512 by 512, so an image of 1024 by 512
    // becomes 512 by 256 and, with the ratio set below, takes 256 by 128 on screen.
    QPixmap pixmap = QPixmap::fromImage(image.scaled(QSize(side, side) * devicePixelRatioF(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    icon_->setPixmap(pixmap);
}
