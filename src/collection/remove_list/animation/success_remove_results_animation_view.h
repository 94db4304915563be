#pragma once

// The success badge and its three lines, painted from the timeline (removal_result_timeline.h)
// at the time one clock gives.
//
// - Each play starts afresh: the layers, their contents and the appearance operations of an
//   earlier play are dropped.
// - A layer's appearance-dependent contents (an image, a styled text) are rendered by one
//   operation each, under the program's appearance; the operations run at once, after every
//   resize and on every change of the appearance. The check strokes keep their colour.
// - The two images come from the named-image lookup; a missing one is painted in its place.
// - Main thread only.

#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/remove_list/animation/removal_result_timeline.h"
#include "foundation/image.h"

class AppearanceObserver;
class StyledTextBridge;

class SuccessRemoveResultsAnimationView : public QWidget {
    Q_OBJECT
public:
    using ImageLookup = std::function<Image(const std::string& name)>;
    // D6F1FF, opaque, in every appearance.
    static const QColor& strokeColor();

    explicit SuccessRemoveResultsAnimationView(QWidget* parent = nullptr);
    ~SuccessRemoveResultsAnimationView() override;

    void play(const std::string& sizeText, const std::string& successText, double delay, double speed);

    double showResultsDelay() const { return showResultsDelay_; }
    const std::vector<std::function<void()>>& onAppearanceUpdateOperations() const { return operations_; }
    // The play's timeline; none before the first play.
    const std::optional<removal_result::Timeline>& timeline() const { return timeline_; }
    // Seconds since the play began, as painted.
    double time() const { return time_; }
    // Stops the clock and shows the play at `seconds`.
    void showTime(double seconds);
    // The rendered contents of a layer of this play (null for none or a solid layer).
    QImage layerContents(const std::string& name) const;
    std::vector<std::string> layerNames() const;

    // Tests replace the catalogue before a play.
    void setImageLookup(ImageLookup lookup) { lookup_ = std::move(lookup); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layer {
        const removal_result::LayerSpec* spec = nullptr;
        QImage contents;
        std::shared_ptr<StyledTextBridge> bridge;
        std::string text;
    };
    void addAppearanceOperation(std::function<void()> operation);
    void runAppearanceOperations();

    double showResultsDelay_ = 0;
    std::vector<std::function<void()>> operations_;
    std::vector<std::shared_ptr<Layer>> layers_;
    std::optional<removal_result::Timeline> timeline_;
    double time_ = 0;
    QVariantAnimation clock_;
    ImageLookup lookup_ = namedImage;
    std::unique_ptr<AppearanceObserver> appearance_;
};

// The painted stand-ins of the two images: the soft glow and the circle.
QImage paintedResultImage(const std::string& name, QSize size);
