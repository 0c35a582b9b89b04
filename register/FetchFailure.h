#pragma once

#include <exception>

// Whether a failed fetch may well succeed when tried again a little later: the connection was
// refused, reset, aborted or timed out, the network or host was unreachable, the name service
// asked to try again, no reply bytes came in time ("Read timed out."), or the service closed the
// connection before its reply was whole; a proxy that cannot be reached for one of those reasons. A reply that arrived
// (an HTTP error status, a page too large) and an address that cannot be used are not.
bool IsTransientFetchFailure(const std::exception &error);
