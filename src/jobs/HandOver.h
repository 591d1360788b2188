#pragma once

// How a worker reaches the interface thread: the status overlay and the pipeline host of the
// GUI run their widget work through handOver.

#include <QObject>

#include <functional>
#include <stop_token>

// Runs step on the thread of receiver and waits until it has run (at once when that is the
// calling thread). The wait also ends, and the step is dropped unrun, when stop is requested
// before the step started or when receiver is destroyed first: an interface thread that
// requests a stop and then waits for the worker (closing the window during a load) never
// deadlocks with a worker waiting for it. Answers whether the step ran.
bool handOver(QObject *receiver, const std::function<void()> &step, const std::stop_token &stop);
