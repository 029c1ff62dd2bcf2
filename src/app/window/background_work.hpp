#pragma once

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <thread>

namespace kvilo {

// What work on a thread gave: its result, or what it threw, for the window's thread to rethrow.
template <class Result>
struct Outcome {
    std::optional<Result> result;
    std::exception_ptr failure;

    // The result; throws what the work threw.
    Result& get() {
        if (failure) {
            std::rethrow_exception(failure);
        }
        return *result;
    }
};

// Work on a big template that would hold up the window runs on threads of its own; its result
// comes back to the window's thread through the event loop. Small work is done at once: a thread
// would only delay it.
class BackgroundWork {
  public:
    // Below this many bytes of text a template is read, checked and written at once.
    static constexpr std::size_t AT_ONCE_BELOW = 256 * 1024;

    explicit BackgroundWork(QObject& receiver) : receiver(receiver) {}
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Waits for the threads still running: their results have nowhere to go.
    ~BackgroundWork() {
        for (auto& worker : workers) {
            worker.thread.join();
        }
    }

    // Runs `work` for `size` bytes of text, then `done` with its result on the receiver's thread.
    template <class Result>
    void run(std::size_t size, std::function<Result()> work,
             std::function<void(std::shared_ptr<Result>)> done) {
        if (size < AT_ONCE_BELOW) {
            done(std::make_shared<Result>(work()));
            return;
        }
        forget_finished();
        auto finished = std::make_shared<std::atomic_bool>(false);
        QObject* target = &receiver;
        workers.push_back(
            {std::thread([target, finished, work = std::move(work), done = std::move(done)] {
                 auto result = std::make_shared<Result>(work());
                 QMetaObject::invokeMethod(
                     target, [done, result] { done(result); }, Qt::QueuedConnection);
                 *finished = true;
             }),
             finished});
    }

    // Runs `work` on a thread of its own whatever its size, then `done` with what it gave, a
    // failure included, on the receiver's thread.
    template <class Result>
    void run_caught(std::function<Result()> work, std::function<void(Outcome<Result>&)> done) {
        run<Outcome<Result>>(
            AT_ONCE_BELOW,
            [work = std::move(work)] {
                Outcome<Result> outcome;
                try {
                    outcome.result.emplace(work());
                } catch (...) {
                    outcome.failure = std::current_exception();
                }
                return outcome;
            },
            [done = std::move(done)](std::shared_ptr<Outcome<Result>> outcome) { done(*outcome); });
    }

    // Frees `value` on a thread of its own: freeing a template or a text of millions of lines takes
    // long. An object that lives on a thread must have left it before.
    template <class Value>
    void let_go(Value value) {
        auto held = std::make_shared<Value>(std::move(value));
        run<bool>(
            AT_ONCE_BELOW,
            [held] {
                *held = Value();
                return true;
            },
            [](std::shared_ptr<bool>) {});
    }

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> finished;
    };

    void forget_finished() {
        workers.remove_if([](Worker& worker) {
            if (!*worker.finished) {
                return false;
            }
            worker.thread.join();
            return true;
        });
    }

    QObject& receiver;
    std::list<Worker> workers;
};

}  // namespace kvilo
