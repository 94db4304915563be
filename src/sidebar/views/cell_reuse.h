#pragma once

// Cells of the sidebar, taken from the table's reuse pool or made anew. Cells are built in code:
// "loading the nib" of a cell type makes one when the name is the type's own and fails otherwise,
// and a name that loads no cell is a programming error that stops the program.

#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "VXCocoaPackage/tables/table_view_extension.h"
#include "widgets/views/reuse_pool.h"

// Hands a cell back to the pool under the identifier it was taken by: a cell's object name is
// also its accessibility identifier, which configuring it may have replaced.
inline void enqueueCellWithIdentifier(ReusePool& pool, QWidget* cell, const QString& identifier) {
    if (!cell) return;
    cell->setObjectName(identifier);
    pool.enqueueView(cell);
}

// A new cell of type T for the nib of that name; none for any other name.
template <class T>
T* loadFromNib(const QString& nibName) {
    return nibName == viewTypeName<T>() ? new T() : nullptr;
}

// A cell of T under `identifier`: one from the pool, prepared for reuse, else one loaded from the
// nib that the identifier names. A pooled view of another type is dropped.
template <class T>
T* dequeueOrLoadViewWithIdentifier(const QString& identifier, ReusePool& pool) {
    if (QWidget* view = pool.dequeueViewWithIdentifier(identifier)) {
        if (T* typed = qobject_cast<T*>(view)) {
            typed->prepareForReuse();
            return typed;
        }
        delete view;
    }
    T* loaded = loadFromNib<T>(identifier);
    if (!loaded) {
        std::fprintf(stderr, "Failed to load xib\n");
        std::abort();
    }
    loaded->setObjectName(identifier);
    return loaded;
}
