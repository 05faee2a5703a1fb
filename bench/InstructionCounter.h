#pragma once
// InstructionCounter: counts the instructions this thread runs between Begin and End, so that frame
// costs compare across machines and runs: with the hardware counter where the kernel offers one,
// or, when the program runs under callgrind (valgrind --tool=callgrind --instr-atstart=no, with its
// default output file name), with callgrind's count of the span; elsewhere it counts nothing and
// the bench reports times only.
#include <cstdint>
#include <optional>
#include <string>

class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    /// "hardware counter", "callgrind" or "none".
    std::string Source() const;
    void Begin();
    /// The instructions since Begin, or nothing when there is no way to count them.
    std::optional<uint64_t> End();

private:
    int _counter = -1;  // the perf event, when the kernel gave one
    bool _callgrind = false;
    int _dumps = 0;     // callgrind dumps written so far
};
