#pragma once

// Shell scripts that the application runs, as objects that build their bash text on demand.
//
// - A script's text is bytes (std::string), never decoded: paths in it may not be UTF-8.
// - buildScript() may look at the file system each time, so two calls can give two texts.
// - allowBackgroundBuild() false means the text must be built on the main queue.
// - A task that runs a script holds it strongly (std::shared_ptr); a script's data is fixed at
//   construction unless a setter says otherwise.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BashScript {
public:
    virtual ~BashScript() = default;

    virtual bool requireAdminPrivileges() const = 0;
    virtual bool allowBackgroundBuild() const = 0;
    virtual std::string buildScript() = 0;
};

// Builds the script's text on the background-priority global queue when the script allows it,
// else on the main queue, and hands the text to `completion` on that same queue. Returns at once;
// never builds on the caller's thread.
void buildScriptOnQueue(std::shared_ptr<BashScript> script, std::function<void(std::string text)> completion);

// Several scripts as one text, each under a numbered "# script N" header, built one after
// another, each on the queue it asks for.
class CompoundBashScript : public BashScript {
public:
    CompoundBashScript() = default;

    const std::vector<std::shared_ptr<BashScript>>& scripts() const { return scripts_; }
    // Adds at the end; the flag becomes true when the part needs rights, and is never cleared here.
    void append(std::shared_ptr<BashScript> script);
    void removeAll();
    bool isEmpty() const { return scripts_.empty(); }

    bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
    void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
    bool allowBackgroundBuild() const override { return true; }
    // Blocks while each part builds. A part that builds on the main queue is built inline when
    // this runs on the main thread, which would otherwise wait for itself.
    std::string buildScript() override;

private:
    std::vector<std::shared_ptr<BashScript>> scripts_;
    bool requireAdminPrivileges_ = false;
};

// A script that does nothing: "# empty script :)".
class EmptyBashScript : public BashScript {
public:
    static constexpr const char* kText = "# empty script :)";

    EmptyBashScript(bool requireAdminPrivileges, bool allowBackgroundBuild)
        : requireAdminPrivileges_(requireAdminPrivileges), allowBackgroundBuild_(allowBackgroundBuild) {}

    bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
    void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
    bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
    void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
    std::string buildScript() override { return kText; }

private:
    bool requireAdminPrivileges_;
    bool allowBackgroundBuild_;
};
