#pragma once
// Undo and redo of the working configuration: each step keeps the whole
// configuration before and after it (about 30 KB each) and a name for the
// Edit menu ("paste of 5 channels").
#include <cstddef>
#include <deque>
#include <string>

#include "core/data/workspace.h"

namespace tevra {

class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Records a step unless the configuration did not change; a new step
    // drops the steps that were undone. The oldest step goes past the limit.
    // True when a step was recorded.
    bool Record(std::string name, const Configuration& before, const Configuration& after);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The name of the step Undo / Redo would take back or do again.
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // The configuration to restore; false when there is nothing to undo/redo.
    bool Undo(Configuration& working);
    bool Redo(Configuration& working);

    // New data (new, open, read): nothing before it can be undone.
    void Clear();
    std::size_t Size() const { return steps_.size(); }

private:
    struct Step {
        std::string name;
        Configuration before;
        Configuration after;
    };
    std::size_t limit_;
    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0..done_) are in effect
};

}  // namespace tevra
