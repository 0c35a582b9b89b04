#pragma once

#include <chrono>
#include <cstddef>

// Where reply bytes come from: the connection to the register service, or memory in tests.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Reads at least one byte and at most size bytes into buffer; 0 when the peer has closed the
    // connection cleanly. Network failures and the read time-out are thrown.
    virtual std::size_t ReadSome(char *buffer, std::size_t size) = 0;
    // Whether reply bytes arrive (or the peer closes) within wait; false when nothing happens.
    virtual bool WaitForData(std::chrono::milliseconds wait) = 0;
};
