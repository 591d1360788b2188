#pragma once

#include <cstdint>

// How a job ended.
enum class JobStatus : std::uint8_t {
    Done,      // the job reached its goal; the workspace holds its result
    Failed,    // the job ended with a failure message; what it may change is said per job
    Cancelled, // a stop was requested; the workspace is as it was before the job
};
