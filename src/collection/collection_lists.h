#pragma once

// What the collection asks of the lists beside the diagram once an action changed the tree. The
// lists' proxy lies above this folder and implements it; the collection holds it weakly, as the
// content view of the location owns both. Main thread only.

class CollectionLists {
public:
    virtual ~CollectionLists() = default;
    // Every list shows the tree's changes, keeping its selection.
    virtual void updateContent() = 0;
    // Every list reloads, keeping or dropping its selection.
    virtual void reloadWithSaveSelection(bool saveSelection) = 0;
};
