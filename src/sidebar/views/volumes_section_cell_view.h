#pragma once

// The cell of a section header of the sidebar: its title, hidden while the sidebar is collapsed.
// A section kind with a name (volumesSectionIdentifier) names the cell and its title for
// accessibility; any other kind leaves the names they had. Main thread only.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "sidebar/views/observable_boolean_follower.h"

class AttributedLabel;

// The sidebar's section names: 1 "storages", 2 "favorites", 3 "folders", others none.
std::optional<std::string> volumesSectionIdentifier(unsigned kind);

class VolumesSectionCellView : public QWidget {
    Q_OBJECT

public:
    explicit VolumesSectionCellView(QWidget* parent = nullptr);

    AttributedLabel* textLabel() const { return textLabel_; }
    std::shared_ptr<ObservableBoolean> isMenuCollapsed() const { return isMenuCollapsed_.observable(); }
    void setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed);

    void configureWithTitle(const std::string& title, unsigned sectionKind,
                            const std::shared_ptr<ObservableBoolean>& menuCollapsed);
    void prepareForReuse() {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void collapseStateChanged();

    AttributedLabel* textLabel_;
    ObservableBooleanFollower isMenuCollapsed_;
};
