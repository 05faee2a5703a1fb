/*
 * Chooses a way of counting once, at construction: a perf event descriptor, or callgrind's client
 * requests under valgrind. Begin zeroes and starts the chosen count and End stops it and reads it
 * back, so the two are called in pairs.
 */
#include "InstructionCounter.h"

#include <fstream>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {

int OpenInstructionCounter() {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread on whichever CPU it runs. A refused call
    // returns -1, which the methods below take as no counter.
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
}

/// The "totals:" line of a callgrind dump.
std::optional<uint64_t> TotalOf(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("totals:", 0) == 0) return std::stoull(line.substr(7));
    return std::nullopt;
}

} // namespace

InstructionCounter::InstructionCounter() : _callgrind(RUNNING_ON_VALGRIND != 0) {
    if (!_callgrind) _counter = OpenInstructionCounter();
}

InstructionCounter::~InstructionCounter() {
    if (_counter >= 0) close(_counter);
}

std::string InstructionCounter::Source() const {
    if (_counter >= 0) return "hardware counter";
    return _callgrind ? "callgrind" : "none";
}

void InstructionCounter::Begin() {
    if (_counter >= 0) {
        ioctl(_counter, PERF_EVENT_IOC_RESET, 0);
        ioctl(_counter, PERF_EVENT_IOC_ENABLE, 0);
    } else if (_callgrind) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
}

std::optional<uint64_t> InstructionCounter::End() {
    if (_counter >= 0) {
        ioctl(_counter, PERF_EVENT_IOC_DISABLE, 0);
        uint64_t count = 0;
        if (read(_counter, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return std::nullopt;
        return count;
    }
    if (!_callgrind) return std::nullopt;
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
    // Dumps are numbered from 1, hence the increment first: in process 812 the first End reads
    // callgrind.out.812.1. A dump requested elsewhere in the process would put _dumps out of step.
    return TotalOf("callgrind.out." + std::to_string(getpid()) + "." + std::to_string(++_dumps));
}
