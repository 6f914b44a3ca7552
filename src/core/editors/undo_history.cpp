/*
 * Keeps a bounded list of named steps with a cursor, done_, that splits the steps in effect from
 * those that were undone. Record cuts off the undone tail before appending. Undo and Redo move the
 * cursor and copy a whole stored configuration into the caller's working copy.
 */
#include "core/editors/undo_history.h"

namespace tevra {
namespace {

const std::string kNoName;

}  // namespace

bool UndoHistory::Record(std::string name, const Configuration& before,
                         const Configuration& after) {
    // A limit of 0 disables recording entirely. An unchanged configuration adds no step and keeps
    // the redo steps.
    if (before == after || limit_ == 0) return false;
    // Steps at done_ and beyond were undone, and a new step makes them unreachable.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back({std::move(name), before, after});
    // With a limit of 200, the 201st step drops steps_[0], so done_ is set from the size
    // afterwards.
    if (steps_.size() > limit_) steps_.pop_front();
    done_ = steps_.size();
    return true;
}

const std::string& UndoHistory::UndoName() const {
    return CanUndo() ? steps_[done_ - 1].name : kNoName;
}

const std::string& UndoHistory::RedoName() const {
    return CanRedo() ? steps_[done_].name : kNoName;
}

bool UndoHistory::Undo(Configuration& working) {
    if (!CanUndo()) return false;
    working = steps_[--done_].before;
    return true;
}

bool UndoHistory::Redo(Configuration& working) {
    if (!CanRedo()) return false;
    working = steps_[done_++].after;
    return true;
}

void UndoHistory::Clear() {
    steps_.clear();
    done_ = 0;
}

}  // namespace tevra
