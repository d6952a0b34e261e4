#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// Tasks that make more tasks, done on a few threads until none is left or
// a stop is requested. Last in, first out: the newest tasks lie deepest in
// a tree, so the tasks waiting stay few (a depth-first walk's worth) and
// the threads work close to one another.
template <typename Task> class TaskStack {
public:
    explicit TaskStack(std::stop_token stop) : stop_(std::move(stop)) {}

    void push(std::vector<Task> &tasks)
    {
        if (tasks.empty())
            return;
        {
            const std::lock_guard lock(mutex_);
            for (Task &task : tasks)
                tasks_.push_back(std::move(task));
        }
        if (tasks.size() == 1)
            ready_.notify_one();
        else
            ready_.notify_all();
        tasks.clear();
    }

    // Calls work(task) on `threads` threads, the caller's among them, and
    // returns once every task is done or the stop was seen; tasks left then
    // are dropped.
    template <typename Work> void run(unsigned threads, Work work)
    {
        std::vector<std::jthread> helpers;
        try {
            for (unsigned n = 1; n < threads; ++n)
                helpers.emplace_back([this, &work] { serve(work); });
        } catch (const std::system_error &) {
            // No more threads to be had: those there are do the work.
        }
        serve(work);
        helpers.clear(); // joins
        tasks_.clear();
    }

private:
    template <typename Work> void serve(Work &work)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, stop_, [this] { return !tasks_.empty() || busy_ == 0; });
            if (tasks_.empty() || stop_.stop_requested())
                break;
            {
                Task task = std::move(tasks_.back());
                tasks_.pop_back();
                ++busy_;
                lock.unlock();
                work(std::move(task));
            } // released outside the lock
            lock.lock();
            // The last task done with none waiting ends every thread's wait.
            if (--busy_ == 0 && tasks_.empty())
                ready_.notify_all();
        }
    }

    std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::vector<Task> tasks_;
    std::size_t busy_ = 0;
};
