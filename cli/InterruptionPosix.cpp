#include "cli/Interruption.h"

#include <csignal>
#include <pthread.h>
#include <thread>

void WatchInterruptions(std::function<void()> stopAfterPage, std::function<void()> stopAtOnce)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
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
