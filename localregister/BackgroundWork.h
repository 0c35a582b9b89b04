#pragma once

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

// Work that runs on a thread of its own while the window goes on (an export, an import): done is
// called on context's thread with what the work gave, failed with what it threw. Nothing is called
// once context is gone.
template <typename Result>
void RunInBackground(QObject *context, std::function<Result()> work, std::function<void(const Result &)> done,
    const std::function<void(std::exception_ptr)> &failed)
{
    auto result = std::make_shared<Result>();
    auto failure = std::make_shared<std::exception_ptr>();
    QThread *thread = QThread::create([work = std::move(work), result, failure] {
        try {
            *result = work();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    QObject::connect(thread, &QThread::finished, context, [thread, result, failure, done, failed] {
        thread->deleteLater();
        if (*failure)
            failed(*failure);
        else
            done(*result);
    });
    // A thread still running when the window goes is waited for by the last owner of the thread.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
