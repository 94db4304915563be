#pragma once

// What the expandable search field tells its one observer around each change of its expansion
// (true = expanded): will before anything changes, did when the change has finished. Every
// expansion and every collapse sends exactly one of each, in that order, animated or not.

class VXFinderTextFieldStateObserver {
public:
    virtual ~VXFinderTextFieldStateObserver() = default;
    virtual void textFieldWillChangeExpansionStateTo(bool expanded) = 0;
    virtual void textFieldDidChangeExpansionStateTo(bool expanded) = 0;
};
