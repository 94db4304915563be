#pragma once

// What the model code needs of an alert. The alert package implements it with its own styled
// alert (or a wrapper of the standard dialog) and registers a maker with VXAlertFactory; model
// code and tests never need widgets for it.

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    using Handler = std::function<void(long response)>;

    // Response codes of the buttons, in the order they were added; 0: the alert was not shown.
    static constexpr long kFirstButtonReturn = 1000;
    static constexpr long kSecondButtonReturn = 1001;
    static constexpr long kThirdButtonReturn = 1002;

    virtual ~VXAlertProtocol() = default;
    virtual void addButtonWithTitle(const std::string& title) = 0;
    // One button per title, in list order.
    virtual void addButtons(const std::vector<std::string>& titles) {
        for (const auto& title : titles) addButtonWithTitle(title);
    }
    // The texts as given; an alert that keeps none of its own (a test double) answers empty.
    virtual std::string messageText() const { return {}; }
    virtual void setMessageText(const std::string& text) = 0;
    virtual std::string informativeText() const { return {}; }
    virtual void setInformativeText(const std::string& text) = 0;
    virtual bool showsSuppressionButton() const { return false; }
    virtual void setShowsSuppressionButton(bool shows) = 0;
    // Names the alert's window and its check box for accessibility (an empty name: left as is).
    virtual void setAccessibilityIdentifiers(std::string_view window, std::string_view suppressionButton) {}
    // The check box; nullptr when the alert has none.
    virtual VXAlertSuppressionButton* suppressionButton() = 0;
    // Shows the alert as a sheet on the window (a QWidget, passed as its QObject) and calls the
    // handler on the main thread with the response code when the sheet closes.
    virtual void beginSheetModalForWindow(QObject* window, Handler completionHandler) = 0;
    // As above; an answer given in a button's alternate form (its modifier keys held) goes to the
    // alternate handler only. An alert without alternate forms never calls it.
    virtual void beginSheetModalForWindow(QObject* window, Handler completionHandler, Handler alternateCompletionHandler) {
        beginSheetModalForWindow(window, std::move(completionHandler));
    }
    // Closes the sheet if it is shown; no handler is called.
    virtual void endSheetModal() = 0;
    // Whether the button of that response has an alternate form whose modifier keys are held now.
    virtual bool isResponseAlternated(long response) const { return false; }
};

class VXAlertFactory {
public:
    using Maker = std::function<std::shared_ptr<VXAlertProtocol>()>;
    // A new alert from the registered maker; nullptr while none is registered.
    static std::shared_ptr<VXAlertProtocol> makeAlert();
    // The same; the name of its first callers.
    static std::shared_ptr<VXAlertProtocol> make() { return makeAlert(); }
    // Registers (or, with an empty maker, removes) the maker; the alert package calls it at launch.
    static void setMaker(Maker maker);
};
