#include "cli/Interruption.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace
{

// nohup, and a shell starting a command in the background, start it with these signals ignored: a
// signal inherited as ignored stays ignored, so that the run outlives the terminal it was started
// from. A blocked signal would reach sigwait whatever its disposition.
bool InheritedAsIgnored(int signal)
{
    struct sigaction current {
    };
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void WatchInterruptions(std::function<void()> stopAfterPage, std::function<void()> stopAtOnce)
{
    sigset_t signals;
    sigemptyset(&signals);
    bool watched = false;
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        if (InheritedAsIgnored(signal))
            continue;
        sigaddset(&signals, signal);
        watched = true;
    }
    if (!watched)
        return;
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, stopAfterPage = std::move(stopAfterPage), stopAtOnce = std::move(stopAtOnce)] {
        for (bool first = true;; first = false) {
            int signal = 0;
            while (sigwait(&signals, &signal) != 0) { }
            if (first)
                stopAfterPage();
            else
                stopAtOnce();
        }
    }).detach();
}

void InterruptionHandled() { }
