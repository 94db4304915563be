#pragma once

// What the model code needs of an alert. The alert package implements it with its own styled
// alert (or a wrapper of the standard dialog) and registers a maker with VXAlertFactory; model
// code and tests never need widgets for it.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

// The optional check box under the alert's text.
class VXAlertSuppressionButton {
public:
    virtual ~VXAlertSuppressionButton() = default;
    // 1 when on, 0 when off.
    virtual int state() const = 0;
    virtual void setState(int state) = 0;
    virtual void setTitle(const std::string& title) = 0;
};

class VXAlertProtocol {
public:
    // Response codes of the buttons, in the order they were added.
    static constexpr long kFirstButtonReturn = 1000;
    static constexpr long kSecondButtonReturn = 1001;

    virtual ~VXAlertProtocol() = default;
    virtual void setMessageText(const std::string& text) = 0;
    virtual void setInformativeText(const std::string& text) = 0;
    virtual void addButtonWithTitle(const std::string& title) = 0;
    virtual void setShowsSuppressionButton(bool shows) = 0;
    // The check box; nullptr when the alert has none.
    virtual VXAlertSuppressionButton* suppressionButton() = 0;
    // Shows the alert as a sheet on the window (a QWidget, passed as its QObject) and calls the
    // handler on the main thread with the response code when the sheet closes.
    virtual void beginSheetModalForWindow(QObject* window, std::function<void(long response)> completionHandler) = 0;
    // Closes the sheet if it is shown.
    virtual void endSheetModal() = 0;
};

class VXAlertFactory {
public:
    using Maker = std::function<std::shared_ptr<VXAlertProtocol>()>;
    // A new alert from the registered maker; nullptr while none is registered.
    static std::shared_ptr<VXAlertProtocol> make();
    // Registers (or, with an empty maker, removes) the maker; the alert package calls it at launch.
    static void setMaker(Maker maker);
};
