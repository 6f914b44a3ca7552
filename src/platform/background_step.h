#pragma once
// Slow work that touches no Qt object and no language text (the scans of
// /sys and /proc) on a thread of its own, its result handed back on the
// owner's thread: the event loop, and with it the window and a screen
// reader, keeps turning meanwhile.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace tevra {

class BackgroundStep : public QObject {
public:
    explicit BackgroundStep(QObject* parent = nullptr) : QObject(parent) {}
    // Waits for the work under way; its result is dropped.
    ~BackgroundStep() override;

    bool Busy() const { return thread_ != nullptr; }

    // One at a time: only when not Busy. `done` runs on this object's thread,
    // always after Run has returned, and never once this object is gone.
    template <class Result>
    void Run(std::function<Result()> work, std::function<void(Result)> done) {
        auto result = std::make_shared<std::optional<Result>>();
        Start([work = std::move(work), result] { result->emplace(work()); },
              [done = std::move(done), result] { done(std::move(**result)); });
    }

private:
    void Start(std::function<void()> work, std::function<void()> done);

    QThread* thread_ = nullptr;
};

}  // namespace tevra
