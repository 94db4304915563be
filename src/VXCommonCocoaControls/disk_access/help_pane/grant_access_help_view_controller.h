#pragma once

// GrantAccessHelpViewController: the grant-access help pane, a passive miniature of the privacy
// settings (four tabs with "Permissions" highlighted, the sections list with "Documents"
// selected, the description and the list of applications, the lock) with up to three magnified
// call-outs over it: three numbered steps, one check-marked row once access is granted, or none.
//
// - A host makes it (GrantFDAccessViewFacade::makeHelpViewController does the same), applies a
//   configuration once and embeds view(); the view follows the host's container.
// - With `useScale` the miniature is drawn `scaleCoef` times smaller from the top left: it is laid
//   out in a canvas of the view's size ÷ the scale, which a painter scales down.
// - It takes no input and reports nothing. Missing pictures and texts fall back (ga_styles.h).
// - Main thread only.

#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_help_layout.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_magnified_container.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_sections_table.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_view_controller.h"

struct GrantAccessHelpViewConfig {
    GrantAccessHelpViewType type = GrantAccessHelpViewType::empty;
    bool useScale = false;
    std::string appName;
    std::optional<Image> appIcon;
    double scaleCoef = 0.79;

    GrantAccessHelpViewConfig() = default;
    GrantAccessHelpViewConfig(GrantAccessHelpViewType type, std::string appName, std::optional<Image> appIcon, bool useScale,
                              double scaleCoef)
        : type(type), useScale(useScale), appName(std::move(appName)), appIcon(std::move(appIcon)), scaleCoef(scaleCoef) {}
};

// The tab row's background with the highlight of `lastTab`.
class GASelectedTabView : public QWidget {
    Q_OBJECT

public:
    explicit GASelectedTabView(QWidget* parent = nullptr);
    QWidget* lastTab() const { return lastTab_; }
    void setLastTab(QWidget* tab) { lastTab_ = tab; }
    // The highlight of a tab at `tabFrame` (y up): (x + 3, y + 1, w + 8, h), radius 3 when h > 8.
    static QRectF highlightRect(const QRectF& tabFrame);
    static double highlightRadius(const QRectF& tabFrame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> lastTab_;
};

// A row of views side by side, equally wide; laid out on resize and when asked.
class GAStackView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QList<QWidget*> arrangedSubviews() const { return findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }
    void layoutArrangedSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Draws its widget `scale` times smaller from its top left.
class GAScaleEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit GAScaleEffect(double scale, QObject* parent = nullptr) : QGraphicsEffect(parent), scale_(scale) {}
    double scale() const { return scale_; }

protected:
    void draw(QPainter* painter) override;

private:
    double scale_;
};

class GrantAccessHelpViewController : public GAViewController {
    Q_OBJECT

public:
    GrantAccessHelpViewController();
    ~GrantAccessHelpViewController() override;

    // Outlets.
    ColoredView* bgLightView() const { return bgLightView_; }
    ColoredView* bgDarkView() const { return bgDarkView_; }
    QWidget* leftContainerView() const { return leftContainerView_; }
    ColoredView* rightContainerView() const { return rightContainerView_; }
    GAStackView* tabsStackView() const { return tabsStackView_; }
    GASelectedTabView* tabsBGView() const { return tabsBGView_; }
    AttributedLabel* sectionDescriptionLabel() const { return sectionDescriptionLabel_; }
    AttributedLabel* lockDescriptionLabel() const { return lockDescriptionLabel_; }
    ImageView* rightPanelListBgImageView() const { return rightPanelListBgImageView_; }
    ImageView* lockImageView() const { return lockImageView_; }
    // The miniature's own view, inside view(): view()'s size ÷ the scale.
    QWidget* canvas() const { return canvas_; }

    GAHelpLayoutViewController& helpLayoutViewController() { return *helpLayoutViewController_; }
    GASectionsTable& sectionsTable() { return *sectionsTable_; }
    GAMagnifiedContainer& firstHelp() { return *firstHelp_; }
    GAMagnifiedContainer& secondHelp() { return *secondHelp_; }
    GAMagnifiedContainer& thirdHelp() { return *thirdHelp_; }
    const GrantAccessHelpViewConfig& config() const { return config_; }
    GAMinimumTopConstraint* firstStepTopContentToTopConstraint() const { return firstStepTopContentToTopConstraint_; }

    void apply(GrantAccessHelpViewConfig config);
    void setupLockDescription();
    void layoutSteps();
    // Depth first through the subviews of `root`.
    static bool containsView(const QWidget* view, const QWidget* root);
    void layoutGranted();
    void setupRightContainer();
    void setupTabs();
    void viewDidLayout() override;

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    void layoutCanvas(QSize size);
    void addHelpLayout();

    QPointer<ColoredView> bgLightView_;
    QPointer<ColoredView> bgDarkView_;
    QPointer<QWidget> leftContainerView_;
    QPointer<ColoredView> rightContainerView_;
    QPointer<GAStackView> tabsStackView_;
    QPointer<GASelectedTabView> tabsBGView_;
    QPointer<AttributedLabel> sectionDescriptionLabel_;
    QPointer<AttributedLabel> lockDescriptionLabel_;
    QPointer<ImageView> rightPanelListBgImageView_;
    QPointer<ImageView> lockImageView_;
    QPointer<GALayoutView> canvas_;

    std::unique_ptr<GAHelpLayoutViewController> helpLayoutViewController_;
    std::unique_ptr<GASectionsTable> sectionsTable_;
    std::unique_ptr<GAMagnifiedContainer> firstHelp_;
    std::unique_ptr<GAMagnifiedContainer> secondHelp_;
    std::unique_ptr<GAMagnifiedContainer> thirdHelp_;
    GrantAccessHelpViewConfig config_;
    QPointer<GAMinimumTopConstraint> firstStepTopContentToTopConstraint_;
};

class GrantFDAccessViewFacade {
public:
    // Made, loaded and configured, ready to embed.
    static std::unique_ptr<GrantAccessHelpViewController> makeHelpViewController(const GrantAccessHelpViewConfig& config);
};
