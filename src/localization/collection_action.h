#pragma once

namespace localization {

// The action on the collection, with the values the rest of the application uses for it.
enum class CollectionAction : int { remove = 0, move = 1, copy = 2 };

// The result of the one of three choices that belongs to the action; a value out of range counts
// as remove.
template <typename Remove, typename Move, typename Copy>
auto forAction(CollectionAction action, Remove remove, Move move, Copy copy) {
    switch (action) {
        case CollectionAction::move: return move();
        case CollectionAction::copy: return copy();
        case CollectionAction::remove: break;
    }
    return remove();
}

}  // namespace localization
