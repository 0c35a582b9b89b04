#pragma once

// Windows Sockets error numbers the fetch reports.
namespace WinSock
{
inline constexpr int ConnectionReset = 10054;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
} // namespace WinSock
