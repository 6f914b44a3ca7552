#include "platform/background_step.h"

#include <QThread>

namespace tevra {

BackgroundStep::~BackgroundStep() {
    if (thread_) thread_->wait();
}

void BackgroundStep::Start(std::function<void()> work, std::function<void()> done) {
    auto* thread = QThread::create(std::move(work));
    thread->setParent(this);
    thread_ = thread;
    // Emitted on the worker thread, received on this object's.
    connect(thread, &QThread::finished, this, [this, thread, done = std::move(done)] {
        thread_ = nullptr;
        thread->deleteLater();
        // A copy: `done` may end the connection that holds it.
        auto handOver = done;
        handOver();
    });
    thread->start();
}

}  // namespace tevra
